/*
 * Google Test checks of the capsule and sensor catalogue. They cover the built-in table and sensor
 * list, the special cases and Greek names, the fall back to the built-in catalogue on damaged or
 * oversized files, key parsing with absurd values and cut fields, and the sensor save in
 * Windows-1252 with CRLF read back unchanged. The save is also checked when the catalogue's
 * location cannot take the file, and when it fails outright. Files are written and read as raw
 * bytes, and each load fills a fresh Charge so that results of two loads never mix.
 */
#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One table and one sensor list, filled by a single chargeCatalogue call.
struct Charge
{
    TtableCapsules table;
    TlisteCapteur liste;
};

// The fatal assertion returns from this helper only; the calling test goes on and fails later on
// its own checks.
void ecritFichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// An unreadable file gives an empty array, so content checks fail instead of stopping the test.
QByteArray litFichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// gene and reco give the slot; min0/max0 are checked against Valeur0/valeur1024 and min4/max4
// against the Bis values.
struct LigneCapsule
{
    int gene, reco;
    const char *symb, *unite;
    double min0, max0, min4, max4;
    TcasParticulier cas;
    const char *capteur;
};

// A sample of the built-in table, chosen for what the reading must get right:
// signs and short forms ("+.04"), Greek symbols, special cases, shared slots.
const LigneCapsule echantillon[] = {
    {0, 127, "fcard", "coups/min", 0, 200, 0, 1, cCardiaque, "Rythme cardiaque"},
    {0, 30, "U", "", 0, 1, 0, 0, cSynchro, "Synchro"},
    {0, 42, "B", "T", -0.04, 0.04, -0.004, 0.004, cNone, "Teslamètre ±40 mT"},
    {0, 60, "U", "V", -0.1, 0.1, 0, 1, cNone, "Voltmètre ±0,1 V"},
    {1, 91, "P", "W", 0, 150, 0, 15, cNone, "Wattmètre 150 W"},
    {0, 91, "U", "V", -15, 15, 0, 1, cNone, "Voltmètre ±15 V"},
    {0, 220, "s", "", 0, 1, 0, 1, cVortan, "Fourchette optique"},
    {1, 229, "fcard", "", -1, 1, 0, 1, cNone, "Rythme cardiaque"},
    {0, 239, "σ", "mS/cm", 0, 3, 0, 1, cNone, "Conductimètre 3 mS/cm"},
    {1, 80, "Ustim", "V", 0, 8, 0, 8, cStimul, "Stimulation"},
    {1, 121, "α", "°", -170, 170, 0, 1, cNone, "Pendule ±170 °"},
    {0, 163, "T", "°C", 0, 1250, 0, 1250, cNone, "Thermomètre 0..1250 °C"},
    {1, 163, "I", "A", 0, 0.1, 0, 0.1, cNone, "Ampéremètre efficace 100 mA"},
    {0, 85, "x", "m", 0, 3, 0, 3, cRadar, "Radar"},
    {1, 85, "R", "%", 0, 100, 0, 100, cNone, "Radiomètre"},
    {1, 96, "cO2", "mg/L", 0, 15, 0, 58.33, cOxymetre, "Oxymètre"},
    {0, 96, "σ", "mS/cm", 0, 20, 0, 2, cNone, "Conductimètre 2 mS/cm"},
    {1, 54, "T", "°C", -30, 130, 0, 1, cNone, "Thermomètre -30..+130 °C"},
};

} // namespace

