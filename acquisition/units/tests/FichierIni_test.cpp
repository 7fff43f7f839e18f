/*
 * Tests TFichierIni: loading it from bytes, text or a file, its typed reads and writes, removals,
 * and saving. Small helpers load a document straight from bytes and read or write files directly,
 * so each test can compare exact bytes. The cases cover output order and CRLF endings,
 * case-insensitive names, fallback to defaults, formatting of reals, the choice between
 * Windows-1252 and UTF-8, values that try to add lines, duplicate names, keeping the look-ups
 * right after changes, size limits, random input and saves that fail.
 */
#include "FichierIni.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray litFichier(const QString &chemin)
{
    QFile f(chemin);
    // A file that cannot be opened yields a marker rather than empty bytes, so a missing file
    // never matches expected empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void ecritFichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    // In a void helper, a failed ASSERT only leaves the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Loads through chargeOctets, so no file is involved.
TFichierIni depuis(const QByteArray &octets)
{
    TFichierIni ini;
    ini.chargeOctets(octets);
    return ini;
}

} // namespace

TEST(FichierIni, EcritSectionsEtClesDansLOrdreAvecCrLfEnWindows1252)
{
    TFichierIni ini;
    // With ',' as the separator, 0.5 is written "0,5", as the expected Balayage line shows.
    ini.setSeparateurDecimal(u',');
    ini.ecritChaine("Constante", "Nom", "g");
    ini.ecritChaine("Constante", "Comm", "");
    ini.ecritChaine("Constante", QStringLiteral("Unité"), QStringLiteral("m/s²"));
    ini.ecritEntier("Affichage", "Abscisse", 13);
    ini.ecritBooleen("Affichage", "Ligne", true);
    ini.ecritBooleen("Affichage", "Motif", false);
    // Writing an existing key again updates its line in place; the key is not appended a second
    // time.
    ini.ecritEntier("Affichage", "Abscisse", 13); // a second write keeps its place
    ini.ecritReel("Balayage", QStringLiteral("Durée"), 0.5);
    ini.ecritEntier("Balayage", "Nombre", -128);

    // Sections appear in the order of their first write, lines end in CRLF and booleans are 1 or
    // 0. Since every character fits Windows-1252, é is stored as 0xE9 and ² as 0xB2.
    EXPECT_EQ(ini.octets(), QByteArray("[Constante]\r\n"
                                       "Nom=g\r\n"
                                       "Comm=\r\n"
                                       "Unit\xE9=m/s\xB2\r\n"
                                       "[Affichage]\r\n"
                                       "Abscisse=13\r\n"
                                       "Ligne=1\r\n"
                                       "Motif=0\r\n"
                                       "[Balayage]\r\n"
                                       "Dur\xE9"
                                       "e=0,5\r\n"
                                       "Nombre=-128\r\n"));

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("essai.mt2");
    // Saving must write exactly the bytes that octets() returns.
    ASSERT_TRUE(ini.enregistre(chemin));
    EXPECT_EQ(litFichier(chemin), ini.octets());
}

