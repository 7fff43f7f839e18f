/*
 * Builds a two-row bar. The first row holds the time-base fields with their arrows, a hidden
 * elapsed-time label and a progress gauge. The second row holds the trigger button, the synchro
 * label and "Monocoup". The controls never act on the engine themselves: arrow steps and typed
 * values leave as signals. The engine's state comes back through applique, activeBase, montreDuree
 * and setProgression.
 */
#include "PanneauBalayage.h"

#include "BaseTemps.h"
#include "Controles.h"
#include "VueMoteur.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TpanneauBalayage::TpanneauBalayage(QWidget *parent) : QWidget(parent)
{
    setObjectName("BalayagePanel");
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto *hBase = new QHBoxLayout;
    auto *hSynchro = new QHBoxLayout;
    v->addLayout(hBase);
    v->addLayout(hSynchro);

    DureeEdit = champ(this, "DureeEdit", 70, "Durée de l'acquisition");
    DureeSpin = fleches(this, "DureeSpin", "Durée de l'acquisition");
    NbreEdit = champ(this, "NbreEdit", 55, "Nombre de points");
    NombreSpin = fleches(this, "NombreSpin", "Nombre de points");
    FechEdit = champ(this, "FechEdit", 70, "Fréquence d'échantillonnage");
    DeltatSpin = fleches(this, "DeltatSpin", "Fréquenc d'échantillonnage");
    hBase->addWidget(new QLabel("Durée", this));
    hBase->addWidget(DureeEdit);
    hBase->addWidget(DureeSpin);
    hBase->addSpacing(8);
    hBase->addWidget(new QLabel("Points", this));
    hBase->addWidget(NbreEdit);
    hBase->addWidget(NombreSpin);
    hBase->addSpacing(8);
    hBase->addWidget(new QLabel("Fréq. éch.", this));
    hBase->addWidget(FechEdit);
    hBase->addWidget(DeltatSpin);
    hBase->addStretch();
    DureeLabel = new QLabel("00:00:00", this);
    DureeLabel->setObjectName("DureeLabel");
    // Hidden until montreDuree shows it.
    DureeLabel->hide();
    hBase->addWidget(DureeLabel);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName("Gauge");
    Gauge->setRange(0, 63);
    Gauge->setValue(0);
    Gauge->setFixedWidth(120);
    hBase->addWidget(Gauge);

    TriggerBtn = new QPushButton("Déclenchement", this);
    TriggerBtn->setObjectName("TriggerBtn");
    hSynchro->addWidget(TriggerBtn);
    LabelSynchro = new QLabel("Barre d'espace ou bouton Acquisition", this);
    LabelSynchro->setObjectName("LabelSynchro");
    hSynchro->addWidget(LabelSynchro);
    hSynchro->addStretch();
    MonocoupCB = new QCheckBox("Monocoup", this);
    MonocoupCB->setObjectName("MonocoupCB");
    // "Monocoup" starts checked, until applique sets it from the engine.
    MonocoupCB->setChecked(true);
    hSynchro->addWidget(MonocoupCB);

    // Each spin box serves only as a pair of arrows; every step goes out as the matching up or
    // down signal.
    lieFleches(
        DureeSpin, this, [this] { emit dureeHaut(); }, [this] { emit dureeBas(); });
    lieFleches(
        NombreSpin, this, [this] { emit nombreHaut(); }, [this] { emit nombreBas(); });
    lieFleches(
        DeltatSpin, this, [this] { emit deltatHaut(); }, [this] { emit deltatBas(); });
    // FechEdit gets no typing link or character filter, so the frequency changes only through its
    // arrows.
    lieSaisie(DureeEdit, this, [this](const QString &t) { emit dureeSaisie(t); });
    lieSaisie(NbreEdit, this, [this](const QString &t) { emit nombreSaisi(t); });
    filtreCaracteres(DureeEdit, caractereDuree);
    filtreCaracteres(NbreEdit, caracterePoints);
}

void TpanneauBalayage::applique(const TbarreBase &b)
{
    DureeEdit->setText(b.duree);
    FechEdit->setText(b.frequence);
    NbreEdit->setText(b.nombre);
    {
        // Setting the box from the engine does not emit toggled back to anything connected to it.
        const QSignalBlocker bloque(MonocoupCB);
        MonocoupCB->setChecked(b.monocoup);
    }
    TriggerBtn->setEnabled(b.declenchementActif);
    LabelSynchro->setText(b.LabelSynchro);
}

void TpanneauBalayage::activeBase(bool actif)
{
    // The trigger button, "Monocoup" and the gauge are left as they are.
    for (QWidget *w : std::initializer_list<QWidget *>{DureeEdit, DureeSpin, NbreEdit, NombreSpin,
                                                       FechEdit, DeltatSpin})
        w->setEnabled(actif);
}

void TpanneauBalayage::montreDuree(bool visible, const QString &texte)
{
    DureeLabel->setText(texte);
    DureeLabel->setVisible(visible);
}

void TpanneauBalayage::setProgression(int valeur, int maximum)
{
    // A negative maximum is treated as 0, and the value is clamped to the range. For example,
    // (150, 100) shows 100 of 100, and (5, -3) shows 0 of 0.
    const int haut = std::max(maximum, 0);
    Gauge->setRange(0, haut);
    Gauge->setValue(std::clamp(valeur, 0, haut));
}
