/*
 * Checks the updater's Intel HEX handling without any port. It covers splitting text into lines,
 * decoding them into TLigneHex elements with the upper address carried from a type-4 line to the
 * lines after it, and formatting an element into the bytes sent to the box. It also covers the
 * checksum of those bytes, the texts for reply codes and addresses, the whole-file check, and
 * finding the marker tail and version. Table cases run under SCOPED_TRACE so that a failure names
 * its case.
 */
#include "FichierHex.h"
#include "OutilsHex.h"

#include <gtest/gtest.h>

using namespace majtelvonex;

namespace {

// Starts at upper address 0, as a fresh file does; ConstruitTable updates haute as type-4 lines
// pass.
QList<TLigneHex> table(const QByteArray &contenu)
{
    qint32 haute = 0;
    return ConstruitTable(DecoupeFichier(contenu), haute);
}

// Spaced upper-case hex such as "3A 01 00 00 FF 00 00", so that wire bytes compare as text.
QByteArray hex(const QByteArray &octets)
{
    return octets.toHex(' ').toUpper();
}

} // namespace

struct CasEnregistrement
{
    const char *nom;
    QByteArray contenu;
    int index;
    quint32 adresse;
    QByteArray fil; // wire bytes, empty when the element is never sent
};

TEST(FichierHex, EnregistrementsEnvoyesEtAdressesCompletes)
{
    // Wire bytes are ':' (3A), the count, three bytes of the full address, the data and a
    // checksum. For example, 0x10010 gives 01 00 10, and 0x3F4000 gives 3F 40 00.
    const CasEnregistrement cas[] = {
        {"upper address line itself", ":020000040001F9\r\n:0400100001020304E2\r\n", 0, 0, ""},
        {"data after upper address 1", ":020000040001F9\r\n:0400100001020304E2\r\n", 1, 0x10010,
         "3A 04 01 00 10 01 02 03 04 E1"},
        {"sum of 0x100 gives checksum 0", ":0100FF000000\r\n", 0, 0xFF, "3A 01 00 00 FF 00 00"},
        {"data at address 0", ":0400000001020304F2\r\n", 0, 0, "3A 04 00 00 00 01 02 03 04 F2"},
        {"start of the protected area", ":02000004003FBB\r\n:0140000055EA\r\n", 1, 0x3F4000,
         "3A 01 3F 40 00 55 2B"},
        {"end-of-file line after upper 1", ":020000040001F9\r\n:00000001FF\r\n", 1, 0x10000, ""},
        {"lower-case digits", ":02001000abcd76\r\n", 0, 0x10, "3A 02 00 00 10 AB CD 76"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const QList<TLigneHex> t = table(c.contenu);
        ASSERT_GT(t.size(), c.index);
        EXPECT_EQ(t[c.index].adresseComplete(), c.adresse);
        EXPECT_EQ(hex(MiseEnForme(t[c.index])), c.fil);
    }
    EXPECT_EQ(TexteAdresse(0x10010), "10010");
    EXPECT_EQ(TexteAdresse(0x3F4000), "3F4000");
    EXPECT_EQ(TexteAdresse(0xFF), "FF");
}

TEST(FichierHex, LAdresseHautePasseDeLigneEnLigne)
{
    qint32 haute = 0;
    const QList<TLigneHex> t =
        ConstruitTable(DecoupeFichier(":020000040001F9\r\n:0100200011CE\r\n:02000004003FBB\r\n"
                                      ":0100200022BD\r\n"),
                       haute);
    EXPECT_EQ(t[0].adresseHaute, 0); // a type-4 line keeps 0 for itself
    EXPECT_EQ(t[1].adresseComplete(), 0x10020u);
    EXPECT_EQ(t[3].adresseComplete(), 0x3F0020u);
    // After the second type-4 line the running upper address is 0x3F, returned through haute.
    EXPECT_EQ(haute, 0x3F);
}

TEST(FichierHex, LaDerniereLigneSansFinDeLigneNEstJamaisDecodee)
{
    // The final line has no CR LF, so it stays an empty element with count 0 and address 0.
    const QList<TLigneHex> t = table(":020000040001F9\r\n:0400100001020304E2");
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1].nbre, 0);
    EXPECT_EQ(t[1].adresseComplete(), 0u);
    EXPECT_TRUE(MiseEnForme(t[1]).size() == 6); // an empty element is an empty record
}

