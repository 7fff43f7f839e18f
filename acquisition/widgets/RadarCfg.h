#pragma once

// "Capsule radar": what the radar on input 0 measures, the echo time or the
// distance of the target. OK stores the choice and sets channel 0 up for it.

#include <QDialog>

class QPushButton;
class TgroupeRadio;
class Tvoie;
struct TreglagesTelvo;

class TRadarCfg : public QDialog
{
    Q_OBJECT
public:
    // `voie`: channel 0, set up again on OK.
    TRadarCfg(TreglagesTelvo &reglages, Tvoie &voie, QWidget *parent = nullptr);

    // The choice from `radarPosition`; `modif` cleared.
    void charge();
    // Stores the choice and sets channel 0 up; `modif` when it changed.
    void OKBtnClick();

    bool modif = false;

    TgroupeRadio *TypeMesureRG;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    TreglagesTelvo &reglages;
    Tvoie &voie;
};
