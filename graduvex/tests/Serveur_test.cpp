/*
 * Drives TServeurGraduvex in the same process, with the clipboard replaced by a string. The tests
 * call ExecuteMacro directly and check the pages held, the current page and the journal lines read
 * back through litJournal and lignesDeGenre. envoie keeps the real order: the answer comes first,
 * and the queued clipboard read runs only inside processEvents. The last test adds a
 * TFenetreGraduvex to check that its page list and table follow the server.
 */
#include "FenetreGraduvex.h"
#include "Outils.h"
#include "ServeurGraduvex.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three header lines, two columns with an abscissa, two rows.
const char *tableau1 = "/usr/bin/telvonex\r\nAcquisition par TelvoNex\r\nessai\r\n"
                       "t\tU0\r\ns\tV\r\ntemps\ttension\r\n0\t1\r\n0.5\t2\r\n";

struct ServeurEssai : ::testing::Test
{
    QTemporaryDir dossier;
    QString journal = dossier.filePath("journal.txt");
    QString presse;
    TServeurGraduvex serveur{journal};
    ServeurEssai()
    {
        // The lambda reads presse each time it is called, so each envoie sets the text before the
        // read.
        serveur.setPressePapiers([this] { return presse; });
    }
    // Sends a macro with a clipboard text, then lets the queued read run.
    bool envoie(const QString &macro, const QString &texte = QString())
    {
        presse = texte;
        const bool r = serveur.ExecuteMacro(macro);
        // Without this, the CLIP read would not yet have run when the test checks the pages.
        QCoreApplication::processEvents();
        return r;
    }
};

} // namespace

TEST_F(ServeurEssai, LoadAddEtPlusConstruisentLesPages)
{
    EXPECT_TRUE(envoie("CLIP|LOAD", tableau1));
    // A first line without TAB makes the three empty lines an empty header; the significations
    // line "\t" gives one empty cell, padded to two.
    EXPECT_TRUE(envoie("CLIP|ADD", "\r\n\r\n\r\nt\tU0\r\ns\tV\r\n\t\r\n7\t8\r\n"));
    // Lower case is accepted; the names line ends with a TAB, so this table has no abscissa, and
    // its two rows go onto page 2.
    EXPECT_TRUE(envoie("clip|plus", "t\tU0\t\ns\tV\t\n\t\t\n9\t10\t\n11\t12\t\n"));
    ASSERT_EQ(serveur.pages().size(), 2u);
    EXPECT_EQ(serveur.pageCourante(), 1);
    EXPECT_EQ(serveur.pages()[1].lignes,
              (std::vector<std::vector<double>>{{7, 8}, {9, 10}, {11, 12}}));

    const auto j = litJournal(journal);
    EXPECT_EQ(lignesDeGenre(j, "macro"),
              (QList<QStringList>{{"CLIP|LOAD"}, {"CLIP|ADD"}, {"clip|plus"}}));
    // Mode, page number counted from 1, row count, column count; for PLUS, the count is the rows
    // added.
    EXPECT_EQ(lignesDeGenre(j, "tableau"),
              (QList<QStringList>{
                  {"LOAD", "1", "2", "2"}, {"ADD", "2", "1", "2"}, {"PLUS", "2", "2", "2"}}));
    EXPECT_EQ(
        lignesDeGenre(j, "ligne"),
        (QList<QStringList>{{"0", "1"}, {"0.5", "2"}, {"7", "8"}, {"9", "10"}, {"11", "12"}}));
    EXPECT_EQ(lignesDeGenre(j, "entete").value(0),
              (QStringList{"/usr/bin/telvonex", "Acquisition par TelvoNex", "essai"}));

    // A new file starts again from one page.
    EXPECT_TRUE(envoie("CLIP|LOAD", tableau1));
    EXPECT_EQ(serveur.pages().size(), 1u);
    EXPECT_EQ(serveur.pageCourante(), 0);
}

TEST_F(ServeurEssai, RefuseLesMacrosInconnuesEtSurPlusieursLignes)
{
    // An empty macro, a suffix, an argument on CLIP, other verbs, FILE|LOAD without a path, and
    // two macros on two lines.
    for (const char *macro : {"", "CLIP", "CLIP|LOADX", "CLIP|LOAD(x)", "CONFIG|LOAD(/tmp/a)",
                              "FOCUS", "FILE|LOAD", "CLIP|LOAD\nCLIP|ADD", "FILE|SAVE(/tmp/a)"})
        EXPECT_FALSE(envoie(macro, tableau1)) << macro;
    EXPECT_TRUE(serveur.pages().empty());
    const auto j = litJournal(journal);
    // Each of the nine refused macros still logs one reponse line, with 0.
    EXPECT_EQ(lignesDeGenre(j, "reponse").size(), 9);
    for (const auto &r : lignesDeGenre(j, "reponse"))
        EXPECT_EQ(r, QStringList{"0"});
    EXPECT_TRUE(lignesDeGenre(j, "tableau").isEmpty());
}

