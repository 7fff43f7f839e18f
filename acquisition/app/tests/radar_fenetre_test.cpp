// The radar against the simulator: the live reading between recordings, the
// box's stream recorded and stopped, the step-by-step recording, its settings
// dialog, and a radar plugged on the wrong input.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "ProgrammeTelvo.h"
#include "RadarCfg.h"
#include "ReglagesTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FenetreRadar = TtestFenetreFr;

// The window on a box with a radar on input 0, in the radar mode.
void demarreRadar(TprogrammeTelvo &p)
{
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maRadar; }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
}

// A new duration and period, set up in the engine's turn.
void base(TprogrammeTelvo &p, double duree, double deltat)
{
    TprogrammeTelvo *q = &p;
    p.moteur.aSonTour([q, duree, deltat] {
        q->etat.acq.duree = duree;
        q->etat.acq.deltat = deltat;
        return q->moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
}

QStringList depuis(const TsimTelvo &sim, int debut)
{
    return sim.ordres().mid(debut);
}

} // namespace

// Between recordings each tick reads the radar and shows it, every 11th an
// identification; "Acquisition" records the stream, the box is stopped after
// its 31st count of a second and what it sends then is not stored; the
// result stays until "RàZ".
TEST_F(FenetreRadar, LectureAuReposPuisFluxAutomatique)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:85", "--signal", "0:dc:0:0.1935"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    ASSERT_NO_FATAL_FAILURE(demarreRadar(p));
    ASSERT_NO_FATAL_FAILURE(base(p, 1, 1.0 / 64));
    EXPECT_TRUE(p.moteur.radarAutomatique());
    EXPECT_DOUBLE_EQ(p.etat.acq.deltat, 0.03277);
    EXPECT_EQ(g.NbreInter, 31);
    const Tcourbe &x = g.voie(0);
    EXPECT_EQ(x.nom, "x");
    EXPECT_EQ(x.nomUnite(), "m");
    EXPECT_DOUBLE_EQ(x.Maxi, 3);
    EXPECT_FALSE(w.ToolBar->ResetBtn->isEnabled());

    // 0B answered 20 00: 0,1935 m, in the panel at the precision of its
    // 0 … 3 m range.
    const int repos = int(sim.ordres().size());
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, repos).count("72") >= 2; }, 12000));
    const QStringList o = depuis(sim, repos);
    const int premiere = int(o.indexOf("72"));
    const int seconde = int(o.indexOf("72", premiere + 1));
    EXPECT_GE(o.mid(premiere, seconde - premiere).count("0B"), 10) << o.join(' ').toStdString();
    EXPECT_EQ(x.ValeurHard, 32);
    EXPECT_NEAR(x.valeurAff, 0.1935, 1e-9);
    EXPECT_EQ(w.widgetsVoie(0).LabelVoie->text().trimmed(), "+0,19")
        << w.widgetsVoie(0).LabelVoie->text().toStdString();

    ASSERT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    const int debut = int(sim.ordres().size());
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee; }, 8000));
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).contains("0D"); }, 3000));
    const QStringList flux = depuis(sim, debut);
    EXPECT_EQ(flux.count("0C"), 1);
    EXPECT_EQ(flux.count("0D"), 1);
    EXPECT_LT(flux.indexOf("0C"), flux.indexOf("0D"));
    EXPECT_EQ(g.NbreCourant, 31);
    EXPECT_EQ(g.NbreAff, 31);
    EXPECT_EQ(p.decodeur.etatAvail, eaNone);
    EXPECT_NEAR(x.vecteurAff[30], 0.1935, 1e-9);
    EXPECT_NEAR(g.voie(VoieTemps).vecteurAff[30], 30 * 0.03277, 1e-9);

    // Nothing more until "RàZ": no reading, no identification.
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(w.ToolBar->ResetBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->StopBtn->isEnabled());
    const int fin = int(sim.ordres().size());
    reponse = "Oui";
    w.ToolBar->ResetBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteSynchro; }, 5000));
    EXPECT_EQ(messages, QStringList{"Suppression de l'acquisition courante"});
    EXPECT_EQ(depuis(sim, fin).count("0C"), 0);
    EXPECT_EQ(g.NbreAff, 0);
    EXPECT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    ASSERT_TRUE(ferme(p));
}