TEST(Catalogue, CapsulesIntegrees)
{
    Charge c;
    // An empty path loads the built-in catalogue.
    chargeCatalogue(QString(), c.table, c.liste);
    // 62 sections, two of which share code 163 of generation 1.
    EXPECT_EQ(c.table.nombre(), 61);
    for (const LigneCapsule &l : echantillon) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(l.gene).arg(l.reco).toStdString());
        // The slot index is gene * 256 + reco, e.g. 1/91 gives 347; the two-argument get must
        // return the same capsule.
        const Tcapsule *cap = c.table.get(l.gene * 256 + l.reco);
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap, c.table.get(l.gene, l.reco));
        EXPECT_EQ(cap->ValeurRecon, l.reco);
        EXPECT_EQ(cap->Gamme, l.gene);
        EXPECT_EQ(cap->nomC, QString::fromUtf8(l.symb));
        EXPECT_EQ(cap->nomUniteC, QString::fromUtf8(l.unite));
        EXPECT_DOUBLE_EQ(cap->Valeur0, l.min0);
        EXPECT_DOUBLE_EQ(cap->valeur1024, l.max0);
        EXPECT_DOUBLE_EQ(cap->valeur0Bis, l.min4);
        EXPECT_DOUBLE_EQ(cap->valeur1024Bis, l.max4);
        EXPECT_EQ(cap->casParticulier, l.cas);
        EXPECT_EQ(cap->capteurC, QString::fromUtf8(l.capteur));
        // Each sampled capsule has a non-empty NumeroDravinor.
        EXPECT_NE(cap->NumeroDravinor, QString());
    }
    // Flags and the less common keys.
    const Tcapsule *tesla = c.table.get(0, 42);
    EXPECT_TRUE(tesla->DoubleCalibre);
    EXPECT_TRUE(tesla->capteurPosNeg);
    EXPECT_EQ(tesla->capteurCBis, QStringLiteral("Teslamètre ±4 mT"));
    EXPECT_TRUE(c.table.get(0, 127)->UseEF0);
    EXPECT_FALSE(c.table.get(0, 127)->DoubleCalibre);
    const Tcapsule *ph = c.table.get(0, 152);
    EXPECT_TRUE(ph->Etalonnage);
    EXPECT_EQ(ph->nbreDecimaleC, 1);
    EXPECT_FALSE(ph->capteurPosNeg);
    EXPECT_EQ(c.table.get(0, 179)->nbreDecimaleC, -1);
    EXPECT_TRUE(c.table.get(1, 75)->doubleCalibreCapteur);
    EXPECT_FALSE(c.table.get(1, 75)->DoubleCalibre);
    EXPECT_EQ(c.table.get(0, 85)->nomAutre, QStringLiteral("dt"));
    EXPECT_EQ(c.table.get(0, 85)->nomUniteAutre, QStringLiteral("s"));
    // Empty slots.
    EXPECT_EQ(c.table.get(0, 0), nullptr);
    EXPECT_EQ(c.table.get(0, 169 + 1), nullptr);
    EXPECT_EQ(c.table.get(1, 169), nullptr);
    EXPECT_EQ(c.table.get(2, 1), nullptr);
    EXPECT_EQ(c.table.get(-1), nullptr);
    EXPECT_EQ(c.table.get(512), nullptr);
}

TEST(Catalogue, CapteursIntegresDansLOrdreDesIndices)
{
    Charge c;
    chargeCatalogue(QString(), c.table, c.liste);
    // The built-in sensors come in the order of their section numbers.
    ASSERT_EQ(c.liste.Count(), 8);
    struct
    {
        const char *nom, *unite;
        double v0, v1, mini, maxi;
        int dec;
        bool spectrine, chromaview;
    } attendu[] = {
        {"P", "hPa", 0, 1000, 0, 2000, -1, false, false},
        {"pH", "", 0, 7, 0, 14, 1, false, false},
        {"σ", "mS/cm", 0, 1, 0, 2, 2, false, false},
        {"cO2", "%", 0, 12.5, 0, 25, -1, false, false},
        {"U", "%", 0, 50, 0, 100, 1, false, false},
        {"T", "°C", 0, 10, 0, 50, -1, false, false},
        {"A", "", 0, 10, 0, 3, -1, true, false},
        {"A", "", 0, 1, 0, 3, 2, false, true},
    };
    for (int i = 0; i < 8; ++i) {
        // Traces number sensors from 1, as their sections are.
        SCOPED_TRACE(i + 1);
        const TCapteur *s = c.liste.Get(i);
        EXPECT_EQ(s->nomC, QString::fromUtf8(attendu[i].nom));
        EXPECT_EQ(s->nomUniteC, QString::fromUtf8(attendu[i].unite));
        EXPECT_DOUBLE_EQ(s->ZeroVoltC, attendu[i].v0);
        EXPECT_DOUBLE_EQ(s->UnVoltC, attendu[i].v1);
        EXPECT_DOUBLE_EQ(s->MiniC, attendu[i].mini);
        EXPECT_DOUBLE_EQ(s->MaxiC, attendu[i].maxi);
        EXPECT_EQ(s->nbreDecimaleC, attendu[i].dec);
        EXPECT_EQ(s->isSpectrineC, attendu[i].spectrine);
        EXPECT_EQ(s->isChromaviewC, attendu[i].chromaview);
    }
    EXPECT_EQ(c.liste.Get(0)->titreC, QStringLiteral("Pressiomètre"));
    EXPECT_EQ(c.liste.Get(6)->aideC, QStringLiteral("Pensez à étalonner"));
    EXPECT_EQ(c.liste.Get(5)->signifC, QStringLiteral("Température"));
}

