// The synchro capsule through the whole program: its dialog makes it a
// frequency meter, whose value the channel panel shows and a point carries;
// the bytes on the line are the simulator's. A stimulation capsule hides the
// mode bar.
#include "AttenteFenetre.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "DecodeurTelvo.h"
#include "FrequenceDlg.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FenetreFrequence : TtestFenetre
{
    static void demarre(TprogrammeTelvo &p)
    {
        p.fenetre.LitConfig = [](const QString &) { return false; };
        p.fenetre.EcritConfig = [](const QString &) { return true; };
        p.fenetre.show();
        ASSERT_TRUE(detecte(p));
    }
    // The first frequency order after index `debut`, empty when none.
    static QString mesureApres(const TsimTelvo &sim, qsizetype debut)
    {
        for (const QString &o : sim.ordres().mid(debut))
            if (o.startsWith("D4") || o.startsWith("D7"))
                return o;
        return {};
    }
};

TEST_F(FenetreFrequence, LaCapsuleSynchroDevientFrequencemetre)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:30", "--signal", "0:square:50:1"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(demarre(p));
    Tcourbe &f = p.graphe.voie(0);
    ASSERT_TRUE(attendJusqua([&] { return f.isSynchro(); }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.etat.acq.modeSynchro, msFront); // a trigger input first
    EXPECT_FALSE(sim.ordres().join(' ').contains("D4"));

    // A click on its panel opens "Capsule synchro".
    QTest::mouseClick(w.widgetsVoie(0).LabelVoie, Qt::LeftButton);
    TTelvoFrequenceDlg *d = w.telvoFrequenceDlg();
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    // Its symbol: a frequency f… rather than a voltage U….
    ASSERT_TRUE(f.nom.startsWith('U')) << f.nom.toStdString();
    const QString symbole = "f" + f.nom.mid(1);
    EXPECT_EQ(d->NomEdit->text(), symbole);
    d->ModeRG->bouton(1)->click();
    d->MiniEdit->setText("1");
    d->MaxiEdit->setText("100");
    const qsizetype debut = sim.ordres().size();
    d->OkBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return !d->isVisible(); }, 5000));

    // Counted over 0.2 s first: 10 edges are 50 Hz, measured next as a
    // period awaited up to 1.1 s.
    ASSERT_TRUE(attendJusqua([&] { return sim.ordres().mid(debut).contains("D4 00 00"); }, 5000));
    const qsizetype compte = debut + sim.ordres().mid(debut).indexOf("D4 00 00");
    ASSERT_TRUE(attendJusqua([&] { return !mesureApres(sim, compte + 1).isEmpty(); }, 5000));
    EXPECT_EQ(mesureApres(sim, compte + 1), "D7 64 00 F8 2A 01 00");
    EXPECT_EQ(p.Timer.interval(), 1000); // the slow time base
    EXPECT_EQ(p.etat.acq.modeSynchro, msManuel);
    EXPECT_TRUE(p.graphe.avecFrequence);
    EXPECT_EQ(f.nom, symbole);
    EXPECT_EQ(f.nomUnite(), "Hz");
    EXPECT_EQ(p.moteur.mesureFrequence().UniteFreq, "Hz");

    // The panel shows it.
    QLabel *valeur = w.PanelVoies->LabelVoie[0];
    ASSERT_TRUE(attendJusqua([&] { return valeur->text().startsWith("50"); }, 5000))
        << valeur->text().toStdString();

    // Point by point, a point carries the frequency.
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_EQ(p.etat.acq.modeAcq, maPoint);
    ASSERT_TRUE(attendJusqua([&] { return f.ValeurCourante == 50; }, 5000));
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == 1; }, 5000));
    EXPECT_EQ(f.vecteurAff[0], 50);

    // No edge: no value, and no point.
    ASSERT_TRUE(sim.commande("signal 0 dc 0 1").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return std::isnan(f.ValeurCourante); }, 10000));
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.graphe.NbreAff, 1);
    EXPECT_TRUE(ferme(p));
}

// Back to a trigger input from the dialog: the timed mode, on the edge
// chosen, and no measurement any more.
TEST_F(FenetreFrequence, RetourEnSynchroEtBornesRefusees)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:30", "--signal", "0:square:50:1"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(demarre(p));
    Tcourbe &f = p.graphe.voie(0);
    ASSERT_TRUE(attendJusqua([&] { return f.isSynchro(); }, 5000));
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_TRUE(attendJusqua([&] { return f.ValeurCourante == 50; }, 5000));

    w.VoieAnaClick(0);
    TTelvoFrequenceDlg *d = w.telvoFrequenceDlg();
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    EXPECT_EQ(d->ModeRG->itemIndex(), 1);
    // A bound that is no number is refused with its message.
    d->MaxiEdit->setText("beaucoup");
    d->OkBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return messages.size() == 1; }, 5000));
    EXPECT_EQ(messages.first(), "Maxi doit être un nombre positif");
    EXPECT_TRUE(d->isVisible());
    EXPECT_DOUBLE_EQ(p.etat.reglages.FreqMax, 100);

    d->ModeRG->bouton(0)->click();
    d->SensRG->setItemIndex(0);
    d->OkBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return !d->isVisible(); }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.etat.acq.modeAcq, maTemps);
    EXPECT_EQ(p.etat.acq.modeSynchro, msFront);
    EXPECT_FALSE(p.graphe.montant);
    EXPECT_FALSE(p.graphe.avecFrequence);
    EXPECT_TRUE(f.isSynchro());
    EXPECT_EQ(p.graphe.VoieSynchro, 0);
    // Nothing measured since: no value, not 0 Hz.
    EXPECT_TRUE(std::isnan(p.decodeur.ValeurFrequence));
    const qsizetype apres = sim.ordres().size();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(mesureApres(sim, apres).isEmpty());
    EXPECT_TRUE(ferme(p));
}

// A stimulation capsule fixes the mode: the mode bar goes, and comes back
// when the capsule is unplugged.
TEST_F(FenetreFrequence, CapsuleStimulationCacheLaBarreDeMode)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--capsule", "1:80:1"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(demarre(p));
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.CapsuleStimul; }, 5000));
    ASSERT_TRUE(attendJusqua([&] { return w.PanelMode->isHidden(); }, 5000));
    EXPECT_EQ(p.etat.acq.modeAcq, maTemps);

    ASSERT_TRUE(sim.commande("unplug 1").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return !p.graphe.CapsuleStimul; }, 5000));
    EXPECT_TRUE(attendJusqua([&] { return !w.PanelMode->isHidden(); }, 5000));
    EXPECT_TRUE(w.PanelMode->AcqPointBtn->isVisible());
    EXPECT_TRUE(ferme(p));
}

} // namespace