TEST(FichierIni, LesValeursEnregistreesSeRelisentQuelleQueSoitLaCasseDesNoms)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("aller-retour.mt2");
    {
        TFichierIni ini;
        ini.setSeparateurDecimal(u',');
        ini.ecritReel(QStringLiteral("Balayage"), QStringLiteral("Durée"), 0.0001);
        ini.ecritReel("Clavier", "Maxi", -1234.56789);
        ini.ecritReel("Clavier", "Mini", 1.0 / 3.0);
        ini.ecritEntier("Synchro", "Valeur", 2048);
        ini.ecritBooleen("Synchro", "Montant", true);
        ini.ecritChaine("Clavier", "Nom", QStringLiteral("€ œuvre … « x »"));
        ini.ecritChaine("Clavier", "Vide", "");
        ASSERT_TRUE(ini.enregistre(chemin)) << ini.erreur().toStdString();
    }
    TFichierIni ini;
    ASSERT_TRUE(ini.charge(chemin));
    // Section and key look-ups ignore case, including accented letters: "durÉe" finds "Durée".
    EXPECT_DOUBLE_EQ(ini.litReel(QStringLiteral("BALAYAGE"), QStringLiteral("durÉe"), 7), 0.0001);
    EXPECT_DOUBLE_EQ(ini.litReel("clavier", "MAXI", 7), -1234.56789);
    // EXPECT_NEAR is needed because formatReel keeps 15 significant digits ("0.333333333333333"
    // below), so the value read back loses the last bits of 1.0 / 3.0.
    EXPECT_NEAR(ini.litReel("clavier", "mini", 7), 1.0 / 3.0, 1e-15);
    EXPECT_EQ(ini.litEntier("synchro", "valeur", 0), 2048);
    EXPECT_TRUE(ini.litBooleen("SYNCHRO", "montant", false));
    EXPECT_EQ(ini.litChaine("Clavier", "Nom"), QStringLiteral("€ œuvre … « x »"));
    // An empty stored value is returned as it is; only a missing key gives the default.
    EXPECT_EQ(ini.litChaine("Clavier", "Vide", "défaut"), QString(""));
    EXPECT_EQ(ini.litChaine("Clavier", "Absente", "défaut"), QString("défaut"));
    EXPECT_EQ(ini.litEntier("Absente", "Valeur", 5), 5);
    // sections() and cles() return names in their stored case and in file order.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Balayage"), "Clavier", "Synchro"}));
    EXPECT_EQ(ini.cles("clavier"), QStringList({"Maxi", "Mini", "Nom", "Vide"}));
}

TEST(FichierIni, LaReecritureGardeEnPlaceSectionsClesEtRemarquesInconnues)
{
    // A hand-made file with a comment line, a key written in another case, keys and a section the
    // program does not know, a line without '=', and blank lines.
    const QByteArray avant = "; fait a la main\r\n"
                             "[Affichage]\r\n"
                             "abscisse=3\r\n"
                             "Perso=garde\r\n"
                             "\r\n"
                             "[Inconnue]\r\n"
                             "a = b = c\r\n"
                             "ligne sans egal\r\n"
                             "\r\n"
                             "[Balayage]\r\n"
                             "Nombre=100\r\n";
    TFichierIni ini = depuis(avant);
    // The key is found whatever its case, keeps its line and takes the case of the name written:
    // "abscisse" becomes "Abscisse".
    ini.ecritEntier("Affichage", "Abscisse", 5);   // existing key, other case
    // A new key goes after the last key of its section, before the blank line that ends the
    // section.
    ini.ecritBooleen("Affichage", "Grille", true); // new key in an existing section
    ini.ecritEntier("balayage", "Nombre", 200);
    // A section that does not exist yet is appended at the end of the document.
    ini.ecritChaine("Clavier", "Nom", "V"); // new section
    // Every line that was not written to comes out byte for byte as it went in.
    EXPECT_EQ(ini.octets(), QByteArray("; fait a la main\r\n"
                                       "[Affichage]\r\n"
                                       "Abscisse=5\r\n"
                                       "Perso=garde\r\n"
                                       "Grille=1\r\n"
                                       "\r\n"
                                       "[Inconnue]\r\n"
                                       "a = b = c\r\n"
                                       "ligne sans egal\r\n"
                                       "\r\n"
                                       "[Balayage]\r\n"
                                       "Nombre=200\r\n"
                                       "[Clavier]\r\n"
                                       "Nom=V\r\n"));
    // Blanks around the key do not count; the value is the raw text after '='.
    EXPECT_EQ(ini.litChaine("inconnue", "A"), QString(" b = c"));
}