TEST_F(ServeurEssai, UnPressePapiersSansTableauEstUneErreurDuJournal)
{
    // The answer is true even though no table is found: it is given before the read, so the
    // failure shows only as an erreur line.
    EXPECT_TRUE(envoie("CLIP|LOAD", "juste du texte"));
    EXPECT_TRUE(serveur.pages().empty());
    EXPECT_EQ(lignesDeGenre(litJournal(journal), "erreur").size(), 1);
}

TEST_F(ServeurEssai, FileLoadChargeLesPagesDuFichierOuRepondFauxAvecLaRaison)
{
    const QByteArray contenu("QUINTREL GRADUVEX WINDOWS 1.0\r\n\xA3"
                             "2 NOM VAR\r\nt\r\nU0\r\n\xA3"
                             "1 PAGE COMMENT\r\nessai\r\n"
                             "&2 VALEUR VAR\r\n0 1 \r\n0.5 2 \r\n\xA3"
                             "1 PAGE COMMENT\r\n\r\n"
                             "&1 VALEUR VAR\r\n0 3 \r\n");
    const auto ecrit = [&](const QString &nom, const QByteArray &octets) {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    };
    const QString bon = ecrit("pendule (2).gx3", contenu);
    // chopped(6) removes "0 3 \r\n", the only value line of page 2.
    const QString tronque = ecrit("tronque.gx3", contenu.chopped(6));

    EXPECT_TRUE(envoie("CLIP|LOAD", tableau1));
    EXPECT_FALSE(envoie("FILE|LOAD(" + tronque + ")"));
    EXPECT_FALSE(envoie("FILE|LOAD(/nulle/part.gx3)"));
    // Neither failed load replaced the page from CLIP|LOAD.
    EXPECT_EQ(serveur.pages().size(), 1u); // what was held stays
    EXPECT_TRUE(envoie("FILE|LOAD(" + bon + ")"));
    ASSERT_EQ(serveur.pages().size(), 2u);
    // After a file load, the first page is the current one.
    EXPECT_EQ(serveur.pageCourante(), 0);
    EXPECT_EQ(serveur.pages()[1].lignes, (std::vector<std::vector<double>>{{0, 3}}));

    const auto j = litJournal(journal);
    EXPECT_EQ(lignesDeGenre(j, "reponse"), (QList<QStringList>{{"1"}, {"0"}, {"0"}, {"1"}}));
    const auto fichiers = lignesDeGenre(j, "fichier");
    ASSERT_EQ(fichiers.size(), 3);
    EXPECT_EQ(fichiers[0].value(0), tronque);
    EXPECT_TRUE(fichiers[0].value(1).contains("fin du fichier"))
        << fichiers[0].value(1).toStdString();
    EXPECT_EQ(fichiers[1], (QStringList{"/nulle/part.gx3", "fichier introuvable"}));
    EXPECT_EQ(fichiers[2], (QStringList{bon, "chargé"}));
    // Each page of the file is logged as FILE with its number, rows and columns.
    EXPECT_EQ(lignesDeGenre(j, "tableau").mid(1),
              (QList<QStringList>{{"FILE", "1", "2", "2"}, {"FILE", "2", "1", "2"}}));
}

TEST_F(ServeurEssai, LaFenetreMontreLaPageCourante)
{
    TFenetreGraduvex fenetre(serveur, QDBusConnection::sessionBus());
    EXPECT_TRUE(envoie("CLIP|LOAD", tableau1));
    // A names line with TABs means no header; the empty units and significations lines are padded
    // to three columns.
    EXPECT_TRUE(envoie("CLIP|ADD", "x\ty\tz\n\n\n1\t2\t3\n4\t5\t6\n7\t8\t9\n"));
    EXPECT_EQ(fenetre.listePages()->count(), 2);
    // The new page becomes the selected row.
    EXPECT_EQ(fenetre.listePages()->currentRow(), 1);
    EXPECT_EQ(fenetre.tableau()->rowCount(), 3);
    EXPECT_EQ(fenetre.tableau()->columnCount(), 3);
    // Row 2, column 1 of x y z: 8.
    EXPECT_EQ(fenetre.tableau()->item(2, 1)->text(), QString("8"));
    fenetre.listePages()->setCurrentRow(0);
    // The column header shows the name with its unit in parentheses.
    EXPECT_EQ(fenetre.tableau()->horizontalHeaderItem(1)->text(), QString("U0 (V)"));
    EXPECT_EQ(fenetre.tableau()->rowCount(), 2);
    // Painting a page (and an empty one) goes through without harm.
    fenetre.resize(800, 600);
    // grab() paints the window into a pixmap.
    EXPECT_FALSE(fenetre.grab().isNull());
}
