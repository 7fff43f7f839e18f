#pragma once

// The bars of the modes other than the timed one: point by point, heart
// rate, and the keyboard box.

#include <QGroupBox>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class Tgraphe;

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

// A key typed in the value column of the keyboard grid: what reaches the
// cell ('.' and ',' become `separateur`), nothing when it is dropped.
std::optional<QChar> toucheClavier(QChar c, QChar separateur);

// The keyboard variable's box: "x=Clavier" and its grid. Row 0 holds the
// names, row 1 the units, rows 2 … NbreAff + 1 the recorded points and the
// last row is the input row; column 0 is the keyboard variable, then up to
// three channels. Only column 0 of the rows below the units can be chosen
// and typed in; choosing an earlier row types that point again.
class TpanneauClavier : public QGroupBox
{
    Q_OBJECT
public:
    explicit TpanneauClavier(QWidget *parent = nullptr);

    // Columns for the first three active channels, names and units, then
    // the input row.
    void disposition(const Tgraphe &g);
    // Rows for the recorded points (those new or typed again filled), the
    // input row emptied and opened for typing.
    void PrepareLigneClavier(const Tgraphe &g);

    QTableWidget *ClavierGrid;
    std::array<int, 3> voieTelvoClavier{};
    int NbreVoieTelvoClavier = 0;
    int RowEdit = 2; // the row being typed

signals:
    // Enter in the value column: what row `RowEdit` holds.
    void valide(const QString &texte, int RowEdit);

private:
    void remplitLigne(const Tgraphe &g, int ligne);
    void choisitCellule(int ligne, int colonne);
};
