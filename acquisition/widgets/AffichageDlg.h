#pragma once

// The display options dialog "Affichage graphique": marker size, grid,
// remanence, automatic zoom, the period label, the drawing style and the
// stacked view, edited on the graph.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class Tgraphe;
class TgroupeRadio;

class TAffichageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TAffichageDlg(Tgraphe &g, QWidget *parent = nullptr);

    // The controls from the graph's settings, and back.
    void FormActivate();
    void OKBtnClick();
    // Opens modally; true when the settings were stored (OK).
    bool Execute();

    QSpinBox *DimPointSE;
    QCheckBox *GrilleCB;
    QCheckBox *RemanenceCB;
    QCheckBox *LoupeCB;
    TgroupeRadio *PeriodeRG;
    TgroupeRadio *TraceRG;
    TgroupeRadio *AnalyseurRG;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *e) override;

private:
    Tgraphe &g;
};
