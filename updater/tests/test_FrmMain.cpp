/*
 * Drives the updater's FrmMain window directly. It checks the layout and colours, whether the
 * instruction lines fit at normal and enlarged fonts, and the start lines that tell whether the
 * update file exists. It also runs a full Connection then Lancer by mouse clicks against a
 * scripted box. List content is read back through lignes(), and consignes holds the seven lines
 * that come before the file line at start.
 */
#include "BoitierScripte.h"
#include "FrmMain.h"
#include "OutilsHex.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using majtelvonex::FrmMain;

namespace {

// Texts of all list items, from top to bottom.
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
    // A path that cannot exist, so the window opens in its no-file state.
    FrmMain f(QStringLiteral("/nonexistent/TelvoNEX.hex"));
    f.show();
    EXPECT_EQ(f.windowTitle(), "Mise à jour Interface : TelvoNEX V1.0");
    EXPECT_GE(f.width(), 434);
    EXPECT_GE(f.height(), 214);
    // Picture, list, bar from left to right; the buttons under the list.
    EXPECT_EQ(f.Image2->x(), 0);
    EXPECT_GE(f.List1->x(), f.Image2->geometry().right());
    EXPECT_GE(f.ProgBar->x(), f.List1->geometry().right());
    EXPECT_EQ(f.ProgBar->width(), 31);
    EXPECT_GE(f.List1->width(), 283);
    EXPECT_GE(f.List1->height(), 160);
    EXPECT_EQ(f.ProgBar->orientation(), Qt::Vertical);
    EXPECT_EQ(f.ProgBar->value(), 0);
    EXPECT_TRUE(f.ProgBar->styleSheet().contains("rgb(128,128,255)"));
    EXPECT_TRUE(f.ProgBar->styleSheet().contains("rgb(255,192,192)"));
    EXPECT_EQ(f.Command1->text(), "Connection");
    EXPECT_EQ(f.CmdLancer->text(), "Lancer");
    EXPECT_EQ(f.CmdQuitter->text(), "QUITTER");
    EXPECT_GE(f.Command1->y(), f.List1->geometry().bottom());
    EXPECT_EQ(f.CmdQuitter->y(), f.Command1->y());
    EXPECT_GT(f.CmdQuitter->x(), f.Command1->geometry().right());
    EXPECT_TRUE(f.rect().contains(f.CmdQuitter->geometry()));
    // "Lancer" shows where "Connection" was.
    const QRect connection = f.Command1->geometry();
    majtelvonex::TEtatBoutons etat;
    etat.connectionVisible = false;
    etat.lancerVisible = true;
    f.majBoutons(etat);
    // Lets the layout apply the new visibility before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(f.CmdLancer->geometry(), connection);
}

// Every instruction is read whole on one line, at the default font and at a
// screen scaled to 125 %; a line longer than the list wraps instead of being
// cut.
TEST(FrmMain, LesConsignesTiennentSurUneLigne)
{
    // The application font changes for each scale and is restored at the end, so later tests keep
    // the original.
    const QFont policeInitiale = QApplication::font();
    for (const double echelle : {1.0, 1.25}) {
        SCOPED_TRACE(echelle);
        QFont police = policeInitiale;
        police.setPointSizeF(policeInitiale.pointSizeF() * echelle);
        QApplication::setFont(police);
        // A long path makes the no-file line wider than the list, so that wrapping is checked.
        FrmMain f(QStringLiteral("/nonexistent/dossier/assez/long/pour/ne/pas/tenir/TelvoNEX.hex"));
        // The end instruction is added as well, so it is checked along with the start lines.
        f.ajouteLigne(majtelvonex::TProcedureMaj::consigneFin());
        f.show();
        QApplication::processEvents();
        const QFontMetrics fm = f.List1->fontMetrics();
        const int visible = f.List1->viewport()->width();
        for (int i = 0; i < f.List1->count(); ++i) {
            const QListWidgetItem *item = f.List1->item(i);
            const QString texte = item->text();
            const QRect r = f.List1->visualItemRect(item);
            SCOPED_TRACE(texte.toStdString());
            EXPECT_LE(r.right(), visible);
            // Height the text needs when wrapped to the item width; the 10000 height leaves it
            // unbounded.
            const QRect besoin =
                fm.boundingRect(QRect(0, 0, r.width(), 10000), Qt::TextWordWrap, texte);
            EXPECT_LE(besoin.height(), r.height());
            // Instruction lines must also fit unwrapped: their single-line width is at most the
            // item width.
            if (majtelvonex::TProcedureMaj::lignesConsignes().contains(texte)) {
                EXPECT_LE(fm.horizontalAdvance(texte), r.width());
            }
        }
        EXPECT_TRUE(f.rect().contains(f.CmdQuitter->geometry()));
    }
    QApplication::setFont(policeInitiale);
}

TEST(FrmMain, LesLignesDeDepartDisentSiLeFichierEstLa)
{
    QTemporaryDir dossier;
    const QString chemin = QDir(dossier.path()).filePath("maj.hex");
    {
        FrmMain f(chemin);
        // Without the file, Lancer is disabled and the last line names the full path given.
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
    // Once the file exists, the window shows only Connection, enabled, next to QUITTER.
    EXPECT_TRUE(f.Command1->isVisible() && f.Command1->isEnabled());
    EXPECT_FALSE(f.CmdLancer->isVisible());
    EXPECT_TRUE(f.CmdQuitter->isVisible());
}

TEST(FrmMain, LesBoutonsMenentLaMiseAJour)
{
    QTemporaryDir dossier;
    BoitierScripte boitier;
    // Only the scripted box is listed, so no real serial port is probed; the variable is unset at
    // the end.
    qputenv("TELVONEX_PORTS", boitier.chemin());
    const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(
        outils::fichier({":020000040001F9", outils::ligneMarqueur(0x100, "3.10"), ":00000001FF"}));
    fichier.close();

    FrmMain f(chemin);
    f.show();
    // The tests read the list and buttons right after each click, so each click runs its step to
    // the end before returning.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(lignes(f.List1).last(), "La version à votre disposition est la : V3.10");
    EXPECT_FALSE(f.Command1->isVisible());
    ASSERT_TRUE(f.CmdLancer->isVisible() && f.CmdLancer->isEnabled());

    QTest::mouseClick(f.CmdLancer, Qt::LeftButton);
    const QStringList fin = lignes(f.List1).mid(f.List1->count() - 2);
    EXPECT_EQ(fin, QStringList({"Mise à jour Effectuée",
                                "Vous devez debrancher et rebrancher l'appareil"}));
    // One record is sent, the marker line at 0x10100; the end record is not sent.
    EXPECT_EQ(boitier.enregistrements().size(), 1u);
    EXPECT_FALSE(f.CmdLancer->isVisible());
    EXPECT_TRUE(f.Command1->isVisible());
    EXPECT_FALSE(f.Command1->isEnabled());
    // The file has 3 lines ended by CR, so the bar maximum is 3 − 1 = 2.
    EXPECT_EQ(f.ProgBar->maximum(), 2);
    qunsetenv("TELVONEX_PORTS");
}
