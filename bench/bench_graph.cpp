// Drawing the graph: 4 channels x 8001 points into a 1000 x 700 image, onto a
// printed page and onto the copied image.

#include "ExempleAcquisition.h"
#include "Graphe.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Scene
{
    TetatTelvo etat;
    Tgraphe g{etat};
    QImage image{1000, 700, QImage::Format_ARGB32_Premultiplied};

    explicit Scene(bool impression)
    {
        exemple::remplit(g, 8001);
        g.quadrillage = true;
        g.affichagePeriode = aNone;
        g.impressionEnCours = impression;
    }
};

void dessineTout(benchmark::State &state, bool impression)
{
    Scene s(impression);
    for (auto _ : state) {
        s.image.fill(Qt::white);
        QPainter p(&s.image);
        s.g.Draw(p, s.image.rect());
        p.end();
        benchmark::DoNotOptimize(s.image.constBits());
    }
}

void BM_DrawFull(benchmark::State &state)
{
    dessineTout(state, false);
}

void BM_DrawPrint(benchmark::State &state)
{
    dessineTout(state, true);
}

// The end of a repetitive sweep: 4 x 1000 points over the 15 remanence pages
// of the sweeps before.
void BM_DrawRemanence(benchmark::State &state)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    etat.reglages.remanence = true;
    for (int k = 0; k <= NbrePagesMax; ++k) {
        exemple::remplit(g, 1000, 0.04, 0.2 * k);
        if (k < NbrePagesMax)
            g.sauvePage();
    }
    g.quadrillage = true;
    g.affichagePeriode = aNone;
    QImage image{1000, 700, QImage::Format_ARGB32_Premultiplied};
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        g.Draw(p, image.rect());
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// 200 new points on 4 curves drawn over the picture (no full repaint).
void BM_TraceCourbes(benchmark::State &state)
{
    Scene s(false);
    s.g.NbreCourant = 4000;
    s.g.CourantVersAff();
    s.image.fill(Qt::white);
    QPainter p(&s.image);
    s.g.Draw(p, s.image.rect());
    for (auto _ : state) {
        state.PauseTiming();
        s.g.NbreCourant = s.g.NbreAff + 200;
        if (s.g.NbreCourant > 8001) { // the sweep starts again
            s.g.NbreCourant = 4000;
            s.g.CourantVersAff();
            s.g.Draw(p, s.image.rect());
            s.g.NbreCourant = 4200;
        }
        s.g.CourantVersAff();
        state.ResumeTiming();
        s.g.TraceCourbes(p);
    }
}

// The full graph with its 15 remanence pages, as the user prints it: 4 x 8001
// points on each of 16 sweeps, one A4 landscape page of a PDF file.
void BM_PrintPdf(benchmark::State &state)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    etat.reglages.remanence = true;
    for (int k = 0; k <= NbrePagesMax; ++k) {
        exemple::remplit(g, 8001, 0.04, 0.2 * k);
        if (k < NbrePagesMax)
            g.sauvePage();
    }
    g.quadrillage = true;
    g.affichagePeriode = aPeriode;
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("graphe.pdf");
    for (auto _ : state) {
        QPdfWriter page(fichier);
        page.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}));
        benchmark::DoNotOptimize(g.Print(page));
    }
    state.counters["octets"] = double(QFileInfo(fichier).size());
}

// "Copier le graphe": the 640 x 400 image of 4 x 8001 points onto the clipboard.
void BM_CopieGraphe(benchmark::State &state)
{
    Scene s(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.g.VersBitMap(QString()));
}

BENCHMARK(BM_DrawFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceCourbes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRemanence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopieGraphe)->Unit(benchmark::kMillisecond);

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
