/*
 * Edits the program-wide settings held by reference in a `TreglagesTelvo`. `Execute` copies them
 * into the controls through `FormActivate` and runs the dialog modally. Only OK writes them back,
 * through `OKBtnClick`, before closing; Abandon leaves them untouched. The serial speed group is
 * shown only for a TelvoNex. The configuration directory field is read-only, so it changes only
 * through the chooser.
 */
#include "OptionsDlg.h"

#include "ChoixFichier.h"
#include "ReglagesTelvo.h"
#include "SynchroDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The help context sent with `aide` when Aide is clicked.
constexpr int contexteAide = 13;

} // namespace

TOptionsDlg::TOptionsDlg(TreglagesTelvo &reglages, QWidget *parent)
    : QDialog(parent), regl(reglages)
{
    setObjectName("OptionsDlg");
    setWindowTitle(QStringLiteral("Options pour Telvo Nex"));
    // Only the font family changes; the inherited point size is kept.
    setFont(QFont(QStringLiteral("Calibri"), font().pointSize()));
    // The chooser is a replaceable function. `RepertBtnClick` treats an empty result as a cancel.
    choisitRepertoire = [this](const QString &depart) {
        return choixRepertoire(this, QStringLiteral("Répertoire *.mt2"), depart);
    };

    MilliCB = new QCheckBox(QStringLiteral("Utilisation de M k m µ"), this);
    MilliCB->setObjectName("MilliCB");
    // The items are indexed 0, 1 and 2, the range that `indexBaud` is clamped to on load.
    BaudRG = new TgroupeRadio(QStringLiteral("Vitesse de la voie série"), 1, this);
    BaudRG->setObjectName("BaudRG");
    BaudRG->setItems({QStringLiteral("9 600 bauds"), QStringLiteral("19 200 bauds"),
                      QStringLiteral("115 200 bauds")});

    auto *cardiaque =
        new QLabel(QStringLiteral("Nombre pulsations (moyenne freq. cardiaque)"), this);
    CardiaqueSE = new QSpinBox(this);
    CardiaqueSE->setObjectName("CardiaqueSE");
    // When a stored value lies outside 20…200, the spin box brings it to the nearest limit.
    CardiaqueSE->setRange(20, 200);
    cardiaque->setBuddy(CardiaqueSE);

    SauveNumCB = new QCheckBox(QStringLiteral("Sauvegarder l'ordre d'acquisition"), this);
    SauveNumCB->setObjectName("SauveNumCB");
    auto *notePoint = new QLabel(QStringLiteral("en mode point par point"), this);

    auto *repertoire = new QGroupBox(QStringLiteral("Répertoire de configuration"), this);
    RepertCfgAff = new QLineEdit(repertoire);
    RepertCfgAff->setObjectName("RepertCfgAff");
    // The path changes only through `RepertBtnClick`.
    RepertCfgAff->setReadOnly(true);
    RepertBtn = new QPushButton(QStringLiteral("..."), repertoire);
    RepertBtn->setObjectName("RepertBtn");
    auto *lRepertoire = new QHBoxLayout(repertoire);
    lRepertoire->addWidget(RepertCfgAff, 1);
    lRepertoire->addWidget(RepertBtn);

    PermissionGB = new QGroupBox(QStringLiteral("Permission"), this);
    PermissionGB->setObjectName("PermissionGB");
    ZeroCapsuleCB = new QCheckBox(QStringLiteral("ZeroCapsule"), PermissionGB);
    ZeroCapsuleCB->setObjectName("ZeroCapsuleCB");
    (new QVBoxLayout(PermissionGB))->addWidget(ZeroCapsuleCB);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abandon"), this);
    CancelBtn->setObjectName("CancelBtn");
    AideBtn = new QPushButton(QStringLiteral("&Aide"), this);
    AideBtn->setObjectName("AideBtn");

    auto *l = new QVBoxLayout(this);
    auto *haut = new QHBoxLayout;
    auto *gauche = new QVBoxLayout;
    gauche->addWidget(MilliCB);
    auto *lCardiaque = new QHBoxLayout;
    lCardiaque->addWidget(cardiaque);
    lCardiaque->addWidget(CardiaqueSE);
    gauche->addLayout(lCardiaque);
    gauche->addWidget(SauveNumCB);
    // The note is indented so that it reads as the continuation of the checkbox text above it.
    notePoint->setContentsMargins(20, 0, 0, 0);
    gauche->addWidget(notePoint);
    gauche->addWidget(PermissionGB);
    gauche->addStretch();
    haut->addLayout(gauche, 1);
    haut->addWidget(BaudRG, 0, Qt::AlignTop);
    l->addLayout(haut);
    l->addWidget(repertoire);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    boutons->addWidget(AideBtn);
    l->addLayout(boutons);

    connect(RepertBtn, &QPushButton::clicked, this, &TOptionsDlg::RepertBtnClick);
    // OK always accepts, with no validation step: the settings are written, then the dialog
    // closes.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(AideBtn, &QPushButton::clicked, this, [this] { emit aide(contexteAide); });
}

void TOptionsDlg::FormActivate(bool estTelvoNex)
{
    RepertCfgAff->setText(regl.configPath);
    SauveNumCB->setChecked(regl.sauveNum);
    MilliCB->setChecked(regl.milliPermis);
    ZeroCapsuleCB->setChecked(regl.zeroCapsule);
    CardiaqueSE->setValue(regl.moyenneCardiaque);
    // The index is clamped so a stored value outside 0…2 still selects an item. For example, 5
    // selects "115 200 bauds".
    BaudRG->setItemIndex(std::clamp(regl.indexBaud, 0, 2));
    BaudRG->setVisible(estTelvoNex);
}

void TOptionsDlg::OKBtnClick()
{
    regl.configPath = RepertCfgAff->text();
    regl.sauveNum = SauveNumCB->isChecked();
    regl.milliPermis = MilliCB->isChecked();
    regl.zeroCapsule = ZeroCapsuleCB->isChecked();
    regl.moyenneCardiaque = CardiaqueSE->value();
    // Hidden without a TelvoNex: the speed stays as it was.
    if (!BaudRG->isHidden() && BaudRG->itemIndex() >= 0)
        regl.indexBaud = BaudRG->itemIndex();
}

bool TOptionsDlg::Execute(bool estTelvoNex)
{
    FormActivate(estTelvoNex);
    // Returns true only after OK, and by then `regl` has already been written.
    return exec() == QDialog::Accepted;
}

void TOptionsDlg::RepertBtnClick()
{
    // The chooser starts from the current path. Without a chooser, or on cancel, the field keeps
    // its text.
    const QString choisi = choisitRepertoire ? choisitRepertoire(RepertCfgAff->text()) : QString();
    if (!choisi.isEmpty())
        RepertCfgAff->setText(choisi);
}
