/*
 * Tests reading and writing the ".mt2" configuration through TconfigTelvo, and the two range
 * functions of GammesUI. The fixture builds a TetatTelvo, a Tgraphe over it, a TreglageFenetre and
 * a TconfigTelvo over both, all in a temporary directory of its own. Most tests write a text to
 * "essai.mt2", read it with LitConfig and compare graph and window fields with expected values.
 * The round-trip tests fill a set-up, save it with EcritConfig, then read it into a fresh one. The
 * default locale is forced to C before and after each test, since some tests switch to French to
 * check decimal separators.
 */
#include "ConfigTelvo.h"
#include "EtatTelvo.h"
#include "FichierIni.h"
#include "GammesUI.h"
#include "Graphe.h"
#include "VoieCalculee.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A fresh set-up as the program has it after detecting a TelvoNex.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QLocale::setDefault is process-wide: without this a locale set by an earlier test would
        // change how numbers read here.
        QLocale::setDefault(QLocale::c());
        // Every test starts as a TelvoNex unless it calls nouveau(false).
        nouveau(true);
    }
    // Undoes the French locale some tests set, so it cannot leak into the next test.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

public:
    // Rebuilds the whole set-up. `fenetre` is reset by assignment, not replaced, so the reference
    // the new TconfigTelvo keeps stays on this member.
    void nouveau(bool nex)
    {
        etat = std::make_unique<TetatTelvo>();
        graphe = std::make_unique<Tgraphe>(*etat);
        fenetre = TreglageFenetre{};
        config = std::make_unique<TconfigTelvo>(*graphe, fenetre);
        graphe->acq.estTelvoNex = nex;
        // A TelvoNex has analog channels up to 10, a Micro Telvo II up to 3; several tests rely on
        // this bound for the trigger channel.
        graphe->VoieAnaMax = nex ? 10 : 3;
        graphe->NbreInter = 64;
        graphe->acq.duree = 1;
        // deltat = duree / NbreInter, here 1 / 64, the relation the reader is expected to keep.
        graphe->acq.deltat = 1.0 / 64;
        graphe->dimPoint = 2;
    }

    QString chemin(const QString &nom) const { return dir.filePath(nom); }

    void ecritFichier(const QString &nom, const QByteArray &octets)
    {
        QFile f(chemin(nom));
        // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    QByteArray litFichier(const QString &nom) const
    {
        QFile f(chemin(nom));
        // An empty array when the file cannot be opened, so a missing file compares as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads a configuration given as its text.
    bool litTexte(const QByteArray &texte)
    {
        // The file carries ".mt2" but LitConfig gets the bare name: the reader supplies the
        // extension itself.
        ecritFichier("essai.mt2", texte);
        return config->LitConfig(chemin("essai"));
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<TetatTelvo> etat;
    std::unique_ptr<Tgraphe> graphe;
    TreglageFenetre fenetre;
    std::unique_ptr<TconfigTelvo> config;
};

TEST_F(ConfigTest, ModeSeulDonneLesValeursParDefaut)
{
    // Set away from its default to show that a key missing from the file takes the default, not
    // the value already in the graph.
    graphe->voieAbscisse = 5;
    ASSERT_TRUE(litTexte("[Acquisition]\r\nMode=7\r\n"));
    EXPECT_EQ(graphe->acq.modeAcq, maTemps);
    EXPECT_EQ(graphe->voieAbscisse, 0);
    EXPECT_DOUBLE_EQ(graphe->acq.duree, 1.0);
    // 128 points, not the 64 nouveau set: an absent key resets the field. deltat then follows as 1
    // / 128.
    EXPECT_EQ(graphe->NbreInter, 128);
    EXPECT_DOUBLE_EQ(graphe->acq.deltat, 1.0 / 128);
    EXPECT_EQ(graphe->valeurSynchro, 2048);
    EXPECT_TRUE(fenetre.monocoup);
    EXPECT_TRUE(graphe->montant);
    EXPECT_EQ(graphe->voie(VoieClavier).nom, "V");
    EXPECT_EQ(graphe->voie(VoieClavier).nomUnite(), "mL");
    EXPECT_DOUBLE_EQ(fenetre.FreqMin, 1.0);
    EXPECT_DOUBLE_EQ(fenetre.FreqMax, 100.0);
    // The range boxes are checked by default, and their ranges follow.
    EXPECT_TRUE(fenetre.sixVolts);
    EXPECT_TRUE(fenetre.unAmpere);
    EXPECT_EQ(graphe->voie(9).NumeroTelvo, 11);
    EXPECT_EQ(graphe->voie(6).NumeroTelvo, 15);
}

// Values read from hand-edited or damaged files stay within what the
// program can index or size.
TEST_F(ConfigTest, ValeursBornees)
{
    // One case: the file text and the checks to run after reading it.
    struct Cas
    {
        const char *texte;
        std::function<void(ConfigTest &)> verifie;
    };
    // Out-of-range, negative, non-numeric and hexadecimal values. 258 is expected to read as 2
    // would, for Abscisse as for Mode; -1 and 20 both give channel 13; Nombre stays within
    // 10..8000.
    const Cas cas[] = {
        {"[Affichage]\r\nAbscisse=20\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->voieAbscisse, 13); }},
        {"[Affichage]\r\nAbscisse=258\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->voieAbscisse, 2); }},
        {"[Affichage]\r\nAbscisse=-1\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->voieAbscisse, 13); }},
        {"[Acquisition]\r\nMode=2\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->acq.modeAcq, maPoint); }},
        {"[Acquisition]\r\nMode=258\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->acq.modeAcq, maPoint); }},
        {"[Acquisition]\r\nMode=deux\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->acq.modeAcq, maClavier); }},
        {"[Balayage]\r\nNombre=5\r\n", [](ConfigTest &t) { EXPECT_EQ(t.graphe->NbreInter, 10); }},
        {"[Balayage]\r\nNombre=-70000\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->NbreInter, 10); }},
        {"[Balayage]\r\nNombre=2000000000\r\n",
         [](ConfigTest &t) { EXPECT_EQ(t.graphe->NbreInter, 8000); }},
        {"[Balayage]\r\nDurée=0\r\nNombre=10\r\n",
         [](ConfigTest &t) {
             // A duration of 0 comes up to 0.0001 s; with 10 points deltat = 0.0001 / 10 =
             // 0.00001.
             EXPECT_DOUBLE_EQ(t.graphe->acq.duree, 0.0001);
             EXPECT_DOUBLE_EQ(t.graphe->acq.deltat, 0.00001);
             EXPECT_EQ(t.graphe->NbreInter, 10);
         }},
        {"[Balayage]\r\nDurée=1e300\r\n",
         [](ConfigTest &t) { EXPECT_DOUBLE_EQ(t.graphe->acq.duree, 2400000); }},
        {"[Balayage]\r\nDurée=NAN\r\n",
         [](ConfigTest &t) { EXPECT_DOUBLE_EQ(t.graphe->acq.duree, 1); }},
        {"[Synchro]\r\nVoie=12\r\nValeur=5\r\n",
         [](ConfigTest &t) {
             // Channel 12 is beyond VoieAnaMax, 10 on a TelvoNex, and comes back to 10; a
             // threshold of 5 reads as 96.
             EXPECT_EQ(t.graphe->VoieSynchro, 10);
             EXPECT_EQ(t.graphe->valeurSynchro, 96);
         }},
        {"[Synchro]\r\nVoie=-3\r\nValeur=99999\r\n",
         [](ConfigTest &t) {
             // A negative channel gives 0, a threshold of 99999 gives 4000.
             EXPECT_EQ(t.graphe->VoieSynchro, 0);
             EXPECT_EQ(t.graphe->valeurSynchro, 4000);
         }},
        {"[Synchro]\r\nVoie=0x3\r\nValeur=0x800\r\n",
         [](ConfigTest &t) {
             // Hexadecimal is accepted: 0x800 is 2048.
             EXPECT_EQ(t.graphe->VoieSynchro, 3);
             EXPECT_EQ(t.graphe->valeurSynchro, 2048);
         }},
        {"[Affichage]\r\nmodeTrace=9\r\nDimPoint=40\r\n",
         [](ConfigTest &t) {
             // Trace modes and point sizes beyond their ranges come to the last value; negative
             // ones to the first (470).
             EXPECT_EQ(t.graphe->modeTrace, mtMotifLigne);
             EXPECT_EQ(t.graphe->dimPoint, 5);
         }},
        {"[Affichage]\r\nmodeTrace=-1\r\nDimPoint=-2\r\n",
         [](ConfigTest &t) {
             EXPECT_EQ(t.graphe->modeTrace, mtAuto);
             EXPECT_EQ(t.graphe->dimPoint, 0);
         }},
        {"[Auto]\r\nEcart=9\r\nActif=3\r\n",
         [](ConfigTest &t) {
             // Ecart is kept to 1..5; any non-zero Actif counts as true.
             EXPECT_EQ(t.fenetre.ecartSignificatif, 5);
             EXPECT_TRUE(t.fenetre.pointAuto);
         }},
        {"[FrequenceZper]\r\nMini=0.05\r\n",
         [](ConfigTest &t) { EXPECT_DOUBLE_EQ(t.fenetre.FreqMin, 0.1); }},
        {"[Frequence]\r\nMini=3\r\nMaxi=50\r\n",
         [](ConfigTest &t) {
             // On a TelvoNex the limits in [Frequence] are not applied: the defaults 1 and 100
             // stay, while [FrequenceZper] is read (487).
             EXPECT_DOUBLE_EQ(t.fenetre.FreqMin, 1.0);
             EXPECT_DOUBLE_EQ(t.fenetre.FreqMax, 100.0);
         }},
        {"[FrequenceZper]\r\nMini=2,5\r\nMaxi=1e3\r\n",
         [](ConfigTest &t) {
             // A decimal comma is read as well as an exponent.
             EXPECT_DOUBLE_EQ(t.fenetre.FreqMin, 2.5);
             EXPECT_DOUBLE_EQ(t.fenetre.FreqMax, 1000);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        // A fresh set-up per case, so no case sees the values of the one before.
        nouveau(true);
        ASSERT_TRUE(litTexte(QByteArray(c.texte)));
        c.verifie(*this);
    }
}

// The mode read depends on the mode in force before: both keys at 0 keep msFront or msRelaxe,
// Clavier=1 with Seuil=0 gives msManuel, Seuil=1 gives msSeuil, and a file without the keys leaves
// the mode alone.
TEST_F(ConfigTest, ModeDeDeclenchement)
{
    struct Cas
    {
        const char *texte;
        TmodeSynchro avant, apres;
    };
    const Cas cas[] = {
        {"[Synchro]\r\nClavier=1\r\nSeuil=1\r\n", msManuel, msSeuil},
        {"[Synchro]\r\nClavier=1\r\nSeuil=0\r\n", msFront, msManuel},
        {"[Synchro]\r\nClavier=0\r\nSeuil=0\r\n", msFront, msFront},
        {"[Synchro]\r\nClavier=0\r\nSeuil=0\r\n", msRelaxe, msRelaxe},
        {"", msSeuil, msSeuil},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        // The cases share one graph; only the mode is set before each reading.
        graphe->acq.modeSynchro = c.avant;
        ASSERT_TRUE(litTexte(c.texte));
        EXPECT_EQ(graphe->acq.modeSynchro, c.apres);
    }
}

// Reals keep their value whichever decimal separator the file and the
// reading machine use.
TEST_F(ConfigTest, ReelsAvecLesDeuxSeparateurs)
{
    // Four combinations, each locale with each separator, must all give the same values.
    for (const QLocale &l : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(l);
        for (const char *texte : {"[Balayage]\r\nDurée=2.5\r\n[Clavier]\r\nMaxi=0.25\r\n"
                                  "[Voie7]\r\nMini=-1.5\r\n",
                                  "[Balayage]\r\nDurée=2,5\r\n[Clavier]\r\nMaxi=0,25\r\n"
                                  "[Voie7]\r\nMini=-1,5\r\n"}) {
            SCOPED_TRACE(texte);
            ASSERT_TRUE(litTexte(texte));
            EXPECT_DOUBLE_EQ(graphe->acq.duree, 2.5);
            EXPECT_DOUBLE_EQ(graphe->voie(VoieClavier).Maxi, 0.25);
            EXPECT_DOUBLE_EQ(graphe->voie(7).Mini, -1.5);
        }
    }
}

// The point count leaves room in the vectors for every acquired channel.
TEST_F(ConfigTest, NombreBorneParLesVoiesAcquises)
{
    // With these two and channels 4 and 7 from the file, four channels are acquired; the expected
    // 2000 is 8000 / 4, and deltat = 4 / 2000 = 0.002 s.
    graphe->voie(0).active = true;
    graphe->voie(1).active = true;
    ASSERT_TRUE(litTexte("[Balayage]\r\nDurée=4\r\nNombre=8000\r\n"
                         "[Voie4]\r\nActive=1\r\n[Voie7]\r\nActive=1\r\n"));
    EXPECT_EQ(graphe->NbreInter, 2000);
    EXPECT_DOUBLE_EQ(graphe->acq.deltat, 4.0 / 2000);
}

TEST_F(ConfigTest, ExtensionForcee)
{
    // Only the last component's extension is replaced: the dot of "a.d" stays, and ".MT2" comes
    // out in lower case.
    EXPECT_EQ(TconfigTelvo::nomConfig("/a/b.txt"), "/a/b.mt2");
    EXPECT_EQ(TconfigTelvo::nomConfig("/a.d/b"), "/a.d/b.mt2");
    EXPECT_EQ(TconfigTelvo::nomConfig("/a/b.c.MT2"), "/a/b.c.mt2");
    EXPECT_EQ(TconfigTelvo::nomConfig("pendule"), "pendule.mt2");

    ecritFichier("pendule.mt2", "[Acquisition]\r\nMode=2\r\n");
    // The ".txt" name reads the ".mt2" file beside it.
    EXPECT_TRUE(config->LitConfig(chemin("pendule.txt")));
    EXPECT_EQ(graphe->acq.modeAcq, maPoint);
    EXPECT_TRUE(config->EcritConfig(chemin("copie.txt")));
    EXPECT_TRUE(QFile::exists(chemin("copie.mt2")));
    // The save goes to "copie.mt2" only.
    EXPECT_FALSE(QFile::exists(chemin("copie.txt")));
}

// A missing or unreadable file changes nothing.
TEST_F(ConfigTest, FichierAbsentOuIllisible)
{
    // A non-default mode, so any change by a failed reading would show.
    graphe->acq.modeAcq = maPoint;
    bool appele = false;
    config->finLecture = [&] { appele = true; };
    EXPECT_FALSE(config->LitConfig(chemin("absent")));
    // A directory named like the file exists but is no readable file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("dossier.mt2"));
    EXPECT_FALSE(config->LitConfig(chemin("dossier")));
    // 10 bytes over TFichierIni::tailleMaxi, although the start would read well.
    ecritFichier("enorme.mt2", QByteArray("[Acquisition]\r\nMode=1\r\n") +
                                   QByteArray(TFichierIni::tailleMaxi + 10, 'x'));
    EXPECT_FALSE(config->LitConfig(chemin("enorme")));
    // Only the oversized file is expected to leave a message.
    EXPECT_FALSE(config->erreur().isEmpty());
    EXPECT_EQ(graphe->acq.modeAcq, maPoint);
    // finLecture is not called when the reading fails.
    EXPECT_FALSE(appele);
}

// Damaged contents never stop the program: what does not read takes its
// default.
TEST_F(ConfigTest, ContenusAbimes)
{
    QByteArray binaire;
    // 4096 bytes that form no INI text.
    for (int i = 0; i < 4096; ++i)
        binaire.append(char((i * 7919) & 0xFF));
    // The last value has no line end.
    const QByteArray tronque = "[Balayage]\r\nDurée=3\r\nNombre=2";
    const QByteArray types = "[Balayage]\r\nDurée=vite\r\nNombre=1.5\r\n[Synchro]\r\nVoie=x\r\n"
                             "Montant=oui\r\n[Voie4]\r\nMini=bas\r\nCouleur=rouge\r\nMotif=99\r\n"
                             "[SA]\r\nSignal=carré\r\n";
    for (const QByteArray &texte : {QByteArray(), binaire, tronque, types}) {
        nouveau(true);
        ASSERT_TRUE(litTexte(texte));
        // The update flag is always cleared after a reading, damaged or not.
        EXPECT_FALSE(config->majEnCours());
        EXPECT_TRUE(std::isfinite(graphe->acq.duree) && graphe->acq.duree >= 0.0001);
        EXPECT_GE(graphe->NbreInter, 10);
        EXPECT_LE(graphe->VoieSynchro, graphe->VoieAnaMax);
    }
    // The truncated value still reads as far as it goes.
    nouveau(true);
    ASSERT_TRUE(litTexte(tronque));
    EXPECT_DOUBLE_EQ(graphe->acq.duree, 3);
    // "Nombre=2" reads as 2 and then comes up to the minimum of 10, while "Durée=3" before it
    // applies.
    EXPECT_EQ(graphe->NbreInter, 10);
    nouveau(true);
    ASSERT_TRUE(litTexte(types));
    // Values of the wrong type give the defaults: "vite" gives 1 s, "1.5" gives 128 points, "oui"
    // leaves the trigger rising, "bas" gives -5, "99" gives mCroix.
    EXPECT_DOUBLE_EQ(graphe->acq.duree, 1);
    EXPECT_EQ(graphe->NbreInter, 128);
    EXPECT_TRUE(graphe->montant);
    EXPECT_DOUBLE_EQ(graphe->voie(4).Mini, -5);
    EXPECT_EQ(graphe->voie(4).Motif, mCroix);
    // A waveform that is no number reads as 0 and does not stop the reading, unlike an unknown
    // index (SignalInconnu).
    EXPECT_EQ(fenetre.signalSA, 0);
}

// A file that exists but cannot be read is never replaced: what it holds is
// the user's, the program only failed to see it.
TEST_F(ConfigTest, FichierIllisibleJamaisRemplace)
{
    // Exactly tailleMaxi filler bytes plus the section, so the file is over the limit.
    const QByteArray gros =
        QByteArray("[Perso]\r\nA=1\r\n") + QByteArray(TFichierIni::tailleMaxi, ';') + "\r\n";
    ecritFichier("gros.mt2", gros);
    EXPECT_FALSE(config->LitConfig(chemin("gros")));
    // The message names the file with its extension and gives the size limit.
    EXPECT_TRUE(config->erreur().startsWith("Impossible de lire le fichier de configuration " +
                                            chemin("gros.mt2")));
    EXPECT_TRUE(config->erreur().contains("plus de 1 Mo"));
    // The save refuses to overwrite a file it could not read, and says so naming the file.
    EXPECT_FALSE(config->EcritConfig(chemin("gros")));
    EXPECT_TRUE(config->erreur().contains(chemin("gros.mt2")));
    EXPECT_TRUE(config->erreur().contains(QStringLiteral("laissé tel quel")));
    // The file on disk is byte for byte what it was.
    EXPECT_EQ(litFichier("gros.mt2"), gros);
}

// Names and units read from a file hold no more than their edit boxes allow.
TEST_F(ConfigTest, NomsEtUnitesBornesALaLecture)
{
    // 30 characters, beyond the 20 kept for units.
    const QString unite = QString(30, u'm');
    ASSERT_TRUE(litTexte(
        "[Clavier]\r\nNom=ABCDEFGHIJKL\r\nUnite=" + unite.toLatin1() +
        "\r\n[Voie5]\r\nUnite=" + unite.toLatin1() +
        "\r\n[VoieCalc]\r\nSymb=Puissance\r\n[Constante]\r\nNom=" + QByteArray(12, 'g') + "\r\n"));
    // Names and symbols are cut to 8 characters ("Puissance" becomes "Puissanc"), units to 20.
    EXPECT_EQ(graphe->voie(VoieClavier).nom, "ABCDEFGH");
    EXPECT_EQ(graphe->voie(VoieClavier).nomUnite(), unite.left(20));
    EXPECT_EQ(graphe->voie(5).nomUnite(), unite.left(20));
    EXPECT_EQ(graphe->voieCalculee().nom, "Puissanc");
    TreglageFenetre f;
    // The constants come from their own reading of the file, not from LitConfig.
    ASSERT_TRUE(TconfigTelvo::litConstantes(chemin("essai"), f));
    EXPECT_EQ(f.nomConstante, QString(8, u'g'));
}

// A file as large as is read, made of many sections, still applies.
TEST_F(ConfigTest, GrandFichier)
{
    QByteArray texte;
    // Sections are added until within 64 bytes of the limit; the 23 bytes of [Acquisition] then
    // still fit, as 658 checks.
    for (int i = 0; texte.size() < TFichierIni::tailleMaxi - 64; ++i)
        texte += "[S" + QByteArray::number(i) + "]\r\ncle=valeur\r\n";
    texte += "[Acquisition]\r\nMode=2\r\n";
    ASSERT_LE(texte.size(), TFichierIni::tailleMaxi);
    ASSERT_TRUE(litTexte(texte));
    EXPECT_EQ(graphe->acq.modeAcq, maPoint);
    ASSERT_TRUE(config->EcritConfig(chemin("essai")));
    // The rewrite keeps the file's own sections first, in their order.
    EXPECT_TRUE(litFichier("essai.mt2").startsWith("[S0]\r\ncle=valeur\r\n[S1]"));
}

// A waveform index that names no button stops the reading there: what came
// before stays applied, the user gets a message, the flag is cleared.
TEST_F(ConfigTest, SignalInconnu)
{
    bool pendant = false;
    // Records the flag during finLecture, showing the callback runs, flag set, even when the
    // reading stops early.
    config->finLecture = [&] { pendant = config->majEnCours(); };
    // Preset so a later change by [Voie7] Maxi=3 would show.
    graphe->voie(7).Maxi = 25;
    ASSERT_TRUE(litTexte("[Acquisition]\r\nMode=2\r\n[Voie7]\r\nActive=1\r\nMaxi=3\r\n"
                         "[SA]\r\nAmplitude=1.5\r\nSignal=7\r\nkilo=1\r\n[6V]\r\nActive=1\r\n"));
    // The message names the section, the key and the bad value.
    EXPECT_TRUE(config->erreur().contains("[SA] Signal"));
    EXPECT_TRUE(config->erreur().contains("7"));
    EXPECT_EQ(graphe->acq.modeAcq, maPoint);
    EXPECT_TRUE(graphe->voie(7).active);
    EXPECT_EQ(fenetre.amplitudeSA, "1.5");
    // Keys after Signal in [SA], and the [6V] section after it, are not applied.
    EXPECT_FALSE(fenetre.kiloHz);
    EXPECT_FALSE(fenetre.sixVolts);
    // Active in [Voie7] applied but not Maxi: the range keys of the channels come after [SA] in
    // the reading.
    EXPECT_DOUBLE_EQ(graphe->voie(7).Maxi, 25); // the channel keys come later
    EXPECT_TRUE(pendant);
    EXPECT_FALSE(config->majEnCours());

    // A good file afterwards reads without a message.
    ASSERT_TRUE(litTexte("[SA]\r\nSignal=4\r\n"));
    // A good reading clears the previous message.
    EXPECT_TRUE(config->erreur().isEmpty());
    EXPECT_EQ(fenetre.signalSA, 4);
}

// The range boxes act before the channel keys, which have the last word on
// the ranges; the box keeps the input's hardware number.
TEST_F(ConfigTest, GammesAvantLesVoies)
{
    ASSERT_TRUE(litTexte("[6V]\r\nActive=1\r\n[1A]\r\nActive=0\r\n"
                         "[Voie9]\r\nMini=0\r\nMaxi=4\r\n[Voie6]\r\nMini=-0.1\r\nMaxi=0.2\r\n"));
    // The box sets the hardware number 11; the channel keys then give Maxi 4 and, from Mini=0, a
    // sensor minimum of 0.
    EXPECT_EQ(graphe->voie(9).NumeroTelvo, 11);
    EXPECT_DOUBLE_EQ(graphe->voie(9).Maxi, 4);
    EXPECT_DOUBLE_EQ(graphe->voie(9).MiniCapteur, 0);
    // "1 A" unchecked gives number 14, and the channel keys replace its 0.25 A ranges.
    EXPECT_EQ(graphe->voie(6).NumeroTelvo, 14);
    EXPECT_DOUBLE_EQ(graphe->voie(6).Maxi, 0.2);
    // Unchanged boxes do not touch the channels again.
    graphe->voie(9).NumeroTelvo = 99;
    ASSERT_TRUE(litTexte("[6V]\r\nActive=1\r\n"));
    // The box was already checked, so the reading leaves the channel as it found it.
    EXPECT_EQ(graphe->voie(9).NumeroTelvo, 99);
}

TEST(Gammes, BoiteSixVolts)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    Tcourbe &u3 = g.voie(9);
    // The default Maxi equals the 25 V full scale, so the full-scale branch runs: Maxi 6 and, with
    // positif false, Mini -6.
    appliqueGamme6V(u3, true); // -25..25 is the full scale
    EXPECT_EQ(u3.NumeroTelvo, 11);
    EXPECT_DOUBLE_EQ(u3.Mini, -6);
    EXPECT_DOUBLE_EQ(u3.MaxiCapteur, 6);
    appliqueGamme6V(u3, false);
    EXPECT_DOUBLE_EQ(u3.Mini, -25);
    u3.positif = true;
    // With positif set, the new minimum is 0, for the sensor range too.
    appliqueGamme6V(u3, true);
    EXPECT_DOUBLE_EQ(u3.Mini, 0);
    EXPECT_DOUBLE_EQ(u3.MiniCapteur, 0);
    // A zoomed display keeps its proportion.
    appliqueGamme6V(u3, false);
    u3.Mini = 0;
    u3.Maxi = 5;
    // Zoomed 0..5 on the 25 V range: k = 6 / 25 = 0.24, so Maxi becomes 5 × 0.24 = 1.2.
    appliqueGamme6V(u3, true);
    EXPECT_DOUBLE_EQ(u3.Mini, 0);
    EXPECT_DOUBLE_EQ(u3.Maxi, 1.2);

    Tcourbe &i3 = g.voie(6);
    // Checked gives ±1 A and number 15; unchecked gives ±0.25 A and 14.
    appliqueGamme1A(i3, true);
    EXPECT_EQ(i3.NumeroTelvo, 15);
    EXPECT_DOUBLE_EQ(i3.MiniCapteur, -1);
    appliqueGamme1A(i3, false);
    EXPECT_EQ(i3.NumeroTelvo, 14);
    EXPECT_DOUBLE_EQ(i3.Maxi, 0.25);
}

// Whatever the display shows, a voltage on U3 reads as itself from the counts
// of the range in force, after "6 V" is checked and unchecked again.
TEST(Gammes, LaConversionSuitLaGammeDuBoitier)
{
    // Counts of v volts on the box's range of half-span k.
    const auto coups = [](double v, double k) { return std::uint16_t((v + k) / (2 * k) * 4096); };
    struct Cas
    {
        const char *nom;
        double mini, maxi; // display range before "6 V" is checked
    };
    // One full-scale display and two zoomed ones, one of them off centre.
    for (const Cas &c : {Cas{"pleine echelle", -25, 25}, Cas{"loupe", 0, 5}, Cas{"loupe", -2, 3}}) {
        SCOPED_TRACE(c.nom);
        TetatTelvo etat;
        Tgraphe g(etat);
        Tcourbe &u3 = g.voie(9);
        u3.Mini = c.mini;
        u3.Maxi = c.maxi;
        // -12.5 V on the 25 V range is (12.5 / 50) × 4096 = 1024 counts.
        EXPECT_NEAR(u3.ValeurReal(coups(-12.5, 25)), -12.5, 1e-9);
        appliqueGamme6V(u3, true);
        EXPECT_NEAR(u3.ValeurReal(coups(3, 6)), 3, 1e-9);
        EXPECT_NEAR(u3.ValeurReal(coups(-4.5, 6)), -4.5, 1e-9);
        appliqueGamme6V(u3, false);
        EXPECT_NEAR(u3.ValeurReal(coups(12.5, 25)), 12.5, 1e-9);
        // Checking then unchecking scales by 6/25 then 25/6, so the display range returns to where
        // it was.
        EXPECT_NEAR(u3.Mini, c.mini, 1e-9);
        EXPECT_NEAR(u3.Maxi, c.maxi, 1e-9);
    }
}

// A non-default set-up, as a user would leave it.
void reglageEssai(Tgraphe &g, TreglageFenetre &f)
{
    g.voieAbscisse = 7;
    g.traceLigne = false;
    g.traceMotif = true;
    g.modeTrace = mtMotif;
    g.quadrillage = true;
    g.AnalyseurLogique = true;
    g.dimPoint = 4;
    f.ecartSignificatif = 3;
    f.pointAuto = true;
    f.sauveNum = false;
    g.acq.modeAcq = maPoint;
    g.acq.duree = 2.5;
    g.NbreInter = 500;
    f.monocoup = false;
    g.montant = false;
    g.preTrig = true;
    g.acq.modeSynchro = msSeuil;
    f.boutonSeul = true;
    g.valeurSynchro = 3000;
    g.VoieSynchro = 8;
    f.FreqMin = 0.5;
    f.FreqMax = 250.75;
    Tcourbe &k = g.voie(VoieClavier);
    k.nom = "Vb";
    k.setNomUnite("cm");
    k.Mini = -2;
    k.Maxi = 12.5;
    for (int i = 4; i <= 10; ++i) {
        Tcourbe &c = g.voie(i);
        c.active = i % 2 == 0;
        c.couleur = QColor(i * 10, 255 - i, i);
        c.Motif = Tmotif(i % 5);
        c.signif = QStringLiteral("mesure %1").arg(i);
        c.Mini = -i * 0.5;
        c.Maxi = i * 1.25;
        c.positif = i == 5;
    }
    // The only unit changed from the channel's own.
    g.voie(9).setNomUnite("mV");
    TvoieCalculee &calc = g.voieCalculee();
    calc.nom = "P";
    calc.Setexpression("U1*I1");
    calc.active = true;
    calc.setNomUnite("W");
    calc.Mini = 0;
    calc.Maxi = 3;
    f.nomConstante = "k";
    f.uniteConstante = "N/m";
    f.commConstante = "raideur";
    f.amplitudeSA = "1.5";
    f.offsetSA = "0.5";
    f.expressionSA = "sin(2*pi*t)";
    // The fifth waveform button, with the milli-hertz range.
    f.signalSA = 4;
    f.milliHz = true;
    f.frequenceSA = "12.50";
    f.SAactive = true;
    f.sixVolts = true;
    f.unAmpere = false;
}

TEST_F(ConfigTest, EnregistrerPuisRelireRestaure)
{
    for (const QLocale &l : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
        SCOPED_TRACE(l.name().toStdString());
        QLocale::setDefault(l);
        nouveau(true);
        reglageEssai(*graphe, fenetre);
        // Written under the locale of this pass, read back under the same one.
        ASSERT_TRUE(config->EcritConfig(chemin("essai")));

        nouveau(true);
        // A name already ending in ".mt2" reads the same file.
        ASSERT_TRUE(config->LitConfig(chemin("essai.mt2")));
        const Tgraphe &g = *graphe;
        EXPECT_EQ(g.voieAbscisse, 7);
        EXPECT_FALSE(g.traceLigne);
        EXPECT_TRUE(g.traceMotif);
        EXPECT_EQ(g.modeTrace, mtMotif);
        EXPECT_TRUE(g.quadrillage);
        EXPECT_TRUE(g.AnalyseurLogique);
        EXPECT_EQ(graphe->dimPoint, 4);
        EXPECT_EQ(fenetre.ecartSignificatif, 3);
        EXPECT_TRUE(fenetre.pointAuto);
        EXPECT_FALSE(fenetre.sauveNum);
        EXPECT_EQ(graphe->acq.modeAcq, maPoint);
        EXPECT_DOUBLE_EQ(graphe->acq.duree, 2.5);
        EXPECT_EQ(g.NbreInter, 500);
        // deltat follows the values read: 2.5 / 500 = 0.005 s.
        EXPECT_DOUBLE_EQ(graphe->acq.deltat, 2.5 / 500);
        EXPECT_FALSE(fenetre.monocoup);
        EXPECT_FALSE(g.montant);
        EXPECT_TRUE(g.preTrig);
        EXPECT_EQ(graphe->acq.modeSynchro, msSeuil);
        EXPECT_TRUE(fenetre.boutonSeul);
        EXPECT_EQ(g.valeurSynchro, 3000);
        EXPECT_EQ(g.VoieSynchro, 8);
        EXPECT_DOUBLE_EQ(fenetre.FreqMin, 0.5);
        EXPECT_DOUBLE_EQ(fenetre.FreqMax, 250.75);
        const Tcourbe &k = g.voie(VoieClavier);
        EXPECT_EQ(k.nom, "Vb");
        EXPECT_EQ(k.nomUnite(), "cm");
        // The sensor minimum follows the Mini written for the keyboard channel.
        EXPECT_DOUBLE_EQ(k.MiniCapteur, -2);
        EXPECT_DOUBLE_EQ(k.Maxi, 12.5);
        for (int i = 4; i <= 10; ++i) {
            SCOPED_TRACE(i);
            const Tcourbe &c = g.voie(i);
            EXPECT_EQ(c.active, i % 2 == 0);
            EXPECT_EQ(c.couleur, QColor(i * 10, 255 - i, i));
            EXPECT_EQ(c.Motif, Tmotif(i % 5));
            EXPECT_EQ(c.signif, QStringLiteral("mesure %1").arg(i));
            EXPECT_DOUBLE_EQ(c.Mini, -i * 0.5);
            EXPECT_DOUBLE_EQ(c.MaxiCapteur, i * 1.25);
            EXPECT_EQ(c.positif, i == 5);
        }
        EXPECT_EQ(g.voie(9).nomUnite(), "mV");
        // Set by the "6 V" box read back as checked.
        EXPECT_EQ(g.voie(9).NumeroTelvo, 11);
        const TvoieCalculee &calc = static_cast<const TvoieCalculee &>(g.voie(VoieCalcIndex));
        EXPECT_EQ(calc.nom, "P");
        EXPECT_EQ(calc.Getexpression(), "U1*I1");
        EXPECT_TRUE(calc.active);
        EXPECT_EQ(calc.nomUnite(), "W");
        EXPECT_DOUBLE_EQ(calc.Maxi, 3);
        EXPECT_EQ(fenetre.amplitudeSA, "1.5");
        EXPECT_EQ(fenetre.offsetSA, "0.5");
        // The output's expression, written as Arbitraire, comes back in both the arbitrary and the
        // Variable boxes.
        EXPECT_EQ(fenetre.expressionArbitraire, "sin(2*pi*t)");
        EXPECT_EQ(fenetre.expressionVariable, "sin(2*pi*t)");
        EXPECT_EQ(fenetre.signalSA, 4);
        EXPECT_FALSE(fenetre.kiloHz);
        EXPECT_TRUE(fenetre.milliHz);
        EXPECT_EQ(fenetre.frequenceSA, "12.50");
        EXPECT_TRUE(fenetre.SAactive);
        EXPECT_TRUE(fenetre.sixVolts);
        EXPECT_FALSE(fenetre.unAmpere);
        // Channel names are not restored, the constants are read elsewhere.
        EXPECT_EQ(g.voie(4).nom, "I1");
        EXPECT_TRUE(fenetre.nomConstante.isEmpty());
    }
}

// The file the program writes, byte for byte: section and key order, CR LF,
// Windows-1252 names, the user's decimal separator.
TEST_F(ConfigTest, FichierEcritOctetParOctet)
{
    // French locale: reals are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    reglageEssai(*graphe, fenetre);
    // Channel 12 is the one the [VoieCalc] section holds: colour 1 | 2 << 8 | 3 << 16 = 197121
    // (982).
    graphe->voie(12).couleur = QColor(1, 2, 3);
    graphe->voie(12).Motif = mCercle;
    graphe->voie(12).signif = QStringLiteral("puissance");
    graphe->voie(12).positif = false;
    ASSERT_TRUE(config->EcritConfig(chemin("octets")));

    QByteArray attendu;
    const auto ligne = [&](const char *t) { attendu += QByteArray(t) + "\r\n"; };
    // Expected text of one channel section; channel 10 is written as [VoieCapteur].
    const auto voie = [&](int i, const char *unite, const char *positif) {
        const Tcourbe &c = graphe->voie(i);
        attendu +=
            i == 10 ? QByteArray("[VoieCapteur]\r\n") : "[Voie" + QByteArray::number(i) + "]\r\n";
        attendu +=
            "Couleur=" +
            QByteArray::number(c.couleur.red() | c.couleur.green() << 8 | c.couleur.blue() << 16) +
            "\r\n";
        attendu += "Motif=" + QByteArray::number(i % 5) + "\r\n";
        attendu += "Nom=" + c.nom.toLatin1() + "\r\n";
        attendu += QByteArray("Unite=") + unite + "\r\n";
        attendu += "Signif=mesure " + QByteArray::number(i) + "\r\n";
        attendu += "Mini=" + QByteArray::number(-i * 0.5).replace('.', ',') + "\r\n";
        attendu += "Maxi=" + QByteArray::number(i * 1.25).replace('.', ',') + "\r\n";
        attendu += QByteArray("Active=") + (i % 2 == 0 ? "1" : "0") + "\r\n";
        attendu += QByteArray("Positif=") + positif + "\r\n";
    };
    ligne("[Constante]");
    ligne("Nom=k");
    ligne("Comm=raideur");
    // "Unité" with é as the single Windows-1252 byte 0xE9.
    ligne("Unit\xE9=N/m");
    ligne("[Affichage]");
    ligne("Abscisse=7");
    ligne("Ligne=0");
    ligne("Motif=1");
    ligne("modeTrace=2");
    ligne("Grille=1");
    ligne("AnalLog=1");
    ligne("DimPoint=4");
    ligne("[Auto]");
    ligne("Ecart=3");
    ligne("Actif=1");
    ligne("[Point]");
    ligne("Ordre=0");
    ligne("[Acquisition]");
    ligne("Mode=2");
    ligne("[Balayage]");
    // The literal is split because "\xE9e" would be read as one hex escape swallowing the 'e'.
    ligne("Dur\xE9"
          "e=2,5");
    ligne("Nombre=500");
    ligne("[Synchro]");
    ligne("Monocoup=0");
    ligne("Montant=0");
    ligne("Pretrig=1");
    ligne("Clavier=0");
    ligne("Bouton=1");
    ligne("Seuil=1");
    ligne("Valeur=3000");
    ligne("Voie=8");
    ligne("[Frequence]");
    ligne("Mini=0,5");
    ligne("Maxi=250,75");
    // Both frequency sections are written with the same limits.
    ligne("[FrequenceZper]");
    ligne("Mini=0,5");
    ligne("Maxi=250,75");
    ligne("[Clavier]");
    ligne("Nom=Vb");
    ligne("Unite=cm");
    ligne("Mini=-2");
    ligne("Maxi=12,5");
    ligne("[VoieCalc]");
    ligne("Couleur=197121");
    ligne("Motif=2");
    ligne("Nom=P");
    ligne("Unite=W");
    ligne("Signif=puissance");
    ligne("Mini=0");
    ligne("Maxi=3");
    ligne("Active=1");
    ligne("Positif=0");
    ligne("Expression=U1*I1");
    ligne("Symb=P");
    voie(4, "A", "0");
    voie(5, "A", "1");
    voie(6, "A", "0");
    voie(7, "V", "0");
    voie(8, "V", "0");
    voie(9, "mV", "0");
    voie(10, "", "0");
    ligne("[SA]");
    // The output settings are written as the text of their boxes, so they keep their point under a
    // French locale.
    ligne("Amplitude=1.5");
    ligne("Offset=0.5");
    ligne("Arbitraire=sin(2*pi*t)");
    ligne("Signal=4");
    ligne("kilo=0");
    ligne("milli=1");
    ligne("Frequence=12.50");
    ligne("Active=1");
    ligne("[6V]");
    ligne("Active=1");
    ligne("[1A]");
    ligne("Active=0");
    const QByteArray ecrit = litFichier("octets.mt2");
    EXPECT_EQ(ecrit.toStdString(), attendu.toStdString());
}

// Rewriting a file keeps what the program does not use, in its place.
TEST_F(ConfigTest, SectionInconnueGardee)
{
    // An unknown section at each end and an unknown key inside a known section.
    ecritFichier("garde.mt2",
                 "[Perso]\r\nNote=à garder\r\n[Balayage]\r\nDurée=3\r\nCommentaire=x\r\n"
                 "[Fin]\r\nA=1\r\n");
    ASSERT_TRUE(config->LitConfig(chemin("garde")));
    ASSERT_TRUE(config->EcritConfig(chemin("garde")));
    const QByteArray ecrit = litFichier("garde.mt2");
    // The unknown key stays in place and the missing Nombre is added after it at the end of
    // [Balayage]; the program's other sections follow the file's own. "à" is written as the byte
    // 0xE0.
    EXPECT_TRUE(ecrit.startsWith("[Perso]\r\nNote=\xE0 garder\r\n[Balayage]\r\nDur\xE9"
                                 "e=3\r\n"
                                 "Commentaire=x\r\nNombre=128\r\n[Fin]\r\nA=1\r\n[Constante]\r\n"));
    TFichierIni relu;
    relu.chargeOctets(ecrit);
    // Section and key names are looked up whatever their case.
    EXPECT_EQ(relu.litChaine("perso", "note"), QStringLiteral("à garder"));
}

// A Micro Telvo II has none of the TelvoNex inputs: their sections are
// neither read nor written, and those already in a file stay as they are.
TEST_F(ConfigTest, MicroTelvoIgnoreLesSectionsTelvoNex)
{
    nouveau(false);
    const QByteArray texte = "[SA]\r\nAmplitude=4\r\nSignal=9\r\n[6V]\r\nActive=0\r\n[1A]\r\n"
                             "Active=1\r\n[VoieCapteur]\r\nSignif=capteur\r\nMaxi=7\r\n"
                             "[Voie5]\r\nActive=1\r\n";
    ASSERT_TRUE(litTexte(texte));
    EXPECT_TRUE(config->erreur().isEmpty());
    // The TelvoNex sections are not read: amplitude, box and hardware number stay as they were,
    // and Signal=9 gives no message (1043).
    EXPECT_EQ(fenetre.amplitudeSA, "2.0");
    EXPECT_FALSE(fenetre.unAmpere);
    EXPECT_EQ(graphe->voie(6).NumeroTelvo, 14);
    EXPECT_TRUE(graphe->voie(VoieCapteurIndex).signif.isEmpty());
    EXPECT_TRUE(graphe->voie(5).active); // channel keys of [Voie4..9] are read

    // Rewriting the same file keeps [SA] with exactly its two keys and [VoieCapteur] as they were,
    // while the channel sections are written.
    ASSERT_TRUE(config->EcritConfig(chemin("essai")));
    TFichierIni relu;
    relu.chargeOctets(litFichier("essai.mt2"));
    EXPECT_EQ(relu.litChaine("SA", "Amplitude"), "4");
    EXPECT_EQ(relu.litChaine("SA", "Signal"), "9");
    EXPECT_EQ(relu.cles("SA").size(), 2);
    EXPECT_EQ(relu.litChaine("VoieCapteur", "Maxi"), "7");
    EXPECT_TRUE(relu.contientSection("Voie9"));

    // A file written from nothing holds none of the TelvoNex sections.
    ASSERT_TRUE(config->EcritConfig(chemin("neuf")));
    relu.chargeOctets(litFichier("neuf.mt2"));
    for (const char *s : {"SA", "6V", "1A", "VoieCapteur"})
        EXPECT_FALSE(relu.contientSection(s)) << s;
}

// A save that fails says so.
TEST_F(ConfigTest, EcritureImpossible)
{
    // The directories on the path do not exist.
    EXPECT_FALSE(config->EcritConfig(chemin("absent/sous/essai")));
    EXPECT_FALSE(config->erreur().isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkpath("dossier.mt2"));
    EXPECT_FALSE(config->EcritConfig(chemin("dossier")));
    // The directory in the file's place is left as it is.
    EXPECT_TRUE(QFileInfo(chemin("dossier.mt2")).isDir());
    EXPECT_TRUE(config->EcritConfig(chemin("essai")));
    // A successful save clears the previous message.
    EXPECT_TRUE(config->erreur().isEmpty());
}

} // namespace
