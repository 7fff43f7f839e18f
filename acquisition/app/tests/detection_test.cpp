/*
 * Tests how a Telvo box is detected on serial ports, using a simulator or a pseudo-terminal whose
 * paths TportsTelvo installs as the port table: the first path is COM1, the next COM2, and so on.
 * Each test builds a TlienTelvo, runs TdetectionTelvo::DetecteTelvo to its end through detecte,
 * then checks the result's fields, the link's state and the orders the simulator recorded. Tests
 * driving only pseudo-terminals or missing paths skip EXIGE_SIM. lireVersion is also checked on
 * its own.
 */
#include "AttenteTache.h"
#include "DetectionTelvo.h"
#include "LienTelvo.h"
#include "PseudoTerminal.h"
#include "SimTelvo.h"

#include <QSerialPort>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Number of the last existing port after the environment entries: where a
// scan that finds nothing ends.
int dernierPortExistant()
{
    // Starts at 1, so a table where no entry exists gives 1; otherwise the highest existing index
    // wins, looking at most at 128 entries.
    int dernier = 1;
    const int n = std::min<int>(128, TlienTelvo::tablePorts().size());
    for (int i = 1; i <= n; ++i)
        if (TlienTelvo::PortExiste(i))
            dernier = i;
    return dernier;
}

// A detection run to its end.
TresultatDetection detecte(TdetectionTelvo &d, int NumeroCom, int indexBaud)
{
    // fini waits out the asynchronous detection; when it yields no value, a default-constructed
    // result is returned instead.
    return fini(d.DetecteTelvo(NumeroCom, indexBaud)).value_or(TresultatDetection());
}

TresultatDetection detecte(TlienTelvo &lien, int NumeroCom, int indexBaud)
{
    TdetectionTelvo d(lien);
    return detecte(d, NumeroCom, indexBaud);
}

} // namespace

TEST(Detection, ModelesEtVersions)
{
    EXIGE_SIM();
    // Each case gives the simulator's options and what the result must hold for them; the two Nex
    // firmwares show that 1.80 calls for an update and lacks high frequency, while 1.90 does
    // neither.
    const struct
    {
        QStringList options;
        const char *ident;
        bool nex, faireMaj, hauteFreq;
        int voieAnaMax;
        const char *statut;
    } cas[] = {
        {{"--model", "telvonex", "--firmware", "1.90"},
         "TELVONEX V1.90",
         true,
         false,
         true,
         10,
         "Telvo Nex présent"},
        {{"--model", "telvonex", "--firmware", "1.80"},
         "TELVONEX V1.80",
         true,
         true,
         false,
         10,
         "Telvo Nex présent"},
        {{"--model", "mtelvo2", "--firmware", "1.0"},
         "mTELVO2 V1.0",
         false,
         true,
         false,
         3,
         "Micro Telvo II présent"},
        {{"--model", "telvonex", "--ident", "TELVONEX Vx.y"},
         "TELVONEX Vx.y",
         true,
         false,
         true,
         10,
         "Telvo Nex présent"},
    };
    for (const auto &c : cas) {
        TsimTelvo sim(c.options);
        ASSERT_TRUE(sim.pret());
        TportsTelvo ports(sim.lien());
        TlienTelvo lien;
        // Stored port 1 with speed index 2; with a single path in the table the box sits on COM1.
        const TresultatDetection r = detecte(lien, 1, 2);
        SCOPED_TRACE(c.ident);
        ASSERT_TRUE(r.trouve);
        EXPECT_TRUE(lien.TelvoPresent);
        EXPECT_EQ(r.chaineVersion, QByteArray(c.ident));
        EXPECT_EQ(r.caption, QString("Acquisition par %1 pour Graduvex").arg(c.ident));
        EXPECT_EQ(r.estTelvoNex, c.nex);
        EXPECT_EQ(r.FaireMaj, c.faireMaj);
        EXPECT_EQ(r.hauteFreqPermis, c.hauteFreq);
        EXPECT_EQ(r.VoieAnaMax, c.voieAnaMax);
        EXPECT_EQ(r.statut, QString(c.statut));
        EXPECT_EQ(r.NumeroCom, 1);
        // FE is sent only when the box is not a Nex, here only in the mTELVO2 case, and DE is the
        // first order recorded in every case.
        EXPECT_EQ(sim.ordres().contains("FE"), !c.nex);
        EXPECT_EQ(sim.ordres().first(), "DE");
    }
}