TEST(FichierIni, LesLecturesTypeesRetombentSurLeDefaut)
{
    const struct
    {
        const char *texte;
        int entier;  // default 77
        double reel; // default 77.5
        int booleen; // -1: the default (which is tried both ways)
    } cas[] = {
        {"12", 12, 12, 1},
        {" 12 ", 12, 12, 1},
        {"0", 0, 0, 0},
        {"-3", -3, -3, 1},
        {"0x1F", 31, 77.5, 1},
        {"$FF", 255, 77.5, 1},
        {"0xFFFFFFFF", -1, 77.5, 1},
        {"0x100000000", 77, 77.5, -1},
        {"2147483647", 2147483647, 2147483647.0, 1},
        {"-2147483648", -2147483647 - 1, -2147483648.0, 1},
        {"2147483648", 77, 2147483648.0, -1},
        {"000000000000012", 12, 12, 1},
        {"1.5", 77, 1.5, -1},
        {"1,5", 77, 1.5, -1},
        {"-0,25", 77, -0.25, -1},
        {"1E-5", 77, 1e-5, -1},
        {"1,5E3", 77, 1500, -1},
        {"1,234.5", 77, 77.5, -1},
        {"1.2.3", 77, 77.5, -1},
        {"12a", 77, 77.5, -1},
        {"abc", 77, 77.5, -1},
        {"", 77, 77.5, -1},
        {"NAN", 77, 77.5, -1},
        {"INF", 77, 77.5, -1},
        {"1e999", 77, 77.5, -1},
        {"0x", 77, 77.5, -1},
        {"-", 77, 77.5, -1},
        {"oui", 77, 77.5, -1},
    };
    // The table shows the parsing rules. Integers accept "0x" and "$" hex, which reals refuse.
    // "0xFFFFFFFF" wraps to -1, while "0x100000000" and "2147483648" do not fit and give the
    // default (the latter is still a valid real). Reals accept '.' or ',' and exponents, but not
    // NAN, INF, overflow or grouping. A boolean is true for any valid nonzero integer and false
    // for 0.
    for (const auto &c : cas) {
        const TFichierIni ini = depuis(QByteArray("[S]\r\nK=") + c.texte + "\r\n");
        EXPECT_EQ(ini.litEntier("S", "K", 77), c.entier) << c.texte;
        EXPECT_DOUBLE_EQ(ini.litReel("S", "K", 77.5), c.reel) << c.texte;
        // -1 marks text that is not a valid integer; asking with both defaults proves the default
        // itself is returned, and not some parsed value.
        if (c.booleen < 0) {
            EXPECT_TRUE(ini.litBooleen("S", "K", true)) << c.texte;
            EXPECT_FALSE(ini.litBooleen("S", "K", false)) << c.texte;
        } else {
            // The default passed is the opposite of the expected result, so a call that only
            // returned its default would fail: for booleen 1 the default is false and true is
            // expected.
            EXPECT_EQ(ini.litBooleen("S", "K", c.booleen == 0), c.booleen == 1) << c.texte;
        }
    }
}

TEST(FichierIni, LesReelsSEcriventEnFormatGeneralAvecLeSeparateurChoisi)
{
    const struct
    {
        double valeur;
        const char *point;
    } cas[] = {
        {0, "0"},
        {1, "1"},
        {128, "128"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.25e20, "1.25E20"},
        {100000, "100000"},
    };
    for (const auto &c : cas) {
        // Up to 15 significant digits, so 0.1 + 0.2 prints "0.3". Plain notation holds from
        // 0.00001 up to 123456789012345; 1E-6 and 1E15 switch to E notation.
        EXPECT_EQ(TFichierIni::formatReel(c.valeur, u'.'), QString(c.point)) << c.point;
        EXPECT_EQ(TFichierIni::formatReel(c.valeur, u','), QString(c.point).replace('.', ','));
        double relu = NAN;
        ASSERT_TRUE(TFichierIni::lireReel(TFichierIni::formatReel(c.valeur, u','), relu));
        // The tolerance is relative, so for 0 it is zero and the value read back must be exact.
        EXPECT_NEAR(relu, c.valeur, std::fabs(c.valeur) * 1e-14) << c.point;
    }
    // NaN is written "NAN", which the typed reads above refuse.
    EXPECT_EQ(TFichierIni::formatReel(NAN, u'.'), QString("NAN"));
}

