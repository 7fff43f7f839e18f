/*
 * Edits one TCapteur in a two-tab dialog: "Grandeur" holds the symbol, unit, meaning and
 * calibration, and "Options" holds the title, help, display range and format. edite loads the
 * sensor with charge and records it in edite_ while exec runs. The accept override then writes the
 * fields back through enregistre and keeps the dialog open when a number does not read. Errors go
 * through signaleErreur, which by default shows an error box parented to the dialog.
 */
#include "CapteurCfgDlg.h"

#include "Boites.h"
#include "Catalogue.h"
#include "Nombres.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

TCapteurCfgDlg::TCapteurCfgDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuration des capteurs"));
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };

    Pages = new QTabWidget(this);

    auto *grandeur = new QWidget;
    auto *fg = new QFormLayout(grandeur);
    SymboleEdit = new QLineEdit;
    SymboleEdit->setMaxLength(8);
    UniteEdit = new QLineEdit;
    UniteEdit->setMaxLength(20);
    SignifEdit = new QLineEdit;
    fg->addRow(QStringLiteral("&Symbole"), SymboleEdit);
    fg->addRow(QStringLiteral("&Unité"), UniteEdit);
    fg->addRow(QStringLiteral("&Signif."), SignifEdit);
    EtalonnageGB = new QGroupBox(QStringLiteral("&Etalonnage"));
    auto *fe = new QFormLayout(EtalonnageGB);
    ZeroEdit = new QLineEdit;
    PenteEdit = new QLineEdit;
    PenteLabel = new QLabel;
    fe->addRow(QStringLiteral("Valeur pour tension nulle"), ZeroEdit);
    fe->addRow(PenteLabel, PenteEdit);
    fg->addRow(EtalonnageGB);
    Pages->addTab(grandeur, QStringLiteral("&Grandeur"));

    auto *options = new QWidget;
    auto *fo = new QFormLayout(options);
    TitreEdit = new QLineEdit;
    AideEdit = new QLineEdit;
    fo->addRow(QStringLiteral("Capteur"), TitreEdit);
    fo->addRow(QStringLiteral("Aide"), AideEdit);
    AffichageGB = new QGroupBox(QStringLiteral("Affichage"));
    auto *fa = new QFormLayout(AffichageGB);
    MiniEdit = new QLineEdit;
    MaxiEdit = new QLineEdit;
    FixeCB = new QCheckBox(QStringLiteral("Format fixe"));
    DecimalesLabel = new QLabel(QStringLiteral("Nombre de décimales"));
    DecimalesSpin = new QSpinBox;
    // Decimals are limited to 0..4. Free format is stored in the sensor as -1 instead (see charge
    // and enregistre).
    DecimalesSpin->setRange(0, 4);
    fa->addRow(QStringLiteral("Minimum"), MiniEdit);
    fa->addRow(QStringLiteral("Maximum"), MaxiEdit);
    fa->addRow(FixeCB);
    fa->addRow(DecimalesLabel, DecimalesSpin);
    fo->addRow(AffichageGB);
    Pages->addTab(options, QStringLiteral("&Options"));

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Pages);
    v->addWidget(boutons);

    // textEdited fires only when the user types, not on the setText calls in charge, which sets
    // the labels itself.
    connect(SymboleEdit, &QLineEdit::textEdited, this, [this] { majLibelles(); });
    connect(UniteEdit, &QLineEdit::textEdited, this, [this] { majLibelles(); });
    connect(FixeCB, &QCheckBox::toggled, this, [this](bool fixe) {
        DecimalesLabel->setVisible(fixe);
        DecimalesSpin->setVisible(fixe);
    });
}

void TCapteurCfgDlg::majLibelles()
{
    const QString unite = UniteEdit->text();
    // Example: symbol "θ" with unit "°C" gives "Δθ/ΔU (°C/V)".
    PenteLabel->setText(QStringLiteral("Δ") + SymboleEdit->text() + QStringLiteral("/ΔU (") +
                        unite + QStringLiteral("/V)"));
    AffichageGB->setTitle(QStringLiteral("Etendue des mesures de ") + unite + QStringLiteral(")"));
}

