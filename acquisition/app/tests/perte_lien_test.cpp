// The box lost in every state of the program: the cable pulled (the
// simulator's terminal closes, its port vanishes) while the program detects
// the box, idles, records... Each row brings the window to its state; the
// checks after the loss are the same for all: the red panel, nothing left
// hanging, the points already acquired kept and usable, nothing that starts
// while the box is absent, and the box found again by "Vérifier la présence".
#include "AttenteFenetre.h"
#include "BandeAbsent.h"
#include "BarreOutils.h"
#include "Catalogue.h"
#include "FrequenceDlg.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct Tetat
{
    const char *nom;
    // Brings the program to the state; the box is pulled when it returns.
    std::function<void(TprogrammeTelvo &, TsimTelvo &)> prepare;
    // Points acquired before the loss that must stay (0: none expected).
    int pointsMin = 0;
    // The loss happens while the detection runs: its end is awaited.
    bool pendantDetection = false;
    // Once the box is found again, before the sweep that checks it works:
    // the box made as it was at the start.
    std::function<void(TprogrammeTelvo &, TsimTelvo &)> apresRetour = {};
    // What the row undoes on the box once it is back (a capsule it plugged).
    std::function<void(TsimTelvo &)> retour = nullptr;
    // How the program shows it works again once the box is back; empty: a
    // manual sweep runs to its end.
    std::function<void(TprogrammeTelvo &, TsimTelvo &)> reprise = nullptr;
};

void PrintTo(const Tetat &e, std::ostream *os)
{
    *os << e.nom;
}

// A manual sweep of `duree` seconds on input 0, launched from the toolbar,
// with some points in.
void enregistre(TprogrammeTelvo &p, TmodeSynchro synchro, const char *duree, int points)
{
    balaye(p, synchro, 64, 0.03);
    p.moteur.DureeEditValide(duree);
    ASSERT_TRUE(sequencesFinies(p));
    if (synchro == msManuel)
        p.fenetre.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > points; }, 8000));
}