TEST(Catalogue, CasParticulierEtGrec)
{
    struct
    {
        int reco, gene;
        TcasParticulier cas;
    } cas[] = {{30, 0, cSynchro},    {30, 1, cNone},       {80, 1, cStimul},   {80, 0, cNone},
               {85, 0, cRadar},      {85, 1, cNone},       {96, 1, cOxymetre}, {96, 0, cNone},
               {127, 0, cCardiaque}, {229, 0, cCardiaque}, {229, 1, cNone},    {220, 0, cVortan},
               {220, 1, cNone},      {1, 0, cNone}};
    // casParticulier takes the code first, then the generation, the reverse of table.get. Example:
    // 229/0 is cardiac, 229/1 none.
    for (const auto &l : cas)
        EXPECT_EQ(casParticulier(l.reco, l.gene), l.cas) << l.reco << "/" << l.gene;

    EXPECT_EQ(substitueGrec("sigma"), QStringLiteral("σ"));
    EXPECT_EQ(substitueGrec("Sigma"), QStringLiteral("Σ"));
    EXPECT_EQ(substitueGrec("theta"), QStringLiteral("θ"));
    EXPECT_EQ(substitueGrec("Theta"), QStringLiteral("Θ"));
    EXPECT_EQ(substitueGrec("alpha"), QStringLiteral("α"));
    EXPECT_EQ(substitueGrec(QStringLiteral("Œ")), QStringLiteral("θ"));
    // Only the lower-case or capitalised whole word is replaced: all capitals or a longer word
    // stay as they are.
    EXPECT_EQ(substitueGrec("ALPHA"), QStringLiteral("ALPHA"));
    EXPECT_EQ(substitueGrec("sigmax"), QStringLiteral("sigmax"));
    // Sensors only get sigma and theta.
    EXPECT_EQ(substitueGrec("alpha", true), QStringLiteral("alpha"));
    EXPECT_EQ(substitueGrec("theta", true), QStringLiteral("θ"));
}

