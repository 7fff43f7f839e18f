#include "LienTelvo.h"
#include "SimTelvo.h"
#include "TelvoNexMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Fenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }

    static void attend(int ms)
    {
        QTimer t;
        t.setSingleShot(true);
        t.start(ms);
        QSignalSpy(&t, &QTimer::timeout).wait(ms + 1000);
    }
    static bool visible(QWidget &w, const char *nom)
    {
        return !w.findChild<QWidget *>(nom)->isHidden();
    }
    static QAction *action(QWidget &w, const char *nom) { return w.findChild<QAction *>(nom); }
};

} // namespace

TEST_F(Fenetre, ConnectedToATelvoNexItIdlesWithIdentificationOrders)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TTelvoNexMain w;
    int ecritures = 0;
    w.EcritConfig = [&](const QString &) { return ++ecritures > 0; };
    w.DetecteTelvo();

    EXPECT_EQ(w.windowTitle(), QString("Acquisition par TELVONEX V1.90 pour Graduvex"));
    EXPECT_EQ(w.texteStatut(1), QString("Telvo Nex présent"));
    EXPECT_FALSE(visible(w, "TelvoAbsent"));
    EXPECT_TRUE(visible(w, "UIToolBar"));
    EXPECT_TRUE(action(w, "SABtn")->isVisible());
    EXPECT_TRUE(w.findChild<QWidget *>("PanelVoies")->isEnabled());
    EXPECT_TRUE(w.Timer->isActive());
    EXPECT_EQ(w.Timer->interval(), 700);

    attend(1600);
    const QStringList o = sim.ordres();
    ASSERT_GE(o.size(), 3);
    EXPECT_EQ(o[0], "DE");
    for (int i = 1; i < o.size(); ++i)
        EXPECT_EQ(o[i], "72") << i;

    w.close();
    EXPECT_FALSE(w.VoieSerie().estOuvert());
    EXPECT_EQ(ecritures, 1);
    EXPECT_EQ(QSettings().value("COM/num").toString(), "1");
}

TEST_F(Fenetre, AnUnpluggedBoxShowsTheRedPanelAndIsFoundAgain)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TTelvoNexMain w;
    // A start-up file left by another test would arm channels, and the
    // engine's texts would replace the detection's.
    w.LitConfig = [](const QString &) { return false; };
    w.DetecteTelvo();
    ASSERT_TRUE(w.VoieSerie().TelvoPresent);

    EXPECT_TRUE(sim.commande("disconnect").startsWith("ok"));
    QSignalSpy perdu(&w.VoieSerie(), &TlienTelvo::lienPerdu);
    EXPECT_TRUE(perdu.wait(3000));
    EXPECT_TRUE(visible(w, "TelvoAbsent"));
    EXPECT_FALSE(w.Timer->isActive());

    EXPECT_TRUE(sim.commande("reconnect").startsWith("ok"));
    w.ComBtnClick();
    EXPECT_TRUE(w.VoieSerie().TelvoPresent);
    EXPECT_FALSE(visible(w, "TelvoAbsent"));
    EXPECT_EQ(w.texteStatut(1), QString("Telvo Nex présent"));
}

TEST_F(Fenetre, OldMicroTelvoHidesTheTelvoNexControls)
{
    EXIGE_SIM();
    TsimTelvo sim({"--model", "mtelvo"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TTelvoNexMain w;
    w.DetecteTelvo();
    EXPECT_EQ(w.texteStatut(1), QString("Micro Telvo II présent"));
    EXPECT_EQ(w.detection().VoieAnaMax, 3);
    EXPECT_FALSE(visible(w, "UIToolBar"));
    EXPECT_FALSE(action(w, "SABtn")->isVisible());
    for (int i = 4; i <= 9; ++i)
        EXPECT_TRUE(w.widgetsVoie(i).BtnVoie->isHidden()) << i;
}

TEST_F(Fenetre, WithoutABoxTheCommandsWaitAndTheSavedSetUpIsKept)
{
    TportsTelvo ports("/nonexistent/a");
    QSettings().setValue("COM/num", "1");
    TTelvoNexMain w;
    // A default configuration from an earlier run is there.
    QFile defaut(w.chemins().fichierConfigDefaut + ".mt2");
    const bool avait = defaut.exists();
    if (!avait) {
        ASSERT_TRUE(defaut.open(QIODevice::WriteOnly));
        defaut.close();
    }
    bool lu = false, ecrit = false;
    w.LitConfig = [&](const QString &) { return lu = true; };
    w.EcritConfig = [&](const QString &) { return ecrit = true; };
    w.DetecteTelvo();

    EXPECT_TRUE(visible(w, "TelvoAbsent"));
    EXPECT_TRUE(w.texteStatut(1).startsWith("Micro Telvo II non détecté sur COM"));
    for (const char *nom : {"ResetBtn", "RecoBtn", "EnregistreBtn", "StopBtn", "RegSaveBtn",
                            "FileSaveItem", "EditionItem", "PrintItem"})
        EXPECT_FALSE(action(w, nom)->isEnabled()) << nom;
    EXPECT_FALSE(action(w, "UndoBtn")->isVisible());
    EXPECT_FALSE(visible(w, "UIToolBar"));
    EXPECT_FALSE(w.findChild<QWidget *>("PanelVoies")->isEnabled());
    EXPECT_FALSE(w.Timer->isActive());

    w.reglages().milliPermis = false;
    w.close();
    EXPECT_FALSE(lu);
    // Nothing was read in this run: the saved configuration stays as it is.
    EXPECT_FALSE(ecrit);
    if (!avait)
        defaut.remove();
    EXPECT_EQ(QSettings().value("Options/MilliPermis").toString(), "0");
}

TEST_F(Fenetre, StartUpConfigurationPrefersTheCommandLineFile)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    const QString fichier = QString(TELVONEX_SOURCE_DIR "/acquisition/app/help/contexte3.html");
    for (const auto &[args, premierLu] :
         {std::pair{QStringList{fichier}, fichier}, {QStringList{"/nonexistent.mt2"}, QString()}}) {
        TTelvoNexMain w(args);
        QStringList lus;
        w.LitConfig = [&](const QString &f) {
            lus << f;
            return true;
        };
        w.DetecteTelvo();
        ASSERT_FALSE(lus.isEmpty());
        EXPECT_EQ(lus[0], premierLu.isEmpty() ? w.chemins().fichierConfigDefaut : premierLu);
        EXPECT_EQ(lus.size(), 1);
        EXPECT_TRUE(w.configLue);
        w.close();
    }
}
