// Repeated free-running sweeps of 4 channels × 1000 points at the fastest
// period the paced simulator delivers at 115200 bauds, through the window and
// the real link. Prints the program's CPU share, the gap between the end of a
// sweep and the next launch, the lag of the display behind the last byte, the
// longest stall of the window's event loop and the peak resident memory.
// Figures are reported, never asserted.
//
//   mesure_moteur [seconds [journal]]   (default 60; the box's order log is
//                                        copied to `journal` when given)

#include "Catalogue.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "ProgrammeTelvo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double cpuSecondes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long rssMaxKo()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The event loop, as the program runs it (no busy waiting of our own).
void boucle(int ms)
{
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

struct Stats
{
    std::vector<double> v;
    double max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double centile(double p) const
    {
        if (v.empty())
            return 0;
        std::vector<double> t = v;
        std::sort(t.begin(), t.end());
        return t[std::min(t.size() - 1, size_t(p * double(t.size())))];
    }
    double moyenne() const
    {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0 : s / double(v.size());
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNexMesure");
    const int secondes = argc > 1 ? std::max(5, atoi(argv[1])) : 60;

    QTemporaryDir dossier;
    QProcess sim;
    const QString lien = dossier.filePath("boite");
    QStringList options{"--link", lien, "--log", dossier.filePath("journal")};
    for (int i = 0; i < 4; ++i)
        options << "--capsule" << QString("%1:80").arg(i) << "--signal"
                << QString("%1:sine:%2:1500c").arg(i).arg(3 + i);
    sim.start(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"), options);
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    qputenv("TELVONEX_PORTS", lien.toLocal8Bit());

    int code = 0;
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
        // Nobody answers a question at the end of a measure.
        w.confirmeSortie = [](const QString &) { return true; };
        w.show();
        w.DetecteTelvo();
        for (int i = 0; i < 100 && p.etat.acq.NbreVoie < 4; ++i)
            boucle(100);
        if (p.etat.acq.NbreVoie < 4) {
            std::fprintf(stderr, "the four capsules were not recognised\n");
            code = 1;
        } else {
            // 4 channels × 2 bytes × 10 bits at 115200 bauds: 0.69 ms a sweep.
            TmoteurAcq &m = p.moteur;
            p.etat.acq.modeSynchro = msRelaxe;
            m.setMonocoup(false);
            p.graphe.NbreInter = 1000;
            p.etat.acq.deltat = 0.0007;
            m.AfficheReglage();
            boucle(3000); // first sweeps

            // CPU over the whole run, nothing else watching.
            const double cpu0 = cpuSecondes();
            QElapsedTimer mur;
            mur.start();
            const int pages0 = p.graphe.nbrePages;
            boucle(secondes * 1000);
            const double cpu = cpuSecondes() - cpu0;
            const double duree = mur.elapsed() / 1000.0;

            // Gap and lag, seen from a fine watch over a shorter run. A sweep
            // ends at the read that takes the state out of eaAttenteResul; it
            // is shown at the next full drawing of the graph.
            Stats ecart, retard;
            QElapsedTimer horloge;
            horloge.start();
            TetatAcq avant = p.etat.acq.etatAcq;
            double fin = -1, finAffichage = -1;
            const auto suit = [&] {
                const double t = horloge.nsecsElapsed() / 1e6;
                if (avant == eaAttenteResul && p.etat.acq.etatAcq != eaAttenteResul)
                    fin = finAffichage = t;
                if (fin >= 0 && p.etat.acq.etatAcq == eaAttenteResul && avant != eaAttenteResul) {
                    ecart.v.push_back(t - fin);
                    fin = -1;
                }
                avant = p.etat.acq.etatAcq;
            };
            // The watches end with this block: the window still paints and
            // reads while it closes, after the figures are gone.
            QObject veille;
            QSerialPort *port = p.lien.findChild<QSerialPort *>();
            if (port)
                QObject::connect(port, &QSerialPort::readyRead, &veille, suit);
            QObject::connect(w.Oscillo, &TOscillo::peint, &veille, [&] {
                suit();
                if (finAffichage >= 0) {
                    retard.v.push_back(horloge.nsecsElapsed() / 1e6 - finAffichage);
                    finAffichage = -1;
                }
            });
            QTimer guet;
            guet.setInterval(1);
            QObject::connect(&guet, &QTimer::timeout, suit);
            guet.start();
            // The window's responsiveness: the gaps between two events of a
            // 5 ms timer; anything that holds the loop shows as a long gap.
            Stats trous;
            QElapsedTimer depuis;
            QTimer cinqMs;
            cinqMs.setTimerType(Qt::PreciseTimer);
            cinqMs.setInterval(5);
            QObject::connect(&cinqMs, &QTimer::timeout, [&] {
                if (depuis.isValid())
                    trous.v.push_back(depuis.nsecsElapsed() / 1e6);
                depuis.start();
            });
            cinqMs.start();
            boucle(std::min(secondes, 20) * 1000);
            cinqMs.stop();
            guet.stop();

            std::printf("sweeps: 4 channels x %d points every %.4f ms (%.3f s a sweep)\n",
                        p.graphe.NbreInter, p.etat.acq.deltat * 1000,
                        duree > 0 ? p.etat.acq.duree : 0.0);
            std::printf("run: %.1f s, pages kept %d (from %d)\n", duree, p.graphe.nbrePages,
                        pages0);
            std::printf("CPU: %.1f %% of one core\n", 100 * cpu / duree);
            // From the box's side: its log gives the end of each stream and
            // the time of the next launch order.
            // The launch opens with the stop order 'm' of the drain and
            // ends with 'n'; between them lie the pauses every launch needs.
            Stats ecartBoite, ecartArret, lancement;
            QFile journal(dossier.filePath("journal"));
            if (journal.open(QIODevice::ReadOnly)) {
                double finFlux = -1;
                bool arretVu = false;
                double tArret = 0;
                for (const QByteArray &l : journal.readAll().split('\n')) {
                    const QList<QByteArray> m = l.split(' ');
                    if (l.startsWith("# ") && l.endsWith(" complete") && m.size() > 1) {
                        finFlux = m[1].toDouble();
                        arretVu = false;
                    } else if (!l.startsWith('#') && m.size() == 2 && finFlux >= 0) {
                        if (m[1] == "6D" && !arretVu) {
                            ecartArret.v.push_back(m[0].toDouble() - finFlux);
                            arretVu = true;
                            tArret = m[0].toDouble();
                        } else if (m[1] == "6E") {
                            ecartBoite.v.push_back(m[0].toDouble() - finFlux);
                            if (arretVu)
                                lancement.v.push_back(m[0].toDouble() - tArret);
                            finFlux = -1;
                        }
                    }
                }
            }
            std::printf("end of sweep -> launch begins: mean %.0f ms, max %.0f ms (%zu sweeps)\n",
                        ecart.moyenne(), ecart.max(), ecart.v.size());
            std::printf("end of sweep -> next 'm' (box log): mean %.0f ms, 90th percentile %.0f "
                        "ms, max %.0f "
                        "ms (%zu sweeps)\n",
                        ecartArret.moyenne(), ecartArret.centile(0.9), ecartArret.max(),
                        ecartArret.v.size());
            std::printf(
                "'m' -> 'n' (the launch's own pauses): mean %.0f ms, 90th percentile %.0f ms, "
                "max %.0f ms\n",
                lancement.moyenne(), lancement.centile(0.9), lancement.max());
            std::printf(
                "end of sweep -> next 'n' (box log): mean %.0f ms, median %.0f ms, 90th percentile "
                "%.0f ms, max %.0f ms (%zu sweeps)\n",
                ecartBoite.moyenne(), ecartBoite.centile(0.5), ecartBoite.centile(0.9),
                ecartBoite.max(), ecartBoite.v.size());
            std::printf("last byte -> shown: mean %.0f ms, max %.0f ms\n", retard.moyenne(),
                        retard.max());
            std::printf("event loop, gap between 5 ms timer events: 99th percentile %.1f ms, "
                        "max %.1f ms\n",
                        trous.centile(0.99), trous.max());
            std::printf("timer interval: %d ms\n", p.Timer.interval());
            std::printf("peak resident memory: %.1f MB\n", rssMaxKo() / 1024.0);
        }
        // The exit's orders run from the event loop.
        w.close();
        for (int i = 0; i < 50 && p.lien.estOuvert(); ++i)
            boucle(20);
    }
    if (argc > 2) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(dossier.filePath("journal"), QString::fromLocal8Bit(argv[2]));
    }
    sim.terminate();
    sim.waitForFinished(3000);
    QSettings().clear();
    return code;
}
