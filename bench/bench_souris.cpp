// The graph widget under the mouse, over a full graph: 4 channels x 8001
// points and 15 remanence pages in a 1000 x 700 widget. Moving a cursor, the
// reticles or the threshold repaints the widget from its picture of the
// curves plus what moves; a full repaint is measured beside for comparison.
// Counters: "peintures", the full repaints during the run; "affichages", the
// paint events per iteration.

#include "CurseursForm.h"
#include "ExempleAcquisition.h"
#include "Oscillo.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

namespace {

// Counts the paint events of a widget.
struct TcompteurPaint : QObject
{
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

struct Scene
{
    TetatTelvo etat;
    Tgraphe g{etat};
    TOscillo o{g};
    int peintures = 0; // full repaints
    TcompteurPaint affichages;

    Scene()
    {
        o.installEventFilter(&affichages);
        QObject::connect(&o, &TOscillo::peint, [this] { ++peintures; });
        etat.reglages.remanence = true;
        for (int k = 0; k <= NbrePagesMax; ++k) {
            exemple::remplit(g, 8001, 0.04, 0.2 * k);
            if (k < NbrePagesMax)
                g.sauvePage();
        }
        g.quadrillage = true;
        g.affichagePeriode = aNone;
        o.resize(1000, 700);
        o.show();
        o.repaint();
        QCoreApplication::processEvents();
    }
};

// Cursor 1 dragged across the graph: its rows in the window "Curseurs" and
// the repaint.
void BM_CurseurGlisse(benchmark::State &state)
{
    Scene s;
    s.g.curseursActifs = true;
    s.o.redessine();
    s.o.repaint();
    QCoreApplication::processEvents();
    const int avant = s.peintures, affiches = s.affichages.n;
    const QPoint c = s.g.curseurs[1];
    s.o.souris.OscilloMouseDown(c.x(), c.y(), false);
    const Trect C = s.g.LimiteCourbe;
    int x = C.Left;
    for (auto _ : state) {
        x = x + 7 < C.Right ? x + 7 : C.Left;
        s.o.souris.OscilloMouseMove(x, 300, true, false);
        s.o.repaint();
    }
    state.counters["peintures"] = double(s.peintures - avant);
    state.counters["affichages"] =
        benchmark::Counter(double(s.affichages.n - affiches), benchmark::Counter::kAvgIterations);
    s.o.souris.OscilloMouseUp(x, 300, false);
}

// The live values move: the four reticles follow.
void BM_ReticulesSuivent(benchmark::State &state)
{
    Scene s;
    const int avant = s.peintures, affiches = s.affichages.n;
    double t = 0;
    for (auto _ : state) {
        t = t < 0.039 ? t + 0.0005 : 0;
        s.g.voie(VoieTemps).valeurAff = t;
        for (int i = 0; i < 4; ++i)
            s.g.voie(i).valeurAff = exemple::signal(i, t);
        s.o.majReticules({0, 1, 2, 3});
        s.o.repaint();
    }
    state.counters["peintures"] = double(s.peintures - avant);
    state.counters["affichages"] =
        benchmark::Counter(double(s.affichages.n - affiches), benchmark::Counter::kAvgIterations);
}

// The threshold line dragged up and down.
void BM_SeuilGlisse(benchmark::State &state)
{
    Scene s;
    s.etat.acq.modeSynchro = msSeuil;
    s.g.VoieSynchro = 0;
    s.g.setSeuilSynchro(1.0);
    s.o.redessine();
    s.o.repaint();
    const Tcourbe &u = s.g.voie(0);
    const int y0 = u.XWindow(u.ValeurReal(std::uint16_t(s.g.valeurSynchro)));
    const int avant = s.peintures, affiches = s.affichages.n;
    s.o.souris.OscilloMouseDown(500, y0, false);
    int y = y0;
    for (auto _ : state) {
        y = y + 3 < s.g.LimiteCourbe.Bottom ? y + 3 : s.g.LimiteCourbe.Top;
        s.o.souris.OscilloMouseMove(500, y, true, false);
        s.o.repaint();
    }
    state.counters["peintures"] = double(s.peintures - avant);
    state.counters["affichages"] =
        benchmark::Counter(double(s.affichages.n - affiches), benchmark::Counter::kAvgIterations);
}

// For comparison: the whole graph drawn again.
void BM_RepeintComplet(benchmark::State &state)
{
    Scene s;
    for (auto _ : state) {
        s.o.redessine();
        s.o.repaint();
    }
}

BENCHMARK(BM_CurseurGlisse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReticulesSuivent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeuilGlisse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeintComplet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
