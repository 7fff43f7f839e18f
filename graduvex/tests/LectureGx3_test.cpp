/*
 * Tests lireFichierGx3 on a two-page file built byte by byte. One test checks everything read from
 * the well-formed file. The other breaks that file one way at a time, then checks that the call
 * fails, that its reason holds an expected phrase, and that the FichierGx3 passed in keeps its
 * earlier contents. Sections open with a line of byte 0xA3, a count and a name, followed by that
 * many lines; '&' lines open records within them.
 */
#include "LectureGx3.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A file of two pages as the acquisition program writes it: "Durée" with é
// as 0xE9, θ as Graduvex's 0x8C, CR LF everywhere, a blank after each value.
QByteArray fichierEssai()
{
    // Only the first page carries the variable sections, and the second page is expected to reuse
    // them; each value in VALEUR VAR is followed by a blank.
    return QByteArray("QUINTREL GRADUVEX WINDOWS 1.0\r\n"
                      "\xA3"
                      "3 NOM VAR\r\nt\r\nU0\r\n\x8C\r\n"
                      "\xA3"
                      "3 GENRE VAR\r\n0\r\n0\r\n0\r\n"
                      "\xA3"
                      "3 UNITE VAR\r\ns\r\nV\r\n\xB5s\r\n"
                      "\xA3"
                      "3 PRECISION VAR\r\n4\r\n4\r\n4\r\n"
                      "\xA3"
                      "3 SIGNIF VAR\r\nDur\xE9"
                      "e\r\nS0\r\nangle\r\n"
                      "\xA3"
                      "2 ACQUISITION\r\nExterne\r\n/usr/bin/telvonex\r\n"
                      "\xA3"
                      "0 GRAPHE VAR\r\n"
                      "&1 TRACE\r\n2\r\n&1 COULEUR\r\n255\r\n&1 MOTIF\r\n0\r\n&1 X\r\nt\r\n"
                      "&1 Y\r\nU0\r\n"
                      "\xA3"
                      "1 PAGE COMMENT\r\nessai\r\n"
                      "&2 VALEUR VAR\r\n0 0.12 1.5E-07 \r\n0.01 NAN -INF \r\n"
                      "\xA3"
                      "1 PAGE COMMENT\r\n\r\n"
                      "&1 VALEUR VAR\r\n0 2.5E12 3 \r\n"
                      "&2 REPERE\r\n1.5 \thaut\r\n-2 \t\x80 bas\r\n");
}

} // namespace

TEST(LectureGx3, PagesVariablesGrapheEtReperes)
{
    FichierGx3 f;
    QString raison;
    ASSERT_TRUE(lireFichierGx3(fichierEssai(), f, &raison)) << raison.toStdString();
    EXPECT_EQ(f.programme, "/usr/bin/telvonex");
    ASSERT_EQ(f.pages.size(), 2u);
    const PageGraduvex &p1 = f.pages[0], &p2 = f.pages[1];
    // The test expects 0x8C to read as θ, 0xB5 as µ and 0xE9 as é.
    EXPECT_EQ(p1.noms, (QStringList{"t", "U0", "θ"}));
    EXPECT_EQ(p1.unites, (QStringList{"s", "V", "µs"}));
    EXPECT_EQ(p1.signifs, (QStringList{"Durée", "S0", "angle"}));
    EXPECT_TRUE(p1.avecAbscisse);
    EXPECT_EQ(p1.commentaire, "essai");
    ASSERT_EQ(p1.lignes.size(), 2u);
    EXPECT_EQ(p1.lignes[0], (std::vector<double>{0, 0.12, 1.5e-7}));
    EXPECT_TRUE(std::isnan(p1.lignes[1][1]));
    // "NAN" reads as NaN and "-INF" as minus infinity.
    EXPECT_EQ(p1.lignes[1][2], -HUGE_VAL);
    QStringList graphe;
    for (const auto &e : p1.enregistrements)
        graphe << e.nom + ":" + e.lignes.join(',');
    // The GRAPHE VAR records belong to page 1, in file order, each with the lines that follow it.
    EXPECT_EQ(graphe, (QStringList{"TRACE:2", "COULEUR:255", "MOTIF:0", "X:t", "Y:U0"}));

    EXPECT_EQ(p2.noms, p1.noms);
    EXPECT_EQ(p2.lignes, (std::vector<std::vector<double>>{{0, 2.5e12, 3}}));
    ASSERT_EQ(p2.enregistrements.size(), 1);
    EXPECT_EQ(p2.enregistrements[0].nom, "REPERE");
    // The blank before each TAB is dropped, and 0x80 is expected to read as α.
    EXPECT_EQ(p2.enregistrements[0].lignes, (QStringList{"1.5\thaut", "-2\tα bas"}));
}

TEST(LectureGx3, UnFichierMalFormeEstRefuseAvecSaRaison)
{
    // Every case below is the good file with one thing changed.
    const QByteArray bon = fichierEssai();
    struct Cas
    {
        const char *quoi;
        QByteArray octets;
        const char *raison; // part of the reason given
    };
    QByteArray lf = bon;
    lf.replace("\r\n", "\n");
    const Cas cas[] = {
        {"vide", QByteArray(), "fin du fichier"},
        {"autre en-tête", QByteArray(bon).replace("WINDOWS 1.0", "WINDOWS 2.0"), "première ligne"},
        {"LF seuls", lf, "CR LF"},
        {"dernière ligne sans CR LF", bon.chopped(2), "CR LF"},
        {"tronqué", bon.left(bon.indexOf("0.01 NAN")), "fin du fichier"},
        {"valeur en trop", QByteArray(bon).replace("0 2.5E12 3 ", "0 2.5E12 3 4 "), "valeurs"},
        {"sans blanc final", QByteArray(bon).replace("0 2.5E12 3 ", "0 2.5E12 3"), "valeurs"},
        {"nombre illisible", QByteArray(bon).replace("0.12", "0,12"), "valeurs"},
        {"unités en moins", QByteArray(bon).replace("3 UNITE VAR\r\ns\r\n", "2 UNITE VAR\r\n"),
         "UNITE VAR"},
        {"section inconnue", QByteArray(bon).replace("GENRE VAR", "SORTE VAR"), "SORTE VAR"},
        {"repère sur la page 1",
         QByteArray(bon).replace("\xA3"
                                 "1 PAGE COMMENT\r\n\r\n",
                                 "&0 REPERE\r\n\xA3"
                                 "1 PAGE COMMENT\r\n\r\n"),
         "repères"},
        {"page sans valeurs",
         bon.left(bon.indexOf("&2 VALEUR VAR")) + bon.mid(bon.indexOf("\xA3"
                                                                      "1 PAGE COMMENT\r\n\r\n")),
         "sans valeurs"},
    };
    for (const Cas &c : cas) {
        FichierGx3 f;
        // A marker set before the call: a failed read must not touch the output object.
        f.programme = "intact";
        QString raison;
        EXPECT_FALSE(lireFichierGx3(c.octets, f, &raison)) << c.quoi;
        EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raison)))
            << c.quoi << ": " << raison.toStdString();
        EXPECT_EQ(f.programme, "intact") << c.quoi;
    }
}
