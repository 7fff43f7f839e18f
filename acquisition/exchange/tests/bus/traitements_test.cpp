// "Traitements" against the Graduvex stand-in: the table it receives is the
// one "Copier les données" gives, and during a long acquisition every row
// reaches it exactly once.
#include "CommandesEchange.h"
#include "DonneesEssai.h"
#include "OutilsBus.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Traitements : TessaiGraduvex
{
    TdonneesEssai d;
    TconstantesPage constantes;
    std::unique_ptr<TclientGraduvex> client;
    std::unique_ptr<TTelvoNexDDE> dde;
    std::unique_ptr<TcommandesEchange> commandes;
    int dialogues = 0;
    QStringList appels;

    void SetUp() override
    {
        TessaiGraduvex::SetUp();
        // The program is passed explicitly as the bare name "graduvex", so it is found through the
        // PATH each test sets.
        client =
            std::make_unique<TclientGraduvex>(avis, connexion, TprogrammeGraduvex{"graduvex", {}});
        dde = std::make_unique<TTelvoNexDDE>(d, constantes, *client, avis);
        commandes = std::make_unique<TcommandesEchange>(*dde, d, constantes);
        // The constants dialog is counted and always accepted, so a test can check how often a
        // transfer asks for it.
        commandes->montreConstantes = [this] {
            ++dialogues;
            return true;
        };
        // Records each call as "reactive" or "pas", so a test can check the order in which
        // reactivation is switched off and on.
        commandes->setReactiver = [this](bool r) { appels << (r ? "reactive" : "pas"); };
    }
};

