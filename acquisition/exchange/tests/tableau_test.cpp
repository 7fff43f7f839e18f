// Tables of the displayed acquisition: clipboard, text file, name repair,
// Graduvex records, appended rows.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesEssai.h"
#include "EtatTelvo.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// NaN marks a missing value; the tests put it in a channel to see how a row or cell without a
// value is written.
const double nan_ = std::nan("");

// The lines of a text whose every line ends with CR LF.
QStringList lignes(const QString &texte)
{
    // Checking the final CR LF first lets the chop of two characters remove exactly it, so the
    // split yields no empty last element.
    EXPECT_TRUE(texte.endsWith("\r\n"));
    return texte.chopped(2).split("\r\n");
}

// Keeps every error message in order, so a test can check both how many were reported and their
// text.
struct TavisNote : TavisEchange
{
    QStringList textes;
    void erreur(const QString &texte) override { textes << texte; }
};

// Members are built in declaration order: avis exists before client, and d, constantes, client and
// avis all exist before dde, which takes them.
struct Tableau : ::testing::Test
{
    TdonneesEssai d;
    TconstantesPage constantes;
    TavisNote avis;
    TclientGraduvex client{avis, QDBusConnection::sessionBus(), {}};
    TTelvoNexDDE dde{d, constantes, client, avis};

    void SetUp() override
    {
        // Two channels of three values each; with the time step the expected texts show, the rows
        // fall at 0, 0.01 and 0.02.
        d.ajoute(0, "U0", {0.12, 0.2, 0.3});
        d.ajoute(1, "U1", {1.5, 1.6, 1.7});
    }
};

} // namespace

TEST_F(Tableau, CopieDUneAcquisitionTemporelleAvecReperes)
{
    // The marks are written in list order, not sorted, after a line giving their count.
    d.listeReperes = {{2.5, "haut"}, {-0.001, "bas"}};
    // Setting a known text first shows that the copy really replaced the clipboard.
    QGuiApplication::clipboard()->setText("avant");
    // An empty file name sends the table to the clipboard. It holds three header lines (names,
    // units, meanings, with Durée only under the time), then the rows, then the marks.
    ASSERT_TRUE(dde.EcritDonnees(QString()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "t\tU0\tU1\r\ns\tV\tV\r\nDurée\t\t\r\n"
              "0\t0.12\t1.5\r\n0.01\t0.2\t1.6\r\n0.02\t0.3\t1.7\r\n"
              "&2 REPERE\r\n2.5\thaut\r\n-0.001\tbas\r\n");
    EXPECT_TRUE(avis.textes.isEmpty());
}

TEST_F(Tableau, AbscisseSelonLeModeEtLignesAvecUneValeurManquante)
{
    // U1 now has no value in the middle row. Every case below expects 5 lines, the 3 header lines
    // and only 2 data rows, so that row is left out.
    d.voies[1].valeurs[1] = nan_;
    d.ajoute(12, "V", {10, 20, 30});
    d.voies[11].nom = "x";
    // Channel 11 is the abscissa of the keyboard mode, so each of its rows reads 7. It holds 8001
    // values, which the check after the loop relies on.
    d.voies[11].valeurs = std::vector<double>(8001, 7.0);
    struct Cas
    {
        TmodeAcq mode;
        bool numero;
        QStringList lignes;
    };
    const Cas cas[] = {
        {maTemps, false, {"t\tU0\tU1\tV", "0\t0.12\t1.5\t10", "0.02\t0.3\t1.7\t30"}},
        {maRadar, false, {"t\tU0\tU1\tV", "0\t0.12\t1.5\t10", "0.02\t0.3\t1.7\t30"}},
        {maClavier, false, {"x\tU0\tU1\tV", "7\t0.12\t1.5\t10", "7\t0.3\t1.7\t30"}},
        {maPoint, false, {"U0\tU1\tV\t", "0.12\t1.5\t10\t", "0.3\t1.7\t30\t"}},
        {maPoint, true, {"num\tU0\tU1\tV", "0\t0.12\t1.5\t10", "2\t0.3\t1.7\t30"}},
    };
    for (const Cas &c : cas) {
        d.numero = c.numero;
        const QStringList l = lignes(texteTableau(d, c.mode));
        ASSERT_EQ(l.size(), 5) << int(c.mode);
        EXPECT_EQ((QStringList{l[0], l[3], l[4]}), c.lignes) << int(c.mode);
    }
    // The numbering column is the time channel's display values, overwritten.
    EXPECT_EQ(d.voies[13].valeurs[8000], 8000.0);
    // Without numbering, the point mode's units line has one V per channel, and the meanings line
    // only tabs, since none of the three channels has a meaning.
    d.numero = false;
    EXPECT_EQ(lignes(texteTableau(d, maPoint))[1], "V\tV\tV\t");
    EXPECT_EQ(lignes(texteTableau(d, maPoint))[2], "\t\t\t");
}

TEST_F(Tableau, FichierTexteEnWindows1252AvecLaConstante)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("essai.txt");
    constantes.nomConstante = "g";
    constantes.uniteConstante = "m/s2";
    constantes.valeurConstante = 9.81;
    // This mark is absent from the expected file. Unlike the clipboard, the file ends with an
    // empty line followed by the constant's name, unit and value. The é of Durée is stored as one
    // byte, its Windows-1252 form.
    d.listeReperes = {{1, "repère"}};
    ASSERT_TRUE(dde.EcritDonnees(fichier));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("t\tU0\tU1\r\ns\tV\tV\r\nDur\xe9"
                         "e\t\t\r\n0\t0.12\t1.5\r\n0.01\t0.2\t1.6\r\n0.02\t0.3\t1.7\r\n"
                         "\r\ng\r\nm/s2\r\n9.81\r\n"));

    // A constant without a value is no constant.
    constantes.valeurConstante = nan_;
    EXPECT_TRUE(blocConstante(constantes).isEmpty());
    constantes.valeurConstante = 9.81;
    // An empty name also gives no block, even with a value.
    constantes.nomConstante.clear();
    EXPECT_TRUE(blocConstante(constantes).isEmpty());

    // A folder that does not exist makes the write fail and gives exactly one message: the file's
    // name followed by the system's reason.
    EXPECT_FALSE(dde.EcritDonnees(dossier.filePath("absent/essai.txt")));
    ASSERT_EQ(avis.textes.size(), 1);
    EXPECT_EQ(avis.textes[0], "Impossible d'enregistrer le fichier " +
                                  dossier.filePath("absent/essai.txt") +
                                  " : Fichier ou dossier introuvable");
}

