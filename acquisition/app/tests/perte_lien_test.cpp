// The box lost in every state of the program: the cable pulled (the
// simulator's terminal closes, its port vanishes) while the program detects
// the box, idles, records, reads a channel in its dialog, loads the function
// generator, tests the banana inputs... Each row brings the window to its
// state; the checks after the loss are the same for all: the red panel,
// nothing left hanging, the points already acquired kept and usable, nothing
// that starts while the box is absent, and the box found again by "Vérifier
// la présence".
#include "AttenteFenetre.h"
#include "BandeAbsent.h"
#include "BarreBananes.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "Catalogue.h"
#include "FrequenceDlg.h"
#include "Graphe.h"
#include "Jauge.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "PanneauGBF.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"
#include "VoieDlg.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Values of U0 shown when the box went.
using Tgardes = std::vector<double>;

struct Tetat
{
    const char *nom;
    // Brings the program to the state; the box is pulled when it returns.
    std::function<void(TprogrammeTelvo &, TsimTelvo &)> prepare;
    // Points acquired before the loss that must stay (0: none expected).
    int pointsMin = 0;
    // The loss happens while the detection runs: its end is awaited.
    bool pendantDetection = false;
    // What the state itself shows once the box is gone (may be empty).
    std::function<void(TprogrammeTelvo &)> perdu = nullptr;
    // The state usable again once the box is back; empty: a sweep runs.
    std::function<void(TprogrammeTelvo &, TsimTelvo &, const Tgardes &)> reprise = nullptr;
    // Once the box is found again, before the state's own check: the box
    // made as it was at the start.
    std::function<void(TprogrammeTelvo &, TsimTelvo &)> apresRetour = {};
    // What the row undoes on the box once it is back (a capsule it plugged).
    std::function<void(TsimTelvo &)> retour = nullptr;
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

// A manual sweep of `points` points on input 0, run to its end.
void balayageFini(TprogrammeTelvo &p, int points)
{
    balaye(p, msManuel, points, 0.01);
    TTelvoNexMain &w = p.fenetre;
    ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->EnregistreBtn->isEnabled(); }, 5000));
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua(
        [&] { return p.etat.acq.etatAcq == eaAttenteSynchro && p.graphe.NbreAff == points; },
        8000));
    EXPECT_EQ(p.moteur.qualiteBalayage(), TqualiteBalayage::complet);
}

// Until the box received an order beginning with `tete` from index `depuis`
// on: the state that sends it is reached.
bool recu(const TsimTelvo &sim, const QString &tete, qsizetype depuis)
{
    return attendJusqua(
        [&] {
            const QStringList o = sim.ordres();
            for (qsizetype i = depuis; i < o.size(); ++i)
                if (o[i].startsWith(tete))
                    return true;
            return false;
        },
        5000);
}

// The box goes on hearing but answers no more: the state that sends `tete`
// next waits for its reply when the order shows in the log.
void attendSansReponse(TsimTelvo &sim, const QString &tete, const std::function<void()> &action)
{
    ASSERT_TRUE(sim.commande("mute on").startsWith("ok"));
    const qsizetype avant = sim.ordres().size();
    if (action)
        action();
    ASSERT_TRUE(recu(sim, tete, avant)) << sim.ordres().mid(avant).join('|').toStdString();
}

QString hex(int octet)
{
    return QString::asprintf("%02X", octet & 0xFF);
}

// Point mode: five points recorded, then a tick waiting for its frame.
void preparePoint(TprogrammeTelvo &p, TsimTelvo &sim)
{
    prepareSurBoite(p);
    TTelvoNexMain &w = p.fenetre;
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_EQ(p.etat.acq.modeAcq, maPoint);
    for (int n = 1; n <= 5; ++n) {
        w.ToolBar->EnregistreBtn->trigger();
        ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == n; }, 3000)) << n;
    }
    attendSansReponse(sim, "72", {});
}

