#pragma once

#include "EtalonnageOxymetre.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The red panel of the oxymeter's calibration in air: what to do, the
// countdown of the samples still awaited and a gauge that moves at each
// identification frame. Hidden at the start.
class TpanneauOxymetre : public QFrame
{
    Q_OBJECT
public:
    explicit TpanneauOxymetre(QWidget *parent = nullptr);

    void applique(const TpanneauOxymetreEtat &e);

    QLabel *Titre;
    QLabel *LabelO2;
    QPlainTextEdit *Memo;
    QProgressBar *GaugeOxym;
};
