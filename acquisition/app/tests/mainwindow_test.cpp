#include "AideTelvo.h"
#include "TelvoNexMain.h"

#include <QAction>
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
