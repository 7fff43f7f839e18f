#pragma once
// Sensor chooser for a channel ("Capteurs"): applies a sensor of the list to
// the channel being configured.
#include <QDialog>

class QListWidget;
class TCapteur;
class Tcourbe;
class TlisteCapteur;

class TListeCapteursVoltDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TListeCapteursVoltDlg(const TlisteCapteur &liste, QWidget *parent = nullptr);

    // "nomC" on 5 characters, " : signif" and " ; titre" when not empty.
    static QString ligne(const TCapteur &c);
    // Applies the selected sensor to the channel; false without a selection.
    bool applique(Tcourbe &voie) const;
    // Opens the chooser for the channel; true when a sensor was applied.
    bool choisit(Tcourbe &voie);

    QListWidget *Liste;

private:
    const TlisteCapteur &liste_;
};