// "Arrêt" stops the stream at once, what follows is dropped; a period of
// 0.3 s reads the radar once a tick until the duration is reached.
TEST_F(FenetreRadar, ArretDuFluxEtPasAPas)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:85"});
    ASSERT_TRUE(sim.pret());
    ASSERT_EQ(sim.commande("target 0.5 0.1"), "ok");
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    ASSERT_NO_FATAL_FAILURE(demarreRadar(p));
    ASSERT_NO_FATAL_FAILURE(base(p, 2, 1.0 / 64));
    ASSERT_EQ(g.NbreInter, 61);

    int debut = int(sim.ordres().size());
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return g.NbreAff >= 5; }, 5000));
    EXPECT_TRUE(w.ToolBar->StopBtn->isEnabled());
    w.ToolBar->StopBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee; }, 5000));
    EXPECT_EQ(p.decodeur.etatAvail, eaNone);
    EXPECT_EQ(depuis(sim, debut).count("0D"), 1);
    const int recus = g.NbreCourant;
    EXPECT_LT(recus, 61);
    EXPECT_EQ(g.NbreAff, recus);
    // The target moves away.
    EXPECT_GT(g.voie(0).vecteurAff[size_t(recus - 1)], g.voie(0).vecteurAff[0]);

    reponse = "Oui";
    w.ToolBar->ResetBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteSynchro; }, 5000));
    ASSERT_EQ(sim.commande("target 0.5 0.1"), "ok");
    ASSERT_NO_FATAL_FAILURE(base(p, 3, 0.3));
    EXPECT_FALSE(p.moteur.radarAutomatique());
    EXPECT_DOUBLE_EQ(p.etat.acq.deltat, 0.3);
    EXPECT_EQ(g.NbreInter, 10);
    debut = int(sim.ordres().size());
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteResul; }, 3000));
    EXPECT_EQ(p.moteur.intervalle(), 300);
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee; }, 10000));
    const QStringList pas = depuis(sim, debut);
    EXPECT_EQ(pas.count("0C"), 0);
    EXPECT_GE(pas.count("0B"), g.NbreAff);
    EXPECT_GE(g.NbreAff, 5);
    EXPECT_LE(g.NbreAff, 12);
    const Tcourbe &t = g.voie(VoieTemps);
    EXPECT_GE(t.vecteurAff[size_t(g.NbreAff - 1)], 3);
    for (int k = 1; k < g.NbreAff; ++k) {
        EXPECT_GT(t.vecteurAff[size_t(k)], t.vecteurAff[size_t(k - 1)]) << k;
        EXPECT_GE(g.voie(0).vecteurAff[size_t(k)], g.voie(0).vecteurAff[size_t(k - 1)]) << k;
    }
    EXPECT_EQ(messages, QStringList{"Suppression de l'acquisition courante"});
    ASSERT_TRUE(ferme(p));
}

// A channel panel clicked in the radar mode opens "Capsule radar" with the
// timer off; the echo time chosen sets channel 0 up, is read in seconds from
// then on and kept in the settings.
TEST_F(FenetreRadar, DialogueTypeDeMesure)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:85", "--signal", "0:dc:0:0.1935"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(demarreRadar(p));
    const Tcourbe &x = p.graphe.voie(0);
    ASSERT_TRUE(attendJusqua([&] { return std::abs(x.ValeurCourante - 0.1935) < 1e-9; }, 5000));

    TRadarCfg *d = w.radarCfg();
    bool timerPendant = true;
    quandVisible(d, [&] {
        timerPendant = p.Timer.isActive();
        EXPECT_EQ(d->TypeMesureRG->itemIndex(), 1);
        d->TypeMesureRG->bouton(0)->click();
        d->OKBtn->click();
    });
    w.VoieAnaClick(1); // any panel
    ASSERT_TRUE(
        attendJusqua([&] { return d->result() == QDialog::Accepted && d->isHidden(); }, 5000));
    EXPECT_FALSE(timerPendant);
    EXPECT_FALSE(p.etat.reglages.radarPosition);
    EXPECT_EQ(x.nom, "Δt");
    EXPECT_EQ(x.nomUnite(), "s");
    EXPECT_DOUBLE_EQ(x.Maxi, 0.00875);
    EXPECT_TRUE(w.widgetsVoie(0).GBvoie->title().contains("Δt"))
        << w.widgetsVoie(0).GBvoie->title().toStdString();
    EXPECT_TRUE(attendJusqua([&] { return p.Timer.isActive(); }, 3000));
    ASSERT_TRUE(
        attendJusqua([&] { return std::abs(x.ValeurCourante - 45 * 1.25e-5) < 1e-12; }, 5000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_TRUE(ferme(p));
    QSettings s;
    EXPECT_FALSE(s.value(cleReglage::radarPosition).toBool());
}

// A radar on input 2 is not used: the user is told once where to plug it.
TEST_F(FenetreRadar, RadarSurUneAutreEntree)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--capsule", "2:85"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    const int debut = int(sim.ordres().size());
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).count("72") >= 3; }, 8000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(messages, QStringList{"Brancher le radar sur l'entrée 1"});
    EXPECT_NE(p.etat.acq.modeAcq, maRadar);
    EXPECT_FALSE(p.graphe.voie(2).active);
    EXPECT_FALSE(depuis(sim, debut).contains("0B"));
    ASSERT_TRUE(ferme(p));
}
