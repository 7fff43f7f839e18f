// The exchange of a full acquisition: 6 channels x 8001 points (time as the
// first column), as Graduvex's data file with 15 stored pages (16 pages in
// all) and as the clipboard table of the current page. Beside each, the
// same numbers written by a plain std::to_chars into a buffer written out at
// once: the floor that number formatting sets.

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesGraphe.h"
#include "FichierGraduvex.h"
#include "Graphe.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int NbrePoints = 8001;
constexpr int NbreVoiesEchange = 6;

struct TavisMuet : TavisEchange
{
    void erreur(const QString &) override {}
};

// Values with seven significant digits, as measured ones, and a time base of
// 0.125 ms.
double valeur(int voie, int page, int i)
{
    return (voie + 1) * std::sin(i * 0.00314 + 0.3 * page + voie) + 1e-4 * ((i * 7919) % 1000);
}

struct Acquisition
{
    TetatTelvo etat;
    Tgraphe g{etat};
    TdonneesGraphe donnees{g};
    TconstantesPage constantes;
    TavisMuet avis;
    TclientGraduvex client{avis, QDBusConnection::sessionBus(), {}};
    TTelvoNexDDE dde{donnees, constantes, client, avis};
    QTemporaryDir dossier;

    Acquisition()
    {
        g.acq.modeAcq = maTemps;
        g.VoieAnaMax = 10;
        for (int v = 0; v < NbreVoiesEchange; ++v) {
            Tcourbe &c = g.voie(v);
            c.active = c.Yvisible = true;
            for (int k = 0; k < NbrePagesVecteur; ++k)
                for (int i = 0; i < NbrePoints; ++i)
                    (k == 0 ? c.vecteurAff : c.oldVecteur[std::size_t(k)])[std::size_t(i)] =
                        valeur(v, k, i);
        }
        Tcourbe &t = g.voie(VoieTemps);
        for (int k = 0; k < NbrePagesVecteur; ++k)
            for (int i = 0; i < NbrePoints; ++i)
                (k == 0 ? t.vecteurAff : t.oldVecteur[std::size_t(k)])[std::size_t(i)] =
                    i * 0.000125;
        g.NbreAff = NbrePoints;
        g.nbrePages = NbrePagesMax;
        for (int k = 1; k <= NbrePagesMax; ++k)
            g.oldNbre[std::size_t(k)] = NbrePoints;
        dde.fichierGraduvex = dossier.filePath("telvonex.gx3");
    }

    // The numbers of the pages, row by row, through std::to_chars.
    std::string reference(int pages) const
    {
        std::string s;
        s.resize(std::size_t(pages) * NbrePoints * (NbreVoiesEchange + 1) * 16);
        char *p = s.data();
        for (int k = 0; k < pages; ++k)
            for (int i = 0; i < NbrePoints; ++i) {
                for (int v : {int(VoieTemps), 0, 1, 2, 3, 4, 5}) {
                    const Tcourbe &c = g.voie(v);
                    const double x =
                        (k == 0 ? c.vecteurAff : c.oldVecteur[std::size_t(k)])[std::size_t(i)];
                    p = std::to_chars(p, s.data() + s.size(), x, std::chars_format::general, 7).ptr;
                    *p++ = ' ';
                }
                *p++ = '\r';
                *p++ = '\n';
            }
        s.resize(std::size_t(p - s.data()));
        return s;
    }
};

void ecrit(const QString &chemin, const std::string &octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets.data(), qint64(octets.size())) < 0)
        std::abort();
}

void BM_FichierGraduvex(benchmark::State &state)
{
    Acquisition a;
    for (auto _ : state)
        if (!a.dde.EcritFichierGraduvex())
            state.SkipWithError("not written");
    state.counters["octets"] = double(QFile(a.dde.fichierGraduvex).size());
}

void BM_FichierReference(benchmark::State &state)
{
    Acquisition a;
    const QString chemin = a.dossier.filePath("reference.txt");
    for (auto _ : state)
        ecrit(chemin, a.reference(NbrePagesMax + 1));
    state.counters["octets"] = double(QFile(chemin).size());
}

// "Copier les données": the table of the current page onto the clipboard.
void BM_TableauPressePapiers(benchmark::State &state)
{
    Acquisition a;
    for (auto _ : state)
        if (!a.dde.EcritDonnees(QString()))
            state.SkipWithError("not copied");
    state.counters["caracteres"] = double(QGuiApplication::clipboard()->text().size());
}

// The same numbers for one page, and the same text handed to the clipboard.
void BM_TableauReference(benchmark::State &state)
{
    Acquisition a;
    for (auto _ : state) {
        const std::string s = a.reference(1);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(s.data(), qsizetype(s.size())));
    }
}

BENCHMARK(BM_FichierGraduvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichierReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableauPressePapiers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableauReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