// The points recorded are still there, and the next one comes after them.
void reprendPoint(TprogrammeTelvo &p, TsimTelvo &, const Tgardes &gardes)
{
    TTelvoNexMain &w = p.fenetre;
    ASSERT_EQ(p.etat.acq.modeAcq, maPoint);
    ASSERT_EQ(p.graphe.NbreAff, 5);
    ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->EnregistreBtn->isEnabled(); }, 5000));
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == 6; }, 3000));
    const Tcourbe &u = p.graphe.voie(0);
    for (size_t k = 0; k < gardes.size(); ++k)
        EXPECT_EQ(u.vecteurAff[k], gardes[k]) << k;
    EXPECT_TRUE(w.ToolBar->UndoBtn->isEnabled());
}

// The dialog of input 0 open, its reading waiting for its reply.
void prepareDialogue(TprogrammeTelvo &p, TsimTelvo &sim)
{
    prepareSurBoite(p);
    balayageFini(p, 30);
    TTelvoNexMain &w = p.fenetre;
    TTelvoNexDlg *d = w.telvoNexDlg();
    QTest::mouseClick(w.widgetsVoie(0).LabelVoie, Qt::LeftButton);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible() && d->lecture->lectures >= 2; }, 5000));
    attendSansReponse(sim, hex(p.graphe.voie(0).ZEA()), {});
}

// The dialog still answers: its reading stops, "&Fermer" closes it (and
// the loop it had paused stays stopped).
void dialoguePerdu(TprogrammeTelvo &p)
{
    TTelvoNexDlg *d = p.fenetre.telvoNexDlg();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(attendJusqua([&] { return !d->lecture->enCours(); }, 3000));
    d->FermerBtn->click();
    EXPECT_TRUE(attendJusqua([&] { return d->isHidden(); }, 3000));
    EXPECT_TRUE(sequencesFinies(p));
}

// Opened again, the dialog reads its input; then a sweep.
void reprendDialogue(TprogrammeTelvo &p, TsimTelvo &, const Tgardes &)
{
    TTelvoNexMain &w = p.fenetre;
    TTelvoNexDlg *d = w.telvoNexDlg();
    ASSERT_TRUE(sequencesFinies(p));
    const int lectures = d->lecture->lectures;
    d->Jauge->setValue(0);
    QTest::mouseClick(w.widgetsVoie(0).LabelVoie, Qt::LeftButton);
    ASSERT_TRUE(
        attendJusqua([&] { return d->isVisible() && d->lecture->lectures >= lectures + 2; }, 5000));
    EXPECT_GT(d->Jauge->value(), 0); // a count came: the box answers
    EXPECT_TRUE(d->lecture->enCours());
    d->FermerBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return d->isHidden(); }, 3000));
    balayageFini(p, 20);
}

// "S.A." down, a 0.02 Hz sine set: "Acquisition" loads it first, and the
// box is pulled while the loading waits for its reply.
void prepareGenerateur(TprogrammeTelvo &p, TsimTelvo &sim)
{
    prepareSurBoite(p);
    balayageFini(p, 30);
    TTelvoNexMain &w = p.fenetre;
    TpanneauGBF &g = *w.PanelGBF;
    w.ToolBar->SABtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_EQ(g.ledGBF(), lGreen);
    g.SignalBtn[sSinus]->click();
    g.FreqEdit->setText("20m");
    g.FreqEditExit();
    ASSERT_TRUE(p.moteur.generateurAFaire());
    attendSansReponse(sim, "76 ", [&] { w.ToolBar->EnregistreBtn->trigger(); });
}

// The same sine loaded by pressing "S.A." at rest, the loop running.
void prepareSA(TprogrammeTelvo &p, TsimTelvo &sim)
{
    prepareSurBoite(p);
    balayageFini(p, 30);
    TTelvoNexMain &w = p.fenetre;
    TpanneauGBF &g = *w.PanelGBF;
    g.SignalBtn[sSinus]->click();
    g.FreqEdit->setText("20m");
    g.FreqEditExit();
    ASSERT_TRUE(attendJusqua([&] { return p.Timer.isActive(); }, 3000));
    attendSansReponse(sim, "76 ", [&] { w.ToolBar->SABtn->trigger(); });
}