void TCapteurCfgDlg::charge(const TCapteur &c)
{
    SymboleEdit->setText(c.nomC);
    UniteEdit->setText(c.nomUniteC);
    SignifEdit->setText(c.signifC);
    ZeroEdit->setText(formatGeneral(6, c.ZeroVoltC));
    PenteEdit->setText(formatGeneral(6, c.UnVoltC));
    TitreEdit->setText(c.titreC);
    AideEdit->setText(c.aideC);
    MiniEdit->setText(formatGeneral(6, c.MiniC));
    MaxiEdit->setText(formatGeneral(6, c.MaxiC));
    // A negative decimal count means free format, shown as the box unticked. The spin box still
    // gets a value in 0..4, so -1 shows 0.
    FixeCB->setChecked(c.nbreDecimaleC >= 0);
    DecimalesSpin->setValue(qBound(0, c.nbreDecimaleC, 4));
    const bool fixe = c.nbreDecimaleC >= 0;
    // Set here as well, because setChecked emits no toggled when the box is already in that state.
    DecimalesLabel->setVisible(fixe);
    DecimalesSpin->setVisible(fixe);
    PenteLabel->setText(QStringLiteral("Δ") + c.nomC + QStringLiteral("/ΔU (") + c.nomUniteC +
                        QStringLiteral("/V)"));
    AffichageGB->setTitle(QStringLiteral("Affichage"));
    // Each load opens on the first tab, "Grandeur".
    Pages->setCurrentIndex(0);
}

bool TCapteurCfgDlg::enregistre(TCapteur &c)
{
    // A NaN would break the channel's scale and be saved as "NAN": refuse it here.
    QLineEdit *const champs[] = {ZeroEdit, PenteEdit, MiniEdit, MaxiEdit};
    double valeurs[4];
    for (int i = 0; i < 4; ++i) {
        // All four numbers are read before any field is stored, so a failure leaves the sensor as
        // it was.
        valeurs[i] = lireNombre(champs[i]->text());
        // isfinite rejects infinities as well as NaN.
        if (!std::isfinite(valeurs[i])) {
            // Zero and slope (i = 0, 1) are on "Grandeur", minimum and maximum on "Options". The
            // faulty field is shown with its text selected.
            Pages->setCurrentIndex(i < 2 ? 0 : 1);
            champs[i]->setFocus();
            champs[i]->selectAll();
            // When signaleErreur is empty the refusal is silent, but false is still returned.
            if (signaleErreur)
                signaleErreur(QStringLiteral("« %1 » n'est pas un nombre").arg(champs[i]->text()));
            return false;
        }
    }
    c.nomC = SymboleEdit->text();
    c.nomUniteC = UniteEdit->text();
    c.signifC = SignifEdit->text();
    c.ZeroVoltC = valeurs[0];
    c.UnVoltC = valeurs[1];
    c.titreC = TitreEdit->text();
    c.aideC = AideEdit->text();
    c.MiniC = valeurs[2];
    c.MaxiC = valeurs[3];
    // An unticked "Format fixe" stores -1, the free format that charge reads back.
    c.nbreDecimaleC = FixeCB->isChecked() ? DecimalesSpin->value() : -1;
    return true;
}

bool TCapteurCfgDlg::edite(TCapteur &capteur)
{
    charge(capteur);
    // Set after charge and cleared after exec, so accept writes into a sensor only while edite is
    // running.
    edite_ = &capteur;
    const bool ok = exec() == QDialog::Accepted;
    edite_ = nullptr;
    return ok;
}

void TCapteurCfgDlg::accept()
{
    // With no edited sensor, OK simply closes the dialog; with one, a failed enregistre keeps it
    // open.
    if (edite_ && !enregistre(*edite_))
        return;
    QDialog::accept();
}
