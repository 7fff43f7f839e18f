// Live values between acquisitions, point-by-point and keyboard acquisition
// through the whole program: the window, the engine, the real link and the
// box simulator, whose inputs the tests move.
#include "AttenteFenetre.h"
#include "BandeAbsent.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "ClavierDlg.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "PanneauVoies.h"
#include "PanneauxMode.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A voltmeter capsule on input 0 fed with a slow sine, a slow triangle on U1.
const QStringList boite{"--capsule",    "0:80",     "--signal",
                        "0:sine:0.5:4", "--signal", "8:triangle:0.5:20"};

struct FenetrePoint : TtestFenetre
{

    // U1 switched on, in the engine's turn, and the set-up that follows.
    static void activeU1(TprogrammeTelvo &p)
    {
        TprogrammeTelvo *q = &p;
        p.moteur.aSonTour([q] {
            q->graphe.voie(7).active = true;
            return q->moteur.AfficheReglageAsync();
        });
        ASSERT_TRUE(sequencesFinies(p));
        ASSERT_EQ(p.etat.acq.NbreVoie, 2);
    }
    // Until the label of channel `voie` has shown `n` different values.
    static bool suit(TprogrammeTelvo &p, int voie, int n, int delaiMs)
    {
        QSet<QString> vus;
        QLabel *l = p.fenetre.PanelVoies->LabelVoie[std::size_t(voie)];
        return attendJusqua(
            [&] {
                if (!l->text().isEmpty())
                    vus.insert(l->text());
                return vus.size() >= n;
            },
            delaiMs);
    }
    // Orders from index `depuis` on.
    static QStringList depuis(const TsimTelvo &sim, qsizetype debut)
    {
        return sim.ordres().mid(debut);
    }
    // Identification frames then one reading of U1, and nothing else.
    static void paires(const QStringList &o)
    {
        for (qsizetype i = 0; i < o.size(); ++i)
            EXPECT_EQ(o[i], i % 2 == 0 ? "72" : "48") << i << ": " << o.join('|').toStdString();
    }
};

