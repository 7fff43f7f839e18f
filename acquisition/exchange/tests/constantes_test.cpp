// The constants dialog, its page constants and the hand-over commands that
// need no Graduvex.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesEchange.h"
#include "ConstanteDlg.h"
#include "DonneesEssai.h"
#include "FichierIni.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ConstanteDlg, OKKeepsTheBoxesAbandonKeepsTheFields)
{
    QLocale::setDefault(QLocale::c());
    TconstantesPage c;
    c.nomConstante = "g";
    c.uniteConstante = "m/s2";
    c.valeurConstante = 9.8123456;
    TConstanteDlg dlg(c);
    EXPECT_EQ(dlg.windowTitle(), "Renseignements sur la page courante");
    dlg.prepare(false, 0);
    EXPECT_EQ(dlg.ValeurConstEdit->text(), "9.81235");
    EXPECT_TRUE(dlg.nouveauFichier->isChecked());
    EXPECT_EQ(dlg.NomConstEdit->maxLength(), 8);

    struct Cas
    {
        QString saisie;
        double valeur;
    };
    for (const Cas &cas : {Cas{"9,81", 9.81}, Cas{"9.81", 9.81}, Cas{"4.7k", 4700.0}}) {
        dlg.ValeurConstEdit->setText(cas.saisie);
        dlg.valide();
        EXPECT_DOUBLE_EQ(c.valeurConstante, cas.valeur) << cas.saisie.toStdString();
    }
    dlg.ValeurConstEdit->setText("");
    dlg.EditComm->setText("pendule");
    dlg.nouvellePage->setChecked(true);
    dlg.valide();
    EXPECT_TRUE(std::isnan(c.valeurConstante));
    EXPECT_FALSE(c.avecConstante());
    EXPECT_EQ(c.commentaire, "pendule");
    EXPECT_EQ(c.choixGraduvex, 1);

    dlg.prepare(false, 0);
    EXPECT_EQ(dlg.ValeurConstEdit->text(), "");
    dlg.NomConstEdit->setText("h");
    dlg.reject();
    EXPECT_EQ(c.nomConstante, "g");
}

TEST(ConstanteDlg, OneFileChoiceNeedsTwoStoredPages)
{
    TconstantesPage c;
    c.toutFichier = true;
    TConstanteDlg dlg(c);
    struct Cas
    {
        bool remanence;
        int pages;
        bool offert;
    };
    for (const Cas &cas : {Cas{true, 2, true}, Cas{true, 1, false}, Cas{false, 5, false}}) {
        dlg.prepare(cas.remanence, cas.pages);
        EXPECT_EQ(dlg.FileRegCB->isVisibleTo(&dlg), cas.offert);
        EXPECT_EQ(dlg.FileRegCB->isChecked(), cas.offert);
        EXPECT_EQ(dlg.NewPageCB->isVisibleTo(&dlg), !cas.offert);
    }
    dlg.prepare(true, 3);
    dlg.FileRegCB->setChecked(false);
    EXPECT_TRUE(dlg.NewPageCB->isVisibleTo(&dlg));
    dlg.FileRegCB->setChecked(true);
    EXPECT_FALSE(dlg.NewPageCB->isVisibleTo(&dlg));
    dlg.prepare(true, 1);
    dlg.valide();
    EXPECT_FALSE(c.toutFichier);
}

TEST(ConstanteDlg, ConstantSectionOfTheConfiguration)
{
    TFichierIni ini;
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
        d.ajoute(0, "U0", {1, 2, 3});
        commandes.suspend = [this] { appels << "suspend"; };
        commandes.reprend = [this] { appels << "reprend"; };
        commandes.setReactiver = [this](bool r) { appels << (r ? "reactive" : "pas"); };
        commandes.montreConstantes = [this] {
            appels << "constantes";
            return false;
        };
    }
};

} // namespace

TEST_F(Commandes, TraitementsWithOnePointDoesNothingAndCancelResumes)
{
    d.nbreAff = 1;
    commandes.RegSaveBtnClick();
    EXPECT_TRUE(appels.isEmpty());
    d.nbreAff = 3;
    commandes.RegSaveBtnClick();
    EXPECT_EQ(appels, (QStringList{"pas", "suspend", "constantes", "reprend"}));

    // Long acquisition, cancelled: no append allowed, nothing sent.
    appels.clear();
    d.dureeAcq = 1200;
    commandes.acquisitionEnCours = [] { return true; };
    commandes.RegSaveBtnClick();
    EXPECT_EQ(appels, QStringList{"constantes"});
    EXPECT_FALSE(commandes.ajoutePermis);
    EXPECT_EQ(commandes.oldNbreAff, 0);
}

TEST_F(Commandes, CopyAndSaveTheData)
{
    QTemporaryDir dossier;
    QGuiApplication::clipboard()->clear();
    commandes.ClipSaveBtnClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "t\tU0\r\ns\tV\r\nDurée\t\r\n0\t1\r\n0.01\t2\r\n0.02\t3\r\n");
    const QString fichier = dossier.filePath("essai.txt");
    commandes.choisitFichier = [&] { return fichier; };
    commandes.FileSaveBtnClick();
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("0.02\t3\r\n"));
    commandes.choisitFichier = [] { return QString(); };
    commandes.FileSaveBtnClick();
    EXPECT_EQ(appels,
              (QStringList{"suspend", "reprend", "suspend", "reprend", "suspend", "reprend"}));
    EXPECT_TRUE(avis.textes.isEmpty());
}
