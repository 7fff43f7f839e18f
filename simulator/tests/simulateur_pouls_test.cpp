// The heart beating on an input, set through the control socket: the
// heart-beat stream dates its rising edges at the line's pace.
#include "SimBanc.h"

#include <gtest/gtest.h>

namespace {

uint32_t date(const Toctets &o, int i)
{
    uint32_t d = 0;
    for (int k = 3; k >= 0; --k)
        d = d * 256 + o[size_t(4 * i + k)];
    return d;
}

TEST(Pouls, BattementsAuRythmeDemandeEtArret)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:127"});
    ASSERT_TRUE(sim.pret());
    for (const char *faux : {"pulse", "pulse 4 60", "pulse 0", "pulse 0 -1", "pulse 0 x"})
        EXPECT_EQ(commande(sim, faux).substr(0, 6), "error:") << faux;
    ASSERT_EQ(commande(sim, "pulse 0 75"), "ok");
    TclientBrut client(sim.lien(), 115200);
    client.envoie({0xD5, 0});
    const Toctets battements = client.lit(12, 4000);
    ASSERT_EQ(battements.size(), 12u);
    // 75 a minute: 0.8 s apart, in 125 ns units.
    EXPECT_NEAR(double(date(battements, 1) - date(battements, 0)), 6.4e6, 8100);
    EXPECT_NEAR(double(date(battements, 2) - date(battements, 1)), 6.4e6, 8100);

    // No more beat: the stream stays silent until its stop answers.
    ASSERT_EQ(commande(sim, "pulse 0 0"), "ok");
    client.litJusquAuSilence(100);
    EXPECT_TRUE(client.litDisponible(1200).empty());
    client.envoie({0xD6});
    EXPECT_EQ(client.lit(2, 1000).size(), 2u);
}

} // namespace
