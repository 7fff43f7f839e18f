#include "BusPrive.h"
#include "InstanceUnique.h"
#include "ProgrammeTelvo.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Starts the program as a second copy and serves its D-Bus calls meanwhile.
int secondeCopie(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy fini(&p, &QProcess::finished);
    p.start(TELVONEX_EXE, arguments);
    if (!p.waitForStarted(10000))
        return -1;
    // A copy that opened a window would still run here.
    if (!fini.wait(30000)) {
        p.kill();
        p.waitForFinished();
        return -2;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

} // namespace

TEST(InstanceUnique, SansBusDeSessionChaqueCopieTourne)
{
    TinstanceUnique copie(QDBusConnection("pas de bus"));
    EXPECT_TRUE(copie.InstanceUnique({"fichier.mt2"}));
}

TEST(InstanceUnique, LaSecondeCopiePasseSesArgumentsALaPremiereEtFinit)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    TinstanceUnique premiere;
    ASSERT_TRUE(premiere.InstanceUnique({}));

    TprogrammeTelvo p;
    TTelvoNexMain &fenetre = p.fenetre;
    QStringList recus;
    fenetre.ChargeConfigPressePapier = [&](const QString &t) { recus << t; };
    QObject::connect(&premiere, &TinstanceUnique::configPressePapier, &fenetre,
                     &TTelvoNexMain::WMConfigPressePapier, Qt::QueuedConnection);
    QSignalSpy restaure(&premiere, &TinstanceUnique::restaurer);

    EXPECT_EQ(secondeCopie({"mes essais", "pendule.mt2"}), 0);
    // The window loads the configuration as a queued call.
    EXPECT_TRUE(attendJusqua([&] { return !recus.isEmpty(); }, 5000));
    EXPECT_EQ(restaure.count(), 1);
    EXPECT_EQ(recus, QStringList{"mes essais pendule.mt2"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("mes essais pendule.mt2"));

    // Without arguments: raised only, clipboard untouched, nothing to load.
    QGuiApplication::clipboard()->setText("intact");
    EXPECT_EQ(secondeCopie({}), 0);
    EXPECT_TRUE(attendJusqua([&] { return restaure.count() == 2; }, 5000));
    QCoreApplication::processEvents(); // a queued load would run here
    EXPECT_EQ(recus.size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("intact"));
}
