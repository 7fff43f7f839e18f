/*
 * Tests capsule recognition: frames carrying a generation and a code per input go through
 * TreconnaissanceCapsules::applique, which looks the pair up in the catalogue table and then sets
 * up, keeps or releases the channels. Banc loads the catalogue and four voltage channels U0..U3
 * and hands reco raw pointers to them. Most tests apply each frame twice, because a capsule counts
 * as present or absent only after two frames in a row.
 */
#include "Catalogue.h"
#include "Reconnaissance.h"
#include "Voie.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Channels 0-3 as the graph creates them, and the built-in catalogue.
struct Banc
{
    Banc()
    {
        chargeCatalogue(QString(), table, liste);
        for (int k = 0; k < 4; ++k) {
            canaux[size_t(k)] = std::make_unique<Tcourbe>(k, QStringLiteral("U%1").arg(k),
                                                          QStringLiteral("V"), QString(), k);
            // voies holds non-owning pointers; canaux keeps the channels alive for the whole life
            // of the fixture.
            voies[size_t(k)] = canaux[size_t(k)].get();
        }
    }

    // One frame: the same capsule on the listed inputs, none elsewhere.
    static TtrameReco trame(std::initializer_list<std::array<int, 3>> entrees) // input, gene, code
    {
        TtrameReco t;
        for (auto e : entrees) {
            // The array index is the input number; inputs not listed keep TtrameReco's defaults.
            t.gammeCapsule[size_t(e[0])] = e[1];
            t.recoCapsule[size_t(e[0])] = e[2];
        }
        // Every raw count is 2048 unless a test overwrites MesureEA.
        t.MesureEA.fill(2048);
        return t;
    }

    // The first result is dropped; only the second frame makes a new capsule present.
    TresultatReco deuxFois(const TtrameReco &t)
    {
        reco.applique(t, voies);
        return reco.applique(t, voies);
    }

    TtableCapsules table;
    TlisteCapteur liste;
    std::array<std::unique_ptr<Tcourbe>, 4> canaux;
    std::array<Tcourbe *, 4> voies{};
    // Declared after table so that table is already constructed when reco is built from it.
    TreconnaissanceCapsules reco{table};
};

class Reco : public ::testing::Test, public Banc
{
};

} // namespace

TEST_F(Reco, LesCodesDonnentLaVoieDuCatalogue)
{
    struct
    {
        int gene, code;
        const char *nom, *unite;
        double mini, maxi;
        TcasParticulier cas;
        const char *capteur;
    } lignes[] = {
        {0, 169, "T", "°C", -40, 50, cNone, "Thermomètre -40..+50 °C"},
        {0, 60, "U", "V", -0.1, 0.1, cNone, "Voltmètre ±0,1 V"},
        {0, 239, "σ", "mS/cm", 0, 3, cNone, "Conductimètre 3 mS/cm"},
        {1, 121, "α", "°", -170, 170, cNone, "Pendule ±170 °"},
        {0, 163, "T", "°C", 0, 1250, cNone, "Thermomètre 0..1250 °C"},
        // Code 163 of generation 1 is in two sections: the later one wins.
        {1, 163, "I", "A", 0, 0.1, cNone, "Ampéremètre efficace 100 mA"},
        {0, 30, "U", "", 0, 1, cSynchro, "Synchro"},
        {0, 85, "x", "m", 0, 3, cRadar, "Radar"},
        {1, 85, "R", "%", 0, 100, cNone, "Radiomètre"},
        {1, 96, "cO2", "mg/L", 0, 15, cOxymetre, "Oxymètre"},
        {0, 127, "fcard", "coups/min", 0, 200, cCardiaque, "Rythme cardiaque"},
    };
    for (const auto &l : lignes) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(l.gene).arg(l.code).toStdString());
        // A fresh bench per row, so the capsule is new on input 0 and capsuleNouvelle and
        // ModifReconnaissance are set.
        Banc f; // fresh channels for each row
        const TresultatReco r = f.deuxFois(Banc::trame({{0, l.gene, l.code}}));
        Tcourbe &v = *f.voies[0];
        ASSERT_TRUE(v.active);
        ASSERT_NE(v.Capsule, nullptr);
        EXPECT_TRUE(r.ModifReconnaissance);
        EXPECT_TRUE(r.capsuleNouvelle[0]);
        EXPECT_EQ(r.NbreVoie, 1);
        EXPECT_EQ(v.Capsule->casParticulier, l.cas);
        EXPECT_EQ(v.nom, QString::fromUtf8(l.nom));
        EXPECT_EQ(v.nomUnite(), QString::fromUtf8(l.unite));
        EXPECT_DOUBLE_EQ(v.MiniCapteur, l.mini);
        EXPECT_DOUBLE_EQ(v.MaxiCapteur, l.maxi);
        EXPECT_EQ(v.capteur, QString::fromUtf8(l.capteur));
        EXPECT_EQ(v.titre, v.Capsule->titreC);
        EXPECT_EQ(v.signif, v.Capsule->SignifC);
        EXPECT_EQ(v.NbreDecimaleFixe, v.Capsule->nbreDecimaleC);
        EXPECT_EQ(v.useEF0, v.Capsule->UseEF0);
        EXPECT_EQ(r.RadarDetecte, l.cas == cRadar);
        for (int k = 1; k < 4; ++k)
            EXPECT_FALSE(f.voies[size_t(k)]->active);
    }
}

