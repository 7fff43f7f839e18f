// The striped rule of the optical fork as the box sees it: its position word
// (0x11) at rest, then the records of a fall released by the control socket.

#include "SimBanc.h"

#include <gtest/gtest.h>

TEST(RegleFourche, PositionAuReposPuisChuteEnregistree)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:220", "--signal", "0:dc:0:0"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie({0x0F});
    client.envoie({0x10});
    EXPECT_EQ(client.echange({0x11}), octets({0x30, 0x75})); // 30000: the start
    EXPECT_EQ(commande(sim, "signal 0 dc 0 0.0045").substr(0, 2), "ok");
    EXPECT_EQ(mots16(client.echange({0x11})), std::vector<uint16_t>{30002});
    client.envoie({0x12});

    EXPECT_EQ(commande(sim, "signal 0 dc 0 0").substr(0, 2), "ok");
    client.envoie({0x13});
    EXPECT_TRUE(client.litDisponible(200).empty()); // held: no stripe passes
    EXPECT_EQ(commande(sim, "signal 0 fall 0 0.0171").substr(0, 2), "ok");
    // 17.1 mm of 1.8 mm stripes: ten records, then the rule is still again.
    const Toctets r = client.litJusquAuSilence(300);
    client.envoie({0x14});
    ASSERT_EQ(r.size(), 60u);
    uint32_t avant = 0;
    for (std::size_t k = 0; k < 10; ++k) {
        const uint8_t *e = r.data() + 6 * k;
        const uint32_t date = e[0] | e[1] << 8 | e[2] << 16 | uint32_t(e[3]) << 24;
        EXPECT_GT(date, avant) << k;
        avant = date;
        EXPECT_EQ(e[4] | e[5] << 8, int(29999 - k)) << k;
    }
}