TEST(FichierIni, LitLesFichiersUtf8EtLesReecritEnWindows1252)
{
    // UTF-8 bytes with LF line endings.
    const QByteArray utf8 = "[Constante]\nUnit\xC3\xA9=\xC2\xB0"
                            "C\n[Balayage]\nDur\xC3\xA9"
                            "e=2,5\n";
    // Run with and without a UTF-8 byte-order mark; both forms must read the same, and the rewrite
    // drops the mark.
    for (const QByteArray &octets : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const TFichierIni ini = depuis(octets);
        EXPECT_EQ(ini.litChaine("constante", QStringLiteral("UNITÉ")), QStringLiteral("°C"));
        EXPECT_DOUBLE_EQ(ini.litReel("Balayage", QStringLiteral("Durée"), 0), 2.5);
        // Rewritten in Windows-1252 with CRLF endings, because every character fits.
        EXPECT_EQ(ini.octets(), QByteArray("[Constante]\r\nUnit\xE9=\xB0"
                                           "C\r\n[Balayage]\r\nDur\xE9"
                                           "e=2,5\r\n"));
    }
    // Plain Windows-1252 (not valid UTF-8) with the bytes Latin-1 lacks.
    const TFichierIni ansi = depuis("[SA]\rArbitraire=\x80\x93x\x94\r");
    EXPECT_EQ(ansi.litChaine("SA", "Arbitraire"), QStringLiteral("€“x”"));
}

TEST(FichierIni, LesCaracteresHorsWindows1252SontEnregistresEnUtf8PlutotQuePerdus)
{
    TFichierIni ini;
    ini.ecritChaine("VoieCalc", "Symb", QStringLiteral("θ"));
    ini.ecritChaine("VoieCalc", "Unite", QStringLiteral("°C"));
    const TFichierIni relu = depuis(ini.octets());
    // Both values read back exactly, so neither character was replaced by '?'.
    EXPECT_EQ(relu.litChaine("VoieCalc", "Symb"), QStringLiteral("θ"));
    EXPECT_EQ(relu.litChaine("VoieCalc", "Unite"), QStringLiteral("°C"));
}

// Whatever a document holds, the bytes it writes read back to it: Windows-1252
// text that looks like UTF-8, byte-order marks of its own.
TEST(FichierIni, CeQuiEstEcritSeRelitALIdentique)
{
    // The inputs cover Windows-1252 text whose bytes would also be valid UTF-8, text whose
    // Windows-1252 bytes spell a UTF-8 byte-order mark, one or two leading U+FEFF, a character
    // that needs UTF-8, the euro sign, and plain ASCII.
    const QString textes[] = {
        QStringLiteral("[Capteur1]\r\nSignif=TempÃ©rature\r\n"),
        QStringLiteral("ï»¿[A]\r\nK=é\r\n"),
        QStringLiteral("\uFEFF[A]\r\nK=1\r\n"),
        QStringLiteral("\uFEFF\uFEFF[A]\r\nK=θ\r\n"),
        QStringLiteral("[A]\r\nK=€\r\n"),
        QStringLiteral("[A]\r\nK=x\r\n"),
    };
    for (const QString &t : textes) {
        TFichierIni ini;
        ini.chargeTexte(t);
        // chargeTexte keeps the text exactly as given, leading U+FEFF included.
        ASSERT_EQ(ini.texte(), t);
        // When this fails, the bytes are printed in hex.
        EXPECT_EQ(depuis(ini.octets()).texte(), t) << ini.octets().toHex().toStdString();
    }
    // Plain Windows-1252 stays so.
    TFichierIni ini;
    ini.chargeTexte(QStringLiteral("[A]\r\nK=é\r\n"));
    // When everything fits, the output is Windows-1252 with no byte-order mark.
    EXPECT_EQ(ini.octets(), QByteArray("[A]\r\nK=\xE9\r\n"));
}

TEST(FichierIni, UneValeurNePeutPasAjouterDeLignes)
{
    TFichierIni ini;
    ini.ecritChaine("SA", "Arbitraire", "sin(t)\r\n[Pirate]\nActive=1");
    const TFichierIni relu = depuis(ini.octets());
    EXPECT_FALSE(relu.contientSection("Pirate"));
    // Each CR and each LF becomes one space: "\r\n" gives two spaces and "\n" one, so no
    // "[Pirate]" line appears.
    EXPECT_EQ(relu.litChaine("SA", "Arbitraire"), QString("sin(t)  [Pirate] Active=1"));
}

