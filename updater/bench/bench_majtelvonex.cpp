// An update of a 64 KB image through the simulator paced at 115200 baud:
// the time of "Lancer" against the time the line needs for the bytes that
// went both ways.

#include "FrmMain.h"
#include "ProcedureMaj.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace majtelvonex;

namespace {

// Builds one Intel HEX text line: count, big-endian 16-bit address, type, data and a checksum
// making the byte sum 0 mod 256. Type 1 at address 0 with no data sums to 1, giving FF, which is
// the end line ":00000001FF" written below.
QByteArray ligneHex(int genre, int adresse, const QByteArray &donnees)
{
    QByteArray o;
    o.append(static_cast<char>(donnees.size()));
    o.append(static_cast<char>(adresse >> 8));
    o.append(static_cast<char>(adresse));
    o.append(static_cast<char>(genre));
    o.append(donnees);
    unsigned somme = 0;
    for (char c : o)
        somme += static_cast<quint8>(c);
    // The % 256 turns 256 into 0 when the sum is already a multiple of 256.
    o.append(static_cast<char>((256 - (somme & 0xFF)) % 256));
    return ":" + o.toHex().toUpper() + "\r\n";
}

// The time of the write phase is taken between the lines that open and
// close it.
struct VueChrono : TVueMaj
{
    // Started by the benchmark just before Lancer, so both write times are in nanoseconds since
    // that call.
    QElapsedTimer horloge;
    qint64 debutEcriture = 0, finEcriture = 0;
    QString derniere;
    void effaceListe() override {}
    void ajouteLigne(const QString &l) override
    {
        if (l == "Envoi de la mise a jour")
            debutEcriture = horloge.nsecsElapsed();
        // The prefix matches both the success line and the "incomplète" line, so the write phase
        // ends at whichever is shown.
        if (l.startsWith("Mise à jour"))
            finEcriture = horloge.nsecsElapsed();
        derniere = l;
    }
    void retireDerniereLigne() override {}
    void remplaceDerniereLigne(const QString &) override {}
    void progressionMax(int) override {}
    void progression(int) override {}
    void majBoutons(const TEtatBoutons &) override {}
    void erreurFichier(const QString &) override {}
};

// range(0): data bytes a line; range(1): 1 to run it in the window (offscreen),
// with its list and progress bar repainted, 0 without widgets.
void BM_MiseAJour64K(benchmark::State &state)
{
    const int parLigne = static_cast<int>(state.range(0));
    const bool fenetre = state.range(1) != 0;
    QTemporaryDir dossier;
    QProcess sim;
    const QString lien = QDir(dossier.path()).filePath("lien");
    sim.start(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"),
              {"--link", lien, "--erase-delay", "0.1"});
    sim.waitForStarted();
    // Loops until the simulator prints its first line or a 5 s wait passes with nothing, so the
    // link exists before it is used.
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    // TELVONEX_PORTS puts the link first in the port table, so the search reaches it at port 1.
    qputenv("TELVONEX_PORTS", lien.toLocal8Bit());

    // The identity marker line (version "1.00") at 0x100, then the image at 0x10000.
    QByteArray fichier = ligneHex(0, 0x100,
                                  QByteArray::fromHex("00540045004C0056004F004E0045005800203100"
                                                      "2E00300030"
                                                      "0000"));
    // The marker record as sent: 6 bytes of framing, 27 data bytes and a 1-byte reply.
    qint64 octetsEnregistrements = 6 + 27 + 1;
    fichier += ligneHex(4, 0, QByteArray::fromHex("0001"));
    QRandomGenerator aleas(7);
    // 0x10000 / parLigne lines; at 16 bytes that is 4096 lines of 6 + 16 + 1 = 23 bytes, 94208 in
    // all, plus the 34 of the marker gives 94242.
    for (int a = 0; a < 0x10000; a += parLigne) {
        QByteArray d(parLigne, 0);
        for (char &c : d)
            c = static_cast<char>(aleas.bounded(256));
        fichier += ligneHex(0, a, d);
        octetsEnregistrements += 6 + parLigne + 1; // record and its reply
    }
    fichier += ":00000001FF\r\n";
    const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(fichier);
    f.close();

    // C8, C8 D7 and the erase reply, then the records and their replies.
    const double octets = 4 + static_cast<double>(octetsEnregistrements);
    // Ten bits per byte on an 8N1 line: with 16-byte lines, (4 + 94242) × 10 / 115200 ≈ 8.18 s.
    const double secondesLigne = octets * 10.0 / 115200.0;
    const double secondesEcriture = octetsEnregistrements * 10.0 / 115200.0;
    double total = 0, ecriture = 0;
    const QString fini = QStringLiteral("Vous devez debrancher et rebrancher l'appareil");
    for (auto _ : state) {
        QString derniere;
        int erreurs = 0;
        QElapsedTimer horloge;
        if (fenetre) {
            // In the window the write-phase counters are not taken, only the whole Lancer time.
            FrmMain f(chemin);
            f.show();
            f.procedure().Connection();
            horloge.start();
            f.procedure().Lancer();
            total = horloge.nsecsElapsed() / 1e9;
            derniere = f.List1->item(f.List1->count() - 1)->text();
            erreurs = f.procedure().enregistrementsEnErreur();
        } else {
            VueChrono vue;
            TProcedureMaj proc(vue, chemin, dossier.path());
            proc.Connection();
            vue.horloge.start();
            proc.Lancer();
            total = vue.horloge.nsecsElapsed() / 1e9;
            ecriture = (vue.finEcriture - vue.debutEcriture) / 1e9;
            derniere = vue.derniere;
            erreurs = proc.enregistrementsEnErreur();
            state.counters["write_link_s"] = secondesEcriture;
            state.counters["write_s"] = ecriture;
            state.counters["write_ratio"] = ecriture / secondesEcriture;
        }
        // With UseManualTime the reported time is this measured Lancer time, not the loop time.
        state.SetIterationTime(total);
        // Success needs the final instruction as last line and no failed record.
        if (derniere != fini || erreurs != 0)
            state.SkipWithError(("update failed: " + derniere).toStdString().c_str());
    }
    state.counters["link_s"] = secondesLigne;
    state.counters["total_s"] = total;
    state.counters["ratio"] = total / secondesLigne;
    sim.terminate();
    sim.waitForFinished();
}

} // namespace

// Each argument pair runs once: parLigne 16 or 32, without or with the window.
BENCHMARK(BM_MiseAJour64K)
    ->Args({16, 0})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    // Runs offscreen unless a platform was already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
