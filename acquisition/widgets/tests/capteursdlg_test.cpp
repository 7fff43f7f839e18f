/*
 * Tests three sensor dialogs: the sensor list editor TChoixCapteursDlg, the one-sensor
 * configuration TCapteurCfgDlg and the voltage-sensor picker TListeCapteursVoltDlg. The dialogs
 * expose std::function hooks for questions, errors and sensor editing, and the list editor also
 * takes a save callback in its constructor. The tests swap these for lambdas that record what was
 * asked and return scripted answers, so no modal box ever opens. Each check goes through the
 * public widgets and the TlisteCapteur or TCapteur that the dialog edits in place.
 */
#include "CapteurCfgDlg.h"
#include "Catalogue.h"
#include "ChoixCapteursDlg.h"
#include "ListeCapteursVoltDlg.h"
#include "Voie.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Only the name is set and every other field keeps its default; the list takes ownership through
// Add.
std::unique_ptr<TCapteur> capteur(const char *nom)
{
    auto c = std::make_unique<TCapteur>();
    c->nomC = QString::fromUtf8(nom);
    return c;
}

} // namespace

TEST(ChoixCapteursDlg, SupprimerJusquAUnCacheSupprimer)
{
    TlisteCapteur liste;
    for (const char *n : {"A", "B", "C"})
        liste.Add(capteur(n));
    int sauvegardes = 0;
    // The comma operator counts the call and then yields true, so every save succeeds and
    // sauvegardes tells how many were attempted.
    TChoixCapteursDlg dlg(liste, [&] { return ++sauvegardes, true; });
    QStringList questions;
    bool reponse = false;
    // Each question is recorded, and the current value of reponse is returned, so the test can
    // flip the answer between steps.
    dlg.demandeConfirmation = [&](const QString &q) { return questions << q, reponse; };
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Capteurs"));
    EXPECT_EQ(dlg.Liste->count(), 3);
    EXPECT_EQ(dlg.Liste->currentRow(), 0);
    EXPECT_TRUE(dlg.SupprimerBtn->isVisible());

    // "Non" keeps the sensor.
    dlg.Liste->setCurrentRow(1);
    // The question names the selected sensor, here row 1 of A, B, C.
    dlg.SupprimerBtn->click();
    EXPECT_EQ(questions.value(0), QStringLiteral("Suppression de B"));
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_FALSE(dlg.modifie());

    reponse = true;
    dlg.Liste->setCurrentRow(1);
    // Deleting row 1 of A, B, C leaves A, C, and the selection goes back to row 0.
    dlg.SupprimerBtn->click();
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Get(1)->nomC, QStringLiteral("C"));
    EXPECT_EQ(dlg.Liste->currentRow(), 0);
    EXPECT_TRUE(dlg.SupprimerBtn->isVisible());
    // This second delete removes A from row 0, and with one sensor left the delete button hides,
    // so the list cannot be emptied from the dialog.
    dlg.SupprimerBtn->click();
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Get(0)->nomC, QStringLiteral("C"));
    EXPECT_FALSE(dlg.SupprimerBtn->isVisible());
    EXPECT_TRUE(dlg.modifie());

    // Leaving with changes asks, and "Oui" saves.
    questions.clear();
    // Because modifie() is true, quitting asks to save; reponse is still true, so the save
    // callback runs once and the dialog closes.
    dlg.QuitterBtn->click();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Sauvegarde des modifications")});
    EXPECT_EQ(sauvegardes, 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ChoixCapteursDlg, AjouterModifierEnregistrerEtUnEnregistrementRate)
{
    TlisteCapteur liste;
    liste.Add(capteur("A"));
    bool sauveOk = false;
    // Whether the save succeeds is driven by sauveOk.
    TChoixCapteursDlg dlg(liste, [&] { return sauveOk; });
    QStringList erreurs, questions;
    dlg.signaleErreur = [&](const QString &m) { erreurs << m; };
    dlg.demandeConfirmation = [&](const QString &q) { return questions << q, false; };
    bool accepte = false;
    // The editor stub appends "+" to the name even when it then reports cancel; a cancelled edit
    // must add nothing to the list.
    dlg.editeCapteur = [&](TCapteur &c) {
        c.nomC += QStringLiteral("+");
        return accepte;
    };
    dlg.show();
    EXPECT_FALSE(dlg.SupprimerBtn->isVisible());

    dlg.AjouterBtn->click(); // editor cancelled: nothing added
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_FALSE(dlg.modifie());
    accepte = true;
    dlg.AjouterBtn->click();
    ASSERT_EQ(liste.Count(), 2);
    // A new sensor starts named "T", and the accepted edit turns it into "T+".
    EXPECT_EQ(liste.Get(1)->nomC, QStringLiteral("T+"));
    EXPECT_TRUE(dlg.SupprimerBtn->isVisible());
    dlg.Liste->setCurrentRow(1);
    // Modify edits the sensor in place, refreshes the row text from "T+" to "T++" and returns the
    // selection to row 0.
    dlg.ModifierBtn->click();
    EXPECT_EQ(liste.Get(1)->nomC, QStringLiteral("T++"));
    EXPECT_EQ(dlg.Liste->item(1)->text(), QStringLiteral("T++"));
    EXPECT_EQ(dlg.Liste->currentRow(), 0);

    // A save that fails says so and the list stays modified.
    dlg.EnregistrerBtn->click();
    EXPECT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(dlg.modifie());
    sauveOk = true;
    dlg.EnregistrerBtn->click();
    EXPECT_FALSE(dlg.modifie());
    dlg.QuitterBtn->click();
    // After the successful save nothing is pending, so quitting asks no question.
    EXPECT_TRUE(questions.isEmpty());
}

