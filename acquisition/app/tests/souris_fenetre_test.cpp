// The graph under the mouse through the whole program: the window, the
// engine, the real link and the box simulator.
#include "Attente.h"
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "CurseursForm.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "Nombres.h"
#include "Oscillo.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FenetreSouris : TtestFenetre
{

    // The program on the simulator's box, detected, with its channels and no
    // configuration file.
    static void demarre(TprogrammeTelvo &p, int voies = 1)
    {
        TTelvoNexMain &w = p.fenetre;
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
        w.show();
        w.DetecteTelvo();
        ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == voies; }, 5000));
    }
    static QStringList ordresL(const TsimTelvo &sim)
    {
        return sim.ordres().filter(QRegularExpression("^6C( [0-9A-F]{2}){6}$"));
    }
};

// Time mode, two voltmeters (U0 and U1): the cursors dragged a quarter of a
// second apart; their rows read the first channel, U0.
TEST_F(FenetreSouris, CurseursEnTemps)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--capsule", "1:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    demarre(p, 2);
    TTelvoNexMain &w = p.fenetre;
    TOscillo *o = w.Oscillo;
    Tgraphe &g = p.graphe;
    p.moteur.DureeEditValide("1");
    const Tcourbe &t = g.voie(VoieTemps);
    ASSERT_EQ(t.Maxi - t.Mini, 1.0);

    w.ToolBar->CurseursBtn->trigger();
    ASSERT_TRUE(
        attendJusqua([&] { return o->CurseursForm && o->CurseursForm->isVisible(); }, 3000));
    TCurseursForm *f = o->CurseursForm;
    const QStringList noms = {"U0", "U0", "ΔU0", "t", "t", "Δt", "1/Δt"};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(f->texte(r, 0), noms[r]) << r;

    // A plotting area a multiple of 4 pixels wide puts a quarter of a second
    // on a whole number of pixels.
    for (int n = 0; n < 4 && g.LimiteCourbe.largeur() % 4 != 0; ++n) {
        o->setFixedWidth(o->width() + 1);
        attendJusqua([&] { return o->width() == o->minimumWidth(); }, 1000);
        o->redessine();
        o->repaint();
    }
    ASSERT_EQ(g.LimiteCourbe.largeur() % 4, 0);
    const int quart = g.LimiteCourbe.largeur() / 4;
    const int gauche = g.LimiteCourbe.Left;

    // Few points: a cursor is taken by the crossing of its lines.
    for (int j : {1, 2}) {
        const QPoint c = g.curseurs[std::size_t(j)];
        const QPoint vers(gauche + j * quart, c.y());
        QTest::mousePress(o, Qt::LeftButton, {}, c);
        QTest::mouseMove(o, vers);
        QTest::mouseRelease(o, Qt::LeftButton, {}, vers);
        EXPECT_EQ(g.curseurs[std::size_t(j)].x(), vers.x());
    }
    ASSERT_TRUE(attendJusqua([&] { return f->texte(5, 1) == "250 ms"; }, 3000))
        << f->texte(5, 1).toStdString();
    EXPECT_EQ(f->texte(3, 1), "250 ms");
    EXPECT_EQ(f->texte(4, 1), "500 ms");
    EXPECT_EQ(f->texte(6, 1), "4 Hz");

    // Closing the window releases the button; the button up hides the window.
    f->close();
    EXPECT_FALSE(w.ToolBar->CurseursBtn->isChecked());
    EXPECT_FALSE(g.curseursActifs);
    w.ToolBar->CurseursBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return f->isVisible(); }, 3000));
    w.ToolBar->CurseursBtn->trigger();
    EXPECT_TRUE(attendJusqua([&] { return !f->isVisible(); }, 3000));
    w.close();
}