TEST_F(Reco, GenerationDeRepliDansLesDeuxSens)
{
    // 169 exists only in generation 0, 130 only in generation 1; 2 in neither.
    deuxFois(trame({{0, 1, 169}, {1, 0, 130}, {2, 0, 2}}));
    ASSERT_TRUE(voies[0]->active);
    EXPECT_EQ(voies[0]->Capsule, table.get(0, 169));
    ASSERT_TRUE(voies[1]->active);
    EXPECT_EQ(voies[1]->Capsule, table.get(1, 130));
    EXPECT_FALSE(voies[2]->active);
    EXPECT_EQ(voies[2]->Capsule, nullptr);
    // A generation byte above 1 reads as 1.
    EXPECT_EQ(reco.cherche(7, 80), table.get(1, 80));
    // Code 0, and 256, which lies outside one byte, find nothing.
    EXPECT_EQ(reco.cherche(0, 0), nullptr);
    EXPECT_EQ(reco.cherche(0, 256), nullptr);
}

TEST_F(Reco, RadarSeulementSurLEntreeZeroMessageUneFois)
{
    // The radar code on input 2 gives the message on the very first frame, and the message is not
    // repeated while the capsule stays there.
    TresultatReco r = reco.applique(trame({{2, 0, 85}}), voies);
    EXPECT_EQ(r.message, QStringLiteral("Brancher le radar sur l'entrée 1"));
    EXPECT_FALSE(r.RadarDetecte);
    for (int i = 0; i < 3; ++i) {
        r = reco.applique(trame({{2, 0, 85}}), voies);
        EXPECT_TRUE(r.message.isEmpty());
    }
    // Ignored, and not taken for the other generation's capsule of the same code.
    EXPECT_FALSE(voies[2]->active);
    EXPECT_EQ(voies[2]->Capsule, nullptr);
    EXPECT_EQ(r.NbreVoie, 0);
    // Moved to another wrong input: told again.
    r = reco.applique(trame({{3, 0, 85}}), voies);
    EXPECT_FALSE(r.message.isEmpty());
    // On input 0 it counts.
    reco.applique(trame({{0, 0, 85}}), voies);
    r = reco.applique(trame({{0, 0, 85}}), voies);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(r.RadarDetecte);
    EXPECT_TRUE(voies[0]->active);
}

TEST_F(Reco, LaPresenceDemandeDeuxTramesDansChaqueSens)
{
    const TtrameReco avec = trame({{1, 0, 179}});
    const TtrameReco sans = trame({});
    // On the first frame the capsule is not yet present; with no change and NbreVoie 0,
    // suiteReconnaissance still asks for the settings display.
    TresultatReco r = reco.applique(avec, voies);
    EXPECT_FALSE(voies[1]->active);
    EXPECT_FALSE(r.ModifReconnaissance);
    EXPECT_EQ(r.NbreVoie, 0);
    EXPECT_EQ(suiteReconnaissance(r.ModifReconnaissance, false, r.NbreVoie), srAfficheReglage);

    r = reco.applique(avec, voies);
    EXPECT_TRUE(voies[1]->active);
    EXPECT_TRUE(r.ModifReconnaissance);
    EXPECT_EQ(suiteReconnaissance(r.ModifReconnaissance, false, r.NbreVoie), srAfficheReglage);

    // Still there: nothing changed, only the current value follows the raw count.
    TtrameReco encore = avec;
    encore.MesureEA[1] = 1024;
    // ValeurHard takes the input's MesureEA, and ValeurCourante is the capsule line's reading of
    // it: 25 at count 1024 for code 179.
    r = reco.applique(encore, voies);
    EXPECT_FALSE(r.ModifReconnaissance);
    EXPECT_FALSE(r.capsuleNouvelle[1]);
    EXPECT_EQ(voies[1]->ValeurHard, 1024);
    EXPECT_DOUBLE_EQ(voies[1]->ValeurCourante, 25);
    // No change gives srValeursCourantes, but a true second argument forces srAfficheReglage.
    EXPECT_EQ(suiteReconnaissance(r.ModifReconnaissance, false, r.NbreVoie), srValeursCourantes);
    EXPECT_EQ(suiteReconnaissance(r.ModifReconnaissance, true, r.NbreVoie), srAfficheReglage);

    // One frame without it (a bad contact) keeps the channel.
    r = reco.applique(sans, voies);
    EXPECT_TRUE(voies[1]->active);
    EXPECT_FALSE(r.ModifReconnaissance);
    EXPECT_EQ(r.NbreVoie, 0); // the capsule is not there this time
    // On the second frame without the capsule the channel is released, which counts as a change,
    // and useEF0 is cleared.
    r = reco.applique(sans, voies);
    EXPECT_FALSE(voies[1]->active);
    EXPECT_TRUE(r.ModifReconnaissance);
    EXPECT_FALSE(voies[1]->useEF0);
}