TEST(CapteurCfgDlg, MontreModifieEtRefuseCeQuiNEstPasUnNombre)
{
    // The C locale makes numbers display with a dot.
    QLocale::setDefault(QLocale::c());
    TCapteurCfgDlg dlg;
    QStringList erreurs;
    dlg.signaleErreur = [&](const QString &m) { erreurs << m; };
    TCapteur c;
    c.ZeroVoltC = 1.0 / 3;
    // A decimal count of -1 leaves the fixed-decimals box unchecked, and enregistre writes -1 back
    // whenever that box is unchecked.
    c.nbreDecimaleC = -1;
    dlg.charge(c);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Configuration des capteurs"));
    // 1/3 is shown with six significant digits.
    EXPECT_EQ(dlg.ZeroEdit->text(), QStringLiteral("0.333333"));
    EXPECT_EQ(dlg.PenteEdit->text(), QStringLiteral("10"));
    EXPECT_FALSE(dlg.FixeCB->isChecked());
    EXPECT_EQ(dlg.PenteLabel->text(), QStringLiteral("ΔT/ΔU (°C/V)"));
    EXPECT_EQ(dlg.SymboleEdit->maxLength(), 8);
    EXPECT_EQ(dlg.UniteEdit->maxLength(), 20);

    // The labels follow what the user types.
    dlg.show();
    dlg.UniteEdit->setText(QString());
    dlg.UniteEdit->insert(QStringLiteral("hPa"));
    // The slope label and the display group title are rebuilt from the unit text, so "hPa" gives
    // "ΔT/ΔU (hPa/V)".
    EXPECT_EQ(dlg.PenteLabel->text(), QStringLiteral("ΔT/ΔU (hPa/V)"));
    EXPECT_EQ(dlg.AffichageGB->title(), QStringLiteral("Etendue des mesures de hPa)"));
    dlg.FixeCB->setChecked(true);
    EXPECT_FALSE(dlg.DecimalesSpin->isHidden());
    dlg.DecimalesSpin->setValue(3);

    // Not a number: refused with a message, the field keeps the focus, nothing copied.
    dlg.MaxiEdit->setText(QStringLiteral("beaucoup"));
    dlg.PenteEdit->setText(QStringLiteral("4,7k"));
    const TCapteur avant = c;
    // Every field is parsed before anything is copied, so the unit and slope stay as they were
    // even though their fields are valid; only Maxi causes the refusal.
    EXPECT_FALSE(dlg.enregistre(c));
    EXPECT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs.value(0).contains(QStringLiteral("beaucoup")));
    EXPECT_EQ(dlg.focusWidget(), dlg.MaxiEdit);
    // Page 1 holds MaxiEdit, and the dialog switches to it so the focused field is visible.
    EXPECT_EQ(dlg.Pages->currentIndex(), 1);
    EXPECT_EQ(c.nomUniteC, avant.nomUniteC);
    EXPECT_EQ(c.UnVoltC, avant.UnVoltC);

    dlg.MaxiEdit->setText(QStringLiteral("2000"));
    ASSERT_TRUE(dlg.enregistre(c));
    EXPECT_EQ(c.nomUniteC, QStringLiteral("hPa"));
    // "4,7k" is read as 4.7 with a thousands suffix, which is 4700, even under the C locale.
    EXPECT_DOUBLE_EQ(c.UnVoltC, 4700);
    EXPECT_DOUBLE_EQ(c.MaxiC, 2000);
    EXPECT_EQ(c.nbreDecimaleC, 3);
    dlg.FixeCB->setChecked(false);
    EXPECT_TRUE(dlg.DecimalesSpin->isHidden());
    ASSERT_TRUE(dlg.enregistre(c));
    EXPECT_EQ(c.nbreDecimaleC, -1);
}