// The settings not loaded stay to load, and nothing claims they are.
void generateurPerdu(TprogrammeTelvo &p)
{
    EXPECT_TRUE(p.moteur.generateurAFaire());
    EXPECT_NE(p.fenetre.PanelGBF->ledGBF(), lGreen);
    EXPECT_TRUE(p.fenetre.ToolBar->SABtn->isChecked());
}

// The box back (and reset): the detection's set-up loads the generator.
void reprendGenerateur(TprogrammeTelvo &p, TsimTelvo &sim, const Tgardes &)
{
    EXPECT_TRUE(attendJusqua(
        [&] {
            const QString s = sim.commande("status");
            return s.contains("generator=1") && s.contains("samples=1999");
        },
        8000))
        << sim.commande("status").toStdString() << "\n"
        << sim.ordres().mid(sim.ordres().size() - 20).join('|').toStdString();
    EXPECT_TRUE(attendJusqua([&] { return p.fenetre.PanelGBF->ledGBF() == lGreen; }, 5000));
    EXPECT_FALSE(p.moteur.generateurAFaire());
    balayageFini(p, 20);
}

// "?": the voltage test's orders went, its sweeps do not come.
void prepareTest(TprogrammeTelvo &p, TsimTelvo &sim)
{
    prepareSurBoite(p);
    balayageFini(p, 30);
    attendSansReponse(sim, "6E", [&] { p.fenetre.UIToolBar->ChercheUIbtn->click(); });
    ASSERT_EQ(p.etat.acq.modeAcq, maTestU);
}

// The test ended by the detection's set-up; run again, it goes through.
void reprendTest(TprogrammeTelvo &p, TsimTelvo &sim, const Tgardes &)
{
    ASSERT_EQ(p.etat.acq.modeAcq, maTemps);
    ASSERT_TRUE(sequencesFinies(p));
    const qsizetype avant = sim.ordres().size();
    p.fenetre.UIToolBar->ChercheUIbtn->click();
    ASSERT_TRUE(attendJusqua(
        [&] {
            return p.etat.acq.modeAcq == maTemps &&
                   sim.ordres().mid(avant).filter(QRegularExpression("^6E")).size() >= 2;
        },
        8000))
        << p.etat.acq.modeAcq << " " << sim.ordres().mid(avant).join('|').toStdString();
    ASSERT_TRUE(sequencesFinies(p));
    balayageFini(p, 20);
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
     6, false, {}, {},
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
     0, false, {}, {}, {},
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
     5, false, {},
     // The beats come again, and a new recording takes them.
     [](TprogrammeTelvo &p, TsimTelvo &sim, const Tgardes &) {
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
    {"tic du mode point", preparePoint, 4, false, {}, reprendPoint},
    {"lecture d'une voie", prepareDialogue, 29, false, dialoguePerdu, reprendDialogue},
    {"chargement du générateur au lancement", prepareGenerateur, 29, false, generateurPerdu,
     reprendGenerateur},
    {"chargement du générateur par S.A.", prepareSA, 29, false, generateurPerdu, reprendGenerateur},
    {"test des entrées", prepareTest, 29, false, {}, reprendTest},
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
    if (e.perdu) {
        e.perdu(p);
        if (HasFatalFailure())
            return;
    }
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
    const Tgardes gardes(p.graphe.voie(0).vecteurAff.begin(),
                         p.graphe.voie(0).vecteurAff.begin() + std::max(p.graphe.NbreAff, 0));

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

    // Back: found again, and the state usable (by default a sweep runs to
    // its end).
    ASSERT_TRUE(sim.commande("mute off").startsWith("ok"));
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
    if (e.reprise)
        e.reprise(p, sim, gardes);
    else
        balayageFini(p, 20);
    if (HasFatalFailure())
        return;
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
