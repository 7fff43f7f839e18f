// Calculated channel over a whole sweep: the expression evaluated point by
// point, beside the same formula written in C++.
#include "VoieCalculee.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int NbrePoints = IndiceVecteurMax + 1; // 8001

// Three active channels V1, V2, V3 holding a sampled sweep.
struct Sources
{
    // Channel j holds (j+1)·sin(0.0314·k + j), so the three sweeps differ in amplitude and phase;
    // at k = 0, V2 is 2·sin 1, about 1.68.
    Sources()
    {
        for (int j = 0; j < 3; ++j) {
            voies[std::size_t(j)] = std::make_unique<Tcourbe>(j, QStringLiteral("V%1").arg(j + 1),
                                                              QStringLiteral("V"), QString(), j);
            voies[std::size_t(j)]->active = true;
            for (int k = 0; k < NbrePoints; ++k)
                voies[std::size_t(j)]->vecteurAff[std::size_t(k)] =
                    (j + 1) * std::sin(k * 0.0314 + j);
        }
        // Indices 0 to 2 give V1 to V3; any other index gives no channel.
        calc.setSources([this](int j) -> const Tvoie * {
            return j < 3 ? voies[std::size_t(j)].get() : nullptr;
        });
        calc.active = true;
    }
    const Vecteur &v(int j) const { return voies[std::size_t(j)]->vecteurAff; }

    std::array<std::unique_ptr<Tcourbe>, 3> voies;
    TvoieCalculee calc;
};

// Variant 0 mirrors "V2*V1/15.2", variant 1 mirrors "(V2*V1+V3)/15.2", the two expressions
// measured below.
inline double formule(int variante, double v1, double v2, double v3)
{
    return variante == 0 ? v2 * v1 / 15.2 : (v2 * v1 + v3) / 15.2;
}

void BM_RecopieC(benchmark::State &state, const char *expression, int variante)
{
    Sources s;
    // An empty returned text means the expression was accepted; any other text skips the
    // benchmark.
    if (!s.calc.Setexpression(QString::fromLatin1(expression)).isEmpty()) {
        state.SkipWithError("expression refused");
        return;
    }
    for (auto _ : state) {
        s.calc.RecopieC(NbrePoints);
        // Keeps the computed vector observable, so the loop's writes are not optimised away.
        benchmark::DoNotOptimize(s.calc.vecteurAff.data());
        benchmark::ClobberMemory();
    }
    // After timing, the last point is checked against the C++ formula to within 1e-12, so a
    // channel that computed nothing is reported rather than timed.
    const std::size_t i = NbrePoints - 1;
    if (std::fabs(s.calc.vecteurAff[i] - formule(variante, s.v(0)[i], s.v(1)[i], s.v(2)[i])) >
        1e-12)
        state.SkipWithError("curve not computed");
    // One item per point and per iteration, so the two benchmarks compare in points per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * NbrePoints);
}
BENCHMARK_CAPTURE(BM_RecopieC, V2_V1_152, "V2*V1/15.2", 0);
BENCHMARK_CAPTURE(BM_RecopieC, trois_voies, "(V2*V1+V3)/15.2", 1);

// The same formulas by hand, with the same NaN rule as the channel.
void BM_BoucleCpp(benchmark::State &state, int variante)
{
    Sources s;
    Vecteur &r = s.calc.vecteurAff;
    const Vecteur &v1 = s.v(0), &v2 = s.v(1), &v3 = s.v(2);
    for (auto _ : state) {
        for (int k = 0; k < NbrePoints; ++k) {
            const std::size_t i = std::size_t(k);
            const double x = formule(variante, v1[i], v2[i], v3[i]);
            // A non-finite result, such as an infinity, is stored as NaN.
            r[i] = std::isfinite(x) ? x : std::nan("");
        }
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * NbrePoints);
}
BENCHMARK_CAPTURE(BM_BoucleCpp, V2_V1_152, 0);
BENCHMARK_CAPTURE(BM_BoucleCpp, trois_voies, 1);

} // namespace

BENCHMARK_MAIN();
