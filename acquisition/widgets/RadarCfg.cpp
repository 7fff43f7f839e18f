/*
 * Edits whether the radar input measures the echo time or the target distance, which the settings
 * keep as the boolean radarPosition. charge copies that flag into a one-column radio group before
 * the dialog is shown. OK runs OKBtnClick, which stores the choice, records in modif whether it
 * changed, hands it to voieRadar for the channel, and then accepts.
 */
#include "RadarCfg.h"

#include "EtapesRadar.h"
#include "ReglagesTelvo.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Button ids of TypeMesureRG, in the order given to setItems: time is 0, distance is 1.
constexpr int itemTemps = 0;
constexpr int itemDistance = 1;
} // namespace

TRadarCfg::TRadarCfg(TreglagesTelvo &r, Tvoie &v, QWidget *parent)
    : QDialog(parent), reglages(r), voie(v)
{
    setWindowTitle(QStringLiteral("Capsule radar"));
    TypeMesureRG = new TgroupeRadio(QStringLiteral("Type de mesure"), 1, this);
    TypeMesureRG->setObjectName("TypeMesureRG");
    TypeMesureRG->setItems({QStringLiteral("Mesure du temps écoulé entre émission et réception"),
                            QStringLiteral("Mesure de la distance de la cible")});
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abandon"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto *l = new QVBoxLayout(this);
    l->addWidget(TypeMesureRG);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    l->addLayout(boutons);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // OKBtnClick runs before accept, so the settings and the channel are written before exec
    // returns.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TRadarCfg::charge()
{
    modif = false;
    TypeMesureRG->setItemIndex(reglages.radarPosition ? itemDistance : itemTemps);
}

void TRadarCfg::OKBtnClick()
{
    // If no item is checked (charge was never called), itemIndex is -1, which counts as the time
    // measurement.
    const bool position = TypeMesureRG->itemIndex() == itemDistance;
    modif = position != reglages.radarPosition;
    reglages.radarPosition = position;
    voieRadar(voie, position);
}