// A damaged catalogue keeps the box's capsules recognised with the built-in
// ones, and the user is told which catalogue is in use and why.
TEST(Catalogue, LesFichiersAbimesRetombentSurLesDefauts)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("telvonex.cap");
    Charge interne;
    // Both the built-in catalogue and a missing file load without a message.
    EXPECT_EQ(chargeCatalogue(QString(), interne.table, interne.liste), QString());
    EXPECT_EQ(chargeCatalogue(dir.filePath("absent.cap"), interne.table, interne.liste), QString());
    ASSERT_GT(interne.table.nombre(), 0);
    // Empty, binary, truncated, a count too large together with a non-numeric code, and a negative
    // count: none of them yields a readable capsule.
    const QByteArray cas[] = {
        QByteArray(),
        QByteArray::fromRawData("\x00\xff\x13\x80[Capsule1\x00Reco=\xff", 20),
        QByteArray("[Capteurs]\r\nNombre=2\r\n[Capteur1]\r\nNom=Q\r\nUnVolt"),
        QByteArray("[Capteurs]\nNombre=99999999999\n[Capsule1]\nReco=abc\n"),
        QByteArray("[Capteurs]\nNombre=-3\n"),
    };
    for (const QByteArray &octets : cas) {
        // The hex dump tells which input failed.
        SCOPED_TRACE(octets.toHex().toStdString());
        ecritFichier(chemin, octets);
        Charge c;
        const QString avis = chargeCatalogue(chemin, c.table, c.liste);
        EXPECT_EQ(avis, QStringLiteral("Le catalogue des capteurs %1 ne décrit aucune capsule "
                                       "(fichier endommagé ?) : les capsules du catalogue "
                                       "intégré au programme sont utilisées.")
                            .arg(chemin));
        EXPECT_EQ(c.table.nombre(), interne.table.nombre());
        // The sensors read from the file are kept, between one and two here.
        ASSERT_GE(c.liste.Count(), 1);
        EXPECT_LE(c.liste.Count(), 2);
    }
    // Too large to be read: the built-in catalogue whole, and the file as it was.
    const QByteArray gros = QByteArray("[Capteurs]\r\nNombre=1\r\n") + QByteArray(1 << 20, ';');
    ecritFichier(chemin, gros);
    {
        Charge c;
        EXPECT_EQ(chargeCatalogue(chemin, c.table, c.liste),
                  QStringLiteral("Le catalogue des capteurs %1 n'a pas pu être lu (fichier de "
                                 "plus de 1 Mo) : le catalogue intégré au programme est utilisé.")
                      .arg(chemin));
        EXPECT_EQ(c.table.nombre(), interne.table.nombre());
        EXPECT_EQ(c.liste.Count(), interne.liste.Count());
        // The save is refused and the oversized file keeps its bytes.
        EXPECT_FALSE(sauveCapteurs(chemin, c.liste));
        EXPECT_EQ(litFichier(chemin), gros);
    }
    // The truncated file: first sensor read, second one all defaults.
    ecritFichier(chemin, cas[2]);
    Charge c;
    chargeCatalogue(chemin, c.table, c.liste);
    ASSERT_EQ(c.liste.Count(), 2);
    EXPECT_EQ(c.liste.Get(0)->nomC, QStringLiteral("Q"));
    EXPECT_EQ(c.liste.Get(1)->nomC, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(c.liste.Get(1)->MaxiC, 1);
    EXPECT_EQ(c.liste.Get(1)->nbreDecimaleC, -1);
}