// Two markers set during a 10 s acquisition, one of them renamed: the copied
// table ends with the marker block.
TEST_F(FenetreSouris, ReperesDansLesDonneesCopiees)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    demarre(p);
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    p.moteur.DureeEditValide("10");
    EXPECT_TRUE(w.ToolBar->RepereBtn->isVisible());

    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return g.NbreCourant >= 5; }, 5000));
    w.ToolBar->RepereBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return g.NbreCourant >= 20; }, 8000));
    w.ToolBar->RepereBtn->trigger();
    ASSERT_EQ(g.ListeRepere.size(), 2u);
    const double t1 = g.ListeRepere[0]->Valeur, t2 = g.ListeRepere[1]->Valeur;
    EXPECT_GT(t1, 0);
    EXPECT_GT(t2, t1);
    QLineEdit *label = w.Oscillo->labelRepere(1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Repère2");
    label->selectAll();
    QTest::keyClicks(label, "fin");

    ASSERT_TRUE(attendJusqua(
        [&] { return g.NbreAff == g.NbreInter && p.etat.acq.etatAcq != eaAttenteResul; }, 15000));
    EXPECT_EQ(g.ListeRepere.size(), 2u);
    w.MainMenu->ClipSaveItem->trigger();
    const QString texte = QGuiApplication::clipboard()->text();
    const QString bloc =
        "&2 REPERE\r\n" + formatPoint(t1) + "\tRepère1\r\n" + formatPoint(t2) + "\tfin\r\n";
    EXPECT_TRUE(texte.endsWith(bloc)) << texte.right(120).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // Another mode than the time: the markers and their labels go.
    p.etat.acq.modeAcq = maPoint;
    p.moteur.AfficheReglage();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(g.ListeRepere.empty());
    EXPECT_TRUE(w.Oscillo->findChildren<QLineEdit *>().isEmpty());
    w.close();
}

// Threshold trigger: the level line dragged on the graph is the threshold of
// the next trigger order, within 96 … 4000.
TEST_F(FenetreSouris, SeuilGlisseSurLeGraphe)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    demarre(p);
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    TOscillo *o = w.Oscillo;

    TSynchroDlg *d = w.dialogueSynchro();
    QTimer::singleShot(0, d, [d] {
        d->synchroRG->bouton(1)->click();
        d->OKBtn->click();
    });
    w.BalayagePanel->TriggerBtn->click();
    ASSERT_EQ(p.etat.acq.modeSynchro, msSeuil);
    ASSERT_TRUE(
        attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee && g.NbreAff == 64; }, 5000));
    ASSERT_TRUE(w.BalayagePanel->MonocoupCB->isChecked());

    const Tcourbe &u = g.voie(0);
    const auto glisse = [&](int y) {
        o->repaint(); // the mapping of what is shown
        const int ys = u.XWindow(u.ValeurReal(std::uint16_t(g.valeurSynchro)));
        const int x = g.LimiteCourbe.Left + 50;
        const qsizetype avant = ordresL(sim).size();
        QTest::mousePress(o, Qt::LeftButton, {}, QPoint(x, ys + 1));
        EXPECT_EQ(o->cursor().shape(), Qt::SplitVCursor);
        QTest::mouseMove(o, QPoint(x, y));
        QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_TRUE(attendJusqua([&] { return ordresL(sim).size() > avant; }, 5000));
        return ordresL(sim).last().mid(15); // bytes 5 and 6
    };
    const auto octets = [](int v) { return QString::asprintf("%02X %02X", v & 0xFF, v >> 8); };

    const int y = u.XWindow(u.ValeurReal(2048)) - 60;
    const int attendu = u.ValeurInt(u.XMonde(y));
    ASSERT_GT(attendu, 2048);
    ASSERT_LT(attendu, 4000);
    EXPECT_EQ(glisse(y), octets(attendu));
    EXPECT_EQ(g.valeurSynchro, attendu);
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee; }, 5000));

    // Levels the signal never reaches: the sweep waits, the next drag re-arms.
    EXPECT_EQ(glisse(-30), "A0 0F");              // above the top: 4000
    EXPECT_EQ(glisse(o->height() + 30), "60 00"); // below the bottom: 96
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    w.close();
}

} // namespace
