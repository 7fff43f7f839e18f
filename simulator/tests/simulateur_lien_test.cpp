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
    QStringList arguments;
    int bonneVitesse;
    int mauvaiseVitesse;
    const char *reponse;
};

// Lets gtest name each parameter case by its nom.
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
    // --fast is added to every case so replies come unpaced; the Qt probe test further down runs
    // paced.
    TsimTelvo sim(cas.arguments + QStringList{"--fast"});
    ASSERT_TRUE(sim.pret()); // its first line names the link

    {
        // The wrong-speed client lives in its own scope, so it is closed before the right-speed
        // client opens the link.
        TclientBrut faux(sim.lien(), cas.mauvaiseVitesse);
        ASSERT_TRUE(faux.ouvert());
        // The longer 300 ms silence leaves time for any reply at the wrong speed to show up before
        // the test takes its absence as proven.
        EXPECT_TRUE(faux.echange({0xDE}, 300).empty());
    }
    TclientBrut client(sim.lien(), cas.bonneVitesse);
    EXPECT_EQ(texte(client.echange({0xDE})), cas.reponse);

    // The log holds both orders, the one at the wrong speed marked as such.
    const QStringList ordres = sim.ordres();
    // Exactly two orders are logged: the first, sent at the wrong speed, carries a "# " note
    // naming that speed; the second is the bare "DE".
    ASSERT_EQ(ordres.size(), 2);
    EXPECT_TRUE(ordres[0].startsWith("DE # ")) << ordres[0].toStdString();
    EXPECT_TRUE(ordres[0].contains(QString::number(cas.mauvaiseVitesse)))
        << ordres[0].toStdString();
    EXPECT_EQ(ordres[1], "DE");
}

// The older mtelvo model is the case that answers only at 9600, so its good and bad speeds are
// swapped.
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
    TsimTelvo sim({"--fast"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    // DF with its second byte chooses the speed: 00 moves the box to 9600 and, below, 01 moves it
    // to 19200, with no reply either time.
    EXPECT_TRUE(client.echange({0xDF, 0x00}).empty()); // no reply of its own
    EXPECT_TRUE(client.echange({0xDE}, 300).empty());  // the box now listens at 9600
    client.vitesse(9600);
    EXPECT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");
    client.envoie({0xDF, 0x01});
    EXPECT_TRUE(client.litJusquAuSilence(100).empty());
    client.vitesse(19200);
    EXPECT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");
    EXPECT_NE(commande(sim, "status").find("speed=19200"), std::string::npos);

    // A power cycle brings the box back to 115200 on a new terminal.
    EXPECT_EQ(commande(sim, "reconnect").substr(0, 2), "ok");
    // Silence at 19200 on the new terminal shows the power cycle reset the speed instead of
    // keeping the changed one.
    TclientBrut apres(sim.lien(), 19200);
    EXPECT_TRUE(apres.echange({0xDE}, 300).empty());
    apres.vitesse(115200);
    EXPECT_EQ(texte(apres.echange({0xDE})), "TELVONEX V1.90\r\n");
}

TEST(Vitesse, LeMicroTelvoNeChangePasDeVitesse)
{
    TsimTelvo sim({"--fast", "--model", "mtelvo2"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    client.envoie({0xDF, 0x00});
    // The micro model ignores DF 00 and still answers at 115200; without --firmware its
    // identification reads V1.07.
    EXPECT_EQ(texte(client.echange({0xDE})), "mTELVO2 V1.07\r\n");
}

// What the acquisition program does at detection, through Qt's serial port.
QByteArray sondeQt(const QString &chemin, int vitesse)
{
    // The port is opened before its line is configured, in the same order as the acquisition
    // program; clear drops stale bytes before DE is sent.
    QSerialPort port(chemin);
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
    // Stops after two line-end characters, the CR LF of one identification line, or after one
    // second.
    while (recu.count('\r') + recu.count('\n') < 2 && attente.elapsed() < 1000) {
        if (port.waitForReadyRead(50))
            recu += port.readAll();
    }
    return recu;
}

TEST(Vitesse, UnClientQSerialPortTrouveLeBoitierALaBonneVitesseSeulement)
{
    // Paced like a real box, not --fast.
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    // At the wrong speed the probe must receive nothing at all, not garbled bytes.
    EXPECT_EQ(sondeQt(sim.lien(), 9600), QByteArray());
    EXPECT_EQ(sondeQt(sim.lien(), 115200), QByteArray("TELVONEX V1.90\r\n"));

    TsimTelvo ancien({"--model", "mtelvo"});
    ASSERT_TRUE(ancien.pret());
    EXPECT_EQ(sondeQt(ancien.lien(), 115200), QByteArray());
    EXPECT_EQ(sondeQt(ancien.lien(), 9600), QByteArray("mTELVO V1.00\r\n"));
}

TEST(Cable, DebrancheFaitDisparaitreLeLienEtRebrancheLeRetablit)
{
    TsimTelvo sim({"--fast"});
    ASSERT_TRUE(sim.pret());
    TclientBrut client(sim.lien(), 115200);
    ASSERT_EQ(texte(client.echange({0xDE})), "TELVONEX V1.90\r\n");

    // disconnect closes the pseudo-terminal: the client must see a hang-up within a second and the
    // link path must be gone.
    EXPECT_EQ(commande(sim, "disconnect"), "ok");
    EXPECT_TRUE(client.raccroche(1000));
    struct stat st
    {
    };
    // lstat rather than stat, so a link left pointing at a vanished device would still be found.
    EXPECT_NE(::lstat(sim.lien().toLocal8Bit().constData(), &st), 0);
    EXPECT_NE(commande(sim, "status").find("connected=0"), std::string::npos);

    EXPECT_EQ(commande(sim, "reconnect").substr(0, 2), "ok");
    // reconnect makes a new terminal and link, so the path must be opened again; the old client
    // stays hung up.
    TclientBrut nouveau(sim.lien(), 115200);
    ASSERT_TRUE(nouveau.ouvert());
    EXPECT_EQ(texte(nouveau.echange({0xDE})), "TELVONEX V1.90\r\n");
}

TEST(Controle, RefuseLesCommandesMalFormees)
{
    TsimTelvo sim({"--fast"});
    ASSERT_TRUE(sim.pret());
    for (const char *c :
         {"plug 4 80", "plug 0 300", "unplug", "signal 5 sine 50 1", "signal 0 wobble 50 1",
          "signal 0 sine 50 1c 2", "stray x", "mute maybe", "reply 300", "frobnicate"}) {
        // Only the "error:" prefix is checked; after all refusals the channel still answers quit
        // with "ok".
        EXPECT_EQ(commande(sim, c).substr(0, 6), "error:") << c;
    }
    EXPECT_EQ(commande(sim, "quit"), "ok");
}

} // namespace
