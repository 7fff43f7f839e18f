#pragma once

// A known timed acquisition on the four analog inputs, for the drawing tests
// and the benchmarks.

#include "EtatTelvo.h"
#include "Graphe.h"

#include <cmath>
#include <numbers>

namespace exemple {

// Signal of input i at time t (s): 50 Hz sine, triangle, square, and a
// slower sine, all within -5 .. 5 V. `phase` shifts them (remanence pages).
inline double signal(int i, double t, double phase = 0)
{
    const double w = 2 * std::numbers::pi * 50;
    switch (i) {
    case 0:
        return 4 * std::sin(w * t + phase);
    case 1: {
        const double x = std::fmod(50 * t + phase / (2 * std::numbers::pi) + 10, 1.0);
        return 3 * (x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
    }
    case 2:
        return std::sin(w * t + phase) >= 0 ? 2 : -2;
    default:
        return 1 + 2.5 * std::sin(w / 4 * t + phase);
    }
}

// Fills the current vectors with n points over `dureeTotale` seconds and
// publishes them; the four inputs are active.
inline void remplit(Tgraphe &g, int n, double dureeTotale = 0.04, double phase = 0)
{
    g.acq.modeAcq = maTemps;
    g.VoieAnaMax = 10;
    for (int i = 0; i < 4; ++i)
        g.voie(i).active = true;
    Tcourbe &t = g.voie(VoieTemps);
    t.Mini = 0;
    t.Maxi = dureeTotale;
    t.MiniCapteur = 0;
    t.MaxiCapteur = dureeTotale;
    const double dt = dureeTotale / (n - 1);
    for (int k = 0; k < n; ++k) {
        t.vecteurCourant[std::size_t(k)] = k * dt;
        for (int i = 0; i < 4; ++i)
            g.voie(i).vecteurCourant[std::size_t(k)] = signal(i, k * dt, phase);
    }
    g.NbreInter = n;
    g.NbreCourant = n;
    g.CourantVersAff();
}

// The picture of the documentation: four inputs, grid, two remanence pages
// and the threshold trigger level at 1 V on input 0.
inline void prepareVitrine(Tgraphe &g, int n = 8001)
{
    g.reglages.remanence = true;
    remplit(g, n, 0.04, 1.2);
    g.sauvePage();
    remplit(g, n, 0.04, 0.6);
    g.sauvePage();
    remplit(g, n, 0.04, 0);
    g.quadrillage = true;
    g.acq.modeSynchro = msSeuil;
    g.VoieSynchro = 0;
    g.montant = true;
    g.setSeuilSynchro(1.0);
    g.affichagePeriode = aNone;
}

} // namespace exemple
