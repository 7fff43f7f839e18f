/*
 * Checks the main window built by TprogrammeTelvo with no box attached. It covers its title and
 * sizes, the labels and status tips of its named actions, and the widgets gathered for each
 * channel slot. It also checks how the channel panels follow the graph's channels once the
 * engine's ReglageVoies has run, what arming an acquisition clears, how long status tips go to the
 * title, and the help page. Each test builds its own program, so nothing carries over between
 * tests.
 */
#include "AideTelvo.h"
#include "BarreBananes.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "CommandesEchange.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "PanneauxMode.h"
#include "ProgrammeTelvo.h"
#include "Voie.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(FenetrePrincipale, TitreTailleEtLimites)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    EXPECT_EQ(w.windowTitle(), QString("Telvo Nex"));
    EXPECT_EQ(w.minimumSize(), QSize(550, 380));
    // boundedTo keeps the smaller value of each dimension, so a maximum of 1200×800 would give an
    // expected size of 1019×800.
    EXPECT_EQ(w.size(), QSize(1019, 855).boundedTo(w.maximumSize()));
}

TEST(FenetrePrincipale, LesCommandesDeLaBarrePortentLeursLibellesEtBulles)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // A null conseilLong means only the action's text is compared, not its status tip.
    const struct
    {
        const char *nom, *texte, *conseilLong;
    } cas[] = {
        {"EnregistreBtn", "Acquisition", "Lance l'acquisition"},
        {"StopBtn", "Arrêt", nullptr},
        {"ResetBtn", "RàZ", nullptr},
        {"UndoBtn", "Défaire", nullptr},
        {"RecoBtn", "Reco.", nullptr},
        {"RegSaveBtn", "Traitements", "Envoi des données à Graduvex"},
        {"RepereBtn", "Repère", nullptr},
        {"SABtn", "S.A.", nullptr},
        {"LoupeBtn", "Loupe", "Autocalibrage"},
        {"PlusBtn", "Affichage", "Options d'affichage"},
        {"PrintItem", "Imprimer", "Imprimer le graphe"},
        {"QuitterItem", "Quitter", nullptr},
        {"AideTelvoItem", "Aide Telvo", nullptr},
        {"HelpAboutItem", "A propos...", nullptr},
        {"pleinEcranItem", "&Graphe plein écran", nullptr},
    };
    for (const auto &c : cas) {
        // findChild searches all descendants by object name; the assertion stops the test before a
        // missing action is dereferenced.
        auto *a = w.findChild<QAction *>(c.nom);
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), QString(c.texte));
        if (c.conseilLong) {
            EXPECT_EQ(a->statusTip(), QString(c.conseilLong)) << c.nom;
        }
    }
    EXPECT_EQ(w.MainMenu->pleinEcranItem->shortcut(), QKeySequence(Qt::Key_F5));
    // No data yet: the data commands wait.
    EXPECT_FALSE(w.MainMenu->EditionItem->isEnabled());
    EXPECT_FALSE(w.ToolBar->RegSaveBtn->isEnabled());
}

// Each channel slot gathers its box and value from the channel panels, its
// banana switch (inputs 4 … 9) and its abscissa button.
TEST(FenetrePrincipale, LesEmplacementsDeVoiesRassemblentLeursControles)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // Slots 0, 3, 9, 10 and 12 each have a box holding their value label; slot 11 has no box at
    // all.
    for (int i : {0, 3, 9, 10, 12}) {
        const TwidgetsVoie v = w.widgetsVoie(i);
        ASSERT_NE(v.GBvoie, nullptr) << i;
        EXPECT_EQ(v.GBvoie->objectName(), QString("GBvoie%1").arg(i));
        ASSERT_NE(v.LabelVoie, nullptr);
        EXPECT_EQ(v.LabelVoie->parent(), v.GBvoie);
        EXPECT_EQ(v.LabelVoie->objectName(), QString("LabelVoie%1").arg(i));
    }
    EXPECT_EQ(w.widgetsVoie(11).GBvoie, nullptr);
    // The button texts are compared with their padding spaces; slot 3 has no banana button, and
    // slot 12 has no abscissa button.
    EXPECT_EQ(w.widgetsVoie(4).BtnUI->text(), QString(" I1  "));
    EXPECT_EQ(w.widgetsVoie(9).BtnUI->text(), QString(" U3 "));
    EXPECT_EQ(w.widgetsVoie(3).BtnUI, nullptr);
    EXPECT_EQ(w.widgetsVoie(0).BtnVoie->text(), QString("Voie 0"));
    EXPECT_EQ(w.widgetsVoie(10).BtnVoie->text(), QString("U3c"));
    EXPECT_EQ(w.widgetsVoie(12).BtnVoie, nullptr);
}