TEST(FichierIni, SectionsEtClesEnDoubleLaPremiereCompte)
{
    // [A] holds K twice in two cases, and [a] repeats the section name.
    TFichierIni ini = depuis("[A]\r\nK=1\r\nk=2\r\n[a]\r\nK=3\r\n");
    EXPECT_EQ(ini.litEntier("A", "K", 0), 1);
    // Only the first matching key, in the first matching section, is updated.
    ini.ecritEntier("A", "K", 9);
    EXPECT_EQ(ini.octets(), QByteArray("[A]\r\nK=9\r\nk=2\r\n[a]\r\nK=3\r\n"));
    // Both K=9 and k=2 go: every key of that name in [A] is removed, since "a" finds [A] first,
    // while [a] keeps its K=3.
    ini.supprimeCle("a", "K");
    EXPECT_EQ(ini.octets(), QByteArray("[A]\r\n[a]\r\nK=3\r\n"));
    // Every section matching "A" is removed, [a] included, which leaves nothing.
    ini.supprimeSection("A");
    EXPECT_EQ(ini.octets(), QByteArray());
}

// The look-ups go through an index: it must follow every change of the
// document, sections and keys that move included.
TEST(FichierIni, LesLecturesSuiventAjoutsEtSuppressions)
{
    // [B] and [b] share a name, and a blank line ends [B].
    TFichierIni ini = depuis("[A]\r\nK=1\r\n[B]\r\nx=2\r\n\r\n[C]\r\ny=3\r\n[b]\r\nx=4\r\n");
    EXPECT_EQ(ini.litEntier("c", "Y", 0), 3);
    ini.supprimeSection("A"); // every later section moves up
    EXPECT_EQ(ini.litEntier("B", "x", 0), 2);
    EXPECT_EQ(ini.litEntier("C", "y", 0), 3);
    EXPECT_EQ(ini.litEntier("A", "K", 0), 0);
    // The new key z goes in before the blank line, which moves every later line down.
    ini.ecritEntier("B", "z", 5); // before the blank line ending [B]
    ini.ecritEntier("B", "x", 6);
    EXPECT_EQ(ini.litEntier("b", "Z", 0), 5);
    EXPECT_EQ(ini.litEntier("B", "X", 0), 6);
    ini.supprimeCle("B", "x"); // z moves up
    EXPECT_EQ(ini.litEntier("B", "z", 0), 5);
    EXPECT_EQ(ini.litEntier("B", "x", 0), 0);
    ini.supprimeSection("b"); // both sections of that name
    EXPECT_FALSE(ini.contientSection("B"));
    // An accented section name that is new: it is matched without regard to case and written in
    // Windows-1252.
    ini.ecritEntier(QStringLiteral("Été"), QStringLiteral("Clé"), 7);
    EXPECT_EQ(ini.litEntier(QStringLiteral("éTÉ"), QStringLiteral("CLÉ"), 0), 7);
    EXPECT_EQ(ini.sections(), QStringList({"C", QStringLiteral("Été")}));
    EXPECT_EQ(ini.octets(), QByteArray("[C]\r\ny=3\r\n[\xC9t\xE9]\r\nCl\xE9=7\r\n"));
}

