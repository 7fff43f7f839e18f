// The window's displays: full-screen graph and voltmeter, the window's
// smallest size, Loupe and the display options, printing into a PDF file and
// the vumeter against the simulator.
#include "AffichageDlg.h"
#include "Attente.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "EchangeTelvo.h"
#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "OutilsPdf.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TableauEchange.h"
#include "Voie.h"
#include "VumetreForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

struct AffichageFenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }

    // A timed acquisition of the four inputs on display, as the engine
    // leaves it: U0 a 50 Hz sine over 40 ms.
    static void acquisition(TprogrammeTelvo &p)
    {
        exemple::remplit(p.graphe, 8001, 0.04, 1.0);
        p.etat.acq.NbreVoie = 4;
        p.fenetre.ReglageVoies();
        p.fenetre.MainMenu->activeDonnees(true);
    }

    // Shown and active, as a user sees it (shortcuts go to the active window).
    static void montre(TTelvoNexMain &w)
    {
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
        w.confirmeSortie = [](const QString &) { return true; }; // data left unsaved
        w.premiereFois = false;                                  // no detection
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

TEST_F(AffichageFenetre, PleinEcranParLeMenuLaToucheEtLeDoubleClic)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    acquisition(p);
    montre(w);
    QAction *graphe = w.MainMenu->pleinEcranItem;
    QAction *voltmetre = w.MainMenu->voltmetreItem;

    // F5: the graph over the window, below the tool bar, above the status bar.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(graphe->isChecked());
    EXPECT_EQ(w.PanelCourbe->parentWidget(), &w);
    const int haut = w.menuBar()->height() + w.ToolBar->height();
    EXPECT_EQ(w.PanelCourbe->geometry(),
              QRect(0, haut, w.width(), w.height() - haut - w.statusBar()->height()));
    w.resize(800, 600);
    EXPECT_EQ(w.PanelCourbe->width(), 800);

    // F6 takes the graph back first; the channel panel gets the width.
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_FALSE(graphe->isChecked());
    EXPECT_TRUE(voltmetre->isChecked());
    EXPECT_EQ(w.PanelCourbe->parentWidget(), w.PanelSplitGr);
    EXPECT_EQ(w.PanelSplitGr->sizes().value(0), 0);
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_FALSE(voltmetre->isChecked());
    EXPECT_EQ(w.PanelVoies->width(), 120);

    // A double click on the graph: maximised, the graph alone; again: back.
    QTest::mouseDClick(w.Oscillo, Qt::LeftButton);
    EXPECT_TRUE(w.PleinEcran);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.PanelCourbe->parentWidget(), &w);
    QTest::mouseDClick(w.Oscillo, Qt::LeftButton);
    EXPECT_FALSE(w.PleinEcran);
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(w.PanelCourbe->parentWidget(), w.PanelSplitGr);
    EXPECT_TRUE(w.Oscillo->isVisible());

    w.resize(300, 200);
    EXPECT_EQ(w.size(), QSize(550, 380));
}

TEST_F(AffichageFenetre, LoupeEtOptionsDAffichage)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    acquisition(p);
    montre(w);
    QAction *loupe = w.ToolBar->LoupeBtn;
    loupe->trigger();
    EXPECT_TRUE(g.loupeAuto);

    // "Affichage": lines and markers, the period, no zoom.
    QTimer::singleShot(0, w.AffichageDlg, [d = w.AffichageDlg] {
        d->TraceRG->bouton(3)->click();
        d->PeriodeRG->bouton(0)->click();
        d->LoupeCB->setChecked(false);
        d->OKBtn->click();
    });
    w.ToolBar->PlusBtn->trigger();
    EXPECT_EQ(g.modeTrace, mtMotifLigne);
    EXPECT_EQ(g.affichagePeriode, aPeriode);
    EXPECT_FALSE(g.loupeAuto);
    EXPECT_FALSE(loupe->isChecked());
    // The table for Graduvex draws every channel with lines and markers
    // before the graph is painted again.
    const QStringList bloc = blocGraphe(p.echange.donnees);
    const int ligne = int(bloc.indexOf(QRegularExpression("^&4 LIGNE$")));
    ASSERT_GE(ligne, 0) << bloc.join('|').toStdString();
    EXPECT_EQ(bloc.mid(ligne + 1, 4), QStringList(4, "3"));

    // "&Abandon" changes nothing.
    QTimer::singleShot(0, w.AffichageDlg, [d = w.AffichageDlg] {
        d->TraceRG->bouton(1)->click();
        d->CancelBtn->click();
    });
    w.MainMenu->AffichageOptionsItem->trigger();
    EXPECT_EQ(g.modeTrace, mtMotifLigne);

    // What the graph holds is what is stored at exit.
    loupe->trigger();
    w.close();
    QSettings s;
    EXPECT_EQ(s.value(cleReglage::loupeAuto).toString(), "1");
    EXPECT_EQ(s.value(cleReglage::periode).toInt(), 0);
}

