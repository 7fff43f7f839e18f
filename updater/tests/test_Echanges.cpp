// The update steps through a real QSerialPort against a scripted box on a
// pseudo-terminal.

#include "BoitierScripte.h"
#include "OutilsHex.h"
#include "ProcedureMaj.h"
#include "VueTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace majtelvonex;

namespace {

// TELVONEX_PORTS with `absents` paths that cannot be opened, then `chemin`,
// then more such paths up to port 24, so that the machine's own serial ports
// are never probed.
void portsAvec(int absents, const QByteArray &chemin)
{
    // Ports are numbered from 1 in list order, so the box path sits at port absents + 1. An empty
    // chemin leaves only unopenable paths.
    QByteArrayList liste;
    for (int i = 0; i < absents; ++i)
        liste << "/nonexistent/ttyMAJ" + QByteArray::number(i);
    if (!chemin.isEmpty())
        liste << chemin;
    while (liste.size() < 24)
        liste << "/nonexistent/ttyMAJ" + QByteArray::number(liste.size());
    // Replaces the list that the procedure probes; TearDown unsets it again.
    qputenv("TELVONEX_PORTS", liste.join(':'));
}

// An upper-address line for 0x0001, a marker line for version 2.05 at 0x100, one data line and the
// end record, each ended by CR LF.
const QByteArray fichierSimple =
    outils::fichier({":020000040001F9", outils::ligneMarqueur(0x0100, "2.05"),
                     ":0400100001020304E2", ":00000001FF"});

class Echanges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ASSERT_FALSE(boitier.chemin().isEmpty());
        portsAvec(0, boitier.chemin());
        // Built after the port list is set, with the hex path and the temporary folder; the tests
        // below also create or remove zorvane.dbg in that folder.
        proc = std::make_unique<TProcedureMaj>(vue, cheminFichier(), dossier.path());
    }
    void TearDown() override { qunsetenv("TELVONEX_PORTS"); }

    QString cheminFichier() const { return QDir(dossier.path()).filePath("TelvoNEX.hex"); }
    void ecrisFichier(const QByteArray &contenu)
    {
        QFile f(cheminFichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // The records that reached the box, as upper-case spaced hexadecimal.
    QStringList enregistrementsRecus() const
    {
        QStringList l;
        // Each record as it reached the box, e.g. "3A 04 01 00 10 01 02 03 04 E1".
        for (const QByteArray &e : boitier.enregistrements())
            l << QString::fromLatin1(e.toHex(' ').toUpper());
        return l;
    }

    QTemporaryDir dossier;
    BoitierScripte boitier;
    VueTest vue;
    std::unique_ptr<TProcedureMaj> proc;
};

} // namespace

