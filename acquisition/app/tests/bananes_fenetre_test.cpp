// The banana bar of the main window against the box simulator: the search of
// the inputs in use, the range boxes and the input buttons.
#include "AttenteFenetre.h"
#include "BarreBananes.h"
#include "BarreStatut.h"
#include "Graphe.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Bananes = TtestFenetre;

TEST_F(Bananes, LaRechercheAllumeLesEntreesQuiPortentUnSignal)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "8:square:500:1500c:2048c", "--signal",
                   "9:dc:0:0c:2048c", "--signal", "10:square:500:16.5c:2016.5c", "--signal",
                   "12:dc:0:0c:2048c", "--signal", "13:dc:0:0c:2048c", "--signal",
                   "14:dc:0:2047c:2048c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    TbarreBananes *barre = w.UIToolBar;
    ASSERT_TRUE(barre->isEnabled());

    barre->ChercheUIbtn->click();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maTestU; }, 5000));
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maTemps; }, 10000));
    ASSERT_TRUE(sequencesFinies(p));

    EXPECT_TRUE(barre->U1Btn->isChecked());
    EXPECT_FALSE(barre->U2Btn->isChecked());
    EXPECT_TRUE(barre->U3Btn->isChecked());
    EXPECT_TRUE(barre->u3_6v_cb->isChecked());
    EXPECT_FALSE(barre->I1Btn->isChecked());
    EXPECT_FALSE(barre->I3Btn->isChecked());
    EXPECT_TRUE(barre->I3_1A_cb->isChecked());
    const Tcourbe &u3 = p.graphe.voie(9);
    EXPECT_EQ(u3.NumeroTelvo, 11);
    EXPECT_DOUBLE_EQ(u3.MaxiCapteur, 6);
    EXPECT_EQ(p.graphe.voie(6).NumeroTelvo, 15);
    EXPECT_DOUBLE_EQ(p.graphe.voie(6).MaxiCapteur, 1);
    EXPECT_TRUE(p.graphe.voie(7).active);
    EXPECT_FALSE(p.graphe.voie(8).active);
    EXPECT_EQ(w.StatusBar->statut(0), QString("Acquisition temporelle"));
    EXPECT_TRUE(ferme(p));
}

// A banana input switched on while free-running sweeps go on joins the next
// program order and the graph.
TEST_F(Bananes, UneEntreeAllumeePendantLesBalayages)
{
    EXIGE_SIM();
    TsimTelvo sim(
        {"--capsule", "0:80", "--signal", "0:sine:50:1000c", "--signal", "9:dc:0:500c:2048c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    balaye(p, msRelaxe, 50, 0.001);
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.nbrePages >= 2; }, 10000));

    w.UIToolBar->U2Btn->click();
    const QString programme = "69 02 32 00 E8 03 01 00 00 01 00 09";
    // Two launches of the new program: the first sweep is done and shown.
    const auto lancements = [&] {
        const QStringList o = sim.ordres();
        const qsizetype i = o.indexOf(programme);
        return i < 0 ? 0 : int(o.mid(i).count("6E"));
    };
    ASSERT_TRUE(attendJusqua([&] { return lancements() >= 2; }, 10000));
    EXPECT_TRUE(p.graphe.voie(8).active);
    EXPECT_EQ(p.etat.acq.NbreVoie, 2);
    EXPECT_EQ(p.graphe.NbreAff, 50);
    EXPECT_EQ(p.graphe.NbreCourbe, 2);
    // Its sweeps came in with its counts (2548 on U2's 25 V range).
    const Tcourbe &u2 = p.graphe.voie(8);
    EXPECT_NEAR(u2.vecteurAff[10], u2.ValeurReal(2548), 1e-9);
    EXPECT_TRUE(ferme(p));
}

// A range box changes the range in force, and with it the conversion, even
// with a zoomed display; the set-up follows, except during an input test.
TEST_F(Bananes, LesBoitesDeGammeChangentLaConversion)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    Tcourbe &u3 = p.graphe.voie(9);
    u3.Mini = 0;
    u3.Maxi = 5; // zoomed
    w.UIToolBar->u3_6v_cb->click();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(u3.NumeroTelvo, 11);
    EXPECT_DOUBLE_EQ(u3.Maxi, 1.2);
    // 3 V on the 6 V range reads 3 V.
    EXPECT_NEAR(u3.ValeurReal(3072), 3, 1e-9);
    w.UIToolBar->I3_1A_cb->click();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.graphe.voie(6).NumeroTelvo, 15);
    EXPECT_DOUBLE_EQ(p.graphe.voie(6).Maxi, 1);

    // During an input test a button changes its channel and nothing else:
    // a set-up would end the test.
    p.moteur.aSonTour([&p] {
        p.etat.acq.modeAcq = maTestU;
        return TmoteurAcq::fait();
    });
    ASSERT_TRUE(sequencesFinies(p));
    w.UIToolBar->U1Btn->click();
    w.UIToolBar->u3_6v_cb->click();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(p.graphe.voie(7).active);
    EXPECT_EQ(u3.NumeroTelvo, 10);
    EXPECT_EQ(p.etat.acq.modeAcq, maTestU);
    EXPECT_TRUE(ferme(p));
}

} // namespace