TEST_F(AffichageFenetre, ImprimerDansUnFichierPdf)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    acquisition(p);
    p.graphe.affichagePeriode = aPeriode;
    QPrinter &imprimante = w.imprimante();
    // Without a printer the page goes into the documents folder.
    if (imprimante.outputFormat() == QPrinter::PdfFormat) {
        EXPECT_EQ(imprimante.outputFileName(), p.chemins.repertoireDocuments + "graphe.pdf");
    }
    QTemporaryDir dossier;
    const QString avec = dossier.filePath("avec.pdf"), sans = dossier.filePath("sans.pdf");
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(avec);
    p.graphe.curseursActifs = true;
    p.graphe.curseurs[1] = QPoint(200, 100);
    p.graphe.curseurs[2] = QPoint(400, 300);
    w.MainMenu->PrintItem->trigger();

    EXPECT_EQ(pdf::pages(avec), 1);
    const QString texte = pdf::texte(avec);
    EXPECT_TRUE(texte.contains("t/ms")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("T=20 ms")) << texte.toStdString();
    EXPECT_EQ(w.StatusBar->statut(1), "Graphe imprimé dans " + avec);
    // The cursors belong to the screen.
    p.graphe.curseursActifs = false;
    imprimante.setOutputFileName(sans);
    w.MainMenu->PrintItem->trigger();
    const QImage page = pdf::image(avec, 50);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page, pdf::image(sans, 50));

    // "Param. imprimante" is the system's page set-up.
    QString dialogue;
    QTimer::singleShot(0, &w, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            dialogue = m->metaObject()->className();
            m->close();
        }
    });
    w.MainMenu->PrintParamItem->trigger();
    EXPECT_TRUE(dialogue.contains("PageSetupDialog")) << dialogue.toStdString();
}

TEST_F(AffichageFenetre, VumetreDUnTelvoNexACinqVoies)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--capsule", "1:80", "--capsule", "2:80",
                   "--capsule", "3:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 4; }, 5000));
    // A fifth channel: the voltage input U1.
    p.graphe.voie(7).active = true;
    w.ReglageVoies();

    w.ToolBar->VumetreBtn->trigger();
    TVumetreForm *v = w.vumetre();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Telvo Nex");
    w.MajVoltmetres();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(v->GroupBox[std::size_t(i)]->isVisible()) << i;
        EXPECT_EQ(v->GBVumetre(i), v->GroupBox[std::size_t(i)]) << i;
        EXPECT_EQ(v->GBVumetre(i)->title(), w.PanelVoies->GBvoie[std::size_t(i)]->title()) << i;
        EXPECT_EQ(v->LabelVumetre(i)->text(), w.PanelVoies->LabelVoie[std::size_t(i)]->text()) << i;
    }
    EXPECT_FALSE(w.PanelVoies->LabelVoie[0]->text().isEmpty());
    EXPECT_EQ(v->LabelVumetre(7), nullptr);

    // Closing the window releases the button; the button opens it again.
    v->close();
    EXPECT_FALSE(w.ToolBar->VumetreBtn->isChecked());
    w.ToolBar->VumetreBtn->trigger();
    EXPECT_TRUE(v->isVisible());
    w.ToolBar->VumetreBtn->trigger();
    EXPECT_FALSE(v->isVisible());
    w.close();
}

} // namespace
