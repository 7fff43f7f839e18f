// One tick of point-by-point acquisition through the window and the real
// link against the simulator (unpaced): the identification frame, one single
// reading of each of U1, U2, U3, the value panels, then a point recorded and
// drawn. The time is the GUI thread's CPU time (the waits for the box cost
// none); "retard_ms" is the mean lag of the refreshed values behind the last
// byte of the box's last reply, on the wall clock.

#include "EtapesPoint.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double cpuThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Until the condition holds, sleeping in the event loop meanwhile (a wake-up
// every 10 ms looks at it).
bool attend(const std::function<bool()> &condition, int ms)
{
    QTimer reveil;
    reveil.start(10);
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

// The moment the port last had bytes to read.
struct TdernierOctet : QObject
{
    QElapsedTimer horloge;
    qint64 ns = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::SockAct)
            ns = horloge.nsecsElapsed();
        return false;
    }
};

void BM_TicPoint(benchmark::State &state)
{
    QTemporaryDir dossier;
    QProcess sim;
    const QString lien = dossier.filePath("boite");
    sim.start(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"),
              {"--fast", "--link", lien, "--capsule", "0:80", "--signal", "0:sine:0.5:4",
               "--signal", "8:sine:0.3:20", "--signal", "9:sine:0.2:20", "--signal",
               "10:triangle:0.4:20"});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        state.SkipWithError("simulator did not start");
        return;
    }
    qputenv("TELVONEX_PORTS", lien.toLocal8Bit());
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
        // Nobody answers a question at the end of a measure.
        w.confirmeSortie = [](const QString &) { return true; };
        w.show();
        w.DetecteTelvo();
        if (!attend([&] { return p.etat.acq.NbreVoie == 1 && !p.lien.estOccupe(); }, 10000)) {
            state.SkipWithError("the capsule was not recognised");
            return;
        }
        bool pret = false;
        p.moteur.aSonTour([&] {
            for (int i : {7, 8, 9})
                p.graphe.voie(i).active = true;
            p.etat.acq.modeAcq = maPoint;
            pret = true;
            return p.moteur.AfficheReglageAsync();
        });
        attend([&] { return pret && !p.lien.estOccupe(); }, 5000);
        p.Timer.stop();

        TdernierOctet dernier;
        dernier.horloge.start();
        auto *port = p.lien.findChild<QSerialPort *>();
        for (QSocketNotifier *n : port->findChildren<QSocketNotifier *>())
            if (n->type() == QSocketNotifier::Read)
                n->installEventFilter(&dernier);
        // The values are refreshed when the calculated channel is computed,
        // just before they are shown: the event loop is back once shown.
        qint64 montre = 0;
        QEventLoop boucle;
        QTimer garde; // a tick that never ends
        garde.setSingleShot(true);
        garde.setInterval(5000);
        QObject::connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
        const auto calcule = p.moteur.calculeVoieCalculee;
        p.moteur.calculeVoieCalculee = [&] {
            if (calcule)
                calcule();
            QTimer::singleShot(0, [&] {
                montre = dernier.horloge.nsecsElapsed();
                boucle.quit();
            });
        };
        auto &etapes = static_cast<TetapesPoint &>(p.moteur.etapes(maPoint));

        double retards = 0;
        int mesures = 0;
        for (auto _ : state) {
            if (p.graphe.NbreAff >= 8000)
                p.moteur.EffaceDonnees();
            montre = 0;
            const double debut = cpuThread();
            p.moteur.TimerTimer();
            // Only the box's replies and the tick's own events wake the loop.
            garde.start();
            boucle.exec();
            garde.stop();
            if (montre == 0 || p.lien.estOccupe()) {
                state.SkipWithError("the tick did not end");
                break;
            }
            const qint64 octet = dernier.ns;
            etapes.EnregistrePoint();
            QCoreApplication::processEvents(); // the point and the labels painted
            state.SetIterationTime(cpuThread() - debut);
            p.Timer.stop();
            if (montre > octet) {
                retards += double(montre - octet) * 1e-6;
                ++mesures;
            }
        }
        state.counters["retard_ms"] = mesures ? retards / mesures : -1;
        state.counters["points"] = p.graphe.NbreAff;
        p.moteur.calculeVoieCalculee = calcule;
        w.close();
        attend([&] { return !p.lien.estOuvert(); }, 5000);
    }
    sim.kill();
    sim.waitForFinished(2000);
}
BENCHMARK(BM_TicPoint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNexBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