TEST(ListeCapteursVoltDlg, LignesEtApplicationAUneVoie)
{
    TCapteur c;
    c.nomC = QStringLiteral("pH");
    c.signifC = QStringLiteral("pHmètre");
    c.titreC.clear();
    // The name is padded to five characters plus a space, then ": " and the meaning; with a title
    // instead, a name like "Longueur" is cut to "Longu" and followed by " ; " and the title; with
    // neither, only the cut name remains.
    EXPECT_EQ(TListeCapteursVoltDlg::ligne(c), QStringLiteral("pH    : pHmètre"));
    c.nomC = QStringLiteral("Longueur");
    c.signifC.clear();
    c.titreC = QStringLiteral("Règle");
    EXPECT_EQ(TListeCapteursVoltDlg::ligne(c), QStringLiteral("Longu ; Règle"));
    c.titreC.clear();
    EXPECT_EQ(TListeCapteursVoltDlg::ligne(c), QStringLiteral("Longu"));

    TtableCapsules table;
    TlisteCapteur liste;
    // With an empty path the catalogue still yields eight voltage sensors here, the first being
    // "P".
    chargeCatalogue(QString(), table, liste);
    TListeCapteursVoltDlg dlg(liste);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Capteurs"));
    ASSERT_EQ(dlg.Liste->count(), 8);
    EXPECT_EQ(dlg.Liste->currentRow(), 0);
    EXPECT_EQ(dlg.Liste->item(0)->text(), QStringLiteral("P     ; Pressiomètre"));
    dlg.Liste->setCurrentRow(5); // "T" °C, 10 per volt
    Tcourbe voie(7, QStringLiteral("U1"), QStringLiteral("V"), QString(), 8);
    // applique copies the selected sensor's name, unit, per-volt factor and maximum onto the
    // channel.
    ASSERT_TRUE(dlg.applique(voie));
    EXPECT_EQ(voie.nom, QStringLiteral("T"));
    EXPECT_EQ(voie.nomUnite(), QStringLiteral("°C"));
    EXPECT_DOUBLE_EQ(voie.UnVolt, 10);
    EXPECT_DOUBLE_EQ(voie.Maxi, 50);
}
