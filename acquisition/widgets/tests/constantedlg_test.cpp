// The constants dialog "Renseignements sur la page courante".
#include "ConstanteDlg.h"
#include "TableauEchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>

TEST(ConstanteDlg, OKGardeLesCasesAbandonGardeLesChamps)
{
    // Under the C locale, 9.8123456 is shown with six significant digits as "9.81235".
    QLocale::setDefault(QLocale::c());
    TconstantesPage c;
    c.nomConstante = "g";
    c.uniteConstante = "m/s2";
    c.valeurConstante = 9.8123456;
    TConstanteDlg dlg(c);
    EXPECT_EQ(dlg.windowTitle(), "Renseignements sur la page courante");
    // With no persistence and no stored pages, the new-file choice is preselected.
    dlg.prepare(false, 0);
    EXPECT_EQ(dlg.ValeurConstEdit->text(), "9.81235");
    EXPECT_TRUE(dlg.nouveauFichier->isChecked());
    EXPECT_EQ(dlg.NomConstEdit->maxLength(), 8);

    struct Cas
    {
        QString saisie;
        double valeur;
    };
    // valide accepts a comma or a dot as the decimal separator and the k suffix, so "4.7k" gives
    // 4700.
    for (const Cas &cas : {Cas{"9,81", 9.81}, Cas{"9.81", 9.81}, Cas{"4.7k", 4700.0}}) {
        dlg.ValeurConstEdit->setText(cas.saisie);
        dlg.valide();
        EXPECT_DOUBLE_EQ(c.valeurConstante, cas.valeur) << cas.saisie.toStdString();
    }
    // An empty value is stored as NaN, which is what makes avecConstante() false.
    dlg.ValeurConstEdit->setText("");
    dlg.EditComm->setText("pendule");
    dlg.nouvellePage->setChecked(true);
    dlg.valide();
    EXPECT_TRUE(std::isnan(c.valeurConstante));
    EXPECT_FALSE(c.avecConstante());
    EXPECT_EQ(c.commentaire, "pendule");
    // The new-page radio button maps to choixGraduvex 1.
    EXPECT_EQ(c.choixGraduvex, 1);

    // Reopening with a NaN value leaves the field empty.
    dlg.prepare(false, 0);
    EXPECT_EQ(dlg.ValeurConstEdit->text(), "");
    dlg.NomConstEdit->setText("h");
    // Rejecting copies nothing back, so the typed "h" never reaches nomConstante.
    dlg.reject();
    EXPECT_EQ(c.nomConstante, "g");
}

TEST(ConstanteDlg, LeChoixFichierDemandeDeuxPagesStockees)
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
    // The file choice is offered, and then checked with the new-page box hidden, only when
    // persistence is on and at least two pages are stored.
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
    // With one page the choice is not offered, so valide clears toutFichier even though it started
    // true.
    dlg.prepare(true, 1);
    dlg.valide();
    EXPECT_FALSE(c.toutFichier);
}
