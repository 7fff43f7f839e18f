// "Options pour Telvo Nex" and the about box, without showing them.
#include "OptionsDlg.h"
#include "ReglagesTelvo.h"
#include "SynchroDlg.h"
#include "TelvoNexAbout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixed settings give every control a known starting state; indexBaud 2 selects the third rate.
TreglagesTelvo reglagesEssai()
{
    TreglagesTelvo r;
    r.milliPermis = false;
    r.indexBaud = 2;
    r.moyenneCardiaque = 30;
    r.sauveNum = true;
    r.configPath = "/home/essai/Documents/Graduvex/";
    r.zeroCapsule = false;
    return r;
}

} // namespace

TEST(OptionsDlg, LesControlesVontEtViennentDesReglagesAuOK)
{
    TreglagesTelvo r = reglagesEssai();
    TOptionsDlg dlg(r);
    EXPECT_EQ(dlg.windowTitle(), "Options pour Telvo Nex");
    // FormActivate copies the settings into the controls; its argument shows or hides the baud
    // group.
    dlg.FormActivate(true);
    EXPECT_FALSE(dlg.MilliCB->isChecked());
    EXPECT_EQ(dlg.BaudRG->itemIndex(), 2);
    EXPECT_EQ(dlg.BaudRG->items(), (QStringList{"9 600 bauds", "19 200 bauds", "115 200 bauds"}));
    EXPECT_FALSE(dlg.BaudRG->isHidden());
    EXPECT_EQ(dlg.CardiaqueSE->value(), 30);
    EXPECT_TRUE(dlg.SauveNumCB->isChecked());
    EXPECT_EQ(dlg.RepertCfgAff->text(), r.configPath);
    // The folder field is read-only, so the folder changes only through the folder button.
    EXPECT_TRUE(dlg.RepertCfgAff->isReadOnly());
    EXPECT_FALSE(dlg.ZeroCapsuleCB->isChecked());

    dlg.MilliCB->setChecked(true);
    dlg.BaudRG->setItemIndex(0);
    dlg.CardiaqueSE->setValue(250); // beyond the range: 200
    dlg.SauveNumCB->setChecked(false);
    dlg.ZeroCapsuleCB->setChecked(true);
    // This hook stands in for the folder dialog and receives the folder currently displayed as its
    // start.
    dlg.choisitRepertoire = [](const QString &depart) {
        EXPECT_EQ(depart, "/home/essai/Documents/Graduvex/");
        return QString("/tmp/configs");
    };
    dlg.RepertBtnClick();
    EXPECT_EQ(dlg.RepertCfgAff->text(), "/tmp/configs");
    EXPECT_EQ(r.configPath, "/home/essai/Documents/Graduvex/"); // only "&OK" stores it
    // OK copies every control back, with the out-of-range 250 already clamped to 200 by the spin
    // box.
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(r.milliPermis);
    EXPECT_EQ(r.indexBaud, 0);
    EXPECT_EQ(r.moyenneCardiaque, 200);
    EXPECT_FALSE(r.sauveNum);
    EXPECT_TRUE(r.zeroCapsule);
    EXPECT_EQ(r.configPath, "/tmp/configs");

    // A stored count below the range shows, and is stored, as 20.
    r.moyenneCardiaque = 5;
    dlg.FormActivate(true);
    EXPECT_EQ(dlg.CardiaqueSE->value(), 20);
}

TEST(OptionsDlg, AbandonLaisseLesReglagesMemeApresUnAutreRepertoire)
{
    TreglagesTelvo r = reglagesEssai();
    const TreglagesTelvo avant = r;
    TOptionsDlg dlg(r);
    dlg.choisitRepertoire = [](const QString &) { return QString("/tmp/ailleurs"); };
    // With dlg as context, the timer fires inside Execute's modal loop, changes several controls
    // and cancels.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.RepertBtn->click();
        dlg.MilliCB->setChecked(true);
        dlg.BaudRG->setItemIndex(1);
        dlg.CancelBtn->click();
    });
    // Cancel makes Execute return false, and nothing is copied back, not even the newly chosen
    // folder.
    EXPECT_FALSE(dlg.Execute(true));
    EXPECT_EQ(r.configPath, avant.configPath);
    EXPECT_EQ(r.milliPermis, avant.milliPermis);
    EXPECT_EQ(r.indexBaud, avant.indexBaud);

    // A cancelled folder dialog leaves the box as it was.
    dlg.FormActivate(true);
    // An empty string from the hook counts as a cancelled folder dialog.
    dlg.choisitRepertoire = [](const QString &) { return QString(); };
    dlg.RepertBtnClick();
    EXPECT_EQ(dlg.RepertCfgAff->text(), avant.configPath);
}

