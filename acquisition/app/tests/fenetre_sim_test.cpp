/*
 * Exercises the window of TprogrammeTelvo against the simulator or with no box at all. The fixture
 * names the organization and application so that every QSettings in a test reaches one store, and
 * it empties that store before and after each test. Tests replace the window's LitConfig and
 * EcritConfig hooks to count or block configuration files, run detection through detecte(p), then
 * check widgets, the loop timer, the simulator's orders and what ferme(p) leaves in the settings.
 */
#include "Attente.h"
#include "AttenteFenetre.h"
#include "BandeAbsent.h"
#include "BarreBananes.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"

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
        // Cleared so that a COM/num or an option stored by another test cannot steer this one.
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }
};

} // namespace

TEST_F(Fenetre, RelieeAUnTelvoNexElleAttendEnDemandantLIdentification)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    int ecritures = 0;
    // Counts the configuration writes and reports each one as a success.
    w.EcritConfig = [&](const QString &) { return ++ecritures > 0; };
    ASSERT_TRUE(detecte(p));

    EXPECT_EQ(w.windowTitle(), QString("Acquisition par TELVONEX V1.90 pour Graduvex"));
    EXPECT_EQ(w.StatusBar->statut(1), QString("Telvo Nex présent"));
    // Once a Nex is found, the no-box band stays hidden and the channel panel is enabled.
    EXPECT_FALSE(!w.TelvoAbsent->isHidden());
    EXPECT_TRUE(!w.UIToolBar->isHidden());
    EXPECT_TRUE(w.ToolBar->SABtn->isVisible());
    EXPECT_TRUE(w.PanelVoies->isEnabled());
    // The identification that follows stops the loop while it sends.
    EXPECT_TRUE(attendJusqua([&] { return p.Timer.isActive(); }, 3000));
    EXPECT_EQ(p.Timer.interval(), 700);

    ASSERT_TRUE(attendJusqua([&] { return sim.ordres().size() >= 3; }, 10000));
    const QStringList o = sim.ordres();
    ASSERT_GE(o.size(), 3);
    // After the detection's DE, only 72 orders follow.
    EXPECT_EQ(o[0], "DE");
    for (int i = 1; i < o.size(); ++i)
        EXPECT_EQ(o[i], "72") << i;

    // Closing writes the configuration once and stores the port found, COM1, as COM/num.
    ASSERT_TRUE(ferme(p));
    EXPECT_FALSE(p.lien.estOuvert());
    EXPECT_EQ(ecritures, 1);
    EXPECT_EQ(QSettings().value("COM/num").toString(), "1");
}

TEST_F(Fenetre, UnBoitierDebrancheMontreLaBandeRougeEtEstRetrouve)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // A start-up file left by another test would arm channels, and the
    // engine's texts would replace the detection's.
    w.LitConfig = [](const QString &) { return false; };
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(p.lien.TelvoPresent);

    // Once the simulator is unplugged, the link emits lienPerdu, the band shows and the loop
    // stops.
    EXPECT_TRUE(sim.commande("disconnect").startsWith("ok"));
    QSignalSpy perdu(&p.lien, &TlienTelvo::lienPerdu);
    EXPECT_TRUE(perdu.wait(3000));
    EXPECT_TRUE(!w.TelvoAbsent->isHidden());
    EXPECT_FALSE(p.Timer.isActive());

    EXPECT_TRUE(sim.commande("reconnect").startsWith("ok"));
    QSignalSpy detectee(&w, &TTelvoNexMain::detectionFinie);
    // After reconnecting, the COM button runs detection again, which ends with detectionFinie.
    w.ComBtnClick();
    ASSERT_TRUE(detectee.wait(10000));
    EXPECT_TRUE(p.lien.TelvoPresent);
    EXPECT_FALSE(!w.TelvoAbsent->isHidden());
    EXPECT_EQ(w.StatusBar->statut(1), QString("Telvo Nex présent"));
}