TEST(Detection, LAncienMicroTelvoEstTrouveALaVitesseBasse)
{
    EXIGE_SIM();
    // This model does not answer at 115200, so detection has to fall back to 9600 and leave the
    // link there.
    TsimTelvo sim({"--model", "mtelvo"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TlienTelvo lien;
    const TresultatDetection r = detecte(lien, 1, 2);
    ASSERT_TRUE(r.trouve);
    EXPECT_FALSE(r.estTelvoNex);
    EXPECT_FALSE(r.FaireMaj);
    EXPECT_FALSE(r.hauteFreqPermis);
    EXPECT_EQ(r.VoieAnaMax, 3);
    EXPECT_EQ(lien.vitesse(), 9600);
    const QStringList o = sim.ordres();
    ASSERT_GE(o.size(), 3);
    EXPECT_TRUE(o[0].startsWith("DE #")) << o[0].toStdString(); // unanswered at 115200
    // DE again at 9600, this time answered, then FE since the box is not a Nex.
    EXPECT_EQ(o[1], "DE");
    EXPECT_EQ(o[2], "FE");
}

TEST(Detection, LePortEnregistreEstEssayeDAbordPuisLesAutresDansLOrdre)
{
    EXIGE_SIM();
    TsimTelvo nex;
    TsimTelvo ancien({"--model", "mtelvo"}); // does not answer at 115200
    ASSERT_TRUE(nex.pret() && ancien.pret());
    // COM1 and COM2 are missing, the Nex is on COM3, COM4 is missing and the old box is on COM5.
    TportsTelvo ports("/nonexistent/a:/nonexistent/b:" + nex.lien() +
                      ":/nonexistent/d:" + ancien.lien());
    TlienTelvo lien;
    // Port 5 is tried first; when it stays silent, the scan goes through the table from COM1 and
    // stops at the Nex on COM3.
    const TresultatDetection r = detecte(lien, 5, 2);
    ASSERT_TRUE(r.trouve);
    EXPECT_TRUE(r.estTelvoNex);
    EXPECT_EQ(r.NumeroCom, 3);
    ASSERT_EQ(ancien.ordres().size(), 1); // port 5 was probed, once, at 115200
    EXPECT_TRUE(ancien.ordres()[0].startsWith("DE #"));
}

TEST(Detection, SeulementCePortLaisseLesAutresTranquilles)
{
    EXIGE_SIM();
    TsimTelvo nex;
    TpseudoTerminal muet;
    ASSERT_TRUE(nex.pret());
    TportsTelvo ports(muet.chemin() + ':' + nex.lien());
    TlienTelvo lien;
    TdetectionTelvo d(lien);
    // With this flag only the stored port is asked: the silent pseudo-terminal on COM1 gets bytes,
    // the Nex on COM2 gets nothing, and the status names COM1.
    d.seulementCePort = true;
    const TresultatDetection r = detecte(d, 1, 2);
    EXPECT_FALSE(r.trouve);
    EXPECT_FALSE(muet.lit().isEmpty()); // port 1 was asked
    EXPECT_TRUE(nex.ordres().isEmpty());
    EXPECT_EQ(r.statut, "Micro Telvo II non détecté sur COM1");
}

TEST(Detection, LIndiceDeVitesseZeroDeplaceBoitierEtLienEtLaSortieLeRetablit)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TlienTelvo lien;
    // Speed index 0 makes detection send DF 00 after DE, which moves both box and link to 9600,
    // where later requests still get their 32 bytes.
    const TresultatDetection r = detecte(lien, 1, 0);
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(lien.vitesse(), 9600);
    // Traffic goes on at 9600.
    EXPECT_EQ(fini(lien.requeteAsync("r", 32, 18)).octets.size(), 32);
    EXPECT_EQ(sim.ordres(), (QStringList{"DE", "DF 00", "72"}));

    // rendVitesseInitiale sends DF 02 and the link returns to 115200, where the next request is
    // answered again.
    EXPECT_TRUE(fini(TdetectionTelvo::rendVitesseInitiale(lien, true)));
    EXPECT_EQ(lien.vitesse(), 115200);
    EXPECT_EQ(fini(lien.requeteAsync("r", 32, 18)).octets.size(), 32);
    EXPECT_EQ(sim.ordres(), (QStringList{"DE", "DF 00", "72", "DF 02", "72"}));
}

TEST(Detection, AucunBoitierNullePart)
{
    // A single missing path means no box anywhere: the link stays closed and the status names the
    // last port the scan reached, which dernierPortExistant computes.
    TportsTelvo ports("/nonexistent/a");
    TlienTelvo lien;
    const TresultatDetection r = detecte(lien, 1, 2);
    EXPECT_FALSE(r.trouve);
    EXPECT_FALSE(lien.estOuvert());
    EXPECT_FALSE(lien.TelvoPresent);
    EXPECT_EQ(r.statut, QString("Micro Telvo II non détecté sur COM%1").arg(dernierPortExistant()));
}

TEST(Detection, UnPortTenuParUnAutreProgrammeEchoueAvecUneErreur)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    QSerialPort autre;
    autre.setPortName(sim.lien());
    ASSERT_TRUE(autre.open(QIODevice::ReadWrite));
    TlienTelvo lien;
    TdetectionTelvo d(lien);
    QStringList statuts;
    // Statuses are collected through the hook; the error text is matched exactly as it is emitted,
    // including its two spaces.
    d.statut = [&](const QString &s) { statuts << s; };
    const TresultatDetection r = detecte(d, 1, 2);
    EXPECT_FALSE(r.trouve);
    EXPECT_TRUE(statuts.contains("Erreur  gestion voie série"));
    EXPECT_TRUE(sim.ordres().isEmpty());
}