const Tetat etats[] = {
    {"detection",
     [](TprogrammeTelvo &p, TsimTelvo &) {
         p.fenetre.LitConfig = [](const QString &) { return false; };
         p.fenetre.EcritConfig = [](const QString &) { return true; };
         p.fenetre.show();
         p.fenetre.DetecteTelvo();
         ASSERT_TRUE(attendJusqua([&] { return p.lien.estOccupe(); }, 5000));
     },
     0, true},
    {"repos", [](TprogrammeTelvo &p, TsimTelvo &) { prepareSurBoite(p); }},
    {"balayage manuel",
     [](TprogrammeTelvo &p, TsimTelvo &) {
         prepareSurBoite(p);
         enregistre(p, msManuel, "3", 6);
     },
     6},
    {"balayages répétés",
     [](TprogrammeTelvo &p, TsimTelvo &) {
         prepareSurBoite(p);
         enregistre(p, msRelaxe, "3", 6);
     },
     6},
    {"attente du seuil",
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         prepareSurBoite(p);
         ASSERT_TRUE(sim.commande("signal 0 dc 0 0c").startsWith("ok"));
         p.graphe.valeurSynchro = 4000;
         balaye(p, msSeuil, 64, 0.03);
         ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteResul; }, 5000));
     }},
    {"flux du radar",
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         ASSERT_TRUE(sim.commande("plug 0 85").startsWith("ok"));
         ASSERT_TRUE(sim.commande("target 1").startsWith("ok"));
         prepareSurBoite(p);
         ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maRadar; }, 5000));
         // Two seconds of the stream.
         p.moteur.DureeEditValide("2");
         ASSERT_TRUE(sequencesFinies(p));
         ASSERT_TRUE(
             attendJusqua([&] { return p.fenetre.ToolBar->EnregistreBtn->isEnabled(); }, 5000));
         p.fenetre.ToolBar->EnregistreBtn->trigger();
         ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > 6; }, 5000));
     },
     6, false,
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         ASSERT_TRUE(sim.commande("plug 0 80").startsWith("ok"));
         ASSERT_TRUE(sim.commande("signal 0 sine 1 1500c").startsWith("ok"));
         ASSERT_TRUE(attendJusqua(
             [&] {
                 const Tcourbe &u = p.graphe.voie(0);
                 return p.etat.acq.modeAcq == maTemps && u.Capsule &&
                        u.Capsule->casParticulier != cRadar;
             },
             20000));
     }},
    {"fourche optique",
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         ASSERT_TRUE(sim.commande("plug 0 220").startsWith("ok"));
         ASSERT_TRUE(sim.commande("signal 0 swing 2 0.01").startsWith("ok"));
         prepareSurBoite(p);
         ASSERT_TRUE(attendJusqua(
             [&] {
                 return p.etat.acq.modeAcq == maVortan &&
                        p.fenetre.ToolBar->EnregistreBtn->isEnabled();
             },
             5000));
         p.fenetre.ToolBar->EnregistreBtn->trigger();
         ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > 12; }, 8000));
         // The voltmeter back on input 0: once found again, the first
         // identification leaves the fork mode for the timed one.
         ASSERT_TRUE(sim.commande("plug 0 80").startsWith("ok"));
     },
     10},
    {"fréquencemètre",
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         // A synchro capsule on input 1 made a frequency meter; pulled while
         // a period is measured.
         prepareSurBoite(p);
         ASSERT_TRUE(sim.commande("plug 1 30").startsWith("ok"));
         ASSERT_TRUE(sim.commande("signal 1 square 50 1").startsWith("ok"));
         ASSERT_TRUE(attendJusqua([&] { return p.graphe.voie(1).isSynchro(); }, 5000));
         p.fenetre.VoieAnaClick(1);
         TTelvoFrequenceDlg *d = p.fenetre.telvoFrequenceDlg();
         ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
         d->ModeRG->bouton(1)->click();
         d->OkBtn->click();
         ASSERT_TRUE(attendJusqua(
             [&] { return sim.ordres().filter(QStringLiteral("D7 64 00")).size() >= 2; }, 10000));
     },
     0, false, {},
     [](TsimTelvo &sim) { ASSERT_TRUE(sim.commande("unplug 1").startsWith("ok")); }},
    {"enregistrement cardiaque",
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         ASSERT_TRUE(sim.commande("plug 0 127").startsWith("ok"));
         ASSERT_TRUE(sim.commande("pulse 0 120").startsWith("ok"));
         prepareSurBoite(p);
         ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maCardiaque; }, 5000));
         ASSERT_TRUE(
             attendJusqua([&] { return p.fenetre.ToolBar->EnregistreBtn->isEnabled(); }, 5000));
         p.fenetre.ToolBar->EnregistreBtn->trigger();
         ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > 5; }, 8000));
     },
     5, false, {}, nullptr,
     // The beats come again, and a new recording takes them.
     [](TprogrammeTelvo &p, TsimTelvo &sim) {
         ASSERT_TRUE(attendJusqua(
             [&] {
                 return p.etat.acq.modeAcq == maCardiaque && p.commandes.CardiaqueEnCours &&
                        p.fenetre.ToolBar->EnregistreBtn->isEnabled();
             },
             5000));
         EXPECT_EQ(sim.ordres().filter(QRegularExpression("^D5")).last(), "D5 00");
         // The box's rate, from beats received since.
         ASSERT_TRUE(attendJusqua([&] { return p.decodeur.oldFreqCardiaque > 110; }, 5000));
         p.fenetre.ToolBar->EnregistreBtn->trigger();
         ASSERT_TRUE(attendJusqua(
             [&] { return p.etat.acq.etatAcq == eaAttenteResul && p.graphe.NbreCourant >= 2; },
             8000));
         EXPECT_GE(p.graphe.voie(0).vecteurCourant[1], 60);
     }},
};