TEST_F(Fenetre, LeMicroTelvoCacheLesCommandesDuTelvoNex)
{
    EXIGE_SIM();
    TsimTelvo sim({"--model", "mtelvo"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_TRUE(detecte(p));
    EXPECT_EQ(w.StatusBar->statut(1), QString("Micro Telvo II présent"));
    // The old model has three analogue channels, so buttons 4 to 9 are hidden, together with the
    // Nex toolbar and the SA button.
    EXPECT_EQ(w.detection().VoieAnaMax, 3);
    EXPECT_FALSE(!w.UIToolBar->isHidden());
    EXPECT_FALSE(w.ToolBar->SABtn->isVisible());
    for (int i = 4; i <= 9; ++i)
        EXPECT_TRUE(w.widgetsVoie(i).BtnVoie->isHidden()) << i;
}

TEST_F(Fenetre, SansBoitierLesCommandesAttendentEtLesReglagesSontGardes)
{
    TportsTelvo ports("/nonexistent/a");
    // The stored port does not exist, and the settings must come through the run unchanged.
    QSettings().setValue("COM/num", "1");
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // A default configuration from an earlier run is there.
    QFile defaut(p.chemins.fichierConfigDefaut + ".mt2");
    const bool avait = defaut.exists();
    // An empty default file is created only when none exists, and is removed at the end only in
    // that case.
    if (!avait) {
        ASSERT_TRUE(defaut.open(QIODevice::WriteOnly));
        defaut.close();
    }
    bool lu = false, ecrit = false;
    w.LitConfig = [&](const QString &) { return lu = true; };
    w.EcritConfig = [&](const QString &) { return ecrit = true; };
    ASSERT_TRUE(detecte(p));

    EXPECT_TRUE(!w.TelvoAbsent->isHidden());
    EXPECT_TRUE(w.StatusBar->statut(1).startsWith("Micro Telvo II non détecté sur COM"));
    // Without a box, every command that needs one is disabled.
    for (QAction *a : {w.ToolBar->ResetBtn, w.ToolBar->RecoBtn, w.ToolBar->EnregistreBtn,
                       w.ToolBar->StopBtn, w.ToolBar->RegSaveBtn, w.MainMenu->FileSaveItem,
                       w.MainMenu->EditionItem, w.MainMenu->PrintItem})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(w.ToolBar->UndoBtn->isVisible());
    EXPECT_FALSE(!w.UIToolBar->isHidden());
    EXPECT_FALSE(w.PanelVoies->isEnabled());
    EXPECT_FALSE(p.Timer.isActive());

    // Options are still saved on close: MilliPermis set to false is written as 0.
    p.etat.reglages.milliPermis = false;
    w.close();
    EXPECT_FALSE(lu);
    // Nothing was read in this run: the saved configuration stays as it is.
    EXPECT_FALSE(ecrit);
    if (!avait)
        defaut.remove();
    EXPECT_EQ(QSettings().value("Options/MilliPermis").toString(), "0");
}

TEST_F(Fenetre, LaConfigurationDeDemarragePrefereLeFichierDeLaLigneDeCommande)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    const QString fichier = QString(TELVONEX_SOURCE_DIR "/acquisition/app/help/contexte3.html");
    // A command-line file that exists is read first, while a missing one gives way to the default
    // configuration; in both cases exactly one file is read.
    for (const auto &[args, premierLu] :
         {std::pair{QStringList{fichier}, fichier}, {QStringList{"/nonexistent.mt2"}, QString()}}) {
        TprogrammeTelvo p(args);
        TTelvoNexMain &w = p.fenetre;
        QStringList lus;
        w.LitConfig = [&](const QString &f) {
            lus << f;
            return true;
        };
        ASSERT_TRUE(detecte(p));
        ASSERT_FALSE(lus.isEmpty());
        EXPECT_EQ(lus[0], premierLu.isEmpty() ? p.chemins.fichierConfigDefaut : premierLu);
        EXPECT_EQ(lus.size(), 1);
        EXPECT_TRUE(w.configLue);
        ASSERT_TRUE(ferme(p));
    }
}
