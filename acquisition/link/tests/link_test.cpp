/*
 * Checks the link class against a pseudo-terminal box: how ports are numbered from TELVONEX_PORTS,
 * why opening fails, and how sends, byte reads, requests and speed changes behave with the box
 * absent, present or unplugged. Tests built on LienOuvert start with the link open on port 1 and
 * marked present; the others open it themselves and leave it absent. The last test checks the tick
 * waits that bound the link's reads.
 */
#include "LienDeTest.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(TablePorts, LesCheminsDeLEnvironnementViennentDAbordNumerotesDepuisUn)
{
    TpseudoTerminal boite;
    // Two paths joined by ':' become ports 1 and 2; the table may list more ports after them,
    // hence a lower bound rather than an exact size.
    PortsEnv env("/nonexistent/ttyA:" + boite.chemin());
    const QStringList table = TlienTelvo::tablePorts();
    ASSERT_GE(table.size(), 2);
    EXPECT_EQ(TlienTelvo::NomPort(1), "/nonexistent/ttyA");
    EXPECT_EQ(TlienTelvo::NomPort(2), boite.chemin());
    // Numbers start at 1, so 0 and one past the end name nothing; port 1 keeps its name but does
    // not exist on disk.
    EXPECT_TRUE(TlienTelvo::NomPort(0).isEmpty());
    EXPECT_TRUE(TlienTelvo::NomPort(table.size() + 1).isEmpty());
    EXPECT_FALSE(TlienTelvo::PortExiste(0));
    EXPECT_FALSE(TlienTelvo::PortExiste(1));
    EXPECT_TRUE(TlienTelvo::PortExiste(2));
}

TEST(TablePorts, UnPortTenuParUnAutreExisteMaisNeSOuvrePas)
{
    TpseudoTerminal boite;
    PortsEnv env(boite.chemin());
    QSerialPort autre;
    autre.setPortName(boite.chemin());
    ASSERT_TRUE(autre.open(QIODevice::ReadWrite));
    EXPECT_TRUE(TlienTelvo::PortExiste(1));
    TlienTelvo lien;
    EXPECT_FALSE(lien.ouvre(1, 115200));
    EXPECT_FALSE(lien.derniereErreur().isEmpty());
    // The port is busy, not forbidden, so the refusal flag stays off while an error text is set,
    // and the number is kept although opening failed.
    EXPECT_FALSE(lien.accesRefuse());
    EXPECT_EQ(lien.numeroPort(), 1);
}

// The tests run with every right: the refusal itself cannot be provoked here.
TEST(TablePorts, UnAccesRefuseNommeLeGroupeDesPortsSerie)
{
    const QString refuse = TlienTelvo::messageOuverture("/dev/ttyUSB0", true, "Permission denied");
    EXPECT_TRUE(refuse.startsWith("Accès refusé au port /dev/ttyUSB0")) << refuse.toStdString();
    EXPECT_TRUE(refuse.contains("groupe « dialout »"));
    const QString occupe = TlienTelvo::messageOuverture("/dev/ttyUSB0", false, "Device busy");
    EXPECT_EQ(occupe, "Impossible d'ouvrir le port /dev/ttyUSB0 : Device busy");
}

TEST(Lien, ToutEstMuetEnLAbsenceDuBoitier)
{
    TpseudoTerminal boite;
    PortsEnv env(boite.chemin());
    TlienTelvo lien;
    // Unlike LienOuvert, the box is never marked present here, so each step must end at once
    // without sending.
    ASSERT_TRUE(lien.ouvre(1, 115200));
    boite.ecrit("abc");
    QSignalSpy perdu(&lien, &TlienTelvo::lienPerdu);
    EXPECT_FALSE(fini(lien.ecrit("r"), 0).TelvoPresent);
    // Nothing may arrive within the read's time: the wait is what is checked.
    EXPECT_TRUE(boite.lit().isEmpty());
    EXPECT_FALSE(lien.OctetPresent());
    EXPECT_EQ(lien.LitOctet(), 0);
    EXPECT_TRUE(fini(lien.requeteAsync("r", 32, 2), 0).octets.isEmpty());
    EXPECT_TRUE(boite.lit().isEmpty());
    // Nothing was present, so nothing is lost and lienPerdu stays silent.
    EXPECT_EQ(perdu.count(), 0);
}

