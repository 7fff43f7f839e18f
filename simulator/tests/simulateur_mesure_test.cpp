// What the simulator measures: timed acquisitions with their triggers,
// stop, single conversions, the capsule identification frame and the
// faults injected on the line.

#include "SimBanc.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using Horloge = std::chrono::steady_clock;

// Program order of a TelvoNex: channels, points, base period (µs),
// multiplier 1, divisor 1, channel codes.
Toctets programme(const std::vector<int> &codes, int points, int baseUs)
{
    Toctets o = {'i',
                 uint8_t(codes.size()),
                 uint8_t(points & 0xFF),
                 uint8_t(points >> 8),
                 uint8_t(baseUs & 0xFF),
                 uint8_t(baseUs >> 8),
                 1,
                 0,
                 0,
                 1};
    for (int c : codes)
        o.push_back(uint8_t(c));
    return o;
}

Toctets declenchement(bool seuil, int position, bool montant, bool pre, int valeur)
{
    return {'l',          uint8_t(seuil),         uint8_t(position),   uint8_t(montant),
            uint8_t(pre), uint8_t(valeur & 0xFF), uint8_t(valeur >> 8)};
}

// Samples of channel `voie` out of sweeps of `n` channels.
std::vector<int> voie(const std::vector<uint16_t> &mots, size_t n, size_t voie)
{
    std::vector<int> r;
    for (size_t i = voie; i < mots.size(); i += n)
        r.push_back(mots[i]);
    return r;
}

// A sampled sine around `centre` obeys y[k+1] + y[k-1] = 2 cos(w) y[k]; the
// rounding to counts leaves at most 2 counts of error.
void suitUnSinus(const std::vector<int> &v, double centre, double echantillonsParPeriode)
{
    double c = 2 * std::cos(2 * std::numbers::pi / echantillonsParPeriode);
    for (size_t k = 1; k + 1 < v.size(); ++k) {
        double ecart = (v[k + 1] - centre) + (v[k - 1] - centre) - c * (v[k] - centre);
        ASSERT_LE(std::abs(ecart), 2.5) << "sample " << k;
    }
}

