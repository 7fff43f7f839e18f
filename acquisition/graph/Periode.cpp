/*
 * Finds the period of a sampled signal from its crossings of the mid level between its extremes.
 * `passages` scans the samples once per direction with a hysteresis band of a tenth of the swing.
 * It keeps an interpolated crossing only after the signal has been past the band on the side it
 * leaves and then past it on the far side. `mesurePeriode` runs both directions and keeps the one
 * whose first and last crossings span the longer time.
 */
#include "Periode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One kept crossing: its interpolated time and the index of the sample just after it.
struct Tpassage
{
    double t;
    int k;
};

// Crossings of `m` upwards (sens = 1) or downwards (sens = −1).
std::vector<Tpassage> passages(const double *v, const double *t, int n, double m, double h,
                               int sens)
{
    std::vector<Tpassage> r;
    bool avant = false; // seen past the band on the side the crossing leaves
    std::optional<Tpassage> enAttente;
    for (int k = 0; k < n; ++k) {
        // Signal measured from the level in the crossing's own direction, so x ≥ 0 is past the
        // level on the side the crossing goes to for both values of sens.
        const double x = sens * (v[k] - m);
        // The sign change gives a < m ≤ b, so b − a is never zero. Example: m = 0, v = −2 then 2
        // at t = 0 and 1 gives f = 0.5 and t = 0.5.
        if (k > 0 && sens * (v[k - 1] - m) < 0 && x >= 0) {
            const double a = v[k - 1], b = v[k];
            const double f = (m - a) / (b - a);
            enAttente = Tpassage{t[k - 1] + f * (t[k] - t[k - 1]), k};
        }
        // Falling back below the band drops a pending crossing, so a wobble through the level
        // counts only on its last pass.
        if (x <= -h) {
            avant = true;
            enAttente.reset();
        } else if (x >= h && avant) {
            if (enAttente)
                r.push_back(*enAttente);
            avant = false;
            enAttente.reset();
        }
    }
    return r;
}

} // namespace

std::optional<TmesurePeriode> mesurePeriode(const double *v, const double *t, int n)
{
    if (n < 3)
        return std::nullopt;
    const auto [mini, maxi] = std::minmax_element(v, v + n);
    if (!std::isfinite(*mini) || !std::isfinite(*maxi) || !(*maxi > *mini))
        return std::nullopt;
    const double m = (*maxi + *mini) / 2;
    const double h = (*maxi - *mini) / 10;

    std::optional<TmesurePeriode> meilleur;
    double etendue = 0;
    for (const int sens : {1, -1}) {
        const std::vector<Tpassage> p = passages(v, t, n, m, h, sens);
        if (p.size() < 2)
            continue;
        const double e = p.back().t - p.front().t;
        // On equal spans the upward direction, tried first, is kept.
        if (meilleur && e <= etendue)
            continue;
        etendue = e;
        // Crossings at 0.5, 1.5 and 2.5 s give e = 2 over 2 periods, so T = 1.
        meilleur = TmesurePeriode{e / double(p.size() - 1), p.front().k, p.back().k};
    }
    return meilleur;
}
