// The boot program side of the simulator (firmware update) and the orders
// of the special capsules.

#include "Attente.h"
#include "SimBanc.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

std::string texte(const Toctets &o)
{
    return std::string(o.begin(), o.end());
}

// A data record as the updater puts it on the wire, with its checksum.
Toctets enregistrement(uint32_t adresse, const Toctets &donnees)
{
    Toctets o = {':', uint8_t(donnees.size()), uint8_t(adresse >> 16), uint8_t(adresse >> 8),
                 uint8_t(adresse)};
    for (uint8_t d : donnees)
        o.push_back(d);
    uint8_t somme = 0;
    for (size_t i = 1; i < o.size(); ++i)
        somme = uint8_t(somme + o[i]);
    o.push_back(uint8_t(-somme));
    return o;
}

Toctets litFichier(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    return Toctets(std::istreambuf_iterator<char>(in), {});
}

TEST(MiseAJour, EffacementEnregistrementsEtImageDeLaFlash)
{
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath("flash.bin");
    TsimTelvo sim({"--fast", "--erase-delay", "0.2", "--flash-out", sortie});
    ASSERT_TRUE(sim.pret());
    const std::string image = dossier.filePath("image.bin").toStdString();
    TclientBrut client(sim.lien(), 115200);

    EXPECT_EQ(texte(client.echange({0xFD})), "TELVONEX V1.90\r");
    EXPECT_EQ(texte(client.echange({0xC9})), "BIOS TELVONEX V1.02\r");
    EXPECT_TRUE(client.echange({0xC8}).empty());
    EXPECT_NE(commande(sim, "status").find("update=1"), std::string::npos);

    // The box reads nothing while it erases: the identification comes after the code.
    client.envoie({0xC8, 0xD7, 0xFD});
    EXPECT_EQ(texte(client.lit(16, 3000)), std::string("\0TELVONEX V1.90\r", 16));

    // The example of the updater: upper address 1, address 0x0010.
    EXPECT_EQ(hexa("3A 04 01 00 10 01 02 03 04 E1"), enregistrement(0x10010, {1, 2, 3, 4}));
    EXPECT_EQ(client.echange(hexa("3A 04 01 00 10 01 02 03 04 E1")), Toctets{0});
    EXPECT_EQ(client.echange(hexa("3A 04 01 00 20 05 06 07 08 E2")), Toctets{85}); // checksum
    EXPECT_EQ(client.echange(hexa("3A 01 00 00 FF 00 00")), Toctets{0});           // sum 0x100
    EXPECT_EQ(client.echange(enregistrement(0x3F4000, {0x55})), Toctets{10});
    EXPECT_EQ(client.echange(enregistrement(0x3FFFFF, {1, 2})), Toctets{12});
    EXPECT_EQ(client.echange(enregistrement(0x10010, {0xFF})), Toctets{31}); // not erased

    EXPECT_EQ(commande(sim, "reply 7 2"), "ok");
    EXPECT_EQ(client.echange(enregistrement(0x10020, {9})), Toctets{7});
    EXPECT_EQ(client.echange(enregistrement(0x10020, {9})), Toctets{7});
    EXPECT_EQ(client.echange(enregistrement(0x10020, {9})), Toctets{0});
    EXPECT_EQ(commande(sim, "reply none"), "ok");
    EXPECT_TRUE(client.echange(enregistrement(0x10030, {1}), 300).empty());
    EXPECT_EQ(client.echange(enregistrement(0x10030, {1})), Toctets{0});

    EXPECT_EQ(commande(sim, "flash " + image), "ok 65585 bytes");
    Toctets attendu(0x10031, 0xFF);
    attendu[0xFF] = 0;
    attendu[0x10010] = 1;
    attendu[0x10011] = 2;
    attendu[0x10012] = 3;
    attendu[0x10013] = 4;
    attendu[0x10020] = 9;
    attendu[0x10030] = 1;
    EXPECT_EQ(litFichier(image), attendu);

    // A failed erase leaves the memory as it was.
    EXPECT_EQ(commande(sim, "erase-code 3"), "ok");
    EXPECT_EQ(client.echange({0xC8, 0xD7}, 600), Toctets{3});

    // --flash-out keeps its file equal to the image once the line is quiet.
    EXPECT_TRUE(attendJusqua([&] { return litFichier(sortie.toStdString()) == attendu; }, 5000));
}

TEST(MiseAJour, UneRemiseSousTensionQuitteLeProgrammeDeDemarrageEtGardeLaFlash)
{
    TsimTelvo sim({"--fast", "--erase-delay", "0"});
    ASSERT_TRUE(sim.pret());
    QTemporaryDir dossier;
    const std::string image = dossier.filePath("image.bin").toStdString();
    {
        TclientBrut client(sim.lien(), 115200);
        client.envoie({0xC8});
        EXPECT_EQ(client.echange({0xC8, 0xD7}), Toctets{0});
        EXPECT_EQ(client.echange(enregistrement(0x100, {0xAB})), Toctets{0});
    }
    EXPECT_EQ(commande(sim, "reconnect").substr(0, 2), "ok");
    EXPECT_NE(commande(sim, "status").find("update=0"), std::string::npos);
    TclientBrut client(sim.lien(), 115200);
    // Out of the boot program ':' means nothing and 0xD7 is the period measure.
    EXPECT_TRUE(client.echange(enregistrement(0x200, {1}), 300).empty());
    EXPECT_EQ(commande(sim, "flash " + image), "ok 257 bytes");
    EXPECT_EQ(litFichier(image).back(), 0xAB);
}

TEST(Speciaux, FrequencePeriodeRadarEtBattements)
{
    TsimTelvo sim({"--fast", "--capsule", "0:85", "--signal", "0:dc:0:1", "--capsule", "1:30",
                   "--signal", "1:square:50:0.5:0.5"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    // Radar at 1 m: (r + 13) × 12.5 µs × 344 m/s = 1 m.
    EXPECT_EQ(mots16(client.echange({0x0B})), std::vector<uint16_t>{220});
    // 50 Hz on input 1: 10 periods in 0.2 s, 50 in 1 s, a period of 200 × 100 µs.
    client.envoie({0xD4, 1, 0});
    EXPECT_EQ(mots16(client.lit(2, 3000)), std::vector<uint16_t>{10});
    client.envoie({0xD4, 1, 1});
    EXPECT_EQ(mots16(client.lit(2, 3000)), std::vector<uint16_t>{50});
    client.envoie(hexa("D7 64 00 F8 2A 01 01"));
    EXPECT_EQ(mots16(client.lit(2, 3000)), std::vector<uint16_t>{200});

    // Heart beats at the edges of input 1: dates 20 ms apart in 125 ns units.
    client.envoie({0xD5, 1});
    Toctets battements = client.lit(12, 2000);
    client.envoie({0xD6});
    ASSERT_EQ(battements.size(), 12u);
    auto date = [&](int i) {
        uint32_t d = 0;
        for (int k = 3; k >= 0; --k)
            d = d * 256 + battements[size_t(4 * i + k)];
        return d;
    };
    EXPECT_NEAR(double(date(1) - date(0)), 160000, 8);
    EXPECT_NEAR(double(date(2) - date(1)), 160000, 8);
    Toctets reste = client.litJusquAuSilence(300);
    ASSERT_GE(reste.size(), 2u); // the two bytes of the stop, after the last beats
}

} // namespace