TEST(FichierHex, UneLigneTropLongueNeDebordePasDeLElement)
{
    std::vector<std::uint8_t> donnees(200, 0xAA);
    TLigneHex ligne;
    qint32 haute = 0;
    // A 200-byte line still records its count of 200. Above 41 the element cannot be sent, and
    // MiseEnForme returns nothing.
    DecodeLigne(outils::ligneHex(0, 0x100, donnees), ligne, haute);
    EXPECT_EQ(ligne.nbre, 200);
    EXPECT_TRUE(MiseEnForme(ligne).isEmpty());

    // 41 bytes, the most one element takes, give 6 framing bytes plus the data.
    DecodeLigne(outils::ligneHex(0, 0x100, std::vector<std::uint8_t>(41, 0x11)), ligne, haute);
    EXPECT_EQ(MiseEnForme(ligne).size(), 6 + 41);
}

TEST(FichierHex, SommeDeControleDeLEnregistrementEnvoye)
{
    // The sum skips the leading ':': 04+01+00+10+01+02+03+04 = 0x1F, and 0x100 − 0x1F = 0xE1. A
    // sum of 0x100 gives 0, as does the colon alone.
    EXPECT_EQ(CalcCheksumIntel(QByteArray::fromHex("3A04010010010203 04")), 0xE1);
    EXPECT_EQ(CalcCheksumIntel(QByteArray::fromHex("3A010000FF00")), 0x00);
    EXPECT_EQ(CalcCheksumIntel(QByteArray(":")), 0x00);
}

TEST(FichierHex, TextesDesCodesDeReponse)
{
    // Codes without a text of their own, such as 7 and 0, give an empty string. Each text starts
    // with a space, so it can follow an address.
    const std::pair<int, QString> cas[] = {
        {10, " Adresse protégée"},
        {12, " Adresse Invalide"},
        {30, " Impossible d'ecrire"},
        {31, " Adresse mal effacée"},
        {85, " Erreur Cheksum"},
        {255, " Pas de réponse"},
        {7, ""},
        {0, ""},
    };
    for (const auto &[code, texte] : cas)
        EXPECT_EQ(TexteErreur(code), texte) << code;
}

