// The page constants and the hand-over commands that need no Graduvex.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesEchange.h"
#include "DonneesEssai.h"
#include "FichierIni.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks that a page's constants section survives a read and a write of the ini file, then drives
// the hand-over commands of TcommandesEchange. The Commandes fixture replaces each command
// callback with a lambda that appends a word to appels. The tests can then compare the exact order
// of suspend, resume, reactivation and the constants dialog for the processing button, the
// clipboard copy and the file save.
TEST(ConstantesPage, SectionConstanteDeLaConfiguration)
{
    TFichierIni ini;
    // The unit key is written in upper case here, with its accented letter, yet uniteConstante is
    // expected to get m/s2. So litConstantes must find the key whatever its case.
    ini.chargeTexte("[Constante]\r\nNom=g\r\nUNITÉ=m/s2\r\nComm=chute libre\r\n");
    TconstantesPage c;
    litConstantes(ini, c);
    EXPECT_EQ(c.nomConstante, "g");
    EXPECT_EQ(c.uniteConstante, "m/s2");
    EXPECT_EQ(c.commentaire, "chute libre");
    TFichierIni copie;
    ecritConstantes(copie, c);
    EXPECT_EQ(copie.litChaine("Constante", "Unité"), "m/s2");
}

namespace {

struct TavisNote : TavisEchange
{
    QStringList textes;
    void erreur(const QString &texte) override { textes << texte; }
};

struct Commandes : ::testing::Test
{
    TdonneesEssai d;
    TconstantesPage constantes;
    TavisNote avis;
    TclientGraduvex client{avis, QDBusConnection::sessionBus(), {}};
    TTelvoNexDDE dde{d, constantes, client, avis};
    TcommandesEchange commandes{dde, d, constantes};
    QStringList appels;

    void SetUp() override
    {
        // Three values on channel 0 only; the clipboard table checked in
        // CopierEtEnregistrerLesDonnees has exactly these three rows.
        d.ajoute(0, "U0", {1, 2, 3});
        commandes.suspend = [this] { appels << "suspend"; };
        commandes.reprend = [this] { appels << "reprend"; };
        // Records reactive for true and pas for false, so appels shows which value was passed.
        commandes.setReactiver = [this](bool r) { appels << (r ? "reactive" : "pas"); };
        commandes.montreConstantes = [this] {
            appels << "constantes";
            return false;
        };
    }
};

} // namespace

TEST_F(Commandes, TraitementsAvecUnPointNeFaitRienEtAbandonReprend)
{
    // With a single displayed point, RegSaveBtnClick returns before any callback runs.
    d.nbreAff = 1;
    QCoro::waitFor(commandes.RegSaveBtnClick());
    EXPECT_TRUE(appels.isEmpty());
    d.nbreAff = 3;
    QCoro::waitFor(commandes.RegSaveBtnClick());
    // With three points, reactivation is switched off first, then the acquisition is suspended
    // around the constants dialog.
    EXPECT_EQ(appels, (QStringList{"pas", "suspend", "constantes", "reprend"}));

    // Long acquisition, cancelled: no append allowed, nothing sent.
    appels.clear();
    // With an acquisition running and this duration, only the dialog is shown: no suspend or
    // resume, appending is refused and oldNbreAff goes back to 0.
    d.dureeAcq = 1200;
    commandes.acquisitionEnCours = [] { return true; };
    QCoro::waitFor(commandes.RegSaveBtnClick());
    EXPECT_EQ(appels, QStringList{"constantes"});
    EXPECT_FALSE(commandes.ajoutePermis);
    EXPECT_EQ(commandes.oldNbreAff, 0);
}

TEST_F(Commandes, CopierEtEnregistrerLesDonnees)
{
    QTemporaryDir dossier;
    // Cleared so that the comparison sees only what ClipSaveBtnClick wrote.
    QGuiApplication::clipboard()->clear();
    commandes.ClipSaveBtnClick();
    // Rows are tab-separated and end in CRLF: names, units, meanings, then one row per point with
    // the time column stepping 0, 0.01, 0.02.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "t\tU0\r\ns\tV\r\nDurée\t\r\n0\t1\r\n0.01\t2\r\n0.02\t3\r\n");
    const QString fichier = dossier.filePath("essai.txt");
    commandes.choisitFichier = [&] { return fichier; };
    commandes.FileSaveBtnClick();
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("0.02\t3\r\n"));
    // An empty name from choisitFichier still gives a suspend and a resume pair, and no error is
    // reported.
    commandes.choisitFichier = [] { return QString(); };
    commandes.FileSaveBtnClick();
    // One pair for each command: the clipboard copy, the save to the file and the save with an
    // empty name.
    EXPECT_EQ(appels,
              (QStringList{"suspend", "reprend", "suspend", "reprend", "suspend", "reprend"}));
    EXPECT_TRUE(avis.textes.isEmpty());
}