// The numbers of the rows of a clipboard table: after its three header
// lines, up to the empty line of the constant or the first record.
QList<QList<double>> rangsPressePapiers(const QString &texte, int entete)
{
    QList<QList<double>> rangs;
    const QStringList lignes = texte.split("\r\n");
    // The first entete lines are skipped; 3 covers the names, units and significations of a copy.
    for (const QString &l : lignes.mid(entete)) {
        // The table ends at the empty line before the constant or at the first '&' record,
        // whichever comes first.
        if (l.isEmpty() || l.startsWith(u'&'))
            break;
        QList<double> r;
        for (const QString &c : l.split(u'\t'))
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

QList<QList<double>> rangsJournal(const QList<QStringList> &lignes)
{
    QList<QList<double>> rangs;
    for (const QStringList &l : lignes) {
        QList<double> r;
        for (const QString &c : l)
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

} // namespace

TEST_F(Traitements, GraduvexRecoitLesLignesDeCopierLesDonnees)
{
    TvariableEnv chemin("PATH", bin.toUtf8());
    std::vector<double> u0, u1;
    for (int i = 0; i < 40; ++i) {
        u0.push_back(std::sin(i * 0.3) * 2.345678);
        // NaN at i = 3, 10, 17, 24, 31 and 38: six rows of the 40 have a missing value.
        u1.push_back(i % 7 == 3 ? std::nan("") : i * 1e-6);
    }
    d.ajoute(0, "U0", u0);
    // An empty name, repaired to "U" as the "noms" record below shows.
    d.ajoute(1, "", u1);
    d.listeReperes = {{1.5, "seuil"}};
    constantes.nomConstante = "g";
    constantes.uniteConstante = "m/s2";
    constantes.valeurConstante = 9.81;
    constantes.commentaire = "pendule";

    commandes->ClipSaveBtnClick();
    // The copy's rows are kept as the reference for what Graduvex must receive.
    const QList<QList<double>> copies = rangsPressePapiers(QGuiApplication::clipboard()->text(), 3);
    ASSERT_EQ(copies.size(), 34); // the rows with a missing value are left out
    // A copy, like every transfer, leaves "Nouvelle page" chosen: the user
    // picks "Nouveau fichier" in the dialog.
    EXPECT_EQ(constantes.choixGraduvex, 1);
    constantes.choixGraduvex = 0;

    QCoro::waitFor(commandes->RegSaveBtnClick());
    ASSERT_TRUE(attendFin(1)) << avis.textes.join(", ").toStdString();
    EXPECT_TRUE(avis.textes.isEmpty());
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(appels, (QStringList{"pas", "reactive"}));
    EXPECT_EQ(genre("macro"), QList<QStringList>{{"CLIP|LOAD"}});
    // mid(1) drops the program path, which depends on the test binary.
    EXPECT_EQ(genre("entete").value(0).mid(1),
              (QStringList{"Acquisition par TelvoNex", "pendule"}));
    EXPECT_EQ(genre("noms"), (QList<QStringList>{{"t", "U0", "U"}}));
    // Graduvex receives the same 34 rows as the copy, in the same order.
    EXPECT_EQ(rangsJournal(genre("ligne")), copies);
    EXPECT_EQ(genre("constante"), (QList<QStringList>{{"g", "m/s2", "9.81"}}));
    QStringList enregistrements;
    for (const QStringList &e : genre("enregistrement"))
        enregistrements << e.value(0);
    EXPECT_EQ(enregistrements, (QStringList{"NOMX", "NOMY", "DIMPOINT", "GRILLE", "COULEUR",
                                            "MOTIF", "LIGNE", "REPERE"}));

    // The next transfer adds a page, without the graph records.
    QCoro::waitFor(commandes->RegSaveBtnClick());
    ASSERT_TRUE(attendFin(2));
    EXPECT_EQ(genre("macro").value(1), QStringList{"CLIP|ADD"});
    EXPECT_EQ(genre("entete").value(1).mid(1), (QStringList{"", "pendule"}));
    // The second transfer adds only its REPERE record to the first one's eight.
    EXPECT_EQ(genre("enregistrement").size(), 9);
}

TEST_F(Traitements, UneLongueAcquisitionEnvoieChaqueLigneUneFois)
{
    std::vector<double> u0;
    for (int i = 0; i < 200; ++i)
        u0.push_back(i);
    d.ajoute(0, "U0", u0);
    // With a duration of 1200 and acquisitionEnCours true, each click sends only the rows since
    // the last successful one.
    d.dureeAcq = 1200;
    commandes->acquisitionEnCours = [] { return true; };
    auto clic = [&](int nbre) {
        d.nbreAff = nbre;
        QCoro::waitFor(commandes->RegSaveBtnClick());
    };
    {
        TvariableEnv chemin("PATH", bin.toUtf8());
        // The first click sends the whole table and asks for the constants; the second sends rows
        // 30 to 44 with "CLIP|PLUS".
        clic(30);
        ASSERT_TRUE(attendFin(1)) << avis.textes.join(", ").toStdString();
        EXPECT_EQ(dialogues, 1);
        EXPECT_TRUE(commandes->ajoutePermis);
        clic(45);
        ASSERT_TRUE(attendFin(2));
        EXPECT_EQ(commandes->oldNbreAff, 45);
        // Ended so that the next click finds no Graduvex running.
        ASSERT_TRUE(termineProprietaire(connexion, TclientGraduvex::service));
    }
    {
        // Graduvex gone and not to be found: these rows wait for the next click.
        TvariableEnv chemin("PATH", dossier.filePath("vide").toUtf8());
        clic(60);
        EXPECT_EQ(avis.textes, QStringList{"Impossible de lancer Graduvex"});
        // The failed click leaves oldNbreAff at 45, so rows 45 to 59 are not lost.
        EXPECT_EQ(commandes->oldNbreAff, 45);
    }
    {
        TvariableEnv chemin("PATH", bin.toUtf8());
        clic(70);
        ASSERT_TRUE(attendFin(3)) << avis.textes.join(", ").toStdString();
        EXPECT_EQ(commandes->oldNbreAff, 70);
    }
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(genre("macro"), (QList<QStringList>{{"CLIP|LOAD"}, {"CLIP|PLUS"}, {"CLIP|PLUS"}}));
    QList<double> recues;
    for (const auto &r : rangsJournal(genre("ligne")))
        recues << r.value(1);
    // Sorted so that the check covers only which rows arrived, not their order: each value 0 to 69
    // exactly once, with no gap and no duplicate.
    std::sort(recues.begin(), recues.end());
    QList<double> attendues;
    for (int i = 0; i < 70; ++i)
        attendues << i;
    EXPECT_EQ(recues, attendues);

    // A new acquisition asks for the constants again.
    commandes->nouvelleAcquisition();
    EXPECT_FALSE(commandes->ajoutePermis);
}

// While Graduvex starts: a second "Traitements" is ignored, "Copier les
// données" waits for the end of the transfer.
TEST_F(Traitements, UnTransfertALaFoisEtLaCopieAttendSaFin)
{
    TvariableEnv chemin("PATH", bin.toUtf8());
    d.ajoute(0, "U0", {1, 2, 3});
    commandes->suspend = [this] { appels << "suspend"; };
    commandes->reprend = [this] { appels << "reprend"; };
    // Kept unawaited, so the first transfer is still waiting for Graduvex to start while the next
    // calls are made.
    QCoro::Task<> premier = commandes->RegSaveBtnClick();
    ASSERT_TRUE(commandes->transfertEnCours());
    // The second click returns a task that is already finished, because it sends nothing.
    EXPECT_TRUE(commandes->RegSaveBtnClick().isReady());
    const QString tableauGraduvex = QGuiApplication::clipboard()->text();
    commandes->ClipSaveBtnClick();
    // The copy has not run yet: the clipboard still holds the table meant for Graduvex.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tableauGraduvex);
    EXPECT_EQ(appels, (QStringList{"pas", "suspend"}));

    QCoro::waitFor(premier);
    // The deferred copy runs after the transfer, so its "suspend" and "reprend" come after
    // "reactive".
    ASSERT_TRUE(attendJusqua([&] { return appels.size() == 5; }));
    EXPECT_EQ(appels, (QStringList{"pas", "suspend", "reactive", "suspend", "reprend"}));
    EXPECT_EQ(dialogues, 1);
    // The copy has no Graduvex header and carries the time channel's signification "Durée".
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "t\tU0\r\ns\tV\r\nDurée\t\r\n0\t1\r\n0.01\t2\r\n0.02\t3\r\n");
    EXPECT_TRUE(avis.textes.isEmpty()) << avis.textes.join(", ").toStdString();
}

// "Every acquisition as one file": Graduvex loads the data file, every page
// of it, and the clipboard is left alone.
TEST_F(Traitements, LeFichierDeDonneesEstChargeParGraduvex)
{
    TvariableEnv chemin("PATH", bin.toUtf8());
    d.ajoute(0, "U0", {1, 2, 3});
    for (int k : {1, 2}) {
        // Pages 1 and 2 hold 10 and 20 in U0 and 0.5 in time, with 4 rows each.
        d.voies[0].pages[std::size_t(k)] = std::vector<double>(8001, 10.0 * k);
        d.voies[13].pages[std::size_t(k)] = std::vector<double>(8001, 0.5);
        d.nbreOld[std::size_t(k)] = 4;
    }
    d.pagesStockees = 2;
    d.listeReperes = {{2.5, "seuil θ"}};
    constantes.commentaire = "essai";
    constantes.toutFichier = true;
    // Redirected into the test folder, into a "donnees/Graduvex" folder that does not exist yet
    // and that the write must create.
    dde->fichierGraduvex = dossier.filePath("donnees/Graduvex/telvonex.gx3");
    // The hook is routed to the real EnvoieFichier, so the data file is actually written and
    // loaded.
    commandes->EnvoieFichier = [this] { return dde->EnvoieFichier(); };
    QGuiApplication::clipboard()->setText("avant");

    QCoro::waitFor(commandes->RegSaveBtnClick());
    EXPECT_TRUE(avis.textes.isEmpty()) << avis.textes.join(", ").toStdString();
    EXPECT_EQ(genre("macro"), QList<QStringList>{{"FILE|LOAD(" + dde->fichierGraduvex + ")"}});
    EXPECT_EQ(genre("reponse"), QList<QStringList>{{"1"}});
    EXPECT_EQ(genre("fichier"), (QList<QStringList>{{dde->fichierGraduvex, "chargé"}}));
    EXPECT_EQ(genre("tableau"),
              (QList<QStringList>{
                  {"FILE", "1", "3", "2"}, {"FILE", "2", "4", "2"}, {"FILE", "3", "4", "2"}}));
    const QList<QStringList> rangs = genre("ligne");
    // 3 displayed rows plus 4 from each of the two stored pages make 11.
    ASSERT_EQ(rangs.size(), 11);
    EXPECT_EQ(rangs[2], (QStringList{"0.02", "3"}));
    // The last row of stored page 2: time 0.5 and U0 at 10 × 2.
    EXPECT_EQ(rangs[10], (QStringList{"0.5", "20"}));
    QList<QStringList> reperes;
    for (const QStringList &e : genre("enregistrement"))
        if (e.value(0) == "REPERE")
            reperes << e;
    // The journal writes the marker's TAB as a blank.
    EXPECT_EQ(reperes, (QList<QStringList>{{"REPERE", "2.5 seuil θ"}, {"REPERE", "2.5 seuil θ"}}));
    // The data file travels by path, so the clipboard keeps what was there before.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
    EXPECT_EQ(appels, (QStringList{"pas", "reactive"}));
}