TEST(FichierHex, VerificationsDuFichier)
{
    using outils::fichier;
    const QByteArray donnee = ":0400100001020304E2";
    const QByteArray fin = ":00000001FF";
    struct Cas
    {
        const char *nom;
        QByteArray contenu;
        const char *defaut; // part of the refusal, nullptr when accepted
    };
    // Up to 41 data bytes pass, as do blank lines, lower-case digits and an end line without CR. A
    // data line without CR, LF-only endings, data after the end record and a file with no data
    // record are refused.
    const Cas cas[] = {
        {"good file", fichier({":020000040001F9", donnee, fin}), nullptr},
        {"end line without CR", ":020000040001F9\r\n" + donnee + "\r\n" + fin, nullptr},
        {"blank lines", fichier({"", donnee, "", fin}), nullptr},
        {"lower-case digits", fichier({":0400100001020304e2", fin}), nullptr},
        {"41 data bytes", fichier({outils::ligneHex(0, 0x10, std::vector<std::uint8_t>(41, 1))}),
         nullptr},
        {"bad checksum", fichier({":0400100001020304E3", fin}), "ligne 1 : somme de contrôle"},
        {"bad digit", fichier({donnee, ":04002000010G0304D2"}), "ligne 2 : caractère non hexa"},
        {"trailing garbage", fichier({":0400100001020304E2X"}), "non hexadécimal"},
        {"42 data bytes", fichier({outils::ligneHex(0, 0x10, std::vector<std::uint8_t>(42, 1))}),
         "plus de 41 octets"},
        {"truncated line", fichier({":0400100001020304"}), "ligne 1 : longueur"},
        {"no colon", fichier({"0400100001020304E2"}), "':'"},
        {"only the end line", fichier({":020000040001F9", fin}), "aucun enregistrement"},
        {"empty file", "", "aucun enregistrement"},
        {"LF line ends", donnee + "\n" + fin + "\n", "CR LF"},
        // Only the record types 00, 01 and 04 are understood.
        {"segment address", fichier({outils::ligneHex(2, 0, {0x10, 0x00}), donnee, fin}),
         "ligne 1 : enregistrement de type 02 (adresse de segment) non pris en charge"},
        {"start segment address",
         fichier({donnee, outils::ligneHex(3, 0, {0, 0, 0x12, 0x34}), fin}),
         "ligne 2 : enregistrement de type 03 (adresse de départ de segment) non pris en charge"},
        {"start linear address", fichier({donnee, outils::ligneHex(5, 0, {0, 0, 0x12, 0x34})}),
         "ligne 2 : enregistrement de type 05 (adresse de départ linéaire) non pris en charge"},
        {"unknown type", fichier({donnee, outils::ligneHex(0xAB, 0x10, {1})}),
         "ligne 2 : enregistrement de type AB (type inconnu) non pris en charge"},
        {"end record with data", fichier({donnee, outils::ligneHex(1, 0, {1})}),
         "ligne 2 : enregistrement de fin incorrect"},
        {"data after the end record", fichier({donnee, fin, "", donnee}),
         "ligne 4 : ligne après l'enregistrement de fin"},
        {"data after the end record, without CR", fichier({donnee, fin}) + donnee,
         "ligne 3 : ligne après l'enregistrement de fin"},
        {"blank lines after the end record", fichier({donnee, fin, "", " "}), nullptr},
        {"data line without CR", "\r\n" + donnee, "ligne 2 : la dernière ligne"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // An empty string means the file is accepted. Otherwise the text names the fault, mostly
        // with a line number counted from 1.
        const QString defaut = VerifieFichier(c.contenu);
        if (c.defaut == nullptr)
            EXPECT_TRUE(defaut.isEmpty()) << defaut.toStdString();
        else
            EXPECT_TRUE(defaut.contains(QString::fromUtf8(c.defaut))) << defaut.toStdString();
    }
}

TEST(FichierHex, MarqueurEtVersion)
{
    bool trouve = false;
    const QByteArray avec = outils::fichier(
        {":020000040001F9", outils::ligneMarqueur(0x100, "2.05"), outils::finFichier()});
    // The marker line yields a 20-byte tail, from which the version text "2.05" is read.
    QByteArray queue = QueueMarqueur(DecoupeFichier(avec), trouve);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(queue.size(), 20);
    EXPECT_EQ(VersionDepuisQueue(queue), "2.05");

    // Blanks after the line's checksum are not part of the tail.
    QByteArray blancs = avec;
    blancs.replace("\r\n:00000001FF", "  \t\r\n:00000001FF");
    queue = QueueMarqueur(DecoupeFichier(blancs), trouve);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(VersionDepuisQueue(queue), "2.05");

    // The marker is searched as exact text: lower-case digits do not match.
    QByteArray minuscules = avec;
    minuscules.replace("004C", "004c");
    QueueMarqueur(DecoupeFichier(minuscules), trouve);
    EXPECT_FALSE(trouve);

    queue = QueueMarqueur(DecoupeFichier(outils::fichier({":0400100001020304E2"})), trouve);
    EXPECT_FALSE(trouve);
    // Without a marker the tail gives four NUL characters, the version shown at connection when
    // zorvane.dbg lets such a file through.
    EXPECT_EQ(VersionDepuisQueue(queue), QString(4, QChar(0)));
}
