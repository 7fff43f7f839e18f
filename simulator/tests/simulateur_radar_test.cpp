// The radar's target as the control socket moves it: the single reading and
// the stream follow the distance, the stream goes on until its stop order.
#include "SimBanc.h"

#include <gtest/gtest.h>

TEST(Radar, CibleMobileLectureEtFlux)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:85"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    ASSERT_TRUE(client.ouvert());

    // 0.1935 m: (32 + 13) × 12.5 µs × 344 m/s.
    EXPECT_EQ(commande(sim, "target 0.1935"), "ok");
    EXPECT_EQ(mots16(client.echange({0x0B})), std::vector<uint16_t>{32});
    EXPECT_EQ(commande(sim, "target 1 x").rfind("error", 0), 0u);

    // Moving away at 2 m/s from 0.5 m: the stream's counts grow.
    EXPECT_EQ(commande(sim, "target 0.5 2"), "ok");
    client.envoie({0x0C});
    const std::vector<uint16_t> flux = mots16(client.lit(2 * 8, 3000));
    ASSERT_EQ(flux.size(), 8u);
    for (size_t i = 1; i < flux.size(); ++i)
        EXPECT_GT(flux[i], flux[i - 1]) << i;
    // The stream ignores every order but its stop.
    client.envoie({0x0D});
    client.litJusquAuSilence(200);
    EXPECT_EQ(commande(sim, "target 3.0712"), "ok");
    EXPECT_EQ(mots16(client.echange({0x0B})), std::vector<uint16_t>{701});
    const QStringList ordres = sim.ordres();
    EXPECT_TRUE(ordres.contains("0C"));
    EXPECT_TRUE(ordres.contains("0D"));
}
