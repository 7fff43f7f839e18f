// Optical fork: what the stop makes of the records, and the steps of the mode
// without a box (the tests put the records the stream would bring).
#include "AttenteTache.h"
#include "BancMoteur.h"
#include "EtapesFourche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> indices(int n, double pas = 1)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i * pas);
    return v;
}

void egaux(const std::vector<double> &a, const std::vector<double> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12) << "index " << i;
}

struct CasVortan
{
    const char *nom;
    std::vector<double> x, t;
    bool sens;
    // Expected: positions and times kept, fall, bounds, duration.
    std::vector<double> xAttendu, tAttendu;
    bool chute;
    double Mini, Maxi, duree;
};

} // namespace

TEST(TraitementVortan, TraitementDesEnregistrements)
{
    std::vector<double> balancement;
    for (int i = 0; i < 12; ++i)
        balancement.push_back(i % 4 == 1 ? 0.01 : i % 4 == 3 ? -0.01 : 0);
    const CasVortan cas[] = {
        // A stripe wavering on the gate: records 1 and 2 go, the times with them.
        {"rebond retiré",
         {5, 6, 5, 6, 7, 8, 9},
         indices(7),
         false,
         {-2, -1, 0, 1, 2},
         {0, 3, 4, 5, 6},
         false,
         -2.2,
         2.2,
         6},
        {"cinq enregistrements: pas de retrait",
         {5, 6, 5, 6, 7},
         indices(5),
         false,
         {-1, 0, -1, 0, 1},
         indices(5),
         false,
         -1.1,
         1.1,
         4},
        // Seven steps all up: the last four records are the rule leaving.
        {"chute", indices(12, 0.01), indices(12, 0.01), false, indices(8, 0.01), indices(8, 0.01),
         true, -0.01, 0.21, 0.2},
        {"chute en cote négative",
         indices(12, 0.01),
         indices(12, 0.01),
         true,
         {0, -0.01, -0.02, -0.03, -0.04, -0.05, -0.06, -0.07},
         indices(8, 0.01),
         true,
         -0.21,
         0.01,
         0.2},
        {"balancement de 1 cm", balancement, indices(12, 0.1), false, balancement, indices(12, 0.1),
         false, -0.0275, 0.0275, 1.1},
    };
    for (const CasVortan &c : cas) {
        SCOPED_TRACE(c.nom);
        const TresultatVortan r = traiteVortan(c.x, c.t, c.sens);
        egaux(r.x, c.xAttendu);
        egaux(r.t, c.tAttendu);
        EXPECT_EQ(r.chute, c.chute);
        EXPECT_TRUE(r.bornes);
        EXPECT_NEAR(r.Mini, c.Mini, 1e-12);
        EXPECT_NEAR(r.Maxi, c.Maxi, 1e-12);
        EXPECT_NEAR(r.duree, c.duree, 1e-12);
    }
}

TEST(TraitementVortan, PeuOuPasDEnregistrements)
{
    const TresultatVortan vide = traiteVortan({}, {}, false);
    EXPECT_TRUE(vide.x.empty() && vide.t.empty());
    EXPECT_FALSE(vide.bornes);
    EXPECT_EQ(vide.duree, 0);
    // One record: no duration of its own, a range around it.
    const TresultatVortan un = traiteVortan({0.3}, {2.5}, true);
    egaux(un.x, {0});
    egaux(un.t, {0});
    EXPECT_NEAR(un.Maxi, 0.0275, 1e-12);
    EXPECT_EQ(un.duree, 0);
}

namespace {

struct EtapesFourche : ::testing::Test
{
    EtapesFourche()
    {
        b.actives({0});
        b.etat.acq.modeAcq = maVortan;
        b.etat.acq.NbreVoie = 1;
        b.etat.reglages.sensVortan = false;
    }
    TetapesMode &etapes() { return b.moteur.etapes(maVortan); }
    // Records n … n + k - 1 as the decoder leaves them.
    void recoit(int k, double dx = 0.0018, double dt = 0.01)
    {
        for (int i = 0; i < k; ++i) {
            const int n = b.graphe.NbreCourant;
            b.voie(0).vecteurCourant[std::size_t(n)] = n * dx;
            b.voie(VoieTemps).vecteurCourant[std::size_t(n)] = 3 + n * dt;
            b.graphe.NbreCourant = n + 1;
        }
    }
    TbancMoteur b;
};

} // namespace

// The recording ends on the third tick without a new record, and the tick
// after the stop shows the points and arms again.
TEST_F(EtapesFourche, ArretFauteDEnregistrements)
{
    ASSERT_TRUE(fini(etapes().lance()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_EQ(b.decodeur.etatAvail, eaLitVortan);
    EXPECT_TRUE(b.vue.boutons.arret && !b.vue.boutons.acquisition);
    EXPECT_EQ(b.vue.boutons.statut, "Enregistrement en cours");
    EXPECT_NEAR(b.voie(0).MaxiCapteur, 128 * b.etat.reglages.pasVortan, 1e-12);

    // Nothing yet: the rule may be dropped later.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);

    recoit(12);
    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.graphe.NbreAff, 12);
    EXPECT_NEAR(b.voie(0).valeurAff, 11 * 0.0018, 1e-12); // the rule's position, live
    ASSERT_TRUE(fini(etapes().tic()));
    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
    EXPECT_EQ(b.decodeur.etatAvail, eaNone);
    // A fall: four records fewer, distances from the first.
    EXPECT_EQ(b.graphe.NbreCourant, 8);
    EXPECT_NEAR(b.voie(0).vecteurAff[7], 7 * 0.0018, 1e-12);

    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);
    EXPECT_EQ(b.graphe.NbreAff, 8);
    EXPECT_NEAR(b.voie(VoieTemps).vecteurAff[7], 0.07, 1e-12);
    EXPECT_TRUE(b.vue.boutons.acquisition && b.vue.boutons.reco);
}

TEST_F(EtapesFourche, ArretAutomatiqueApresLaDureeMaxi)
{
    b.etat.reglages.dureeArretVortan = 2;
    ASSERT_TRUE(fini(etapes().lance()));
    recoit(150, 0.0018, 0.01); // 1.49 s
    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    recoit(60, 0.0018, 0.01); // 2.09 s
    ASSERT_TRUE(fini(etapes().tic()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
}

// Stopped before any record, or with a few: the point count stays one the
// time base can divide by, and nothing is read beyond the records.
TEST_F(EtapesFourche, ArretSansOuAvecPeuDEnregistrements)
{
    for (int recus : {0, 3}) {
        SCOPED_TRACE(recus);
        b.graphe.NbreCourant = 0;
        b.etat.acq.etatAcq = eaAttenteSynchro;
        ASSERT_TRUE(fini(etapes().lance()));
        recoit(recus);
        b.graphe.NbreInter = 0;
        ASSERT_TRUE(fini(etapes().arret()));
        EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
        EXPECT_EQ(b.graphe.NbreCourant, recus);
        EXPECT_GE(b.graphe.NbreInter, 10);
        EXPECT_TRUE(std::isfinite(b.voie(0).Mini) && std::isfinite(b.voie(0).Maxi));
        ASSERT_TRUE(fini(etapes().tic()));
        EXPECT_EQ(b.graphe.NbreAff, recus);
    }
}