TEST_F(Tableau, UnTableauImpossibleNEstNiCopieNiEnregistre)
{
    QTemporaryDir dossier;
    // Channel 1 answers for two rows only: the third one throws.
    d.voies[1].valeurs.resize(2);
    QGuiApplication::clipboard()->setText("avant");
    // A failed send must leave this choice as it was; the last check reads it back.
    constantes.choixGraduvex = 0;
    // Each of the four outputs (clipboard, file, Graduvex send and appended rows) is refused, and
    // each reports the same message once. QCoro::waitFor runs the coroutines to their end here.
    EXPECT_FALSE(dde.EcritDonnees(QString()));
    EXPECT_FALSE(dde.EcritDonnees(dossier.filePath("essai.txt")));
    EXPECT_FALSE(QCoro::waitFor(dde.EnvoieDonnees(true, QString())));
    EXPECT_FALSE(QCoro::waitFor(dde.AjouteDonnees(1, 2)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
    // The refused file write leaves no file behind.
    EXPECT_FALSE(QFile::exists(dossier.filePath("essai.txt")));
    EXPECT_EQ(avis.textes, QStringList(4, TTelvoNexDDE::messageTableau()));
    EXPECT_EQ(constantes.choixGraduvex, 0);

    d.voies[1].valeurs.resize(8001);
    // A displayed count of 8002 is refused as well, and the clipboard still holds its earlier
    // text.
    d.nbreAff = 8002;
    EXPECT_FALSE(dde.EcritDonnees(QString()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
}

TEST(NomsTableau, ReparesSurLesVoies)
{
    struct Cas
    {
        QStringList noms; // channels 0, 1, 2, then the calculated channel ("-": inactive)
        QStringList repares;
        bool ef0 = false;
    };
    // How to read the cases: a name that is empty or starts with a digit, µ or _ gets U in front
    // (f when ef0 is set), while θ, Ω and Δ are kept. Equal names get their channel number. The
    // calculated channel instead takes a trailing c, a leading C, or capteur when empty.
    const Cas cas[] = {
        {{"θ", "2x", "", "-"}, {"θ", "U2x", "U", "-"}},
        {{"θ", "2x", "", "-"}, {"θ", "f2x", "f", "-"}, true},
        {{"U", "U", "U", "-"}, {"U0", "U1", "U", "-"}},
        // Numbers appended until no two names are equal.
        {{"U1", "U", "U", "-"}, {"U10", "U11", "U2", "-"}},
        {{"U", "U0", "W", "U"}, {"U00", "U01", "W", "Uc"}},
        {{"U", "V", "W", "U"}, {"U0", "V", "W", "Uc"}},
        {{"a", "b", "c", ""}, {"a", "b", "c", "capteur"}},
        {{"a", "b", "c", "2a"}, {"a", "b", "c", "C2a"}},
        {{"a", "b", "c", "é"}, {"a", "b", "c", "Cé"}},
        {{"Ω", "µs", "_", "Δ"}, {"Ω", "Uµs", "U_", "Δ"}},
    };
    // Trace of U1 U U: channels 1 and 2 become U1 and U2. U1 then clashes with channel 0, and both
    // get a number again, giving U10, U11 and U2.
    for (const Cas &c : cas) {
        TdonneesEssai d;
        for (int i = 0; i < 4; ++i) {
            // The fourth name goes to channel 12, the calculated one.
            const int v = i < 3 ? i : 12;
            d.voies[std::size_t(v)].active = c.noms[i] != "-";
            d.voies[std::size_t(v)].nom = c.noms[i];
            d.voies[std::size_t(v)].ef0 = c.ef0;
        }
        repareNomsTableau(d);
        const QStringList repares{d.voies[0].nom, d.voies[1].nom, d.voies[2].nom, d.voies[12].nom};
        EXPECT_EQ(repares, c.repares) << c.noms.join(' ').toStdString();
    }
    // Inactive channels keep their names.
    TdonneesEssai d;
    d.voies[4].nom = "U";
    d.voies[5].active = true;
    d.voies[5].nom = "U";
    d.voies[6].active = true;
    d.voies[6].nom = "U";
    repareNomsTableau(d);
    EXPECT_EQ(d.voies[4].nom, "U");
    // Duplicates among the active channels take their channel numbers, here 5 and 6.
    EXPECT_EQ(d.voies[5].nom, "U5");
    EXPECT_EQ(d.voies[6].nom, "U6");
}

TEST_F(Tableau, EnteteGraduvexEtEnregistrementsDuGraphe)
{
    constantes.commentaire = "pendule";
    // The header is the program's path, a fixed line and the comment; with choixGraduvex 1 the
    // middle line is empty.
    EXPECT_EQ(enteteGraduvex(constantes, "/usr/bin/telvonex"),
              (QStringList{"/usr/bin/telvonex", "Acquisition par TelvoNex", "pendule"}));
    constantes.choixGraduvex = 1;
    EXPECT_EQ(enteteGraduvex(constantes, "/usr/bin/telvonex"),
              (QStringList{"/usr/bin/telvonex", "", "pendule"}));

    // Colours are written as the integers set here; channel 2, which is only visible, keeps its
    // default of 0.
    d.voies[0].couleur = 255;
    d.voies[1].couleur = -16777216;
    d.voies[1].motif = 2;
    d.voies[2].visible = true; // drawn though not active
    d.voies[2].nom = "U2";
    d.ajoute(12, "C", {1, 2, 3});
    d.voies[12].couleur = 32768;
    d.motifs = true;
    d.grille = true;
    d.analyseur = true;
    // Four curves are drawn: channels 0 and 1, the visible channel 2 and channel 12. Each block
    // starts with &, the count and a keyword, then has one line per curve. NOMX repeats t for each
    // curve, and LIGNE is 3 with both patterns and lines on.
    EXPECT_EQ(blocGraphe(d), (QStringList{"&4 NOMX",
                                          "t",
                                          "t",
                                          "t",
                                          "t",
                                          "&4 NOMY",
                                          "U0",
                                          "U1",
                                          "U2",
                                          "C",
                                          "&1 AnalLogique",
                                          "1",
                                          "&1 DIMPOINT",
                                          "2",
                                          "&1 GRILLE",
                                          "1",
                                          "&4 COULEUR",
                                          "255",
                                          "-16777216",
                                          "0",
                                          "32768",
                                          "&4 MOTIF",
                                          "0",
                                          "2",
                                          "0",
                                          "0",
                                          "&4 LIGNE",
                                          "3",
                                          "3",
                                          "3",
                                          "3"}));
    d.motifs = false;
    d.analyseur = false;
    d.voies[2].visible = d.voies[12].visible = false;
    const QStringList l = blocGraphe(d);
    EXPECT_FALSE(l.contains("&1 AnalLogique"));
    // With patterns off, LIGNE drops to 2; with channels 2 and 12 hidden, only two curves remain.
    EXPECT_EQ(l.mid(l.indexOf("&2 LIGNE")), (QStringList{"&2 LIGNE", "2", "2"}));
    d.ligne = false;
    // With lines off as well, it drops to 1.
    EXPECT_EQ(blocGraphe(d).last(), "1");
}

TEST_F(Tableau, LignesAjoutees)
{
    // The calculated channel lacks its first value, and U3 lacks its second.
    d.ajoute(12, "C", {nan_, 5, 6});
    d.ajoute(3, "U3", {1, nan_, 3});
    d.voies[2].nom = "hors";
    // Row 1 is left out because U3, an ordinary channel, has no value there, while the calculated
    // channel's missing value in row 0 is written NAN. Channel 2, named but inactive, gets no
    // column; channel 12 comes last.
    EXPECT_EQ(lignesAjout(d, 0, 2),
              (QStringList{"t\tU0\tU1\tU3\tC", "s\tV\tV\tV\tV", "Durée\t\t\t\t",
                           "0\t0.12\t1.5\t1\tNAN", "0.02\t0.3\t1.7\t3\t6"}));
    // Start and end both 2 give the header lines and row 2 alone.
    EXPECT_EQ(lignesAjout(d, 2, 2).mid(3), QStringList{"0.02\t0.3\t1.7\t3\t6"});
    d.voies[12].active = false;
    // An inactive calculated channel keeps an empty last column, so the number of tabs per line
    // does not change.
    EXPECT_EQ(lignesAjout(d, 2, 2), (QStringList{"t\tU0\tU1\tU3\t", "s\tV\tV\tV\t", "Durée\t\t\t\t",
                                                 "0.02\t0.3\t1.7\t3\t"}));
}
