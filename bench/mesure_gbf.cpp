// Loading the function generator against the paced simulator on a
// pseudo-terminal at 115200 bauds (not a Google Benchmark): the time of the
// whole loading and of the period's order beside the line time of its bytes.
#include "LienTelvo.h"
#include "OrdresTelvo.h"
#include "SortieAnalogique.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Tmesure
{
    double total = 0; // ms, the whole ProgrammeGBF
    bool fait = false;
};

QCoro::Task<> charge(TlienTelvo &lien, TSA &sa, Tmesure &m, bool &fin)
{
    QElapsedTimer t;
    t.start();
    const TchargeGBF r = co_await sa.ProgrammeGBF(lien);
    m.total = double(t.nsecsElapsed()) / 1e6;
    m.fait = r == TchargeGBF::fait;
    fin = true;
}

// The load order of 2000 samples alone, written whole, until the box's reply
// byte: the time of its 4006 bytes on the line and of the reply.
QCoro::Task<> periodeSeule(TlienTelvo &lien, const QByteArray &ordre, double &ms, bool &fin)
{
    const auto tenue = lien.retiensEntree();
    QElapsedTimer t;
    t.start();
    co_await lien.envoie(ordre);
    const TresultatLien r = co_await lien.lit(1, 40);
    ms = r.octets.isEmpty() ? -1 : double(t.nsecsElapsed()) / 1e6;
    fin = true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int fois = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir dossier;
    QProcess sim;
    const QString chemin = dossier.filePath("boite");
    sim.start(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"), {"--link", chemin});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    qputenv("TELVONEX_PORTS", chemin.toLocal8Bit());
    TlienTelvo lien;
    if (!lien.ouvre(1, 115200)) {
        std::fprintf(stderr, "no link\n");
        return 1;
    }
    lien.TelvoPresent = true;
    TSA sa;
    sa.setFreqGBF(50.025); // 10 µs × 1999: the longest period
    sa.signal = sArbitraire;
    sa.setExpression(QStringLiteral("2*sin(2*pi*t)+sin(6*pi*t)/3"));
    sa.CalculValeur();
    const qsizetype octets = sa.ordreCharge().size();
    std::vector<double> totaux;
    for (int i = 0; i < fois; ++i) {
        Tmesure m;
        bool fin = false;
        charge(lien, sa, m, fin);
        while (!fin)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!m.fait) {
            std::fprintf(stderr, "loading %d got no reply\n", i);
            return 1;
        }
        totaux.push_back(m.total);
    }
    std::vector<uint16_t> echantillons(2000);
    for (size_t i = 0; i < echantillons.size(); ++i)
        echantillons[i] = uint16_t(i * 2);
    const QByteArray periode = ordre::chargeGenerateur(10, echantillons.data(), 2000);
    std::vector<double> seules;
    for (int i = 0; i < fois; ++i) {
        double ms = 0;
        bool fin = false;
        periodeSeule(lien, periode, ms, fin);
        while (!fin)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (ms < 0) {
            std::fprintf(stderr, "period %d got no reply\n", i);
            return 1;
        }
        seules.push_back(ms);
    }
    std::sort(seules.begin(), seules.end());
    const double ligne2000 = double(periode.size()) * 10 * 1000 / 115200;
    const double periodeMediane = seules[seules.size() / 2];
    std::printf("period of 2000     %lld bytes, line time %.1f ms; written to its reply: median "
                "%.1f ms (min %.1f, max %.1f) = %.3f x line time\n",
                static_cast<long long>(periode.size()), ligne2000, periodeMediane, seules.front(),
                seules.back(), periodeMediane / ligne2000);
    std::sort(totaux.begin(), totaux.end());
    const double mediane = totaux[totaux.size() / 2];
    // Fixed pauses of the loading, with nothing on the line: 20 ms after the
    // stop, 20 ms after the header, 10 ms at the end.
    const double pauses = 50;
    const double ligne = double(octets) * 10 * 1000 / 115200;
    const double chargement = mediane - pauses;
    std::printf("samples            %d\n", sa.NbreGBF());
    std::printf("load order         %lld bytes, line time %.1f ms at 115200 bauds\n",
                static_cast<long long>(octets), ligne);
    std::printf("ProgrammeGBF       median %.1f ms over %d (min %.1f, max %.1f)\n", mediane, fois,
                totaux.front(), totaux.back());
    std::printf("period on the line %.1f ms without the 50 ms of fixed pauses: %.3f x line time\n",
                chargement, chargement / ligne);
    sim.terminate();
    sim.waitForFinished(2000);
    return 0;
}