TEST_F(LienOuvert, LEnvoiJetteLEntreeNonLueEtEnvoieChaqueOctet)
{
    boite.ecrit("vieux");
    // Waiting until the old bytes reach the link makes the send's discard of unread input
    // observable.
    ASSERT_TRUE(attendJusqua([&] { return lien.OctetPresent(); }, 2000));
    const QByteArray ordre("\x69\x00\x40\x00\xde", 5); // a zero byte travels too
    EXPECT_TRUE(fini(lien.ecrit(ordre)).TelvoPresent);
    EXPECT_EQ(boite.attend(ordre.size()), ordre);
    EXPECT_FALSE(lien.OctetPresent());
}

TEST_F(LienOuvert, LesLecturesDOctetPrennentCeQuiArrive)
{
    boite.ecrit(QByteArray("\x00\xff", 2));
    ASSERT_TRUE(attendJusqua([&] { return lien.OctetPresent(); }, 2000));
    // A real zero byte reads like no byte, so only OctetPresent tells them apart.
    EXPECT_EQ(lien.LitOctet(), 0x00);
    ASSERT_TRUE(attendJusqua([&] { return lien.OctetPresent(); }, 2000));
    EXPECT_EQ(lien.LitOctet(), 0xff);
    EXPECT_FALSE(lien.OctetPresent());
    EXPECT_EQ(lien.LitOctet(), 0); // nothing waiting looks like a 0 byte
}

TEST_F(LienOuvert, LaRequeteDetacheLeGestionnaireEtSArreteAuNombreOuALAttente)
{
    boite.repond([](char c) {
        if (c == 'r')
            return QByteArray(32, '\x07');
        if (c == 'a')
            return QByteArray("\x01", 1); // short reply
        return QByteArray();
    });
    QByteArray vuParLeGestionnaire;
    lien.setTriggerAvail([&](const QByteArray &b) { vuParLeGestionnaire += b; });

    // The first request stops on its count of 32; the second gets one byte of the two asked and
    // stops when its 3 ticks run out.
    EXPECT_EQ(fini(lien.requeteAsync("r", 32, 18)).octets, QByteArray(32, '\x07'));
    EXPECT_EQ(fini(lien.requeteAsync("a", 2, 3)).octets, QByteArray("\x01", 1));
    // The handler is detached while requests run and put back afterwards.
    EXPECT_TRUE(vuParLeGestionnaire.isEmpty());
    ASSERT_TRUE(lien.triggerAvail());

    // Once they ended, later bytes reach the handler through the event loop.
    fini(lien.ecrit("r"));
    attendJusqua([&] { return vuParLeGestionnaire.size() >= 32; }, 1000);
    EXPECT_EQ(vuParLeGestionnaire, QByteArray(32, '\x07'));
}

TEST_F(LienOuvert, LeChangementDeVitesseSuitLOrdreDejaEnvoye)
{
    fini(lien.ecrit(QByteArray("\xdf\x00", 2)));
    // The speed change waits for the order already sent, so it reaches the box intact before the
    // slave switches to 9600.
    ASSERT_TRUE(fini(lien.changeVitesseAsync(9600)).TelvoPresent);
    EXPECT_EQ(boite.attend(2), QByteArray("\xdf\x00", 2));
    EXPECT_EQ(boite.vitesseEsclave(), 9600);
    EXPECT_EQ(lien.vitesse(), 9600);
}

TEST_F(LienOuvert, UnBoitierDebrancheFaitPerdreLeLienUneFoisEtLesLecturesNeDonnentRien)
{
    QSignalSpy perdu(&lien, &TlienTelvo::lienPerdu);
    boite.coupe();
    // The loss shows up through a read or a send, whichever comes first.
    const TattenteTicks t(18);
    // Gives up after 18 ticks so a link that never notices the loss fails below instead of
    // hanging.
    while (lien.TelvoPresent && !t.expiree())
        fini(lien.ecrit("r"));
    EXPECT_FALSE(lien.TelvoPresent);
    EXPECT_FALSE(lien.estOuvert());
    EXPECT_EQ(perdu.count(), 1);
    EXPECT_EQ(lien.LitOctet(), 0);
    EXPECT_TRUE(fini(lien.requeteAsync("r", 32, 2), 0).octets.isEmpty());
    // Later steps on the lost link do not signal the loss again.
    EXPECT_EQ(perdu.count(), 1);
}

TEST(AttenteTicks, FinitApresSesTicksEtEstBornee)
{
    const qint64 debut = TattenteTicks::ticksActuels();
    const TattenteTicks zero(0);
    // A zero-tick wait is spun on until it expires, so the counter must have moved past its start.
    while (!zero.expiree()) {
    }
    EXPECT_GT(TattenteTicks::ticksActuels(), debut);
    // A huge count stays pending rather than wrapping into an expired wait.
    EXPECT_FALSE(TattenteTicks(1LL << 40).expiree());
    EXPECT_FALSE(TattenteTicks(2).expiree());
}
