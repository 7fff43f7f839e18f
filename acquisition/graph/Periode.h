#pragma once

// The period of a sampled signal, for the label of the time graph.

#include <optional>

struct TmesurePeriode
{
    double T = 0;    // seconds
    int premier = 0; // sample just after the first crossing counted
    int dernier = 0; // sample just after the last one
};

// Period of v[0 … n−1] sampled at the times t[0 … n−1]: the crossings of the
// mid level in one direction, each placed between its two samples by linear
// interpolation, averaged over the whole periods between the first and the
// last. A crossing counts only once the signal has gone a tenth of its swing
// past the level on each side, so noise around the level does not count.
// Nothing when fewer than one whole period is seen.
std::optional<TmesurePeriode> mesurePeriode(const double *v, const double *t, int n);
