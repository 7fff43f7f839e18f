// The Graduvex data file: its bytes, its pages and markers, the character
// mapping, the name repair, the numbers, and a write that fails.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesEssai.h"
#include "FichierGraduvex.h"
#include "NombreEchange.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

// Checks the Graduvex data file and its helpers. It compares the exact bytes
// contenuFichierGraduvex builds for a timed acquisition, the stored pages with their markers, and
// the columns each acquisition mode gives. It also covers the one-byte character encoding of
// versGraduvex, the renaming done by repareNomsFichier and the short number form of nombreEchange.
// Last, it checks that EcritFichierGraduvex keeps the previous file when a write fails under a
// file size limit. The Fichier fixture fills channels 0 and 1. stocke fills stored page slots, and
// lignes cuts the output into CR-ended lines for comparison.
struct TavisNote : TavisEchange
{
    // Each error text is appended in order, so a test can check both how many messages came and
    // their wording.
    QStringList textes;
    void erreur(const QString &texte) override { textes << texte; }
};

// Channels 0 and 1 active and drawn, three points of a timed acquisition.
struct Fichier : ::testing::Test
{
    TdonneesEssai d;
    void SetUp() override
    {
        // ajoute returns a reference to the new channel, so its meaning, colour and pattern can be
        // set afterwards.
        TvoieEssai &u0 = d.ajoute(0, "U0", {0.12, 0.2, 0.3});
        TvoieEssai &u1 = d.ajoute(1, "U1", {1.5, 1.6, 1.7});
        u0.signif = "S0";
        u1.signif = "S1";
        u0.couleur = 255;
        u1.couleur = 32768;
        // Only channel 1 gets pattern 2, so the MOTIF block of the expected bytes reads 0 then 2.
        u1.motif = 2;
    }
    // Slot k of every active channel (and of the time channel) holds nbre rows.
    void stocke(int k, int nbre, double base)
    {
        // Channel 13 is filled with channels 0 and 1 because its values form the first column of
        // every stored page.
        for (int v : {0, 1, 13}) {
            auto &page = d.voies[std::size_t(v)].pages[std::size_t(k)];
            // 8001 zeros first, so every index below nbre is valid whatever the slot held before.
            page.assign(8001, 0.0);
            // Worked example: stocke(1, 2, 100) gives channel 13 the values 113, 114, channel 0
            // the values 100, 101 and channel 1 the values 101, 102; the first row is 113 100 101.
            for (int i = 0; i < nbre; ++i)
                page[std::size_t(i)] = base + v + i;
        }
        // nbreOld for slot k tells the writer how many rows of that slot to write.
        d.nbreOld[std::size_t(k)] = nbre;
    }
    QList<QByteArray> lignes()
    {
        // The whole file is rebuilt from d on each call, so each test case sees its latest
        // settings.
        const QByteArray f = contenuFichierGraduvex(d, "essai", "/usr/bin/telvonex");
        EXPECT_TRUE(f.endsWith("\r\n"));
        // Dropping only the final LF before splitting keeps the CR on every line: a\r\nb\r\n
        // becomes a\r and b\r.
        return f.chopped(1).split('\n'); // each line keeps its CR
    }
};

} // namespace

TEST_F(Fichier, OctetsDUneAcquisitionTemporelle)
{
    // The header counts follow the content: 3 columns (t, U0, U1), 2 acquisition lines, 2 drawn
    // channels. Each value row is written with nombreEchange, every value followed by one space.
    const QByteArray attendu = "QUINTREL GRADUVEX WINDOWS 1.0\r\n"
                               "\xA3"
                               "3 NOM VAR\r\nt\r\nU0\r\nU1\r\n"
                               "\xA3"
                               "3 GENRE VAR\r\n0\r\n0\r\n0\r\n"
                               "\xA3"
                               "3 UNITE VAR\r\ns\r\nV\r\nV\r\n"
                               "\xA3"
                               "3 PRECISION VAR\r\n4\r\n4\r\n4\r\n"
                               "\xA3"
                               "3 SIGNIF VAR\r\nDur\xE9"
                               "e\r\nS0\r\nS1\r\n"
                               "\xA3"
                               "2 ACQUISITION\r\nExterne\r\n/usr/bin/telvonex\r\n"
                               "\xA3"
                               "0 GRAPHE VAR\r\n"
                               "&2 TRACE\r\n2\r\n2\r\n"
                               "&2 COULEUR\r\n255\r\n32768\r\n"
                               "&2 MOTIF\r\n0\r\n2\r\n"
                               "&2 X\r\nt\r\nt\r\n"
                               "&2 Y\r\nU0\r\nU1\r\n"
                               "\xA3"
                               "1 PAGE COMMENT\r\nessai\r\n"
                               "&3 VALEUR VAR\r\n"
                               "0 0.12 1.5 \r\n"
                               "0.01 0.2 1.6 \r\n"
                               "0.02 0.3 1.7 \r\n";
    EXPECT_EQ(contenuFichierGraduvex(d, "essai", "/usr/bin/telvonex"), attendu);
}

