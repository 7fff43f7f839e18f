#include "PanneauxMode.h"

#include "BaseTemps.h"
#include "Controles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TpanneauPoint::TpanneauPoint(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelPoint");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    PointAutoCB = new QCheckBox("Acquisition automatique", this);
    PointAutoCB->setObjectName("PointAutoCB");
    h->addWidget(PointAutoCB);
    Label16 = new QLabel("Ecart significatif", this);
    Label16->setObjectName("Label16");
    EcartSE = new QSpinBox(this);
    EcartSE->setObjectName("EcartSE");
    EcartSE->setRange(1, 5);
    Label17 = new QLabel("%", this);
    Label17->setObjectName("Label17");
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, EcartSE, Label17})
        h->addWidget(w);
    montreEcart(false);
    h->addStretch();
    hide();
}

void TpanneauPoint::montreEcart(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, EcartSE, Label17})
        w->setVisible(visible);
}

TpanneauCardiaque::TpanneauCardiaque(QWidget *parent) : QWidget(parent)
{
    setObjectName("CardiaquePanel");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    auto *duree = new QLabel("Durée", this);
    setConseil(duree, "Durée de l'acquisition");
    h->addWidget(duree);
    DureeCardiaqueEdit = champ(this, "DureeCardiaqueEdit", 80);
    h->addWidget(DureeCardiaqueEdit);
    DureeCardiaqueSpin = fleches(this, "DureeCardiaqueSpin");
    h->addWidget(DureeCardiaqueSpin);
    DureeCardiaqueLabel = new QLabel("00:00:00", this);
    DureeCardiaqueLabel->setObjectName("DureeCardiaqueLabel");
    DureeCardiaqueLabel->setStyleSheet("background: black; color: white; padding: 2px;");
    h->addWidget(DureeCardiaqueLabel);
    h->addStretch();
    hide();

    lieFleches(
        DureeCardiaqueSpin, this, [this] { emit dureeHaut(); }, [this] { emit dureeBas(); });
    lieSaisie(DureeCardiaqueEdit, this, [this](const QString &t) { emit dureeSaisie(t); });
    filtreCaracteres(DureeCardiaqueEdit, caractereDuree);
}

void TpanneauCardiaque::activeBase(bool actif)
{
    DureeCardiaqueEdit->setEnabled(actif);
    DureeCardiaqueSpin->setEnabled(actif);
}

TpanneauClavier::TpanneauClavier(QWidget *parent) : QGroupBox(parent)
{
    setObjectName("ClavierGB");
    auto *v = new QVBoxLayout(this);
    ClavierGrid = new QTableWidget(2, 1, this);
    ClavierGrid->setObjectName("ClavierGrid");
    ClavierGrid->horizontalHeader()->hide();
    ClavierGrid->verticalHeader()->hide();
    v->addWidget(ClavierGrid);
    hide();
}
