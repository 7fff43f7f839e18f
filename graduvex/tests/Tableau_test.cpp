/*
 * Exercises lireTableauGraduvex, which turns a tab-separated text page into an optional page
 * result. That result can hold optional header lines, rows of column names, units and meanings,
 * numeric rows, an optional named constant and records opened by "&count NAME" lines. One case
 * reads a complete page. One reads pages without a header or an abscissa. The last checks that
 * texts without a table give no result.
 */
#include "TableauGraduvex.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(TableauGraduvex, TransfertCompletAvecEnteteConstanteGrapheEtReperes)
{
    // Layout: three header lines, then names, units and meanings, three data rows, a blank line,
    // the constant's name, unit and value, then three records. Each record announces two following
    // lines.
    const QString texte = QStringLiteral("/usr/bin/telvonex\r\n"
                                         "Acquisition par TelvoNex\r\n"
                                         "pendule\r\n"
                                         "t\tU0\tθ\r\n"
                                         "s\tV\t°\r\n"
                                         "temps\ttension\tangle\r\n"
                                         "0\t1.5\t-2\r\n"
                                         "0.001\t1.6E-6\t3\r\n"
                                         "0.002\tNAN\t4\r\n"
                                         "\r\n"
                                         "g\r\n"
                                         "m/s2\r\n"
                                         "9.81\r\n"
                                         "&2 NOMX\r\n"
                                         "t\r\n"
                                         "t\r\n"
                                         "&2 COULEUR\r\n"
                                         "255\r\n"
                                         "-16777201\r\n"
                                         "&2 REPERE\r\n"
                                         "1.5\tmaximum\r\n"
                                         "-2\tminimum\r\n");
    const auto page = lireTableauGraduvex(texte);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->avecEntete);
    EXPECT_EQ(page->programme, QString("/usr/bin/telvonex"));
    EXPECT_EQ(page->titre, QString("Acquisition par TelvoNex"));
    EXPECT_EQ(page->commentaire, QString("pendule"));
    EXPECT_TRUE(page->avecAbscisse);
    EXPECT_EQ(page->noms, QStringList({"t", "U0", QStringLiteral("θ")}));
    EXPECT_EQ(page->unites, QStringList({"s", "V", QStringLiteral("°")}));
    EXPECT_EQ(page->signifs, QStringList({"temps", "tension", "angle"}));
    ASSERT_EQ(page->lignes.size(), 3u);
    EXPECT_EQ(page->lignes[0], (std::vector<double>{0, 1.5, -2}));
    // The exponent is written with a capital E, so "1.6E-6" must read as 1.6e-6.
    EXPECT_EQ(page->lignes[1], (std::vector<double>{0.001, 1.6e-6, 3}));
    // Only isnan can check "NAN", because NaN never compares equal and EXPECT_EQ on the whole row
    // would fail.
    EXPECT_TRUE(std::isnan(page->lignes[2][1]));
    EXPECT_TRUE(page->avecConstante);
    EXPECT_EQ(page->constanteNom, QString("g"));
    EXPECT_EQ(page->constanteUnite, QString("m/s2"));
    EXPECT_DOUBLE_EQ(page->constanteValeur, 9.81);
    // The NOMX record is index 0, so COULEUR is index 1 and REPERE is index 2. A record keeps its
    // text lines raw, tabs included.
    ASSERT_EQ(page->enregistrements.size(), 3);
    EXPECT_EQ(page->enregistrements[1].nom, QString("COULEUR"));
    EXPECT_EQ(page->enregistrements[1].lignes, QStringList({"255", "-16777201"}));
    EXPECT_EQ(page->enregistrements[2].lignes, QStringList({"1.5\tmaximum", "-2\tminimum"}));
}

TEST(TableauGraduvex, TableauxSansEnteteNiAbscisse)
{
    // Point by point without numbering: every line ends with a TAB.
    const auto sans = lireTableauGraduvex("U0\tU1\t\nV\tV\t\n\t\t\n1\t2\t\n3\t4\t\n");
    ASSERT_TRUE(sans);
    EXPECT_FALSE(sans->avecEntete);
    EXPECT_FALSE(sans->avecAbscisse);
    // A trailing TAB on each line does not create a third, empty column.
    EXPECT_EQ(sans->noms, QStringList({"U0", "U1"}));
    // The blank third line still yields one empty meaning per column.
    EXPECT_EQ(sans->signifs, QStringList({"", ""}));
    EXPECT_EQ(sans->lignes, (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));

    // Rows appended during a long acquisition: no header, no rows is fine.
    const auto vide = lireTableauGraduvex("t\tU0\t\ns\tV\t\n\t\t\n");
    ASSERT_TRUE(vide);
    // Two named columns give two columns even when no data row follows.
    EXPECT_EQ(vide->nbreColonnes(), 2);
    EXPECT_TRUE(vide->lignes.empty());
    EXPECT_FALSE(vide->avecConstante);

    // A header with an empty title (new page) and short unit lines.
    const auto page = lireTableauGraduvex("/opt/telvonex\n\n\nt\tU0\n\n");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->avecEntete);
    // An empty title line reads back as an empty QString.
    EXPECT_EQ(page->titre, QString());
    // A missing unit line still yields one empty unit per name.
    EXPECT_EQ(page->unites, QStringList({"", ""}));
}

TEST(TableauGraduvex, TextesSansTableau)
{
    // Each of these texts must yield no result. Streaming texte into the assertion names the
    // failing input in the message.
    for (const char *texte : {"", "\n", "/usr/bin/telvonex\nAcquisition par TelvoNex\n",
                              "a\nb\nc\n\n", "&2 NOMX\nt\nt\n", "x\ny\nz\n&1 GRILLE\n0\n"})
        EXPECT_FALSE(lireTableauGraduvex(QString::fromUtf8(texte))) << texte;
    // Garbage records and counts past the end do not hurt.
    const auto page = lireTableauGraduvex("a\tb\n\n\n1\t2\n&x NOMX\n&9 NOMY\nU\n");
    ASSERT_TRUE(page);
    // The "&x" record has no numeric count and is dropped. "&9" asks for nine lines but keeps only
    // the single "U" that remains.
    ASSERT_EQ(page->enregistrements.size(), 1);
    EXPECT_EQ(page->enregistrements[0].lignes, QStringList{"U"});
}