// The voltmeter at rest in time mode follows its input; U1, once on, is read
// after every identification frame and follows too.
TEST_F(FenetrePoint, LesValeursSuiventEnModeTemporelAuRepos)
{
    EXIGE_SIM();
    TsimTelvo sim(boite);
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_EQ(p.etat.acq.modeAcq, maTemps);
    ASSERT_EQ(p.etat.acq.etatAcq, eaAttenteSynchro); // manual start: at rest
    EXPECT_TRUE(suit(p, 0, 4, 3000));

    ASSERT_NO_FATAL_FAILURE(activeU1(p));
    const qsizetype debut = sim.ordres().size();
    EXPECT_TRUE(suit(p, 7, 4, 3000));
    EXPECT_TRUE(suit(p, 0, 4, 3000));
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).size() >= 8; }, 3000));
    ASSERT_TRUE(lienLibre(p));
    const QStringList o = depuis(sim, debut);
    ASSERT_GE(o.size(), 8);
    paires(o.mid(o.indexOf("72")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_TRUE(ferme(p));
}

// Point mode: frame and U1 at each tick; the space bar records the values
// of the last refresh and sends nothing; "Défaire" forgets the point; five
// points are the table of "Copier les données", with U1 as the abscissa.
TEST_F(FenetrePoint, PointParPointALaBarreDEspace)
{
    EXIGE_SIM();
    TsimTelvo sim(boite);
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_NO_FATAL_FAILURE(activeU1(p));
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_EQ(p.etat.acq.modeAcq, maPoint);
    EXPECT_EQ(p.Timer.interval(), 300);
    EXPECT_EQ(w.StatusBar->statut(0), "Point par point");
    EXPECT_TRUE(w.PanelPoint->isVisible());
    EXPECT_TRUE(w.ToolBar->UndoBtn->isVisible());

    // The abscissa: U1.
    w.PanelMode->BtnVoie[7]->click();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(g.voieAbscisse, 7);

    qsizetype debut = sim.ordres().size();
    EXPECT_TRUE(suit(p, 0, 3, 3000));
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).size() >= 6; }, 3000));
    ASSERT_TRUE(lienLibre(p));
    {
        const QStringList o = depuis(sim, debut);
        ASSERT_GE(o.size(), 6);
        paires(o.mid(o.indexOf("72")));
    }

    debut = sim.ordres().size();
    for (int n = 1; n <= 5; ++n) {
        QTest::keyClick(&w, Qt::Key_Space);
        ASSERT_TRUE(attendJusqua([&] { return g.NbreAff == n; }, 3000)) << n;
        if (n == 1) {
            w.ToolBar->UndoBtn->trigger();
            EXPECT_EQ(g.NbreAff, 0);
            QTest::keyClick(&w, Qt::Key_Space);
            ASSERT_TRUE(attendJusqua([&] { return g.NbreAff == 1; }, 3000));
        }
        if (n == 2) {
            // The Delete key and Ctrl+Break undo the last point too.
            for (const auto &[touche, mod] :
                 {std::pair{Qt::Key_Delete, Qt::NoModifier},
                  std::pair{Qt::Key_Pause, Qt::ControlModifier}}) {
                QTest::keyClick(&w, touche, mod);
                EXPECT_EQ(g.NbreAff, 1) << touche;
                QTest::keyClick(&w, Qt::Key_Space);
                ASSERT_TRUE(attendJusqua([&] { return g.NbreAff == 2; }, 3000)) << touche;
            }
        }
        // A refresh between two points, so that they differ.
        const qsizetype avant = sim.ordres().size();
        ASSERT_TRUE(attendJusqua([&] { return sim.ordres().size() >= avant + 2; }, 3000));
        ASSERT_TRUE(lienLibre(p));
    }
    paires(depuis(sim, debut).mid(depuis(sim, debut).indexOf("72")));
    EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
    EXPECT_TRUE(w.MainMenu->ClipSaveItem->isEnabled());

    w.MainMenu->ClipSaveItem->trigger();
    const QStringList lignes =
        QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 3 + 5) << lignes.join('|').toStdString();
    const QStringList noms = lignes[0].split('\t');
    const qsizetype u1 = noms.indexOf(g.voie(7).nom);
    ASSERT_GT(u1, 0) << lignes[0].toStdString();
    QSet<double> valeurs;
    for (int r = 0; r < 5; ++r)
        valeurs.insert(g.voie(7).vecteurAff[std::size_t(r)]);
    EXPECT_GE(valeurs.size(), 3); // the input moved between the points
    for (int r = 0; r < 5; ++r)
        EXPECT_NEAR(lignes[3 + r].split('\t')[u1].toDouble(), g.voie(7).vecteurAff[std::size_t(r)],
                    1e-3 * std::abs(g.voie(7).vecteurAff[std::size_t(r)]) + 1e-6);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_TRUE(ferme(p));
}

