// The link side of the simulator: identification at the right speed only,
// speed change, power cycle, cable pulled, control channel and log.

#include "SimBanc.h"

#include <QSerialPort>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::string texte(const Toctets &o)
{
    return std::string(o.begin(), o.end());
}

struct CasIdentification
{
    const char *nom;
    std::vector<std::string> arguments;
    int bonneVitesse;
    int mauvaiseVitesse;
    const char *reponse;
};

void PrintTo(const CasIdentification &c, std::ostream *os)
{
    *os << c.nom;
}

class Identification : public ::testing::TestWithParam<CasIdentification>
{
};

TEST_P(Identification, RepondSeulementALaVitesseDuBoitier)
{
    const auto &cas = GetParam();
    auto args = cas.arguments;
    args.push_back("--fast");
    TsimProcessus sim(args);
    ASSERT_TRUE(sim.demarre());
    EXPECT_EQ(sim.premiereLigne.substr(0, sim.lien.size() + 1), sim.lien + "\t");

    {
        TclientBrut faux(sim.lien, cas.mauvaiseVitesse);
        ASSERT_TRUE(faux.ouvert());
        EXPECT_TRUE(faux.echange({0xDE}, 300).empty());
    }
    TclientBrut client(sim.lien, cas.bonneVitesse);
    EXPECT_EQ(texte(client.echange({0xDE})), cas.reponse);

    // The log holds both orders, the one at the wrong speed marked as such.
    auto journal = sim.journal();
    std::vector<std::string> ordres;
    for (const auto &l : journal)
        if (!l.empty() && l[0] != '#')
            ordres.push_back(l.substr(l.find(' ') + 1));
    ASSERT_EQ(ordres.size(), 2u);
    EXPECT_EQ(ordres[0].substr(0, 5), "DE # ");
    EXPECT_NE(ordres[0].find(std::to_string(cas.mauvaiseVitesse)), std::string::npos);
    EXPECT_EQ(ordres[1], "DE");
}

INSTANTIATE_TEST_SUITE_P(
    Modeles, Identification,
    ::testing::Values(
        CasIdentification{"TelvoNex", {}, 115200, 9600, "TELVONEX V1.90\r\n"},
        CasIdentification{"MicroTelvo2",
                          {"--model", "mtelvo2", "--firmware", "1.10"},
                          115200,
                          9600,
                          "mTELVO2 V1.10\r\n"},
        CasIdentification{
            "AncienMicroTelvo", {"--model", "mtelvo"}, 9600, 115200, "mTELVO V1.00\r\n"}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(Vitesse, ChangementParDFJusquALaRemiseSousTension)
{
    TsimProcessus sim({"--fast"});
    ASSERT_TRUE(sim.demarre());
    TclientBrut client(sim.lien, 115200);
    EXPECT_TRUE(client.echange({0xDF, 0x00}).empty()); // no reply of its own
    EXPECT_TRUE(client.echange({0xDE}, 300).empty());  // the box now listens at 9600
    client.vitesse(9600);
    EXPECT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");
    client.envoie({0xDF, 0x01});
    EXPECT_TRUE(client.litJusquAuSilence(100).empty());
    client.vitesse(19200);
    EXPECT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");
    EXPECT_NE(sim.commande("status").find("speed=19200"), std::string::npos);

    // A power cycle brings the box back to 115200 on a new terminal.
    EXPECT_EQ(sim.commande("reconnect").substr(0, 2), "ok");
    TclientBrut apres(sim.lien, 19200);
    EXPECT_TRUE(apres.echange({0xDE}, 300).empty());
    apres.vitesse(115200);
    EXPECT_EQ(texte(apres.echange({0xDE})), "TELVONEX V1.90\r\n");
}

TEST(Vitesse, LeMicroTelvoNeChangePasDeVitesse)
{
    TsimProcessus sim({"--fast", "--model", "mtelvo2"});
    ASSERT_TRUE(sim.demarre());
    TclientBrut client(sim.lien, 115200);
    client.envoie({0xDF, 0x00});
    EXPECT_EQ(texte(client.echange({0xDE})), "mTELVO2 V1.07\r\n");
}

// What the acquisition program does at detection, through Qt's serial port.
QByteArray sondeQt(const std::string &chemin, int vitesse)
{
    QSerialPort port(QString::fromStdString(chemin));
    if (!port.open(QIODevice::ReadWrite))
        return "open failed: " + port.errorString().toUtf8();
    port.setBaudRate(vitesse);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.clear();
    port.write(QByteArray(1, char(0xDE)));
    port.waitForBytesWritten(100);
    QByteArray recu;
    QElapsedTimer attente;
    attente.start();
    while (recu.count('\r') + recu.count('\n') < 2 && attente.elapsed() < 1000) {
        if (port.waitForReadyRead(50))
            recu += port.readAll();
    }
    return recu;
}

TEST(Vitesse, UnClientQSerialPortTrouveLeBoitierALaBonneVitesseSeulement)
{
    // Paced like a real box, not --fast.
    TsimProcessus sim({});
    ASSERT_TRUE(sim.demarre());
    EXPECT_EQ(sondeQt(sim.lien, 9600), QByteArray());
    EXPECT_EQ(sondeQt(sim.lien, 115200), QByteArray("TELVONEX V1.90\r\n"));

    TsimProcessus ancien({"--model", "mtelvo"});
    ASSERT_TRUE(ancien.demarre());
    EXPECT_EQ(sondeQt(ancien.lien, 115200), QByteArray());
    EXPECT_EQ(sondeQt(ancien.lien, 9600), QByteArray("mTELVO V1.00\r\n"));
}

TEST(Cable, DebrancheFaitDisparaitreLeLienEtRebrancheLeRetablit)
{
    TsimProcessus sim({"--fast"});
    ASSERT_TRUE(sim.demarre());
    TclientBrut client(sim.lien, 115200);
    ASSERT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");

    EXPECT_EQ(sim.commande("disconnect"), "ok");
    EXPECT_TRUE(client.raccroche(1000));
    struct stat st
    {
    };
    EXPECT_NE(::lstat(sim.lien.c_str(), &st), 0);
    EXPECT_NE(sim.commande("status").find("connected=0"), std::string::npos);

    EXPECT_EQ(sim.commande("reconnect").substr(0, 2), "ok");
    TclientBrut nouveau(sim.lien, 115200);
    ASSERT_TRUE(nouveau.ouvert());
    EXPECT_EQ(texte(nouveau.echange({0xDE})), "TELVONEX V1.90\r\n");
}

TEST(Controle, RefuseLesCommandesMalFormees)
{
    TsimProcessus sim({"--fast"});
    ASSERT_TRUE(sim.demarre());
    for (const char *c :
         {"plug 4 80", "plug 0 300", "unplug", "signal 5 sine 50 1", "signal 0 wobble 50 1",
          "signal 0 sine 50 1c 2", "stray x", "mute maybe", "reply 300", "frobnicate"}) {
        EXPECT_EQ(sim.commande(c).substr(0, 6), "error:") << c;
    }
    EXPECT_EQ(sim.commande("quit"), "ok");
}

} // namespace
