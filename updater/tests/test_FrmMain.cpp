#include "BoitierScripte.h"
#include "FrmMain.h"
#include "OutilsHex.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using majtelvonex::FrmMain;

namespace {

QStringList lignes(const QListWidget *liste)
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

const QStringList consignes = {"",
                               "",
                               "        Assurez vous que le systeme est débranché",
                               "    Ensuite Branchez le systeme et lancer là Mise à jour",
                               "",
                               "",
                               ""};

} // namespace

TEST(FrmMain, DispositionDeLaFenetre)
{
    FrmMain f(QStringLiteral("/nonexistent/TelvoNEX.hex"));
    EXPECT_EQ(f.windowTitle(), "Mise à jour Interface : TelvoNEX V1.0");
    EXPECT_EQ(f.size(), QSize(434, 214));
    EXPECT_EQ(f.List1->geometry(), QRect(110, 4, 283, 160));
    EXPECT_EQ(f.ProgBar->geometry(), QRect(400, 4, 31, 203));
    EXPECT_EQ(f.ProgBar->orientation(), Qt::Vertical);
    EXPECT_EQ(f.ProgBar->value(), 0);
    EXPECT_TRUE(f.ProgBar->styleSheet().contains("rgb(128,128,255)"));
    EXPECT_TRUE(f.ProgBar->styleSheet().contains("rgb(255,192,192)"));
    EXPECT_EQ(f.Command1->text(), "Connection");
    EXPECT_EQ(f.CmdLancer->text(), "Lancer");
    EXPECT_EQ(f.CmdQuitter->text(), "QUITTER");
    EXPECT_EQ(f.Command1->geometry(), QRect(132, 182, 109, 23));
    EXPECT_EQ(f.CmdLancer->geometry(), f.Command1->geometry());
    EXPECT_EQ(f.CmdQuitter->geometry(), QRect(258, 182, 109, 23));
}

TEST(FrmMain, LesLignesDeDepartDisentSiLeFichierEstLa)
{
    QTemporaryDir dossier;
    const QString chemin = QDir(dossier.path()).filePath("maj.hex");
    {
        FrmMain f(chemin);
        EXPECT_EQ(lignes(f.List1), consignes + QStringList{"Ficher : " + chemin + " non trouvé !"});
        EXPECT_FALSE(f.CmdLancer->isEnabled());
    }
    {
        // The default file lies in the program's folder, where the tests have none.
        FrmMain f;
        EXPECT_EQ(lignes(f.List1).last(),
                  "Ficher : TelvoNEX.hex non trouvé dans le répertoire du programme !");
    }
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(":0400100001020304E2\r\n");
    fichier.close();
    FrmMain f(chemin);
    f.show();
    EXPECT_EQ(lignes(f.List1), consignes + QStringList{"Ficher de Mise à jour trouvé ..."});
    EXPECT_TRUE(f.Command1->isVisible() && f.Command1->isEnabled());
    EXPECT_FALSE(f.CmdLancer->isVisible());
    EXPECT_TRUE(f.CmdQuitter->isVisible());
}

TEST(FrmMain, LesBoutonsMenentLaMiseAJour)
{
    QTemporaryDir dossier;
    BoitierScripte boitier;
    qputenv("TELVONEX_PORTS", boitier.chemin());
    const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(
        outils::fichier({":020000040001F9", outils::ligneMarqueur(0x100, "3.10"), ":00000001FF"}));
    fichier.close();

    FrmMain f(chemin);
    f.show();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(lignes(f.List1).last(), "La version à votre disposition est la : V3.10");
    EXPECT_FALSE(f.Command1->isVisible());
    ASSERT_TRUE(f.CmdLancer->isVisible() && f.CmdLancer->isEnabled());

    QTest::mouseClick(f.CmdLancer, Qt::LeftButton);
    const QStringList fin = lignes(f.List1).mid(f.List1->count() - 2);
    EXPECT_EQ(fin, QStringList({"Mise à jour Effectuée",
                                "Vous devez debrancher et rebrancher l'appareil"}));
    EXPECT_EQ(boitier.enregistrements().size(), 1u);
    EXPECT_FALSE(f.CmdLancer->isVisible());
    EXPECT_TRUE(f.Command1->isVisible());
    EXPECT_FALSE(f.Command1->isEnabled());
    EXPECT_EQ(f.ProgBar->maximum(), 2);
    qunsetenv("TELVONEX_PORTS");
}