// Keyboard mode with "V" in mL from 0 to 20: the typed value and the current
// values of the channels are the new row; a value out of range or
// unreadable is refused with its message; an earlier row typed again
// replaces that point.
TEST_F(FenetrePoint, ClavierSaisieDansLaGrille)
{
    EXIGE_SIM();
    TsimTelvo sim(boite);
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_NO_FATAL_FAILURE(activeU1(p));

    TclavierDlg *d = w.dialogueClavier();
    quandVisible(d, [d] {
        EXPECT_EQ(d->windowTitle(), "Acquisition clavier");
        d->EditNom->setText("V");
        d->EditUnite->setText("mL");
        d->EditMin->setText("20");
        d->EditMax->setText("0"); // put in order
        d->OKBtn->click();
    });
    w.PanelMode->AcqClavierBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_EQ(p.etat.acq.modeAcq, maClavier);
    const Tcourbe &x = g.voie(VoieClavier);
    EXPECT_EQ(x.Mini, 0);
    EXPECT_EQ(x.Maxi, 20);
    EXPECT_EQ(w.ClavierGB->title(), "V=Clavier");

    QTableWidget *grille = w.ClavierGB->ClavierGrid;
    ASSERT_EQ(grille->columnCount(), 3);
    EXPECT_EQ(grille->item(0, 0)->text(), "V");
    EXPECT_EQ(grille->item(1, 0)->text(), "mL");
    EXPECT_EQ(grille->item(0, 2)->text(), g.voie(7).nom);
    const auto tape = [&](const QString &texte) {
        auto *editeur = qobject_cast<QLineEdit *>(grille->indexWidget(grille->currentIndex()));
        ASSERT_TRUE(editeur) << "no editor on row " << grille->currentRow();
        editeur->selectAll(); // an earlier row opens with its value
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
    };

    ASSERT_TRUE(lienLibre(p));
    ASSERT_EQ(grille->currentRow(), 2);
    ASSERT_NO_FATAL_FAILURE(tape("12,5"));
    ASSERT_TRUE(attendJusqua([&] { return g.NbreAff == 1; }, 3000));
    EXPECT_EQ(x.vecteurAff[0], 12.5);
    const Tcourbe &u0 = g.voie(0), &u1 = g.voie(7);
    EXPECT_EQ(grille->item(2, 0)->text(), x.formatSimple(12.5));
    EXPECT_EQ(grille->item(2, 1)->text(), u0.formatSimple(u0.vecteurAff[0]));
    EXPECT_EQ(grille->item(2, 2)->text(), u1.formatSimple(u1.vecteurAff[0]));
    EXPECT_EQ(grille->currentRow(), 3);

    ASSERT_NO_FATAL_FAILURE(tape("25"));
    ASSERT_TRUE(attendJusqua([&] { return messages.size() == 1; }, 3000));
    ASSERT_NO_FATAL_FAILURE(tape("abc"));
    ASSERT_TRUE(attendJusqua([&] { return messages.size() == 2; }, 3000));
    EXPECT_EQ(messages, (QStringList{x.formatUniteBrute(0) + "< V <" + x.formatUniteBrute(20),
                                     "Nombre mal écrit"}));
    EXPECT_EQ(g.NbreAff, 1);

    ASSERT_NO_FATAL_FAILURE(tape("15"));
    ASSERT_TRUE(attendJusqua([&] { return g.NbreAff == 2; }, 3000));
    // Row 2 typed again after the input moved: same count, new values.
    const double avant = u1.vecteurAff[0];
    ASSERT_TRUE(attendJusqua([&] { return u1.ValeurCourante != avant; }, 3000));
    grille->setCurrentCell(2, 0);
    grille->editItem(grille->item(2, 0));
    EXPECT_EQ(w.ClavierGB->RowEdit, 2);
    ASSERT_NO_FATAL_FAILURE(tape("3"));
    ASSERT_TRUE(attendJusqua([&] { return x.vecteurAff[0] == 3; }, 3000));
    EXPECT_EQ(g.NbreAff, 2);
    EXPECT_NE(u1.vecteurAff[0], avant);
    EXPECT_EQ(x.vecteurAff[1], 15);
    EXPECT_EQ(grille->item(2, 0)->text(), x.formatSimple(3));
    EXPECT_EQ(grille->currentRow(), 4);

    // "Défaire": the input row moves up.
    w.ToolBar->UndoBtn->trigger();
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_EQ(grille->currentRow(), 3);
    ASSERT_TRUE(ferme(p));
}

// The box unplugged in point mode: the red band, the window goes on, the
// recorded points stay.
TEST_F(FenetrePoint, BoiteDebrancheeEnModePoint)
{
    EXIGE_SIM();
    TsimTelvo sim(boite);
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_NO_FATAL_FAILURE(activeU1(p));
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    for (int n = 1; n <= 2; ++n) {
        w.ToolBar->EnregistreBtn->trigger();
        ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == n; }, 3000));
    }

    EXPECT_TRUE(sim.commande("disconnect").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return !w.TelvoAbsent->isHidden(); }, 5000));
    ASSERT_TRUE(lienLibre(p));
    EXPECT_FALSE(p.Timer.isActive());
    EXPECT_EQ(p.graphe.NbreAff, 2);
    // Nothing records or removes points without the box; the window still
    // answers and closes.
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->UndoBtn->isEnabled());
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.graphe.NbreAff, 2);
    ASSERT_TRUE(ferme(p));
}

} // namespace