TEST_F(Fichier, PagesStockeesDansLOrdreDesEmplacementsAvecLeursReperes)
{
    // Three slots holding 2, 1 and 3 rows, with bases 100, 200 and 300 so the rows of each page
    // can be told apart.
    stocke(1, 2, 100);
    stocke(2, 1, 200);
    stocke(3, 3, 300);
    // Tells the writer how many slots follow the current page; the slots are written in order 1,
    // 2, 3.
    d.pagesStockees = 3;
    // The second marker has a negative value and a Greek letter, so the marker line also shows the
    // one-byte encoding and the number form.
    d.listeReperes = {{2.5, "haut"}, {-0.001, "θ bas"}};
    // A NaN point is written as NAN on the current page.
    d.voies[1].valeurs[1] = std::nan("");
    // With motifs set, each TRACE value becomes 3 instead of the 2 of the plain file.
    d.motifs = true;
    const QList<QByteArray> l = lignes();

    // Page 1, then slots 1, 2, 3; each stored page ends with the markers.
    const qsizetype p1 = l.indexOf("&3 VALEUR VAR\r");
    ASSERT_GE(p1, 0);
    EXPECT_EQ(l.mid(p1 + 1, 4),
              (QList<QByteArray>{"0 0.12 1.5 \r", "0.01 0.2 NAN \r", "0.02 0.3 1.7 \r",
                                 "\xA3"
                                 "1 PAGE COMMENT\r"}));
    // Starts at the header that follows the three rows of the current page, that is, at the first
    // stored slot.
    const QList<QByteArray> pages = l.mid(p1 + 4);
    const QList<QByteArray> reperes{"&2 REPERE\r", "2.5 \thaut\r", "-0.001 \t\x8C bas\r"};
    // Expected lines of one stored page: header, an empty comment line, the row count, the rows,
    // then the same markers after each page.
    const auto page = [&](const QList<QByteArray> &rangs) {
        return QList<QByteArray>{"\xA3"
                                 "1 PAGE COMMENT\r",
                                 "\r", "&" + QByteArray::number(rangs.size()) + " VALEUR VAR\r"} +
               rangs + reperes;
    };
    EXPECT_EQ(pages, page({"113 100 101 \r", "114 101 102 \r"}) + page({"213 200 201 \r"}) +
                         page({"313 300 301 \r", "314 301 302 \r", "315 302 303 \r"}));
    EXPECT_EQ(l.mid(l.indexOf("&2 TRACE\r"), 3), (QList<QByteArray>{"&2 TRACE\r", "3\r", "3\r"}));
}

