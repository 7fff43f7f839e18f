/*
 * Checks the radar set-up. baseRadar rewrites the step, point count, duration and tick interval of
 * a TbaseTemps, and voieRadar turns channel 0 into a time difference or a distance. Each case
 * starts from a fresh base built from its own duration, step, count and channel count. The point
 * count must always stay between NbreInterMini and NbreInterMaxi.
 */
#include "EtapesRadar.h"

#include "EtatProgramme.h"
#include "Graphe.h"
#include "Voie.h"

#include <gtest/gtest.h>

#include <cmath>

// The radar set-up's time base: below 0.29493 s the box's stream and as many
// of its points as the duration holds, within the vectors; above it the
// period the user chose, one reading a tick.
TEST(Radar, BaseDeLaMiseEnPlace)
{
    struct Cas
    {
        const char *nom;
        double duree, deltat;
        int NbreInter, voies;
        bool automatique;
        double deltatAttendu;
        int NbreAttendu;
        double dureeAttendue;
        int intervalle;
    } cas[] = {
        {"1 s au démarrage", 1, 1.0 / 64, 64, 1, true, 0.03277, 31, 1, 330},
        {"0,29 s devient le flux", 3, 0.29, 64, 1, true, 0.03277, 92, 3, 330},
        {"0,3 s pas à pas", 3, 0.3, 64, 1, false, 0.3, 10, 3, 300},
        {"0,5 s pas à pas", 45, 0.5, 64, 1, false, 0.5, 90, 45, 500},
        {"flux plus long que les vecteurs", 1000, 0.01, 64, 1, true, 0.03277, 8000, 8000 * 0.03277,
         330},
        {"deux voies", 1000, 0.01, 64, 2, true, 0.03277, 4000, 4000 * 0.03277, 330},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TbaseTemps b;
        b.mode = maRadar;
        b.duree = c.duree;
        b.deltat = c.deltat;
        b.NbreInter = c.NbreInter;
        b.NbreVoie = c.voies;
        // In stream mode the step becomes 0.03277 s, giving 31 points for 1 s and 92 for 3 s. When
        // that count passes the vectors it is capped at 8000 points, or 4000 for two channels, and
        // the duration shrinks to points × step. Stepped cases keep the chosen step, take duree /
        // deltat points (45 / 0.5 = 90) and tick every step in milliseconds.
        baseRadar(b);
        EXPECT_EQ(b.radarAuto, c.automatique);
        EXPECT_NEAR(b.deltat, c.deltatAttendu, 1e-12);
        EXPECT_EQ(b.NbreInter, c.NbreAttendu);
        EXPECT_NEAR(b.duree, c.dureeAttendue, 1e-9);
        EXPECT_EQ(b.intervalle, c.intervalle);
        EXPECT_GE(b.NbreInter, NbreInterMini);
        EXPECT_LE(b.NbreInter, NbreInterMaxi(c.voies));
    }
}

TEST(Radar, VoieZeroSelonLaMesure)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    Tvoie &v = g.voie(0);
    voieRadar(v, false);
    EXPECT_EQ(v.nom, "Δt");
    EXPECT_EQ(v.nomUnite(), "s");
    EXPECT_DOUBLE_EQ(v.Maxi, 0.00875);
    EXPECT_DOUBLE_EQ(v.Mini, 0);
    EXPECT_DOUBLE_EQ(v.MaxiCapteur, 0.00875);
    // Passing true turns channel 0 from a Δt in seconds (0 to 0.00875) into a position x in metres
    // (0 to 3).
    voieRadar(v, true);
    EXPECT_EQ(v.nom, "x");
    EXPECT_EQ(v.nomUnite(), "m");
    EXPECT_DOUBLE_EQ(v.Maxi, 3);
    EXPECT_DOUBLE_EQ(v.Mini, 0);
}
