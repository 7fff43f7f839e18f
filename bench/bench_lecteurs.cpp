// The readers of outside files on the largest inputs they accept: a unit
// name analysed whatever its length (the reading cuts it, the analysis must
// not depend on that), and whole files of 1 MB made of empty sections, where
// every look-up once went through every section.
#include "Catalogue.h"
#include "FichierIni.h"
#include "Unite.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_AnalyseUnite(benchmark::State &state)
{
    // Every letter a prefix and a name: the analysis comes back into the run.
    const QString nom(state.range(0), u'm');
    for (auto _ : state) {
        Tunite u;
        u.setNomUnite(nom);
        benchmark::DoNotOptimize(u.Puissance);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AnalyseUnite)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

// Empty sections up to the size the reader accepts.
QByteArray sectionsVides()
{
    QByteArray texte;
    for (int i = 0; texte.size() < TFichierIni::tailleMaxi - 16; ++i)
        texte += "[S" + QByteArray::number(i) + "]\r\n";
    return texte;
}

void BM_LecturesIni(benchmark::State &state)
{
    TFichierIni ini;
    ini.chargeOctets(sectionsVides());
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.litEntier("Capsule1", QStringLiteral("Reco%1").arg(++n), 0));
}
BENCHMARK(BM_LecturesIni);

void BM_CatalogueDeSectionsVides(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("telvonex.cap");
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(sectionsVides()) < 0) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    f.close();
    for (auto _ : state) {
        TtableCapsules table;
        TlisteCapteur liste;
        benchmark::DoNotOptimize(chargeCatalogue(chemin, table, liste));
    }
}
BENCHMARK(BM_CatalogueDeSectionsVides)->Unit(benchmark::kMillisecond);

void BM_ListeDesSections(benchmark::State &state)
{
    TFichierIni ini;
    ini.chargeOctets(sectionsVides());
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.sections());
}
BENCHMARK(BM_ListeDesSections)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