TEST_F(Fichier, ColonnesSelonLeModeEtVoiesNonTracees)
{
    d.voies[1].visible = false; // counted in n, not in m
    struct Cas
    {
        TmodeAcq mode;
        bool numero;
        QList<QByteArray> noms, unites, signifs;
        QByteArray rang2;
    };
    // Channel 11 gets a name, a unit, a meaning and the constant 7; in keyboard mode it becomes
    // the first column in place of time.
    d.voies[11].nom = "x";
    d.voies[11].unite = "cm";
    d.voies[11].signif = "position";
    d.voies[11].valeurs.assign(8001, 7.0);
    // Per mode: the first column's name, unit and meaning, and the last row. In point mode, numero
    // adds a num column holding the point index (2 on the last row). Without numero there is no
    // first column, so only two columns remain.
    const Cas cas[] = {
        {maTemps,
         false,
         {"t", "U0", "U1"},
         {"s", "V", "V"},
         {"Dur\xE9"
          "e",
          "", ""},
         "0.02 0.3 1.7 "},
        {maClavier, false, {"x", "U0", "U1"}, {"cm", "V", "V"}, {"position", "", ""}, "7 0.3 1.7 "},
        {maPoint,
         true,
         {"num", "U0", "U1"},
         {"", "V", "V"},
         {"index d'acquisition", "", ""},
         "2 0.3 1.7 "},
        {maPoint, false, {"U0", "U1"}, {"V", "V"}, {"", ""}, "0.3 1.7 "},
    };
    // Cleared so that only the first column can carry a meaning in these cases.
    d.voies[0].signif.clear();
    d.voies[1].signif.clear();
    for (const Cas &c : cas) {
        d.mode = c.mode;
        d.numero = c.numero;
        const QList<QByteArray> l = lignes();
        const auto bloc = [&](const QByteArray &titre) {
            // Takes as many lines after the header as the case has columns and drops each CR.
            const qsizetype i = l.indexOf(titre + "\r");
            QList<QByteArray> r;
            for (const QByteArray &x : l.mid(i + 1, c.noms.size()))
                r << x.chopped(1);
            return r;
        };
        // The header count equals the number of columns: 3, or 2 when point mode has no numbering.
        const QByteArray n = QByteArray::number(c.noms.size());
        EXPECT_EQ(bloc("\xA3" + n + " NOM VAR"), c.noms) << int(c.mode);
        EXPECT_EQ(bloc("\xA3" + n + " UNITE VAR"), c.unites) << int(c.mode);
        EXPECT_EQ(bloc("\xA3" + n + " SIGNIF VAR"), c.signifs) << int(c.mode);
        // Channel 1 is hidden, so only U0 is drawn and the Y block counts 1.
        EXPECT_EQ(l.mid(l.indexOf("&1 Y\r"), 2), (QList<QByteArray>{"&1 Y\r", "U0\r"}));
        EXPECT_EQ(l.last(), c.rang2 + "\r") << int(c.mode);
    }
    // The numbering column is left in the time channel.
    EXPECT_EQ(d.voies[13].valeurs[8000], 8000.0);
}

TEST(CodeGraduvex, UnOctetParCaractere)
{
    struct Cas
    {
        QString texte;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"Durée çà û", "Dur\xE9"
                       "e \xE7\xE0 \xFB"},
        {"µs", "\xB5s"}, // micro sign
        {"μs", "\xB5s"}, // Greek mu
        {"θ κ Ω", "\x8C k \x9D"},
        {"αβγδεζηλνξπρστφχψω", "\x80\x81\x86\x83\x84\x95\x87\x88\x8A\x93\x8B\x8D\x8E\x8F\x85\x82"
                               "\x94\x90"},
        {"ΓΔΘΛΞΠΣΦΨ", "\x98\x96\x9B\x99\x9E\x9A\x9C\x97\x9F"},
        // Nothing cut to its low byte: a base letter, a look-alike or '?'.
        {"\u2126 ő Š ά", "\x9D o S \x80"}, // ohm sign, letters with marks
        {"l’été – 5", "l'\xE9t\xE9 - 5"},
        {"€ ι ο Ж", "? ? ? ?"},
        {"a😀b", "a?b"}, // one character beyond the basic plane
    };
    for (const Cas &c : cas)
        EXPECT_EQ(versGraduvex(c.texte), c.octets) << c.texte.toStdString();
    // The output stops at 255 bytes: 300 accented letters give 255 bytes.
    EXPECT_EQ(versGraduvex(QString(300, u'é')), QByteArray(255, '\xE9'));
}

