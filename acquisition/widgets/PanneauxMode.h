#pragma once

// The bars of the modes other than the timed one: point by point, heart
// rate, and the keyboard box.

#include <QGroupBox>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// "Acquisition automatique" and, with it, "Ecart significatif".
class TpanneauPoint : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauPoint(QWidget *parent = nullptr);

    // "Ecart significatif" shows with automatic acquisition only.
    void montreEcart(bool visible);

    QCheckBox *PointAutoCB;
    QLabel *Label16;
    QSpinBox *EcartSE;
    QLabel *Label17;
};

// The duration of a heart-rate recording and its elapsed time.
class TpanneauCardiaque : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauCardiaque(QWidget *parent = nullptr);

    void activeBase(bool actif);

    QLineEdit *DureeCardiaqueEdit;
    QSpinBox *DureeCardiaqueSpin;
    QLabel *DureeCardiaqueLabel;

signals:
    void dureeHaut();
    void dureeBas();
    void dureeSaisie(const QString &texte);
};

// The keyboard variable's box: "x=Clavier" and its grid.
class TpanneauClavier : public QGroupBox
{
    Q_OBJECT
public:
    explicit TpanneauClavier(QWidget *parent = nullptr);

    QTableWidget *ClavierGrid;
};