TEST_F(Echanges, RechercheDuPort)
{
    struct Cas
    {
        const char *nom;
        int absents; // ports that fail before the box
        QByteArray identification;
        int portTrouve; // 0: not found
    };
    // absents failures put the box at port absents + 1. With 16 failures the search stops before
    // port 17.
    const Cas cas[] = {
        {"first port", 0, "TelvoNEX V2.10\r", 1},
        {"failures on ports 1 and 2 skip to 3", 2, "TelvoNEX V2.10\r", 3},
        {"lower-case reply", 0, "telvonex v2.10\r", 1},
        {"reply without CR read after 0.5 s", 0, "TELVONEX", 1},
        {"another box", 0, "mTELVO2 V1.0\r", 0},
        {"a failure on port 16 ends the search", 16, "TelvoNEX V2.10\r", 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        portsAvec(c.absents, boitier.chemin());
        boitier.identification = c.identification;
        // Order bytes sent so far, so that each case checks only its own probe: one byte when the
        // box is reached, none when the search stops first.
        const QByteArray avant = boitier.ordres();
        const QString r = proc->ChercheInterface("TELVONEX");
        if (c.portTrouve == 0) {
            EXPECT_TRUE(r.isEmpty());
        } else {
            EXPECT_EQ(r, QString::fromLatin1(c.identification));
            EXPECT_EQ(proc->liaison().port(), c.portTrouve);
            // After a successful search the port number is kept, but the port is closed again.
            EXPECT_FALSE(proc->liaison().estOuvert());
        }
        // The bar is sized to the 24 ports and is back at 0 when the search ends, whether the box
        // was found or not.
        EXPECT_EQ(vue.maximum, 24);
        EXPECT_EQ(vue.valeur, 0);
        // The box behind port 17 is never asked.
        EXPECT_EQ(boitier.ordres().size() - avant.size(), c.absents >= 16 ? 0 : 1);
    }
}

TEST_F(Echanges, LesPortsQuiRepondentAutrementNArretentPasLaRecherche)
{
    // Only failures stop the search at port 16: answers from another box do not.
    BoitierScripte autre;
    autre.identification = "mTELVO2 V1.07\r";
    // Sixteen ports that all lead to the other box, then the right box as port 17.
    QByteArrayList liste(16, autre.chemin());
    liste << boitier.chemin();
    qputenv("TELVONEX_PORTS", liste.join(':'));
    EXPECT_EQ(proc->ChercheInterface("TELVONEX"), "TelvoNEX V2.10\r");
    EXPECT_EQ(proc->liaison().port(), 17);
    // One order byte per probe: each of the 16 wrong ports was asked once.
    EXPECT_EQ(autre.ordres(), QByteArray(16, '\xFD'));
}

TEST_F(Echanges, ConnectionMontreLesVersionsEtProposeLancer)
{
    ecrisFichier(fichierSimple);
    proc->Connection();
    // The two version lines keep the CR that ends each box reply.
    const QStringList attendu = {"Système connecté",
                                 "",
                                 "version de BIOS: BIOS TelvoNEX 1.3\r",
                                 "",
                                 "version de votre systeme: TelvoNEX V2.10\r",
                                 "",
                                 "La version à votre disposition est la : V2.05"};
    EXPECT_EQ(vue.liste, attendu);
    EXPECT_TRUE(vue.boites.isEmpty());
    EXPECT_TRUE(vue.etat.lancerVisible && vue.etat.lancerActif);
    EXPECT_FALSE(vue.etat.connectionVisible);
    // Connection sent exactly two order bytes, the probe first, and nothing more.
    EXPECT_EQ(boitier.ordres(), QByteArray("\xFD\xC9"));
}

TEST_F(Echanges, RefusDeConnection)
{
    // The marker is matched as exact text, so one pair of lower-case digits hides it.
    QByteArray minuscules = fichierSimple;
    minuscules.replace("004C", "004c");
    // Changes the last digit of the data line's checksum, so the third line fails its check.
    QByteArray mauvaisCheksum = fichierSimple;
    mauvaisCheksum.replace("0304E2", "0304E3");
    struct Cas
    {
        const char *nom;
        QByteArray contenu;
        bool fichierMarqueur;
        const char *boite; // start of the box text, nullptr for none
        QString derniere;  // last line of the list
    };
    const Cas cas[] = {
        {"marker in lower case", minuscules, false, "Vous essayez de charger un MAUVAIS CODE",
         "Erreur : Fichier incorrect"},
        {"marker file instead of marker line", outils::fichier({":0400100001020304E2"}), true,
         nullptr,
         QStringLiteral("La version à votre disposition est la : V") + QString(4, QChar(0))},
        {"bad checksum", mauvaisCheksum, true, "Le fichier de mise à jour est refusé",
         "ligne 3 : somme de contrôle incorrecte"},
        // Data meant for 0x12000 would be written at 0x2000.
        {"segment address",
         outils::fichier({outils::ligneHex(2, 0, {0x10, 0x00}),
                          outils::ligneMarqueur(0x2000, "2.05"), outils::finFichier()}),
         false, "Le fichier de mise à jour est refusé",
         "ligne 1 : enregistrement de type 02 (adresse de segment) non pris en charge"},
        {"data after the end record", fichierSimple + ":0400200001020304D2\r\n", false,
         "Le fichier de mise à jour est refusé", "ligne 5 : ligne après l'enregistrement de fin"},
        {"larger than any firmware", fichierSimple + QByteArray(tailleFichierMax, '\r'), false,
         "Le fichier de mise à jour est refusé", "fichier de plus de 4 Mo"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrisFichier(c.contenu);
        // With zorvane.dbg present, a file without a marker line gets through, and its version
        // reads as four NUL characters.
        QFile marqueur(QDir(dossier.path()).filePath("zorvane.dbg"));
        if (c.fichierMarqueur)
            ASSERT_TRUE(marqueur.open(QIODevice::WriteOnly));
        else
            marqueur.remove();
        // A fresh view and procedure for each case, so that lines and boxes of earlier cases do
        // not add up.
        vue = VueTest();
        proc = std::make_unique<TProcedureMaj>(vue, cheminFichier(), dossier.path());
        proc->Connection();
        ASSERT_FALSE(vue.liste.isEmpty());
        EXPECT_EQ(vue.liste.last(), c.derniere);
        // A refused file shows one error box, leaves Connection disabled and keeps Lancer hidden.
        if (c.boite) {
            ASSERT_EQ(vue.boites.size(), 1);
            EXPECT_TRUE(vue.boites[0].startsWith(QString::fromUtf8(c.boite)));
            EXPECT_FALSE(vue.etat.connectionActif);
            EXPECT_FALSE(vue.etat.lancerVisible);
        } else {
            EXPECT_TRUE(vue.boites.isEmpty());
            EXPECT_TRUE(vue.etat.lancerVisible);
        }
    }
}

TEST_F(Echanges, AucunBoitierNeRepond)
{
    // Sixteen unopenable ports and no box: the search ends at the sixteenth failure, and the list
    // keeps only the search lines.
    portsAvec(16, "");
    proc->Connection();
    EXPECT_EQ(vue.liste, QStringList({"", "Recherche de l'interface", "Système non connecté"}));
    EXPECT_TRUE(vue.etat.connectionActif);
    EXPECT_FALSE(vue.etat.lancerVisible);
}

namespace {

const QString fini = QStringLiteral("Vous devez debrancher et rebrancher l'appareil");

// Keeps the address part of each status line. 22 is the length of "Adresse en ecriture : ", so
// "Adresse en ecriture : 10010" gives "10010".
QStringList lignesDeStatut(const QStringList &historique)
{
    QStringList l;
    for (const QString &ligne : historique)
        if (ligne.startsWith("Adresse en ecriture : "))
            l << ligne.mid(22);
    return l;
}

} // namespace

class Lancement : public Echanges
{
protected:
    void SetUp() override
    {
        Echanges::SetUp();
        // Every Lancement test has zorvane.dbg present, so files without a marker line are
        // accepted at connection.
        QFile marqueur(QDir(dossier.path()).filePath("zorvane.dbg"));
        ASSERT_TRUE(marqueur.open(QIODevice::WriteOnly));
    }
    // "Connection" then "Lancer", as the user does.
    void miseAJour(const QByteArray &contenu)
    {
        ecrisFichier(contenu);
        proc->Connection();
        // Stops the test if Connection did not offer Lancer, and prints the list joined by '|'.
        ASSERT_TRUE(vue.etat.lancerVisible) << vue.liste.join('|').toStdString();
        proc->Lancer();
    }
};

TEST_F(Lancement, CodesDeReponseDUnEnregistrement)
{
    // Upper address 1, one 4-byte data line at 0x10 (full address 0x10010) and the end record at
    // 0x10000.
    const QByteArray contenu =
        outils::fichier({":020000040001F9", ":0400100001020304E2", ":00000001FF"});
    struct Cas
    {
        const char *nom;
        std::deque<int> codes;
        QStringList finListe; // after "Mémoire effacée", "", "", ""
    };
    const QString incomplet = "Mise à jour incomplète : 1 enregistrement en erreur";
    // A non-zero code or a missing reply leads to one resend. A second failure counts the record
    // as in error, while 0 on either try ends the run as done.
    const Cas cas[] = {
        {"accepted", {0}, {"Mise à jour Effectuée", fini}},
        {"85 then 0", {85, 0}, {"Mise à jour Effectuée", fini}},
        {"85 twice",
         {85, 85},
         {"Adresse en ecriture : 10010", "erreur l'adresse : 10010 Erreur Cheksum", incomplet,
          fini}},
        {"7 twice",
         {7, 7},
         {"Adresse en ecriture : 10010", "erreur l'adresse : 10010", incomplet, fini}},
        {"no reply",
         {BoitierScripte::pasDeReponse, BoitierScripte::pasDeReponse},
         {"Adresse en ecriture : 10010", "erreur l'adresse : 10010 Pas de réponse", incomplet,
          fini}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        vue = VueTest();
        proc = std::make_unique<TProcedureMaj>(vue, cheminFichier(), dossier.path());
        // Records from earlier cases stay in the box, so only those after avant are compared.
        const size_t avant = boitier.enregistrements().size();
        boitier.codesEnregistrements(c.codes);
        miseAJour(contenu);

        const QStringList attendu =
            QStringList({"Ficher de Mise en cours de traitement", "",
                         "Effacement de la mémoire Système", "Mémoire effacée", "", "", ""}) +
            c.finListe;
        EXPECT_EQ(vue.liste, attendu);
        // The end record's address 10000 is shown too, though it is never sent.
        EXPECT_EQ(lignesDeStatut(vue.historique), QStringList({"10010", "10000"}));
        const QStringList recus = enregistrementsRecus().mid(static_cast<qsizetype>(avant));
        // The record goes out as many times as there are scripted codes: once when accepted at
        // once, twice otherwise.
        EXPECT_EQ(recus, QStringList(static_cast<qsizetype>(c.codes.size()),
                                     "3A 04 01 00 10 01 02 03 04 E1"));
        EXPECT_TRUE(vue.etat.connectionVisible);
        EXPECT_FALSE(vue.etat.connectionActif);
        EXPECT_FALSE(vue.etat.lancerVisible);
        EXPECT_FALSE(proc->liaison().estOuvert());
    }
    // All cases share one box, so its orders only start with those of the first run.
    EXPECT_TRUE(boitier.ordres().startsWith("\xFD\xC9\xC8\xC8\xD7"));
}

TEST_F(Lancement, ReglesDesAdresses)
{
    // Address 0 is skipped, 0x3F4000 and above are shown but never sent, and
    // the end line without CR is never decoded.
    // A blank line is no record, under a non-zero upper address too.
    const QByteArray contenu = ":0400000001020304F2\r\n:0100FF000000\r\n:02000004003FBB\r\n"
                               ":01400000556A\r\n:020000040001F9\r\n\r\n:0400100001020304E2\r\n"
                               ":00000001FF";
    // Traced: the line at address 0 is skipped and 0xFF is sent. Upper 0x3F is then set, and
    // 0x3F4000 is shown but not sent. Upper 1 and a blank line follow, then 0x10010 is sent. The
    // end line lacks CR and is not decoded.
    miseAJour(contenu);
    EXPECT_EQ(lignesDeStatut(vue.historique), QStringList({"FF", "3F4000", "10010"}));
    EXPECT_EQ(enregistrementsRecus(),
              QStringList({"3A 01 00 00 FF 00 00", "3A 04 01 00 10 01 02 03 04 E1"}));
    EXPECT_EQ(vue.liste.last(), fini);
    EXPECT_EQ(vue.liste[vue.liste.size() - 2], "Mise à jour Effectuée");
    EXPECT_EQ(vue.maximum, 6); // N − 1 with N = 7 lines ended by CR
}

TEST_F(Lancement, EchecDeLEffacementPuisSecondPassage)
{
    // Data before the first type-4 line: the second run must place it at
    // upper address 0 again.
    const QByteArray contenu =
        outils::fichier({":0400100001020304E2", ":020000040001F9", ":0400100001020304E2"});
    // A non-zero erase code stops the run before any record and leaves Lancer usable.
    boitier.codeEffacement = 1;
    miseAJour(contenu);
    EXPECT_EQ(vue.liste.last(), "Erreur lors de l'effacement de la mémoire");
    EXPECT_TRUE(vue.etat.lancerVisible && vue.etat.lancerActif);
    EXPECT_TRUE(enregistrementsRecus().isEmpty());
    EXPECT_FALSE(proc->liaison().estOuvert());

    boitier.codeEffacement = 0;
    // The first data line comes before any type-4 line, so it goes out with upper address 0 (3A 04
    // 00 00 10 …) even after the failed first run.
    proc->Lancer();
    EXPECT_EQ(vue.liste.last(), fini);
    EXPECT_EQ(enregistrementsRecus(),
              QStringList({"3A 04 00 00 10 01 02 03 04 E2", "3A 04 01 00 10 01 02 03 04 E1"}));
}

TEST_F(Lancement, FichierAbimeAvantLancerRefuseAvantToutEnvoi)
{
    ecrisFichier(fichierSimple);
    proc->Connection();
    ASSERT_TRUE(vue.etat.lancerVisible);
    QByteArray abime = fichierSimple;
    // Adds a fourth line whose checksum should be D2: 04+00+20+00+01+02+03+04 = 0x2E, and 0x100 −
    // 0x2E = 0xD2.
    abime.replace(":00000001FF", ":0400200001020304D3\r\n:00000001FF");
    ecrisFichier(abime);
    proc->Lancer();
    EXPECT_EQ(vue.liste, QStringList({"Erreur : Fichier incorrect",
                                      "ligne 4 : somme de contrôle incorrecte"}));
    ASSERT_EQ(vue.boites.size(), 1);
    EXPECT_EQ(boitier.ordres(), QByteArray("\xFD\xC9")); // not even 0xC8
    EXPECT_TRUE(enregistrementsRecus().isEmpty());
    EXPECT_FALSE(proc->liaison().estOuvert());
}

TEST_F(Lancement, QuitterFinitUneAttenteAussitot)
{
    // Both tries would get no reply, so the run waits on the first record.
    boitier.codesEnregistrements({BoitierScripte::pasDeReponse, BoitierScripte::pasDeReponse});
    ecrisFichier(outils::fichier({":020000040001F9", ":0400100001020304E2", ":00000001FF"}));
    proc->Connection();
    // Pressed while the first sending waits for its reply: no second sending.
    QTimer::singleShot(1000, proc.get(), [this] { proc->Quitter(); });
    proc->Lancer();
    EXPECT_EQ(boitier.enregistrements().size(), 1u);
    EXPECT_FALSE(vue.liste.contains(fini));
    EXPECT_FALSE(proc->liaison().estOuvert());
}

TEST_F(Lancement, FichierRetireAvantLancer)
{
    ecrisFichier(fichierSimple);
    proc->Connection();
    ASSERT_TRUE(vue.etat.lancerVisible);
    // The file existed at Connection but is gone when Lancer starts.
    QFile::remove(cheminFichier());
    proc->Lancer();
    EXPECT_EQ(vue.liste,
              QStringList({"Ficher : TelvoNEX.hex non trouvé dans le répertoire du programme !"}));
    EXPECT_FALSE(vue.etat.lancerActif);
    // Lancer sends one order byte more than Connection before it finds the file missing.
    EXPECT_EQ(boitier.ordres(), QByteArray("\xFD\xC9\xC8"));
    EXPECT_FALSE(proc->liaison().estOuvert());
}
