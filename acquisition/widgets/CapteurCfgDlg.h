#pragma once
// Sensor editor ("Configuration des capteurs"): edits one sensor of the list.
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TCapteur;

class TCapteurCfgDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TCapteurCfgDlg(QWidget *parent = nullptr);

    // Shows the sensor's values (numbers in general format, 6 digits).
    void charge(const TCapteur &capteur);
    // Copies the fields into the sensor. A number field that does not read
    // leaves the sensor untouched, gives the French message and keeps the focus.
    bool enregistre(TCapteur &capteur);
    // charge, then exec; true when accepted (the sensor then holds the new values).
    bool edite(TCapteur &capteur);

    // Error box (afficheErreur); replaceable so that tests need no modal box.
    std::function<void(const QString &)> signaleErreur;

    QTabWidget *Pages;
    QLineEdit *SymboleEdit, *UniteEdit, *SignifEdit;
    QGroupBox *EtalonnageGB;
    QLineEdit *ZeroEdit, *PenteEdit;
    QLabel *PenteLabel;
    QLineEdit *TitreEdit, *AideEdit;
    QGroupBox *AffichageGB;
    QLineEdit *MiniEdit, *MaxiEdit;
    QCheckBox *FixeCB;
    QLabel *DecimalesLabel;
    QSpinBox *DecimalesSpin;

protected:
    void accept() override;

private:
    void majLibelles();
    TCapteur *edite_ = nullptr;
};