TEST(Catalogue, ClesDesCapsulesEtValeursAbsurdes)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("telvonex.cap");
    // Section names and keys match whatever their case. Capsules 2 to 4 have codes out of range or
    // none, and capsule 5's negative Gene puts it at generation 0.
    ecritFichier(chemin, "[capsule1]\r\nRECO=12\r\ngene=7\r\nsymb=theta\r\nMin0=2,5\r\n"
                         "Max0=1e999\r\nMin4=nan\r\nMax4=abc\r\nNbreDecimale=500\r\n"
                         "Défini=1\r\nUseEF0=1\r\n"
                         "[Capsule2]\r\nReco=300\r\n" // outside the 256 slots
                         "[Capsule3]\r\nReco=0\r\n"   // no code
                         "[Capsule4]\r\nReco=-5\r\nGene=1\r\n"
                         "[Capsule5]\r\nReco=255\r\nGene=-2\r\nSymb=z\r\n"
                         "[Capsule63]\r\nReco=44\r\n"                      // not read
                         "[Capsule6]\r\nReco=12\r\nGene=1\r\nSymb=w\r\n"); // replaces capsule 1
    Charge c;
    chargeCatalogue(chemin, c.table, c.liste);
    // Two slots remain: 1/12, where capsule 6 replaced capsule 1, and 0/255.
    EXPECT_EQ(c.table.nombre(), 2);
    const Tcapsule *cap = c.table.get(1, 12);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->nomC, QStringLiteral("w"));
    ASSERT_NE(c.table.get(0, 255), nullptr);
    EXPECT_EQ(c.table.get(0, 255)->nomC, QStringLiteral("z"));
    EXPECT_EQ(c.table.get(0, 44), nullptr);
    EXPECT_EQ(c.table.get(1, 44), nullptr);

    // The same first section alone shows the key defaults.
    ecritFichier(chemin, "[capsule1]\r\nRECO=12\r\ngene=7\r\nsymb=theta\r\nMin0=2,5\r\n"
                         "Max0=1e999\r\nMin4=nan\r\nMax4=abc\r\nNbreDecimale=500\r\nUseEF0=1\r\n");
    chargeCatalogue(chemin, c.table, c.liste);
    cap = c.table.get(1, 12);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->nomC, QStringLiteral("θ"));
    // "2,5" reads as 2.5; 1e999, nan and abc fall back to 1, 0 and 1; 500 decimals fall back to
    // -1.
    EXPECT_DOUBLE_EQ(cap->Valeur0, 2.5);
    EXPECT_DOUBLE_EQ(cap->valeur1024, 1);
    EXPECT_DOUBLE_EQ(cap->valeur0Bis, 0);
    EXPECT_DOUBLE_EQ(cap->valeur1024Bis, 1);
    EXPECT_EQ(cap->nbreDecimaleC, -1);
    EXPECT_TRUE(cap->UseEF0);
    // This file has no Défini key, and NumeroDravinor then reads "0".
    EXPECT_EQ(cap->NumeroDravinor, QStringLiteral("0"));
    // One default sensor when the file has none.
    ASSERT_EQ(c.liste.Count(), 1);
    // The default sensor when the file has none: T, maximum 50, 0 decimals.
    EXPECT_EQ(c.liste.Get(0)->nomC, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.liste.Get(0)->MaxiC, 50);
    EXPECT_EQ(c.liste.Get(0)->nbreDecimaleC, 0);

    // Symbols and units longer than their edit boxes allow are cut there.
    ecritFichier(chemin, "[Capsule1]\r\nReco=12\r\nSymb=ABCDEFGHIJ\r\nSymbAutre=KLMNOPQ RST\r\n"
                         "Unite=" +
                             QByteArray(30, 'm') +
                             "\r\n[Capteurs]\r\nNombre=1\r\n"
                             "[Capteur1]\r\nNom=abcdefghij\r\nUnite=" +
                             QByteArray(25, 'V') + "\r\n");
    chargeCatalogue(chemin, c.table, c.liste);
    cap = c.table.get(0, 12);
    ASSERT_NE(cap, nullptr);
    // Symbols are cut to 8 characters and units to 20, on capsules and sensors alike.
    EXPECT_EQ(cap->nomC, "ABCDEFGH");
    EXPECT_EQ(cap->nomAutre, "KLMNOPQ"); // cut, then trimmed as any name read
    EXPECT_EQ(cap->nomUniteC, QString(20, u'm'));
    EXPECT_EQ(c.liste.Get(0)->nomC, "abcdefgh");
    EXPECT_EQ(c.liste.Get(0)->nomUniteC, QString(20, u'V'));
}

