// The CPU side of loading the function generator: one period of an arbitrary
// waveform of the most samples a frequency gives (1999), computed through
// the expression and encoded as the load order.
#include "SortieAnalogique.h"

#include <benchmark/benchmark.h>

namespace {

void periodeArbitraire(benchmark::State &state)
{
    TSA sa;
    sa.setFreqGBF(50.025); // 10 µs × 1999
    sa.signal = sArbitraire;
    sa.setExpression(QStringLiteral("2*sin(2*pi*t)+sin(6*pi*t)/3+0.5*heav(t-0.5)"));
    for (auto _ : state) {
        sa.CalculValeur();
        benchmark::DoNotOptimize(sa.ordreCharge());
    }
    state.counters["echantillons"] = sa.NbreGBF();
}
BENCHMARK(periodeArbitraire)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