// The channel panels after a set-up: captions, numbering of names used
// twice, colours, the sensor input on U3 in its 6 V range, the calculated
// channel and the keyboard box.
TEST(FenetrePrincipale, LesPanneauxSuiventLesVoies)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    p.etat.acq.estTelvoNex = true;
    Tgraphe &g = p.graphe;
    g.VoieAnaMax = 10;
    g.voie(0).active = true;
    g.voie(0).nom = "U";
    g.voie(0).capteur = "Voltmètre";
    g.voie(7).active = true;
    g.voie(7).nom = "U";
    g.voie(VoieCapteurIndex).active = true;
    g.voie(VoieCalcIndex).active = true;
    g.voie(VoieCalcIndex).nom = "P";
    g.voie(VoieClavier).nom = "x";
    g.loupeAuto = true;
    // Channel 9's range is read before ReglageVoies so the test can show that the sensor input
    // changes it.
    const double u3 = g.voie(9).Maxi;
    p.etat.acq.NbreVoie = 3;
    p.moteur.ReglageVoies();

    const auto titre = [&](int i) { return w.widgetsVoie(i).GBvoie->title(); };
    // Channels 0 and 7 are both named "U"; after set-up their names are numbered U1 and U8.
    EXPECT_EQ(g.voie(0).nom, QString("U1"));
    EXPECT_EQ(titre(0), g.voie(0).GBcaption());
    EXPECT_TRUE(titre(0).startsWith("U1"));
    EXPECT_TRUE(titre(7).startsWith("U8"));
    EXPECT_EQ(w.widgetsVoie(0).GBvoie->toolTip(), QString("Voltmètre"));
    EXPECT_EQ(w.widgetsVoie(0).BtnVoie->text(), QString("U1"));
    EXPECT_FALSE(w.widgetsVoie(0).BtnVoie->isHidden());
    // The inactive channel 1 gets an empty caption.
    EXPECT_EQ(titre(1), QString());
    EXPECT_EQ(titre(VoieCalcIndex), QString("P(Calcul)"));
    EXPECT_EQ(w.ClavierGB->title(), QString("x=Clavier"));
    EXPECT_TRUE(w.ToolBar->LoupeBtn->isChecked());

    // An active box has a white background and text in its channel's colour; an inactive box does
    // not get the white background.
    const QPalette actif = w.widgetsVoie(0).GBvoie->palette();
    EXPECT_EQ(actif.color(QPalette::WindowText), g.voie(0).couleur);
    EXPECT_EQ(actif.color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(w.widgetsVoie(1).GBvoie->palette().color(QPalette::Window), QColor(Qt::white));

    // The sensor input reads through U3 at 6 V.
    EXPECT_TRUE(w.UIToolBar->u3_6v_cb->isChecked());
    // With the sensor active, channel 9 takes box number 11, and its range differs from the one
    // saved above.
    EXPECT_EQ(g.voie(9).NumeroTelvo, 11);
    EXPECT_NE(g.voie(9).Maxi, u3);

    // Switched off: the calculated box and the sensor box take their idle
    // captions; a Micro Telvo II has no sensor box at all.
    g.voie(VoieCalcIndex).active = false;
    g.voie(VoieCapteurIndex).active = false;
    p.moteur.ReglageVoies();
    EXPECT_EQ(titre(VoieCalcIndex), QString("Calcul"));
    EXPECT_EQ(titre(VoieCapteurIndex), QString("Capteur sur U3"));
    EXPECT_FALSE(w.widgetsVoie(VoieCapteurIndex).GBvoie->isHidden());
    // With estTelvoNex false the sensor box is hidden, and so is channel 7's box.
    p.etat.acq.estTelvoNex = false;
    p.moteur.ReglageVoies();
    EXPECT_TRUE(w.widgetsVoie(VoieCapteurIndex).GBvoie->isHidden());
    EXPECT_TRUE(w.widgetsVoie(7).GBvoie->isHidden());
}

// Rows appended to Graduvex belong to one acquisition: arming the next one
// asks for the constants again.
TEST(FenetrePrincipale, ArmerUneAcquisitionFinitLAjoutAGraduvex)
{
    TprogrammeTelvo p;
    TcommandesEchange &c = p.echange.commandes;
    c.ajoutePermis = true;
    // PrepareAcquisition clears ajoutePermis, so the next transfer asks for the constants again.
    p.moteur.PrepareAcquisition();
    EXPECT_FALSE(c.ajoutePermis);
}

TEST(FenetrePrincipale, UneLongueBulleVaAuTitreSansToucherLaBarreDEtat)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // Slot 1 of the status bar is filled first to show that the tip leaves it alone.
    w.setStatut(1, "Telvo Nex présent");
    QStatusTipEvent survol("Envoi des données à Graduvex");
    QCoreApplication::sendEvent(&w, &survol);
    EXPECT_EQ(w.windowTitle(), QString("Envoi des données à Graduvex"));
    EXPECT_EQ(w.StatusBar->statut(1), QString("Telvo Nex présent"));
    // An empty tip puts the window title back.
    QStatusTipEvent sortie{QString()};
    QCoreApplication::sendEvent(&w, &sortie);
    EXPECT_EQ(w.windowTitle(), QString("Telvo Nex")); // no box identified yet
}

TEST(FenetrePrincipale, LAideOuvreLaPageLivreeDuContexteTrois)
{
    // pageContexte(3) gives a non-empty path ending in the shipped help page for context 3.
    const QString page = TaideTelvo::pageContexte(3);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.endsWith("help/contexte3.html"));
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // AideTelvo creates a child named "AideTelvo" and shows it.
    w.AideTelvo();
    auto *aide = w.findChild<TaideTelvo *>("AideTelvo");
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
}
