// "Traitements" through the window to the Graduvex stand-in, on a bus of its
// own: with Graduvex not running (the window starts it) and with it already
// running. Prints, for each case, the time from the click to the table in
// Graduvex (the stand-in's journal ends it) and the window's largest
// event-loop stall meanwhile (the largest gap between the ticks of a 5 ms
// timer). Figures are reported, never asserted.
//
// The table goes through the clipboard, which needs an X display:
//   xvfb-run -a build/bench/mesure_graduvex [times]     (default 10)

#include "ClientGraduvex.h"
#include "EchangeTelvo.h"
#include "Graphe.h"
#include "LectureJournal.h"
#include "ProgrammeTelvo.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Stats
{
    std::vector<double> v;
    double max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double mediane() const
    {
        if (v.empty())
            return 0;
        std::vector<double> t = v;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
};

// CPU time of this thread, in ms: what it did itself, whatever else the
// machine was running.
double cpuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Ends the stand-in and waits, from the event loop, until its name is free.
bool termineGraduvex(const QDBusConnection &bus)
{
    const QString nom = QLatin1String(TclientGraduvex::service);
    const QDBusReply<uint> pid = bus.interface()->servicePid(nom);
    if (!pid.isValid() || pid.value() == 0)
        return true;
    QEventLoop boucle;
    QDBusServiceWatcher veille(nom, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&veille, &QDBusServiceWatcher::serviceUnregistered, &boucle,
                     &QEventLoop::quit);
    QTimer::singleShot(5000, &boucle, &QEventLoop::quit);
    ::kill(pid_t(pid.value()), SIGTERM);
    if (bus.interface()->isServiceRegistered(nom).value())
        boucle.exec();
    return !bus.interface()->isServiceRegistered(nom).value();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no X display: run under xvfb-run -a\n");
        return 1;
    }
    QTemporaryDir dossier;
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    // The window and the stand-in it starts meet on this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
    const QString journal = dossier.filePath("journal.txt");
    const QString bin = dossier.filePath("bin");
    QDir().mkpath(bin);
    {
        QFile script(bin + "/graduvex");
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nexec '" TELVONEX_BINARY_DIR "/graduvex/graduvex' --journal '" +
                     journal.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        QFile(journal).open(QIODevice::WriteOnly);
    }
    qputenv("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.filePath("reglages"));
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNexMesure");
    const int fois = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QDBusConnection bus = QDBusConnection::sessionBus();

    int code = 0;
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        // Nobody answers a question at the end of a measure.
        w.confirmeSortie = [](const QString &) { return true; };
        w.show();
        // One channel, 1000 points; the user's time in the constants dialog
        // is not the program's.
        Tgraphe &g = p.graphe;
        g.voie(0).active = true;
        for (int i = 0; i < 1000; ++i) {
            g.voie(13).vecteurAff[size_t(i)] = i * 0.001;
            g.voie(0).vecteurAff[size_t(i)] = std::sin(i * 0.01);
        }
        g.NbreAff = 1000;
        p.echange.commandes.montreConstantes = [] { return true; };

        // The event loop's stalls, seen by a 5 ms timer.
        QElapsedTimer horloge;
        horloge.start();
        // Between two ticks, the CPU time of the thread too: the window's own
        // share of a stall, whatever else the machine was running.
        double dernier = 0, arret = 0, dernierCpu = 0, travail = 0;
        QTimer tic;
        tic.setTimerType(Qt::PreciseTimer);
        tic.setInterval(5);
        QObject::connect(&tic, &QTimer::timeout, [&] {
            const double t = horloge.nsecsElapsed() / 1e6;
            const double cpu = cpuFil();
            arret = std::max(arret, t - dernier);
            travail = std::max(travail, cpu - dernierCpu);
            dernier = t;
            dernierCpu = cpu;
        });
        tic.start();

        // Only what the stand-in appended is read, so that watching its
        // journal costs the event loop next to nothing.
        QFileSystemWatcher veille({journal});
        QFile suite(journal);
        suite.open(QIODevice::ReadOnly);
        QByteArray reste;
        const auto finLue = [&] {
            reste += suite.readAll();
            const qsizetype n = reste.lastIndexOf('\n');
            if (n < 0)
                return false;
            const bool fin = ("\n" + reste.left(n + 1)).contains("\nfin\t");
            reste.remove(0, n + 1);
            return fin;
        };
        const auto transfert = [&](Stats &duree, Stats &arrets, Stats &clic, Stats &travaux) {
            finLue();
            QEventLoop boucle;
            double debut = 0;
            QObject::connect(&veille, &QFileSystemWatcher::fileChanged, &boucle, [&] {
                if (finLue())
                    boucle.quit();
            });
            QTimer::singleShot(0, &boucle, [&] {
                debut = dernier = horloge.nsecsElapsed() / 1e6;
                dernierCpu = cpuFil();
                arret = travail = 0;
                w.RegSaveBtnClick();
                clic.v.push_back(horloge.nsecsElapsed() / 1e6 - debut);
            });
            QTimer::singleShot(20000, &boucle, [&] {
                std::fprintf(stderr, "no table in Graduvex after 20 s\n");
                code = 1;
                boucle.quit();
            });
            boucle.exec();
            duree.v.push_back(horloge.nsecsElapsed() / 1e6 - debut);
            arrets.v.push_back(arret);
            travaux.v.push_back(travail);
            // The transfer ends with Graduvex's answer, which may come after
            // the table was read.
            while (p.echange.commandes.transfertEnCours()) {
                QEventLoop l;
                QTimer::singleShot(5, &l, &QEventLoop::quit);
                l.exec();
            }
        };

        // For comparison: the same watch over the idle window (what the
        // machine's load alone gives).
        Stats repos, reposTravail;
        for (int i = 0; i < fois; ++i) {
            QEventLoop l;
            QTimer::singleShot(0, &l, [&] {
                dernier = horloge.nsecsElapsed() / 1e6;
                dernierCpu = cpuFil();
                arret = travail = 0;
            });
            QTimer::singleShot(100, &l, &QEventLoop::quit);
            l.exec();
            repos.v.push_back(arret);
            reposTravail.v.push_back(travail);
        }

        Stats froid, froidArret, froidClic, froidTravail, chaud, chaudArret, chaudClic,
            chaudTravail;
        for (int i = 0; i < fois && code == 0; ++i) {
            if (!termineGraduvex(bus)) {
                std::fprintf(stderr, "the stand-in did not end\n");
                code = 1;
                break;
            }
            transfert(froid, froidArret, froidClic, froidTravail);
            if (code == 0)
                transfert(chaud, chaudArret, chaudClic, chaudTravail);
        }
        tic.stop();
        std::printf("Traitements, a table of %d rows, %zu times each:\n", g.NbreAff,
                    froid.v.size());
        const auto ligne = [](const char *texte, const Stats &st, int decimales) {
            std::printf("    %-46s median %.*f ms, max %.*f ms\n", texte, decimales, st.mediane(),
                        decimales, st.max());
        };
        std::printf("  idle window (%d x 100 ms):\n", fois);
        ligne("largest event-loop stall (5 ms timer):", repos, 1);
        ligne("largest CPU time of the window between ticks:", reposTravail, 1);
        std::printf("  Graduvex not running:\n");
        ligne("click -> table in Graduvex:", froid, 0);
        ligne("largest event-loop stall (5 ms timer):", froidArret, 1);
        ligne("largest CPU time of the window between ticks:", froidTravail, 1);
        ligne("the click itself:", froidClic, 1);
        std::printf("  Graduvex running:\n");
        ligne("click -> table in Graduvex:", chaud, 0);
        ligne("largest event-loop stall (5 ms timer):", chaudArret, 1);
        ligne("largest CPU time of the window between ticks:", chaudTravail, 1);
        ligne("the click itself:", chaudClic, 1);
        const QStringList messages = [&] {
            QStringList m;
            for (const QStringList &l : lignesDeGenre(litJournal(journal), "erreur"))
                m << l.join(' ');
            return m;
        }();
        if (!messages.isEmpty())
            std::printf("  stand-in errors: %s\n", qPrintable(messages.join("; ")));
        w.close();
    }
    termineGraduvex(bus);
    daemon.kill();
    daemon.waitForFinished(3000);
    QSettings().clear();
    return code;
}