TEST(FichierIni, FichiersVidesTronquesAbsentsEtTropGrands)
{
    QTemporaryDir dossier;
    const QString vide = dossier.filePath("vide.mt2");
    ecritFichier(vide, "");
    TFichierIni ini;
    // An empty file loads and yields an empty document.
    EXPECT_TRUE(ini.charge(vide));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.octets(), QByteArray());

    // Cut in the middle of a line, of a section name, of a UTF-8 sequence.
    const TFichierIni coupe = depuis("[Balayage]\r\nNombre=12\r\n[Synch");
    EXPECT_EQ(coupe.litEntier("Balayage", "Nombre", 0), 12);
    // A section header cut before its ']' still counts as a section.
    EXPECT_TRUE(coupe.contientSection("Synch"));
    const TFichierIni coupeUtf8 = depuis("[Clavier]\r\nNom=\xC3");
    // A lone lead byte makes the file invalid UTF-8, so it is read as Windows-1252 and 0xC3 reads
    // as "Ã".
    EXPECT_EQ(coupeUtf8.litChaine("Clavier", "Nom"), QStringLiteral("Ã"));

    EXPECT_FALSE(ini.charge(dossier.filePath("absent.mt2")));
    // A folder cannot be loaded.
    EXPECT_FALSE(ini.charge(dossier.path())); // a folder

    const QString enorme = dossier.filePath("enorme.mt2");
    QByteArray gros = "[Balayage]\r\nNombre=12\r\n";
    // The header plus tailleMaxi newlines puts the file over the limit.
    gros.append(QByteArray(TFichierIni::tailleMaxi, '\n'));
    ecritFichier(enorme, gros);
    // The key written before the failed load shows that a failed load leaves the document empty.
    ini.ecritEntier("Reste", "De", 1);
    EXPECT_FALSE(ini.charge(enorme));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.erreur(), QString("fichier de plus de 1 Mo"));
}

TEST(FichierIni, DesOctetsQuelconquesSeLisentEtSeReecriventSansDommage)
{
    // A fixed seed makes every run use the same bytes.
    QRandomGenerator hasard(1234);
    for (int essai = 0; essai < 200; ++essai) {
        QByteArray octets(hasard.bounded(2000), '\0');
        for (char &o : octets) {
            // Mostly the characters that mean something in the format.
            static const char sens[] = "[]=\r\n;x0,.";
            // About one byte in three is drawn from the format's special characters; the others
            // are random over all 256 values.
            o = hasard.bounded(3) == 0 ? sens[hasard.bounded(10)]
                                       : static_cast<char>(hasard.bounded(256));
        }
        TFichierIni ini = depuis(octets);
        for (const QString &s : ini.sections())
            for (const QString &k : ini.cles(s)) {
                // The results are ignored: on arbitrary input the reads must only run without
                // harm.
                ini.litEntier(s, k, 0);
                ini.litReel(s, k, 0);
            }
        ini.ecritEntier("Acquisition", "Mode", 1);
        // What is written reads back the same, and reads back to itself.
        const TFichierIni relu = depuis(ini.octets());
        EXPECT_EQ(relu.litEntier("Acquisition", "Mode", 0), 1);
        // Writing a reread document gives the same bytes again.
        EXPECT_EQ(relu.octets(), ini.octets());
    }
}

TEST(FichierIni, UnEnregistrementRateLaisseLeFichierPrecedentEntier)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("config.mt2");
    const QByteArray ancien = "[Balayage]\r\nNombre=100\r\n";
    ecritFichier(chemin, ancien);

    TFichierIni ini;
    ASSERT_TRUE(ini.charge(chemin));
    // 500 keys make the output far larger than the 64-byte limit set below.
    for (int i = 0; i < 500; ++i)
        ini.ecritEntier("Gros", QString("Cle%1").arg(i), i);

    // The file system refuses anything past 64 bytes, as a full disk would.
    rlimit avant{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    // With SIGXFSZ ignored, writing past the limit makes the write fail with an error instead of
    // killing the process.
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    limite.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool ecrit = ini.enregistre(chemin);
    // The limit and the signal handler are restored before any check, so a failing check cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_FALSE(ecrit);
    // The system's reason, in French.
    EXPECT_TRUE(ini.erreur().contains(QStringLiteral("Fichier trop gros")))
        << ini.erreur().toStdString();
    // After the failure the old file is intact, and no other file is left in the folder.
    EXPECT_EQ(litFichier(chemin), ancien);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"config.mt2"});

    // A missing folder, a write-protected file: refused, nothing changes.
    EXPECT_FALSE(ini.enregistre(dossier.filePath("absent/config.mt2")));
    // The error message is the system's text in French.
    EXPECT_EQ(ini.erreur(), QStringLiteral("Fichier ou dossier introuvable"));
    // With the file set to owner-read only, saving is refused and the content stays as it was.
    QFile::setPermissions(chemin, QFile::ReadOwner);
    EXPECT_FALSE(ini.enregistre(chemin));
    EXPECT_EQ(litFichier(chemin), ancien);
}