TEST(OptionsDlg, SansTelvoNexLaVitesseNeChangePas)
{
    TreglagesTelvo r = reglagesEssai();
    TOptionsDlg dlg(r);
    // With false the baud group is hidden, and OK then ignores its index, keeping the stored 2.
    dlg.FormActivate(false);
    EXPECT_TRUE(dlg.BaudRG->isHidden());
    dlg.BaudRG->setItemIndex(0);
    dlg.OKBtnClick();
    EXPECT_EQ(r.indexBaud, 2);
    // The help button names the dialog's context.
    int contexte = 0;
    QObject::connect(&dlg, &TOptionsDlg::aide, [&](int c) { contexte = c; });
    dlg.AideBtn->click();
    // The help button emits aide with context 13 for this dialog.
    EXPECT_EQ(contexte, 13);
}

TEST(TelvoNexAbout, VersionDuBoitierEtAvisDeMiseAJour)
{
    TTelvoNexAbout a;
    EXPECT_EQ(a.windowTitle(), "A propos");
    EXPECT_EQ(a.ProductName->text(), "Acquisition par TelvoNex pour Graduvex");
    // The library line starts with the running Qt version from qVersion(), then muParser major
    // version 2.
    EXPECT_TRUE(a.Bibliotheques->text().startsWith("Qt " + QString(qVersion()) + " ; muParser 2."))
        << a.Bibliotheques->text().toStdString();
    struct Cas
    {
        bool faireMaj, estTelvoNex;
        const char *programme;
    };
    // The update lines show only when faireMaj is true; ROM2 names "majtelvonex" for a TelvoNex
    // box and "mtelvo2" otherwise, and the text is set even when hidden.
    for (const Cas &c : {Cas{false, true, "majtelvonex"}, Cas{true, true, "majtelvonex"},
                         Cas{true, false, "mtelvo2"}}) {
        a.FormActivate("TelvoNex V1.07", c.faireMaj, c.estTelvoNex);
        EXPECT_EQ(a.ROMLabel->text(), "TelvoNex V1.07");
        EXPECT_EQ(a.ROM1->isHidden(), !c.faireMaj);
        EXPECT_EQ(a.ROM2->isHidden(), !c.faireMaj);
        EXPECT_EQ(a.ROM1->text(), "Faire une mise à jour de la ROM ");
        EXPECT_EQ(a.ROM2->text(), c.programme);
    }
}

TEST(TelvoNexAbout, VersionAJourOuvreLaPageOuDitPourquoiPas)
{
    TTelvoNexAbout a;
    QList<QUrl> ouvertes;
    QStringList messages;
    bool ouvre = true;
    // These hooks replace opening the browser and showing a message; a failed open reports the
    // page address.
    a.ouvreUrl = [&](const QUrl &u) {
        ouvertes << u;
        return ouvre;
    };
    a.message = [&](const QString &m) { messages << m; };
    a.MajBtn->click();
    EXPECT_EQ(ouvertes, QList<QUrl>{TTelvoNexAbout::pageMiseAJour});
    EXPECT_TRUE(messages.isEmpty());
    ouvre = false;
    a.MajBtn->click();
    EXPECT_EQ(messages,
              QStringList{"Impossible d'accéder à " + TTelvoNexAbout::pageMiseAJour.toString()});
    EXPECT_TRUE(TTelvoNexAbout::pageMiseAJour.isValid());
    EXPECT_EQ(TTelvoNexAbout::pageMiseAJour.scheme(), "https");
}