TEST(Detection, UneReponseSansFinDeLigneEstTesteeApresLAttente)
{
    TpseudoTerminal boite;
    // Answers only byte 0xDE, with a leading control byte and no line end, so detection has to
    // take the reply once its wait runs out.
    boite.repond(
        [](char c) { return c == char(0xDE) ? QByteArray("\x01TELVONEX V1.85") : QByteArray(); });
    TportsTelvo ports(boite.chemin());
    TlienTelvo lien;
    const TresultatDetection r = detecte(lien, 1, 2);
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.chaineVersion, QByteArray("TELVONEX V1.85")); // control byte dropped
    // Only one decimal is kept, so V1.85 reads as 1.8 and an update is called for, as with V1.80.
    EXPECT_DOUBLE_EQ(r.version, 1.8);
    EXPECT_TRUE(r.FaireMaj);
}

TEST(Detection, ChampDeVersion)
{
    const struct
    {
        const char *chaine, *mot;
        double v;
    } cas[] = {
        {"TELVONEX V1.90", "TELVONEX", 1.9}, {"TELVONEX V1,8", "TELVONEX", 1.8},
        {"mTELVO2 V1.0", "mTELVO2", 1.0},    {"TELVONEX 1.9", "TELVONEX", NAN},
        {"TELVONEX V19", "TELVONEX", NAN},   {"TELVONEX V1.", "TELVONEX", NAN},
        {"2.1 TELVONEX", "", 2.1},
    };
    for (const auto &c : cas) {
        const double v = TdetectionTelvo::lireVersion(c.chaine, c.mot);
        // NaN never compares equal, so those cases are checked with isnan.
        if (std::isnan(c.v))
            EXPECT_TRUE(std::isnan(v)) << c.chaine;
        else
            EXPECT_DOUBLE_EQ(v, c.v) << c.chaine;
    }
}