TEST_F(Reco, DesCapsulesIdentiquesPrennentLeurNumeroDEntree)
{
    // Two capsules with the same symbol get their input number appended: T0 and T2.
    deuxFois(trame({{0, 0, 169}, {2, 0, 169}}));
    EXPECT_EQ(voies[0]->nom, QStringLiteral("T0"));
    EXPECT_EQ(voies[2]->nom, QStringLiteral("T2"));
    // Another capsule on input 1 keeps its plain symbol.
    deuxFois(trame({{0, 0, 169}, {1, 0, 60}, {2, 0, 169}}));
    EXPECT_EQ(voies[1]->nom, QStringLiteral("U"));
    EXPECT_EQ(voies[0]->nom, QStringLiteral("T0"));
}

TEST_F(Reco, SecondCalibreEtConfigurationGardentLeCalibre)
{
    TtrameReco t = trame({{0, 0, 42}, {1, 0, 42}});
    for (int i = 0; i < 8; ++i)
        t.MesureEA[size_t(i)] = 100 * (i + 1);
    // Both channels start on the second calibre; only input 1 has configCharge set.
    voies[0]->UseBis = voies[0]->calibreBis = true;
    voies[1]->UseBis = voies[1]->calibreBis = true;
    voies[1]->configCharge = true;
    deuxFois(t);
    // Newly set up: the first calibre unless the settings came from a file.
    EXPECT_FALSE(voies[0]->UseBis);
    EXPECT_FALSE(voies[0]->calibreBis);
    EXPECT_TRUE(voies[1]->UseBis);
    EXPECT_TRUE(voies[1]->calibreBis);
    reco.applique(t, voies);
    EXPECT_EQ(voies[0]->ValeurHard, 100);
    // With calibreBis the channel reads MesureEA[input + 4], which is 100 * (5 + 1) = 600, while
    // input 0 reads MesureEA[0] = 100.
    EXPECT_EQ(voies[1]->ValeurHard, 600); // input 1 + 4
    EXPECT_DOUBLE_EQ(voies[0]->ValeurCourante, voies[0]->ValeurReal(100));
    EXPECT_FALSE(voies[0]->EtalonnageFait);
}

TEST_F(Reco, LeCatalogueEnregistreReconnaitToujoursChaqueCapsule)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("telvonex.cap");
    // The built-in list is saved to a temporary file and loaded again, and the reloaded table must
    // recognize every capsule that the built-in table holds.
    ASSERT_TRUE(sauveCapteurs(chemin, liste));
    TtableCapsules relue;
    TlisteCapteur listeRelue;
    chargeCatalogue(chemin, relue, listeRelue);
    TreconnaissanceCapsules r(relue);
    int vues = 0;
    // Table index i is generation * 256 + code, so i / 256 and i % 256 rebuild the pair for the
    // frame.
    for (int i = 0; i < TtableCapsules::nbreCases; ++i) {
        const Tcapsule *attendue = table.get(i);
        if (!attendue)
            continue;
        // A new channel 0 each time, so each capsule is set up fresh while inputs 1..3 reuse the
        // fixture's channels.
        Tcourbe voie(0, QStringLiteral("U0"), QStringLiteral("V"), QString(), 0);
        std::array<Tcourbe *, 4> v{&voie, voies[1], voies[2], voies[3]};
        TtrameReco t = trame({{0, i / 256, i % 256}});
        r.applique(t, v);
        r.applique(t, v);
        ASSERT_TRUE(voie.active) << i;
        EXPECT_EQ(voie.nom, attendue->nomC);
        EXPECT_EQ(voie.capteur, attendue->capteurC);
        // MaxiCapteur is the larger of Valeur0 and valeur1024, whichever end that is.
        EXPECT_DOUBLE_EQ(voie.MaxiCapteur, std::max(attendue->Valeur0, attendue->valeur1024));
        ++vues;
    }
    // The built-in table has 61 filled cases, each checked once.
    EXPECT_EQ(vues, 61);
}
