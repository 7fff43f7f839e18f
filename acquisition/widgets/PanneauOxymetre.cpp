/*
 * Builds the oxymeter calibration panel and shows a TpanneauOxymetreEtat in it. The constructor
 * puts the title and the LabelO2 countdown in one row and the instructions and gauge below it,
 * then hides the frame. applique later copies the state's countdown text, gauge value and
 * visibility onto these widgets.
 */
#include "PanneauOxymetre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TpanneauOxymetre::TpanneauOxymetre(QWidget *parent) : QFrame(parent)
{
    setObjectName("PanelOxymetre");
    setAutoFillBackground(true);
    // Both selectors match on the object name set just above, so renaming the frame loses the red
    // background and the white bold labels.
    setStyleSheet("#PanelOxymetre { background: red; } #PanelOxymetre QLabel { color: white; "
                  "font-weight: bold; }");
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    auto *h = new QHBoxLayout;
    Titre = new QLabel(QStringLiteral("Etalonnage de l'oxymètre en cours : patientez"), this);
    Titre->setObjectName("Label18");
    h->addWidget(Titre);
    LabelO2 = new QLabel(this);
    LabelO2->setObjectName("LabelO2");
    h->addWidget(LabelO2);
    h->addStretch();
    v->addLayout(h);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo1");
    Memo->setReadOnly(true);
    Memo->setPlainText(QStringLiteral("La sonde doit se trouver dans l'air à\n"
                                      "un centimètre au dessus de l'eau \n"
                                      "avec une température uniforme"));
    // Four line spacings plus 8 pixels give the three instruction lines room inside the editor's
    // frame without a scroll bar.
    Memo->setFixedHeight(Memo->fontMetrics().lineSpacing() * 4 + 8);
    v->addWidget(Memo);
    GaugeOxym = new QProgressBar(this);
    GaugeOxym->setObjectName("GaugeOxym");
    // The gauge runs to the same maximum the state uses, so the values applique passes stay inside
    // the bar's range.
    GaugeOxym->setRange(0, TpanneauOxymetreEtat::maxiJauge);
    GaugeOxym->setValue(0);
    GaugeOxym->setTextVisible(false);
    v->addWidget(GaugeOxym);
    hide();
}

void TpanneauOxymetre::applique(const TpanneauOxymetreEtat &e)
{
    LabelO2->setText(e.LabelO2);
    GaugeOxym->setValue(e.GaugeOxym);
    // Visibility travels with the state, so the same call both shows the panel and hides it.
    setVisible(e.visible);
}