TEST(NomsFichier, RepareSurLesVoies)
{
    struct Cas
    {
        // Each case sets the names of channels 0 to 2 and, through ef0, picks the prefix given to
        // an empty name (U, or f when ef0 is set).
        QStringList noms; // channels 0 … 2 ("-": inactive)
        QStringList repares;
        bool ef0 = false;
    };
    // Worked cases: an empty name becomes the bare prefix, other names get the prefix in front (2x
    // gives U2x). Three U give U0, U1 and U, and U1, U, U gives U10, U11, U2. An inactive channel
    // between two U is left alone while both U get their channel number.
    const Cas cas[] = {
        {{"", "2x", "θ"}, {"U", "U2x", "Uθ"}}, {{"", "2x", "θ"}, {"f", "f2x", "fθ"}, true},
        {{"U", "U", "U"}, {"U0", "U1", "U"}},  {{"U1", "U", "U"}, {"U10", "U11", "U2"}},
        {{"U", "-", "U"}, {"U0", "-", "U2"}},
    };
    for (const Cas &c : cas) {
        TdonneesEssai d;
        for (int i = 0; i < 3; ++i) {
            d.voies[std::size_t(i)].active = c.noms[i] != "-";
            d.voies[std::size_t(i)].nom = c.noms[i];
            d.voies[std::size_t(i)].ef0 = c.ef0;
        }
        // Active with an empty name, yet it must still be empty afterwards.
        d.voies[12].active = true; // the calculated channel is not in the file
        d.voies[12].nom = "";
        repareNomsFichier(d);
        EXPECT_EQ((QStringList{d.voies[0].nom, d.voies[1].nom, d.voies[2].nom}), c.repares)
            << c.noms.join(' ').toStdString();
        EXPECT_EQ(d.voies[12].nom, "");
    }
    TdonneesEssai d;
    // Duplicates on channels 4 and 5 get 4 and 5: the suffix is the channel number, not the
    // position among the duplicates.
    d.voies[4].active = d.voies[5].active = true;
    d.voies[4].nom = d.voies[5].nom = "U";
    repareNomsFichier(d);
    EXPECT_EQ(d.voies[4].nom, "U4");
    EXPECT_EQ(d.voies[5].nom, "U5");
}

TEST(NombreEchange, FormeCourte)
{
    // The cases show at most seven significant digits: 3.14159265 gives 3.141593 and 123456.75
    // gives 123456.8. Values outside the plain range switch to an E form with at least two
    // exponent digits, as 1.5E-07 and 1E07 show.
    const struct
    {
        double x;
        const char *texte;
    } cas[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.001, "0.001"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {0.1, "0.1"},
        {3.14159265, "3.141593"},
        {9999999, "9999999"},
        {9999999.6, "1E07"},
        {123456.75, "123456.8"},
        {1e-5, "0.00001"},
        {9.99999e-6, "9.99999E-06"},
        {1.5e-7, "1.5E-07"},
        {2.5e12, "2.5E12"},
        {-12345678, "-1.234568E07"},
        {1e-300, "1E-300"},
        {1.7976931348623157e308, "1.797693E308"},
        {std::nan(""), "NAN"},
        {HUGE_VAL, "INF"},
        {-HUGE_VAL, "-INF"},
    };
    // Prints x with each failure so the failing case can be found.
    for (const auto &c : cas)
        EXPECT_EQ(nombreEchange(c.x), c.texte) << c.x;
}

// The write of the data file fails half-way (the file size limit is lower than
// the file): the previous file stays whole, the user is told, nothing is sent.
TEST_F(Fichier, UneEcritureRateeLaisseLAncienFichier)
{
    QTemporaryDir dossier;
    TconstantesPage constantes;
    TavisNote avis;
    TclientGraduvex client{avis, QDBusConnection::sessionBus(), {}};
    TTelvoNexDDE dde{d, constantes, client, avis};
    // The Graduvex folder does not exist yet; the first write has to create it.
    dde.fichierGraduvex = dossier.filePath("Graduvex/telvonex.gx3");
    ASSERT_TRUE(dde.EcritFichierGraduvex()); // the folder is made when missing
    QFile f(dde.fichierGraduvex);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes of the first good file, to compare after the failed write.
    const QByteArray avant = f.readAll();
    f.close();

    // 8001 values on channel 0 make the next file far larger than the limit set below.
    d.ajoute(0, "U0", std::vector<double>(8001, 1.25));
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    rlimit basse = ancienne;
    // The limit is the old size plus 4096 bytes, so the new write starts and then fails part of
    // the way through.
    basse.rlim_cur = rlim_t(avant.size() + 4096);
    // When SIGXFSZ is left at its default, going past RLIMIT_FSIZE ends the process; ignored, the
    // write call fails instead.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &basse), 0);
    const bool ecrit = dde.EcritFichierGraduvex();
    // The limit and the handler are put back before any check, so a failed expectation cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, signal);

    EXPECT_FALSE(ecrit);
    ASSERT_EQ(avis.textes.size(), 1);
    EXPECT_TRUE(
        avis.textes[0].startsWith("Impossible d'enregistrer le fichier " + dde.fichierGraduvex))
        << avis.textes[0].toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    // Only the target name is in the folder: the failed write leaves no other file beside it.
    EXPECT_EQ(QDir(dossier.filePath("Graduvex")).entryList(QDir::Files),
              QStringList{"telvonex.gx3"});
}
