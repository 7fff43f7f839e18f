// The stored settings are in effect from the start: in the
// program's settings, and where the graph, the channels, the decoders and the
// engine keep their own copy.
#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// SetUp names the organization and application before any QSettings is built, so every
// default-constructed QSettings, the test's and the program's, opens the same store.
struct ReglagesFenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        // Cleared before and after each test, so values from one test or from a real run never
        // reach the next.
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }
};

} // namespace

TEST_F(ReglagesFenetre, ChaqueReglageEnregistreEstEnVigueurAuDemarrage)
{
    {
        // Values are stored as text in an inner scope; the QSettings is destroyed, writing them
        // out, before the program is built and reads them.
        QSettings s;
        s.setValue(cleReglage::numeroCom, "3");
        s.setValue(cleReglage::baud, "1");
        // Turns off a setting whose default is true, as the second test shows.
        s.setValue(cleReglage::milliPermis, "0");
        s.setValue(cleReglage::remanence, "1");
        s.setValue(cleReglage::loupeAuto, "1");
        s.setValue(cleReglage::periode, "1");
        s.setValue(cleReglage::zeroCapsule, "1");
        s.setValue(cleReglage::ordrePoint, "0");
        // An average of 50 points becomes a heart-rate filter coefficient of 1/50 = 0.02 once the
        // engine's set-up runs.
        s.setValue(cleReglage::moyenneCardiaque, "50");
        s.setValue(cleReglage::tensionRefSpectrine, "2.05");
        s.setValue(cleReglage::tensionRefChromaview, "3.5");
        s.setValue(cleReglage::radarPosition, "0");
        s.setValue(cleReglage::pasVortan, "0.004");
        s.setValue(cleReglage::uniteVortan, "cm");
        s.setValue(cleReglage::nomVortan, "x");
        s.setValue(cleReglage::sensVortan, "0");
        s.setValue(cleReglage::freqMin, "2");
        s.setValue(cleReglage::freqMax, "50");
        s.setValue(cleReglage::configPath, "/tmp/mes configs/");
    }
    TprogrammeTelvo p;
    const TreglagesTelvo &r = p.etat.reglages;
    EXPECT_EQ(r.NumeroCom, 3);
    EXPECT_EQ(r.indexBaud, 1);
    EXPECT_FALSE(r.milliPermis);
    EXPECT_TRUE(r.zeroCapsule);
    EXPECT_FALSE(r.sauveNum);
    EXPECT_EQ(r.uniteVortan, "cm");
    EXPECT_EQ(r.nomVortan, "x");
    EXPECT_FALSE(r.sensVortan);
    EXPECT_DOUBLE_EQ(r.FreqMin, 2);
    EXPECT_DOUBLE_EQ(r.FreqMax, 50);
    EXPECT_EQ(r.configPath, "/tmp/mes configs/");
    EXPECT_DOUBLE_EQ(r.tensionRefChromaview, 3.5);

    // Held by the graph and the channels.
    Tgraphe &g = p.graphe;
    EXPECT_TRUE(g.reglages.remanence);
    EXPECT_TRUE(g.loupeAuto);
    EXPECT_EQ(g.affichagePeriode, aFrequence);
    EXPECT_DOUBLE_EQ(g.voieCapteur().tensionRef, 2.05);
    // Read by the decoders.
    TpuitsGraphe puits(g);
    EXPECT_FALSE(puits.radarPosition());
    EXPECT_DOUBLE_EQ(puits.pasVortan(), 0.004);
    // The heart-rate averaging of the next set-up.
    p.moteur.AfficheReglage();
    EXPECT_DOUBLE_EQ(p.decodeur.coeffFiltreCardiaque, 1.0 / 50);
}

TEST_F(ReglagesFenetre, SansReglagesLesValeursParDefautSontCellesDuProgramme)
{
    // SetUp cleared the store, so the program starts from its own defaults: tension 4.3,
    // coefficient 1/30.
    TprogrammeTelvo p;
    Tgraphe &g = p.graphe;
    EXPECT_FALSE(g.reglages.remanence);
    EXPECT_FALSE(g.loupeAuto);
    EXPECT_EQ(g.affichagePeriode, aNone); // no period label on every time graph
    EXPECT_TRUE(p.etat.reglages.milliPermis);
    EXPECT_DOUBLE_EQ(g.voieCapteur().tensionRef, 4.3);
    p.moteur.AfficheReglage();
    EXPECT_DOUBLE_EQ(p.decodeur.coeffFiltreCardiaque, 1.0 / 30);
}