struct PerteLien : TtestFenetre, ::testing::WithParamInterface<Tetat>
{
};

TEST_P(PerteLien, PanneauRougeDonneesGardeesPuisRetrouvee)
{
    EXIGE_SIM();
    const Tetat &e = GetParam();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    QSignalSpy detectee(&w, &TTelvoNexMain::detectionFinie);
    e.prepare(p, sim);
    if (HasFatalFailure())
        return;
    const int points = p.graphe.NbreCourant;

    ASSERT_TRUE(sim.commande("disconnect").startsWith("ok"));
    if (e.pendantDetection) {
        ASSERT_TRUE(attendJusqua([&] { return !detectee.isEmpty(); }, 60000));
    }
    ASSERT_TRUE(attendJusqua([&] { return !p.lien.TelvoPresent; }, 5000));

    // The red panel, and nothing left waiting on the link.
    EXPECT_TRUE(attendJusqua([&] { return !w.TelvoAbsent->isHidden(); }, 3000));
    EXPECT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(lienLibre(p));
    EXPECT_FALSE(p.Timer.isActive());
    EXPECT_NE(p.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_FALSE(p.etat.acq.AcqEnCours);

    // What was acquired stays, shown and usable.
    if (e.pointsMin > 0) {
        EXPECT_GE(p.graphe.NbreAff, points);
        EXPECT_GT(p.graphe.NbreAff, e.pointsMin);
        EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
        EXPECT_TRUE(w.MainMenu->EditionItem->isEnabled());
        const Tcourbe &u = p.graphe.voie(0);
        for (int k = 0; k < p.graphe.NbreAff; ++k)
            ASSERT_TRUE(u.vecteurAff[size_t(k)] >= u.MiniCapteur &&
                        u.vecteurAff[size_t(k)] <= u.MaxiCapteur)
                << k;
    }

    // Nothing starts without the box: the button, the space bar (which may
    // offer "RàZ" instead), the engine.
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled());
    w.ToolBar->EnregistreBtn->trigger();
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w.ToolBar, &espace);
    p.moteur.postLanceAcquisition();
    EXPECT_TRUE(sequencesFinies(p));
    EXPECT_NE(p.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_FALSE(p.Timer.isActive());

    // Back: found again, and a sweep runs to its end.
    ASSERT_TRUE(sim.commande("reconnect").startsWith("ok"));
    if (e.retour)
        e.retour(sim);
    detectee.clear();
    w.TelvoAbsent->ComBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return !detectee.isEmpty(); }, 30000));
    ASSERT_TRUE(p.lien.TelvoPresent);
    EXPECT_TRUE(w.TelvoAbsent->isHidden());
    if (e.apresRetour) {
        e.apresRetour(p, sim);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    if (e.reprise) {
        e.reprise(p, sim);
        EXPECT_TRUE(ferme(p));
        return;
    }
    balaye(p, msManuel, 20, 0.01);
    ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->EnregistreBtn->isEnabled(); }, 5000));
    w.ToolBar->EnregistreBtn->trigger();
    EXPECT_TRUE(attendJusqua(
        [&] { return p.etat.acq.etatAcq == eaAttenteSynchro && p.graphe.NbreAff == 20; }, 8000));
    EXPECT_EQ(p.moteur.qualiteBalayage(), TqualiteBalayage::complet);
    EXPECT_TRUE(ferme(p));
}

INSTANTIATE_TEST_SUITE_P(Etats, PerteLien, ::testing::ValuesIn(etats),
                         [](const ::testing::TestParamInfo<Tetat> &i) {
                             QString n = QString::fromUtf8(i.param.nom);
                             n = n.normalized(QString::NormalizationForm_D);
                             QString r;
                             for (QChar c : n)
                                 if (c.isLetterOrNumber() && c.unicode() < 128)
                                     r += c;
                             return r.toStdString();
                         });

} // namespace
