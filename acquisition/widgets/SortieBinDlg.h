#pragma once

// "Capsule stimulation ": the pulse train of the binary output, each change
// written into it at once with the preview redrawn; OK closes (no cancel).

#include <QDialog>

#include <functional>

class QLabel;
class QSpinBox;
class TsortieBinaire;

class TSortieBinDlg : public QDialog
{
    Q_OBJECT
public:
    // `duree`: the acquisition's duration, the shortest span of the preview.
    TSortieBinDlg(TsortieBinaire &sortie, double duree, QWidget *parent = nullptr);

    QSpinBox *DebutSE;
    QSpinBox *LargeurSE;
    QSpinBox *DistanceSE;
    QSpinBox *NombreSE;
    QLabel *DebutLabel;
    QLabel *LargeurLabel;
    QLabel *DistanceLabel;
    QWidget *Apercu;

    std::function<void()> aide; // help topic 9

private:
    void change();

    TsortieBinaire &sb;
    double duree;
};

// The preview: the corners of the train as a staircase, -0.1 … 1.1 high.
void dessineTrain(QPainter &p, const QRectF &zone, const TsortieBinaire &sb);
