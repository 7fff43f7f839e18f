// The analog output's orders through the real link, against the box
// simulator: levels, the generator's loading and its reply byte.
#include "SimTelvo.h"
#include "SortieAnalogique.h"

#include "AttenteTache.h"
#include "LienTelvo.h"
#include "OrdresTelvo.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct BancSortie
{
    explicit BancSortie(const QStringList &options = {}) : boite(options)
    {
        ouvert = boite.pret() && lien.ouvre(1, 115200);
        lien.TelvoPresent = ouvert;
        // Whatever reaches the stream decoders.
        lien.setTriggerAvail([this](const QByteArray &o) { versDecodeur += o; });
    }
    ~BancSortie()
    {
        lien.setTriggerAvail(nullptr);
        lien.ferme();
    }
    QString statut() { return boite.commande("status"); }

    TsimTelvo boite;
    TportsTelvo ports{boite.lien()};
    TlienTelvo lien;
    TSA sa;
    QByteArray versDecodeur;
    bool ouvert = false;
};

} // namespace

TEST(SortieSim, ChargementDuGenerateurEtNiveaux)
{
    EXIGE_SIM();
    BancSortie b;
    ASSERT_TRUE(b.ouvert);
    b.sa.setFreqGBF(2000);
    b.sa.CalculValeur();
    EXPECT_EQ(fini(b.sa.ProgrammeGBF(b.lien)), TchargeGBF::fait);
    EXPECT_TRUE(b.statut().contains("reload=10 samples=50"));
    QStringList o = b.boite.ordres();
    ASSERT_GE(o.size(), 2);
    EXPECT_EQ(o[o.size() - 2], "79");
    EXPECT_TRUE(o.last().startsWith("76 00 0A 00 32 00 00 08 "));
    // The reply byte was the loading's, not a sample.
    EXPECT_TRUE(b.versDecodeur.isEmpty());

    // DC: the stop, then the level of the offset; no period.
    b.sa.signal = sContinu;
    b.sa.Offset = 1;
    b.sa.CalculValeur();
    EXPECT_EQ(fini(b.sa.ProgrammeGBF(b.lien)), TchargeGBF::fait);
    ASSERT_TRUE(attendJusqua([&] { return b.boite.ordres().last() == "78 9A 09"; }, 2000));
    o = b.boite.ordres();
    EXPECT_EQ(o[o.size() - 2], "79");
    EXPECT_EQ(b.sa.valeurCouranteInt, 2458);

    // The track bar's code and f(t) as levels.
    EXPECT_EQ(fini(b.sa.setSATrack(b.lien, 4095)), 5.0);
    ASSERT_TRUE(attendJusqua([&] { return b.statut().contains("level=4095"); }, 2000));
    ASSERT_TRUE(b.sa.setExpression("t*5"));
    EXPECT_EQ(fini(b.sa.setSATime(b.lien, 0.5)), 2.5);
    ASSERT_TRUE(attendJusqua([&] { return b.statut().contains("level=3072"); }, 2000));
}

TEST(SortieSim, SansBoitierRienNEstEcritEtSansReponseLeChargementSeTermine)
{
    EXIGE_SIM();
    BancSortie b;
    ASSERT_TRUE(b.ouvert);
    const qsizetype avant = b.boite.ordres().size();
    b.lien.TelvoPresent = false;
    b.sa.CalculValeur();
    EXPECT_EQ(fini(b.sa.ProgrammeGBF(b.lien)), TchargeGBF::absent);
    EXPECT_EQ(fini(b.sa.setSATrack(b.lien, 100)), TSA::valeurReal(100));
    EXPECT_EQ(b.boite.ordres().size(), avant);

    // A box that takes the period but never answers: the loading ends and
    // says so.
    b.lien.TelvoPresent = true;
    b.boite.commande("mute on");
    EXPECT_EQ(fini(b.sa.ProgrammeGBF(b.lien)), TchargeGBF::sansReponse);
    EXPECT_TRUE(b.statut().contains("samples=100"));
}

TEST(SortieSim, A9600BaudsLeChargementLongLaisseTournerLaBoucle)
{
    EXIGE_SIM();
    BancSortie b;
    ASSERT_TRUE(b.ouvert);
    fini(b.lien.ecrit(ordre::vitesse(0)));
    fini(b.lien.changeVitesseAsync(9600));
    // 1998 samples: about 4 s on the line.
    b.sa.setFreqGBF(0.5);
    b.sa.signal = sArbitraire;
    b.sa.CalculValeur();
    ASSERT_EQ(b.sa.NbreGBF(), 1998);
    int tours = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++tours; });
    t.start(50);
    EXPECT_EQ(fini(b.sa.ProgrammeGBF(b.lien)), TchargeGBF::fait);
    EXPECT_GT(tours, 0);
    EXPECT_TRUE(b.statut().contains("samples=1998"));
    EXPECT_TRUE(b.versDecodeur.isEmpty());
}
