// The banana inputs: the search of the inputs in use and the 50 Hz filtered
// reading, on sample tables and against the box simulator.
#include "BancBoite.h"
#include "EtapesTest.h"

#include "Catalogue.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Ten samples of a row: `a` and `b` alternately.
std::array<int, 11> alterne(int a, int b)
{
    std::array<int, 11> l{};
    for (int k = 0; k < 10; ++k)
        l[size_t(k)] = k % 2 ? b : a;
    return l;
}

TvaleursTest lignes(std::array<int, 11> l0, std::array<int, 11> l1, std::array<int, 11> l2,
                    std::array<int, 11> l3 = alterne(0, 4095))
{
    return {l0, l1, l2, l3};
}

TEST(TestEntrees, EvaluationDesTensions)
{
    struct Cas
    {
        const char *nom;
        TvaleursTest v;
        TevaluationTest attendu;
    };
    const auto plat = alterne(2048, 2048);
    const Cas cas[] = {
        {"U1 alterne, U2 plat, U3 petit et variable",
         lignes(alterne(500, 3500), plat, alterne(2000, 2033)),
         {true, {true, false, true}}},
        // 32 counts read as 128 on the 6 V range: not a signal.
        {"U3 varie de 32", lignes(plat, plat, alterne(2000, 2032)), {true, {false, false, false}}},
        {"U3 aux bornes de la gamme 6 V",
         lignes(plat, plat, alterne(1601, 2499)),
         {true, {false, false, true}}},
        {"U3 trop grand pour 6 V",
         lignes(plat, plat, alterne(1600, 2400)),
         {false, {false, false, true}}},
        {"U3 plat hors de la gamme 6 V",
         lignes(plat, plat, alterne(3000, 3000)),
         {false, {false, false, false}}},
        {"variation de 128 puis 129",
         lignes(alterne(1000, 1128), alterne(1000, 1129), plat),
         {true, {false, true, false}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(evalueTensions(c.v), c.attendu);
    }
}

TEST(TestEntrees, EvaluationDesCourants)
{
    struct Cas
    {
        const char *nom;
        TvaleursTest v;
        TevaluationTest attendu;
    };
    const auto plat = alterne(2048, 2048);
    const Cas cas[] = {
        {"I3 sature, plat", lignes(plat, plat, alterne(4095, 4095)), {true, {false, false, false}}},
        {"I3 touche 4049", lignes(plat, plat, alterne(2048, 4049)), {true, {false, false, true}}},
        {"I3 touche 47", lignes(plat, plat, alterne(47, 47)), {true, {false, false, false}}},
        {"I3 dans la petite gamme",
         lignes(plat, plat, alterne(48, 4048)),
         {false, {false, false, true}}},
        {"I1 et I2 varient",
         lignes(alterne(0, 200), alterne(3000, 3300), plat),
         {false, {true, true, false}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(evalueCourants(c.v), c.attendu);
    }
}

// The engine against the simulator, as on a TelvoNex.
struct TbancBananes : TbancBoite
{
    explicit TbancBananes(const QStringList &options) : TbancBoite(options)
    {
    }
};


const QStringList entreesTest = {
    "--signal", "8:square:500:1500c:2048c",    // U1 alternating far apart
    "--signal", "9:dc:0:0c:2048c",             // U2 flat at mid-scale
    "--signal", "10:square:500:16.5c:2016.5c", // U3 swinging by 33 counts around 2016
    "--signal", "12:dc:0:0c:2048c",            // I1, I2 flat
    "--signal", "13:dc:0:0c:2048c",
    "--signal", "14:dc:0:2047c:2048c", // I3 saturated
};

TEST(TestEntrees, RechercheContreLeBoitier)
{
    TbancBananes s(entreesTest);
    OUVRE(s);
    TbancMoteur &b = s.b;
    b.etat.acq.modeAcq = maTemps;
    b.moteur.AutoSetBtnClick();
    EXPECT_TRUE(b.attend([&] { return b.etat.acq.modeAcq == maTestU; }, 5000));
    // Neither command while the test runs.
    EXPECT_FALSE(b.vue.boutons.acquisition);
    EXPECT_FALSE(b.vue.boutons.arret);
    ASSERT_TRUE(b.attend([&] { return b.etat.acq.modeAcq == maTemps; }, 10000));
    ASSERT_TRUE(b.sequencesFinies());

    const QStringList o = s.boite.ordres();
    const QStringList tensions = {"6D", "6C 00 00 00 00 00 08",
                                  "69 04 0A 00 64 00 0A 00 00 01 08 09 0A 0B", "6E"};
    const QStringList courants = {"6D", "6C 00 00 00 00 00 08",
                                  "69 04 0A 00 64 00 0A 00 00 01 0C 0D 0E 0F", "6E"};
    const qsizetype u = o.indexOf(tensions[2]);
    ASSERT_GE(u, 2) << o.join(" | ").toStdString();
    EXPECT_EQ(o.mid(u - 2, 4), tensions);
    EXPECT_EQ(o.mid(u + 2, 4), courants);

    EXPECT_TRUE(b.voie(7).active);
    EXPECT_FALSE(b.voie(8).active);
    EXPECT_TRUE(b.voie(9).active);
    EXPECT_EQ(b.vue.sixVolts, std::optional<bool>(true));
    EXPECT_FALSE(b.voie(4).active);
    EXPECT_FALSE(b.voie(5).active);
    EXPECT_FALSE(b.voie(6).active);
    EXPECT_EQ(b.vue.unAmpere, std::optional<bool>(true));
    EXPECT_EQ(b.vue.statut[0], "Acquisition temporelle");
    EXPECT_TRUE(b.timer.isActive());
}

// A box that does not answer leaves the test in its mode, the timer stopped,
// until the next set-up.
TEST(TestEntrees, BoitierMuet)
{
    TbancBananes s({});
    OUVRE(s);
    TbancMoteur &b = s.b;
    s.boite.commande("mute on");
    b.moteur.AutoSetBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.etat.acq.modeAcq, maTestU);
    EXPECT_FALSE(b.timer.isActive());
    b.moteur.AfficheReglage();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.etat.acq.modeAcq, maTemps);
}

TEST(Filtrage50Hz, MoyenneDesVingtBalayages)
{
    // A 50 Hz square: one period in the 20 ms, half at each level.
    TbancBananes s({"--signal", "0:square:50:1000c:2000c", "--signal", "2:dc:0:1000c:2000c"});
    OUVRE(s);
    TbancMoteur &b = s.b;
    b.etat.acq.modeAcq = maPoint;
    b.actives({0, 2});
    ASSERT_EQ(fini(b.commandes.Lecture50Hz()), true);
    EXPECT_DOUBLE_EQ(b.voie(0).valeurAff, b.voie(0).ValeurReal(2000));
    EXPECT_DOUBLE_EQ(b.voie(0).ValeurCourante, b.voie(0).ValeurReal(2000));
    EXPECT_DOUBLE_EQ(b.voie(2).valeurAff, b.voie(2).ValeurReal(3000));
    EXPECT_EQ(b.decodeur.etatAvail, eaNone);
    const QStringList o = s.boite.ordres();
    ASSERT_GE(o.size(), 3);
    EXPECT_EQ(o.mid(o.size() - 3),
              (QStringList{"6C 00 00 01 00 00 08", "69 02 14 00 E8 03 01 00 00 01 00 02", "6E"}));

    // A mute box: no value, and the stream is not left half read.
    s.boite.commande("mute on");
    b.voie(0).valeurAff = 1.5;
    EXPECT_EQ(fini(b.commandes.Lecture50Hz()), false);
    EXPECT_DOUBLE_EQ(b.voie(0).valeurAff, 1.5);
    EXPECT_EQ(b.decodeur.etatAvail, eaNone);
}

// In keyboard mode each tick reads the filtered value after the
// identification frame.
TEST(Filtrage50Hz, ChaqueTicEnModeClavier)
{
    TbancBananes s({"--capsule", "0:80", "--signal", "0:square:50:1000c:2000c"});
    OUVRE(s);
    TbancMoteur &b = s.b;
    b.etat.acq.modeAcq = maClavier;
    b.actives({0});
    b.voie(0).filtrage50Hz = true;
    for (int i = 0; i < 2; ++i) {
        b.moteur.LanceReco(); // the capsule is seen twice
        ASSERT_TRUE(b.sequencesFinies());
    }
    b.voie(0).filtrage50Hz = true;
    b.moteur.AfficheReglage();
    ASSERT_TRUE(b.sequencesFinies());
    ASSERT_TRUE(b.voie(0).active);
    const auto lectures = [&] {
        const QStringList o = s.boite.ordres();
        int n = 0;
        for (qsizetype i = 3; i < o.size(); ++i)
            n += o[i - 3] == "72" && o[i - 2] == "6C 00 00 01 00 00 08" &&
                 o[i - 1] == "69 01 14 00 E8 03 01 00 00 01 00" && o[i] == "6E";
        return n;
    };
    ASSERT_TRUE(b.attend([&] { return lectures() >= 2; }, 10000));
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_DOUBLE_EQ(b.voie(0).valeurAff, b.voie(0).ValeurReal(2000));
}

} // namespace