TEST(Catalogue, EnregistrerSansFichierGardeCapsulesEtCapteurs)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("telvonex.cap");
    Charge c;
    // The path does not exist yet, so the built-in catalogue with its 8 sensors is used.
    chargeCatalogue(chemin, c.table, c.liste);
    ASSERT_EQ(c.liste.Count(), 8);
    // Edit: remove the first sensor, change another, add one.
    c.liste.Remove(c.liste.Get(0));
    // After the removal, index 0 is the former second sensor, pH.
    c.liste.Get(0)->ZeroVoltC = -1.25;
    auto nouveau = std::make_unique<TCapteur>();
    nouveau->nomC = QStringLiteral("θ");
    nouveau->nomUniteC = QStringLiteral("°");
    nouveau->aideC = QStringLiteral("Angle € près");
    c.liste.Add(std::move(nouveau));
    ASSERT_TRUE(sauveCapteurs(chemin, c.liste));

    const QByteArray octets = litFichier(chemin);
    EXPECT_TRUE(octets.contains("\r\n"));
    // Units are written as Windows-1252 bytes, and θ as the word theta; reading turns it back into
    // θ.
    EXPECT_TRUE(octets.contains("Unite=\xB0"
                                "C\r\n")); // Windows-1252
    EXPECT_TRUE(octets.contains("Nom=theta\r\n"));
    EXPECT_TRUE(octets.contains("Aide=Angle \x80 pr\xE8s\r\n"));

    Charge relu;
    chargeCatalogue(chemin, relu.table, relu.liste);
    // Only sensors were saved, yet the capsules read back the same.
    EXPECT_EQ(relu.table.nombre(), c.table.nombre());
    for (int i = 0; i < TtableCapsules::nbreCases; ++i) {
        const Tcapsule *a = c.table.get(i), *b = relu.table.get(i);
        ASSERT_EQ(a == nullptr, b == nullptr) << i;
        if (a) {
            EXPECT_EQ(a->nomC, b->nomC);
            EXPECT_EQ(a->nomUniteC, b->nomUniteC);
            EXPECT_EQ(a->valeur1024, b->valeur1024);
            EXPECT_EQ(a->casParticulier, b->casParticulier);
        }
    }
    ASSERT_EQ(relu.liste.Count(), 8);
    EXPECT_EQ(relu.liste.Get(0)->nomC, QStringLiteral("pH"));
    EXPECT_DOUBLE_EQ(relu.liste.Get(0)->ZeroVoltC, -1.25);
    EXPECT_EQ(relu.liste.Get(7)->nomC, QStringLiteral("θ"));
    EXPECT_EQ(relu.liste.Get(7)->aideC, QStringLiteral("Angle € près"));

    // A shorter list leaves the old section in the file, no longer read.
    relu.liste.Remove(relu.liste.Get(7));
    ASSERT_TRUE(sauveCapteurs(chemin, relu.liste));
    // The stale [Capteur8] section stays in the file, but only 7 sensors are read back.
    EXPECT_TRUE(litFichier(chemin).contains("[Capteur8]"));
    Charge encore;
    chargeCatalogue(chemin, encore.table, encore.liste);
    EXPECT_EQ(encore.liste.Count(), 7);
}

// An installed program cannot write beside itself: the sensor list goes to
// the user's own copy, which the next start reads.
TEST(Catalogue, CapteursEnregistresDansLaCopieDeLUtilisateurQuandLeLieuEnServiceEstEnLectureSeule)
{
    QTemporaryDir dir;
    TcatalogueTelvo catalogue;
    // The directory does not exist, so the catalogue in service cannot be written there.
    catalogue.fichierCapteurs = dir.filePath("absent/telvonex.cap");
    chargeCatalogue(catalogue.fichierCapteurs, catalogue.tableCapsules, catalogue.listeCapteurs);
    catalogue.listeCapteurs.Get(0)->ZeroVoltC = -2.5;
    // The save succeeds by moving fichierCapteurs to the user's copy, and cheminCatalogue() then
    // points to it.
    ASSERT_TRUE(catalogue.sauveCapteurs());
    EXPECT_EQ(catalogue.fichierCapteurs, catalogueUtilisateur());
    EXPECT_FALSE(QFile::exists(dir.filePath("absent/telvonex.cap")));
    ASSERT_EQ(cheminCatalogue(), catalogueUtilisateur());

    Charge relu;
    chargeCatalogue(cheminCatalogue(), relu.table, relu.liste);
    EXPECT_DOUBLE_EQ(relu.liste.Get(0)->ZeroVoltC, -2.5);
    EXPECT_EQ(relu.table.nombre(), catalogue.tableCapsules.nombre());
}

TEST(Catalogue, UnEnregistrementRateLeDitEtNEcritRien)
{
    QTemporaryDir dir;
    Charge c;
    chargeCatalogue(QString(), c.table, c.liste);
    // A missing directory: false, and no file is created.
    EXPECT_FALSE(sauveCapteurs(dir.filePath("absent/telvonex.cap"), c.liste));
    EXPECT_FALSE(QFile::exists(dir.filePath("absent/telvonex.cap")));
    // A path that exists but cannot be read as a file is not overwritten.
    QDir(dir.path()).mkdir("dossier.cap");
    EXPECT_FALSE(sauveCapteurs(dir.filePath("dossier.cap"), c.liste));
    EXPECT_TRUE(QFileInfo(dir.filePath("dossier.cap")).isDir());
}
