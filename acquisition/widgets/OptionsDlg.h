#pragma once

// "Options pour Telvo Nex": the program-wide settings (prefixes in the
// values, the serial speed, the heart beats averaged, the numbering column of
// point mode, the configuration folder, the zeroing of capsules), edited on
// the stored settings; they change only on "&OK".

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TgroupeRadio;
struct TreglagesTelvo;

class TOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionsDlg(TreglagesTelvo &reglages, QWidget *parent = nullptr);

    // The controls from the settings; the speed group only with a TelvoNex.
    void FormActivate(bool estTelvoNex);
    // Every control back into its setting.
    void OKBtnClick();
    // FormActivate, then modal; true on "&OK".
    bool Execute(bool estTelvoNex);

    // The folder dialog "Répertoire *.mt2" from a starting folder; empty when
    // cancelled. Tests replace it.
    std::function<QString(const QString &depart)> choisitRepertoire;
    // The browse button: the folder chosen shows in the box (stored by "&OK").
    void RepertBtnClick();

    QCheckBox *MilliCB;
    TgroupeRadio *BaudRG;
    QSpinBox *CardiaqueSE;
    QCheckBox *SauveNumCB;
    QLineEdit *RepertCfgAff;
    QPushButton *RepertBtn;
    QGroupBox *PermissionGB;
    QCheckBox *ZeroCapsuleCB;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QPushButton *AideBtn;

signals:
    // The help button: the context of this dialog.
    void aide(int contexte);

private:
    TreglagesTelvo &regl;
};