TEST(Acquisition, QuatreVoiesDe64PointsA15ms625SuiventLesSignaux)
{
    TsimTelvo sim({"--signal", "0:sine:1:1500c:2048c", "--signal", "1:dc:0:1000c", "--signal",
                   "2:square:4:1000c:2048c", "--signal", "3:triangle:2:1600c:2048c"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie({'m'});
    client.envoie(declenchement(false, 0, true, false, 2048));
    client.envoie(programme({0, 1, 2, 3}, 64, 15625));
    auto lancement = Horloge::now();
    client.envoie({'n'});

    Toctets recu;
    std::vector<double> instants; // of each chunk, seconds after the launch
    while (recu.size() < 512) {
        Toctets morceau = client.litDisponible(5000);
        if (morceau.empty())
            break;
        instants.push_back(std::chrono::duration<double>(Horloge::now() - lancement).count());
        recu.insert(recu.end(), morceau.begin(), morceau.end());
    }
    ASSERT_EQ(recu.size(), 512u);
    EXPECT_TRUE(client.litJusquAuSilence(300).empty());

    // The pacing is reported, not asserted: a paced box spreads the sweep
    // over about one second (64 × 15.625 ms) in many reads.
    const double etalement = instants.back() - instants.front();
    std::printf("512 bytes in %zu reads, first after %.3f s, spread over %.3f s\n", instants.size(),
                instants.front(), etalement);
    ::testing::Test::RecordProperty("lectures", int(instants.size()));
    ::testing::Test::RecordProperty("premiere_ms", int(instants.front() * 1000));
    ::testing::Test::RecordProperty("etalement_ms", int(etalement * 1000));

    auto mots = mots16(recu);
    auto sinus = voie(mots, 4, 0);
    suitUnSinus(sinus, 2048, 64);
    auto [mini, maxi] = std::minmax_element(sinus.begin(), sinus.end());
    EXPECT_GE(*maxi - *mini, 2995);
    EXPECT_LE(*maxi - *mini, 3000);

    for (int v : voie(mots, 4, 1))
        ASSERT_EQ(v, 1000);

    auto carre = voie(mots, 4, 2);
    int transitions = 0;
    for (size_t k = 0; k < carre.size(); ++k) {
        ASSERT_TRUE(carre[k] == 1048 || carre[k] == 3048) << carre[k];
        if (k > 0 && carre[k] != carre[k - 1])
            ++transitions;
    }
    EXPECT_GE(transitions, 7); // 4 Hz over one second
    EXPECT_LE(transitions, 8);

    auto triangle = voie(mots, 4, 3);
    int pentesPleines = 0; // 2 Hz, ±1600 counts: 200 counts a sample between turns
    for (size_t k = 1; k < triangle.size(); ++k) {
        int d = std::abs(triangle[k] - triangle[k - 1]);
        ASSERT_LE(d, 201);
        if (d >= 199)
            ++pentesPleines;
    }
    EXPECT_GE(pentesPleines, 57);
}

TEST(Acquisition, LeMicroTelvoPrendUnProgrammeSansDiviseur)
{
    TsimTelvo sim({"--fast", "--model", "mtelvo2", "--signal", "2:dc:0:700c"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(hexa("6C 00 00 01 00 00 08"));
    client.envoie(hexa("69 02 40 00 09 3D 01 00 00 00 02"));
    auto recu = client.echange({'n'}, 300);
    ASSERT_EQ(recu.size(), 256u);
    auto mots = mots16(recu);
    for (int v : voie(mots, 2, 0))
        EXPECT_EQ(v, 2048); // no signal: mid-scale
    for (int v : voie(mots, 2, 1))
        EXPECT_EQ(v, 700);
}

struct CasSeuil
{
    const char *nom;
    std::vector<int> codes;
    int position;
    bool montant;
    bool pre;
    int seuil;
};

void PrintTo(const CasSeuil &c, std::ostream *os)
{
    *os << c.nom;
}

class Seuil : public ::testing::TestWithParam<CasSeuil>
{
};

TEST_P(Seuil, LeBalayageCommenceAuFranchissementAvecOuSansPreDeclenchement)
{
    const auto &cas = GetParam();
    TsimTelvo sim({"--fast", "--signal", "0:sine:1:1500c:2048c", "--signal", "1:dc:0:500c"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(declenchement(true, cas.position, cas.montant, cas.pre, cas.seuil));
    client.envoie(programme(cas.codes, 64, 15625));
    auto recu = client.echange({'n'}, 300);
    ASSERT_EQ(recu.size(), 64u * 2 * cas.codes.size());
    auto mots = mots16(recu);
    auto v = voie(mots, cas.codes.size(), size_t(cas.position));
    suitUnSinus(v, 2048, 64);

    const size_t k0 = cas.pre ? 64 / 8 : 0;
    const int pasMaxi = 148; // 1500 × 2π / 64, rounded up
    if (cas.montant) {
        EXPECT_GE(v[k0], cas.seuil);
        EXPECT_LT(v[k0] - pasMaxi, cas.seuil);
        for (size_t k = 0; k < k0; ++k)
            EXPECT_LT(v[k], cas.seuil) << k;
    } else {
        EXPECT_LE(v[k0], cas.seuil);
        EXPECT_GT(v[k0] + pasMaxi, cas.seuil);
        for (size_t k = 0; k < k0; ++k)
            EXPECT_GT(v[k], cas.seuil) << k;
    }
    if (cas.codes.size() > 1) {
        for (int x : voie(mots, cas.codes.size(), 1 - size_t(cas.position)))
            EXPECT_EQ(x, 500);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Seuil,
    ::testing::Values(CasSeuil{"MontantSansPre", {0}, 0, true, false, 2500},
                      CasSeuil{"MontantAvecPre", {0}, 0, true, true, 2500},
                      CasSeuil{"DescendantAvecPreSurLaDeuxiemeVoie", {1, 0}, 1, false, true, 2048},
                      CasSeuil{"DescendantSansPre", {0}, 0, false, false, 1000}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(Acquisition, UnSeuilJamaisAtteintAttendJusquALArretEtIgnoreLesAutresOrdres)
{
    TsimTelvo sim({"--fast", "--signal", "0:sine:1:1500c:2048c"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(declenchement(true, 0, true, false, 4000));
    client.envoie(programme({0}, 64, 1000));
    EXPECT_TRUE(client.echange({'n'}, 300).empty());
    EXPECT_TRUE(client.echange({'r'}, 300).empty()); // ignored while waiting
    // The analog output is set while the stream waits, without stopping it.
    client.envoie(hexa("78 9A 09"));
    EXPECT_TRUE(client.litJusquAuSilence(100).empty());
    EXPECT_NE(commande(sim, "status").find("level=2458"), std::string::npos);
    EXPECT_NE(commande(sim, "status").find("stream=running"), std::string::npos);
    client.envoie({'m'});
    EXPECT_EQ(client.echange({'r'}).size(), 32u);

    EXPECT_FALSE(sim.ordres().filter(QRegularExpression("^72 # ignored")).isEmpty());
}

TEST(Acquisition, UnFrontSurLEntreeLogiqueLanceLeBalayage)
{
    // Synchro capsule on input 0: a 2 Hz square between 0 and 1 on its logic input.
    TsimTelvo sim({"--fast", "--capsule", "0:30", "--signal", "0:square:2:0.5:0.5"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(declenchement(false, 0, true, false, 2048));
    client.envoie(programme({0}, 16, 1000));
    auto montant = mots16(client.echange({'o', 0}, 300));
    ASSERT_EQ(montant.size(), 16u);
    for (int v : montant)
        EXPECT_EQ(v, 4095); // 16 ms after a rising edge of a 250 ms half period

    client.envoie({0xCE, 0, 0}); // falling edge from now on
    auto descendant = mots16(client.echange({'o', 0}, 300));
    ASSERT_EQ(descendant.size(), 16u);
    for (int v : descendant)
        EXPECT_EQ(v, 0);
}

TEST(Acquisition, ArretEnCoursDeFlux)
{
    TsimTelvo sim({"--signal", "0:sine:1:1500c:2048c"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(declenchement(false, 0, true, false, 2048));
    client.envoie(programme({0}, 2000, 5000)); // 10 s of samples
    client.envoie({'n'});
    Toctets debut = client.lit(40, 3000);
    ASSERT_EQ(debut.size(), 40u);
    client.envoie({'r'}); // ignored: the stream runs
    client.envoie({'m'});
    Toctets apres = client.litJusquAuSilence(300);
    // Only what was on its way when 'm' arrived (a few samples, more when the
    // machine is busy); an ignored stop would run on for 10 s, 4000 bytes.
    EXPECT_LT(apres.size(), 200u);
    EXPECT_EQ(client.echange({'r'}).size(), 32u);
}

TEST(Conversion, UnOrdreZEADonneDeuxOctetsSurLaBonneGamme)
{
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:3", "--signal", "11:dc:0:3",
                   "--signal", "12:dc:0:0.1"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    struct
    {
        int ordre;
        int attendu;
    } cas[] = {
        {0x40, 3072}, // 3 V on the ±6 V voltmeter
        {0x44, 4095}, // its second calibre spans 0 … 1: saturated
        {0x41, 2048}, // no signal
        {'K', 3072},  // U3 on its ±6 V range
        {0x4A, 2294}, // U3 on ±25 V
        {0x4C, 2867}, // I1 at 0.1 A on ±0.25 A
    };
    for (const auto &c : cas) {
        auto r = client.echange({uint8_t(c.ordre)});
        ASSERT_EQ(r.size(), 2u) << c.ordre;
        EXPECT_EQ(mots16(r)[0], c.attendu) << c.ordre;
    }
    EXPECT_EQ(client.echange(hexa("E0 78")).size(), 1u);
    EXPECT_EQ(client.echange(hexa("E0 24")).size(), 1u);
    EXPECT_TRUE(client.echange({0xFE}).empty());
    EXPECT_TRUE(client.echange(hexa("78 00 08")).empty());
    EXPECT_NE(commande(sim, "status").find("level=2048"), std::string::npos);
}

// The identification frame: generations, codes, then 8 counts.
struct Trame
{
    int generation[4];
    int code[4];
    std::vector<uint16_t> coups;
};

Trame decodeTrame(const Toctets &o)
{
    Trame t{};
    for (int e = 0; e < 4; ++e) {
        t.generation[e] = o[8 + e];
        t.code[e] = o[12 + e];
    }
    t.coups = mots16(Toctets(o.begin() + 16, o.end()));
    return t;
}

TEST(Identification, TrameRAvantEtApresBrancherDebrancher)
{
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:3", "--capsule", "1:169",
                   "--signal", "1:dc:0:5"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    auto avant = client.echange({'r'});
    ASSERT_EQ(avant.size(), 32u);
    Trame t = decodeTrame(avant);
    EXPECT_EQ(std::vector<int>(t.code, t.code + 4), (std::vector<int>{80, 169, 0, 0}));
    EXPECT_EQ(std::vector<int>(t.generation, t.generation + 4), (std::vector<int>{0, 0, 0, 0}));
    // 3 V on ±6 V, 5 °C on −40 … 50 °C, then mid-scale; the second calibres
    // of both capsules span 0 … 1 and saturate.
    EXPECT_EQ(t.coups, (std::vector<uint16_t>{3072, 2048, 2048, 2048, 4095, 4095, 2048, 2048}));

    EXPECT_EQ(commande(sim, "unplug 0"), "ok");
    EXPECT_EQ(commande(sim, "plug 2 30").substr(0, 2), "ok");
    EXPECT_EQ(commande(sim, "plug 3 91 1").substr(0, 2), "ok");
    auto apres = client.echange({'r'});
    ASSERT_EQ(apres.size(), 32u);
    t = decodeTrame(apres);
    EXPECT_EQ(std::vector<int>(t.code, t.code + 4), (std::vector<int>{0, 169, 30, 91}));
    EXPECT_EQ(std::vector<int>(t.generation, t.generation + 4), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(t.coups[0], 3277); // the same 3 V on the bare ±5 V input
}

TEST(Defauts, OctetsParasitesPerdusEtSilence)
{
    TsimTelvo sim({"--fast", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    auto trame = client.echange({'r'});
    ASSERT_EQ(trame.size(), 32u);

    EXPECT_EQ(commande(sim, "stray 3"), "ok");
    auto parasitee = client.echange({'r'});
    ASSERT_EQ(parasitee.size(), 35u);
    EXPECT_EQ(Toctets(parasitee.begin(), parasitee.begin() + 3), (Toctets{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(Toctets(parasitee.begin() + 3, parasitee.end()), trame);

    EXPECT_EQ(commande(sim, "drop 2"), "ok");
    auto tronquee = client.echange({'r'});
    EXPECT_EQ(tronquee, Toctets(trame.begin() + 2, trame.end()));

    EXPECT_EQ(commande(sim, "mute on"), "ok");
    EXPECT_TRUE(client.echange({0xDE}, 300).empty());
    EXPECT_EQ(commande(sim, "mute off"), "ok");
    EXPECT_EQ(client.echange({'r'}), trame);
}

} // namespace

namespace {

TEST(Stimulation, LOrdreQLanceLeBalayageEtEmetLesImpulsions)
{
    // Stimulation capsule on input 0 (0 … 8 V): pulses of 5 V.
    TsimTelvo sim({"--fast", "--capsule", "0:80:1"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie(declenchement(false, 0, true, false, 2048));
    client.envoie(programme({0}, 50, 300));
    // Two pulses of 2 ticks of 512 µs, 20 ticks apart, the first at tick 1.
    auto v = mots16(client.echange(hexa("51 00 02 00 02 00 14 00 01 00"), 300));
    ASSERT_EQ(v.size(), 50u);
    for (size_t k = 0; k < v.size(); ++k) {
        bool haut = (k >= 2 && k <= 5) || (k >= 36 && k <= 39);
        EXPECT_EQ(v[k], haut ? 2560 : 0) << k;
    }
}

TEST(SortieAnalogique, NiveauChargementDemarrageEtArret)
{
    TsimTelvo sim({"--fast"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    EXPECT_TRUE(client.echange(hexa("78 FF 0F")).empty());
    EXPECT_NE(commande(sim, "status").find("level=4095"), std::string::npos);
    // A period of 4 samples: one reply byte once loaded.
    EXPECT_EQ(client.echange(hexa("79 76 00 0A 00 04 00 00 08 FF 0F 00 08 00 00")).size(), 1u);
    EXPECT_NE(commande(sim, "status").find("reload=10 samples=4"), std::string::npos);
    client.envoie({'w'});
    client.litJusquAuSilence(100);
    EXPECT_NE(commande(sim, "status").find("generator=1"), std::string::npos);
    client.envoie({'y'});
    client.litJusquAuSilence(100);
    EXPECT_NE(commande(sim, "status").find("generator=0"), std::string::npos);
}

} // namespace
