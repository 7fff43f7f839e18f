// The optical fork end to end against the box simulator: the capsule brings
// the mode, the rule falls or swings through the gate, the records become
// points.
#include "BancBoite.h"

#include "Catalogue.h"

#include <gtest/gtest.h>

namespace {

struct TbancFourche : TbancBoite
{
    explicit TbancFourche(const QStringList &options) : TbancBoite(options)
    {
        b.etat.reglages.sensVortan = false;
    }

    // The capsule is recognised (seen on two frames): the fork mode is set up.
    void reconnait()
    {
        for (int i = 0; i < 2; ++i) {
            b.moteur.LanceReco();
            EXPECT_TRUE(b.sequencesFinies());
        }
        EXPECT_TRUE(b.sequencesFinies());
    }
    bool armee(int ms = 10000)
    {
        return b.attend([this] { return b.etat.acq.etatAcq == eaAttenteSynchro; }, ms);
    }
};

} // namespace

// A falling rule: the recording ends by itself once the records stop, as a
// fall measured from the first position.
TEST(FourcheSim, ChuteEnregistreeJusquALArret)
{
    EXIGE_SIM();
    TbancFourche s({"--capsule", "0:220", "--signal", "0:dc:0:0"});
    ASSERT_TRUE(s.ouvert);
    s.reconnait();
    ASSERT_EQ(s.b.etat.acq.modeAcq, maVortan);
    EXPECT_EQ(s.b.voie(0).nom, "x");
    EXPECT_EQ(s.boite.ordres().last(), "0F");
    ASSERT_TRUE(s.armee());

    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.boite.ordres().contains("13"); }, 5000));
    EXPECT_EQ(s.boite.commande("signal 0 fall 0 0.2").left(2), "ok");
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaMajResul; }, 15000));
    ASSERT_TRUE(s.armee());

    const QStringList o = s.boite.ordres();
    const qsizetype i = o.lastIndexOf("14");
    ASSERT_GE(i, 0);
    EXPECT_EQ(o.value(i + 1), "0F");
    // 0.2 m of 1.8 mm stripes, less the four last records.
    EXPECT_GE(s.b.graphe.NbreAff, 100);
    const Tcourbe &x = s.b.voie(0);
    const Tcourbe &t = s.b.voie(VoieTemps);
    EXPECT_EQ(x.vecteurAff[0], 0);
    EXPECT_EQ(t.vecteurAff[0], 0);
    const auto dernier = std::size_t(s.b.graphe.NbreAff - 1);
    EXPECT_GT(x.vecteurAff[dernier], 0.15);
    EXPECT_GT(t.vecteurAff[dernier], t.vecteurAff[dernier / 2]);
    EXPECT_NEAR(x.Mini, -x.Maxi / 21, 1e-12); // the margin below 0
    EXPECT_TRUE(s.b.vue.boutons.acquisition);
}

// A swinging rule never stops by itself: "Arrêt" ends it, centred on 0.
TEST(FourcheSim, BalancementArretParLUtilisateur)
{
    EXIGE_SIM();
    TbancFourche s({"--capsule", "0:220", "--signal", "0:dc:0:0"});
    ASSERT_TRUE(s.ouvert);
    s.reconnait();
    ASSERT_TRUE(s.armee());
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.boite.ordres().contains("13"); }, 5000));
    EXPECT_EQ(s.boite.commande("signal 0 swing 2 0.01").left(2), "ok");
    // Three swings or so: less could still look like a fall.
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff >= 70; }, 10000));
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_TRUE(s.b.vue.boutons.arret);
    s.b.moteur.StopBtnClick();
    ASSERT_TRUE(s.armee());
    const QStringList o = s.boite.ordres();
    const qsizetype i = o.lastIndexOf("14");
    ASSERT_GE(i, 0);
    EXPECT_EQ(o.value(i + 1), "0F");
    EXPECT_NEAR(s.b.voie(0).Maxi, 0.0275, 1e-9);
    EXPECT_NEAR(s.b.voie(0).Mini, -0.0275, 1e-9);
}
