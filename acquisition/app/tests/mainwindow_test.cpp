#include "AideTelvo.h"
#include "CommandesEchange.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "TelvoNexMain.h"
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

TEST(MainWindow, CaptionSizeAndLimits)
{
    TTelvoNexMain w;
    EXPECT_EQ(w.windowTitle(), QString("Telvo Nex"));
    EXPECT_EQ(w.minimumSize(), QSize(550, 380));
    EXPECT_EQ(w.size(), QSize(1019, 855).boundedTo(w.maximumSize()));
}

TEST(MainWindow, ToolBarCommandsCarryTheirCaptionsAndHints)
{
    TTelvoNexMain w;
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
        auto *a = w.findChild<QAction *>(c.nom);
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), QString(c.texte));
        if (c.conseilLong) {
            EXPECT_EQ(a->statusTip(), QString(c.conseilLong)) << c.nom;
        }
    }
    EXPECT_EQ(w.findChild<QAction *>("pleinEcranItem")->shortcut(), QKeySequence(Qt::Key_F5));
    // No data yet: the data commands wait.
    EXPECT_FALSE(w.findChild<QAction *>("EditionItem")->isEnabled());
    EXPECT_FALSE(w.findChild<QAction *>("RegSaveBtn")->isEnabled());
}

TEST(MainWindow, ChannelWidgetsAreBoundByTag)
{
    TTelvoNexMain w;
    for (int i : {0, 3, 9, 10, 12}) {
        const TwidgetsVoie &v = w.widgetsVoie(i);
        ASSERT_NE(v.GBvoie, nullptr) << i;
        EXPECT_EQ(v.GBvoie->property("tag").toInt(), i);
        ASSERT_NE(v.LabelVoie, nullptr);
        EXPECT_EQ(v.LabelVoie->parent(), v.GBvoie);
        EXPECT_EQ(v.LabelVoie->property("tag").toInt(), i);
    }
    EXPECT_EQ(w.widgetsVoie(11).GBvoie, nullptr);
    EXPECT_EQ(w.widgetsVoie(4).BtnUI->text(), QString(" I1  "));
    EXPECT_EQ(w.widgetsVoie(9).BtnUI->text(), QString(" U3 "));
    EXPECT_EQ(w.widgetsVoie(3).BtnUI, nullptr);
    EXPECT_EQ(w.widgetsVoie(0).BtnVoie->text(), QString("Voie 0"));
    // "Temps" carries tag 10 as well; the later "U3c" button keeps the slot.
    EXPECT_EQ(w.widgetsVoie(10).BtnVoie->text(), QString("U3c"));
}

// The channel panels after a set-up: captions, numbering of names used
// twice, colours, the sensor input on U3 in its 6 V range, the calculated
// channel and the keyboard box.
TEST(MainWindow, ChannelPanelsFollowTheChannelSetUp)
{
    TTelvoNexMain w;
    w.etat().acq.estTelvoNex = true;
    Tgraphe &g = w.graphe();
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
    const double u3 = g.voie(9).Maxi;
    w.etat().acq.NbreVoie = 3;
    w.moteur().ReglageVoies();

    const auto titre = [&](int i) { return w.widgetsVoie(i).GBvoie->title(); };
    EXPECT_EQ(g.voie(0).nom, QString("U1"));
    EXPECT_EQ(titre(0), g.voie(0).GBcaption());
    EXPECT_TRUE(titre(0).startsWith("U1"));
    EXPECT_TRUE(titre(7).startsWith("U8"));
    EXPECT_EQ(w.widgetsVoie(0).GBvoie->toolTip(), QString("Voltmètre"));
    EXPECT_EQ(w.widgetsVoie(0).BtnVoie->text(), QString("U1"));
    EXPECT_FALSE(w.widgetsVoie(0).BtnVoie->isHidden());
    EXPECT_EQ(titre(1), QString());
    EXPECT_EQ(titre(VoieCalcIndex), QString("P(Calcul)"));
    EXPECT_EQ(w.findChild<QGroupBox *>("ClavierGB")->title(), QString("x=Clavier"));
    EXPECT_TRUE(w.findChild<QAction *>("LoupeBtn")->isChecked());

    const QPalette actif = w.widgetsVoie(0).GBvoie->palette();
    EXPECT_EQ(actif.color(QPalette::WindowText), g.voie(0).couleur);
    EXPECT_EQ(actif.color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(w.widgetsVoie(1).GBvoie->palette().color(QPalette::Window), QColor(Qt::white));

    // The sensor input reads through U3 at 6 V.
    EXPECT_TRUE(w.findChild<QCheckBox *>("u3_6v_cb")->isChecked());
    EXPECT_EQ(g.voie(9).NumeroTelvo, 11);
    EXPECT_NE(g.voie(9).Maxi, u3);

    // Switched off: the calculated box and the sensor box take their idle
    // captions; a Micro Telvo II has no sensor box at all.
    g.voie(VoieCalcIndex).active = false;
    g.voie(VoieCapteurIndex).active = false;
    w.moteur().ReglageVoies();
    EXPECT_EQ(titre(VoieCalcIndex), QString("Calcul"));
    EXPECT_EQ(titre(VoieCapteurIndex), QString("Capteur sur U3"));
    EXPECT_FALSE(w.widgetsVoie(VoieCapteurIndex).GBvoie->isHidden());
    w.etat().acq.estTelvoNex = false;
    w.moteur().ReglageVoies();
    EXPECT_TRUE(w.widgetsVoie(VoieCapteurIndex).GBvoie->isHidden());
    EXPECT_TRUE(w.widgetsVoie(7).GBvoie->isHidden());
}

// Rows appended to Graduvex belong to one acquisition: arming the next one
// asks for the constants again.
TEST(MainWindow, ArmingAnAcquisitionEndsTheAppendToGraduvex)
{
    TTelvoNexMain w;
    TcommandesEchange &c = w.echange().commandes;
    c.ajoutePermis = true;
    w.moteur().PrepareAcquisition();
    EXPECT_FALSE(c.ajoutePermis);
}

TEST(MainWindow, LongHintGoesToTheCaptionAndLeavesTheStatusBarAlone)
{
    TTelvoNexMain w;
    w.setStatut(1, "Telvo Nex présent");
    QStatusTipEvent survol("Envoi des données à Graduvex");
    QCoreApplication::sendEvent(&w, &survol);
    EXPECT_EQ(w.windowTitle(), QString("Envoi des données à Graduvex"));
    EXPECT_EQ(w.texteStatut(1), QString("Telvo Nex présent"));
    QStatusTipEvent sortie{QString()};
    QCoreApplication::sendEvent(&w, &sortie);
    EXPECT_EQ(w.windowTitle(), QString("Telvo Nex")); // no box identified yet
}

TEST(MainWindow, HelpOpensTheShippedPageOfContextThree)
{
    const QString page = TaideTelvo::pageContexte(3);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.endsWith("help/contexte3.html"));
    TTelvoNexMain w;
    w.AideTelvo();
    auto *aide = w.findChild<TaideTelvo *>("AideTelvo");
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
}
