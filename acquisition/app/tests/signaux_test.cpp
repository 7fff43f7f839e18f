// SIGTERM (logout, shutdown) and SIGINT close the program as "Quitter" does:
// the settings and the default configuration are written, and the program
// ends normally; with a box, once its last orders are done.
#include "Attente.h"
#include "BusPrive.h"
#include "SimTelvo.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

TEST(SignauxDeFin, FermentLeProgrammeCommeQuitter)
{
    EXIGE_SIM();
    const struct
    {
        int signal;
        bool boite;
    } cas[] = {{SIGTERM, true}, {SIGINT, false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.signal);
        std::unique_ptr<TsimTelvo> sim;
        if (c.boite) {
            sim = std::make_unique<TsimTelvo>();
            ASSERT_TRUE(sim->pret());
        }
        QTemporaryDir home;
        TbusPrive bus;
        ASSERT_FALSE(bus.adresse().isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.adresse());
        env.insert("TELVONEX_PORTS", sim ? sim->lien() : "/nonexistent/a");
        QProcess programme;
        programme.setProcessEnvironment(env);
        programme.setProcessChannelMode(QProcess::ForwardedChannels);
        programme.start(TELVONEX_EXE);
        ASSERT_TRUE(programme.waitForStarted(10000));

        // Its name on the bus: the handlers are in place from then on.
        const QDBusConnection connexion = bus.connexion();
        ASSERT_TRUE(attendJusqua([&] {
            return connexion.interface()->isServiceRegistered("org.telvonex.TelvoNex").value();
        }));
        // The box found and asked for its values: the exit has orders to await.
        if (sim) {
            ASSERT_TRUE(attendJusqua([&] { return sim->ordres().contains("72"); }));
        }
        ::kill(pid_t(programme.processId()), c.signal);
        ASSERT_TRUE(attendJusqua([&] { return programme.state() == QProcess::NotRunning; }));
        EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programme.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(home.filePath(".config/MicroTelvo2/TelvoNex.conf")));
        EXPECT_TRUE(QFile::exists(home.filePath(".local/share/Graduvex/TelvoNex.mt2")));
    }
}
