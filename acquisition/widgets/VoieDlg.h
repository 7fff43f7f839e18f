#pragma once

// The dialogs a channel panel opens: an analog input with its capsule
// (TTelvoNexDlg), a banana input (TUIcfgDlg), the sensor input
// (TCapteurDlg), and the capsule editor (TCapsuleCfgDlg). Each reads the
// channel when it opens (`charge`), stores on OK and on the immediate
// actions (calibre, "&Voltmètre", zero, sensors, calibration), and sets
// `modif` when the window must set the channels up again.

#include "DialogueVoie.h"

#include <QPointer>

class QGroupBox;
class QRadioButton;
class QTabWidget;
class TEtalonne6VDlg;
class TEtalonneInterDlg;
class TListeCapteursVoltDlg;
class TZeroDlg;
class TchromaviewDlg;
class TspectrineDlg;

// What the channel dialogs open in turn, created at their first use.
class TdialogueVoieAvecSous : public TdialogueVoie
{
    Q_OBJECT
public:
    TdialogueVoieAvecSous(Tgraphe &graphe, TcatalogueTelvo &catalogue, const TaccesBoitier &acces,
                          QWidget *parent);

    TZeroDlg *zeroDlg();
    TEtalonneInterDlg *etalonneInterDlg();
    TEtalonne6VDlg *etalonne6VDlg();
    TListeCapteursVoltDlg *capteursDlg();
    TspectrineDlg *spectrineDlg();
    TchromaviewDlg *chromaviewDlg();

protected:
    // The sensor chooser for this dialog's channel; `fin` after OK.
    void choisitCapteur(std::function<void()> fin);
    // A sub-dialog the same as the others: the box's messages go the same way.
    void prepare(TdialogueVoie *d);

    TcatalogueTelvo &catalogue;

private:
    QPointer<TZeroDlg> zero;
    QPointer<TEtalonneInterDlg> etalonneInter;
    QPointer<TEtalonne6VDlg> etalonne6V;
    QPointer<TListeCapteursVoltDlg> capteurs;
    QPointer<TspectrineDlg> spectrine;
    QPointer<TchromaviewDlg> chromaview;
};

class TCapsuleCfgDlg : public QDialog
{
    Q_OBJECT
public:
    TCapsuleCfgDlg(Tgraphe &graphe, TcatalogueTelvo &catalogue, QWidget *parent = nullptr);

    void charge(int voie);
    // OK: false (a message, the field keeps the focus) when the scale is not
    // two different numbers.
    bool valide();

    QTabWidget *Pages;
    QLineEdit *TitreEdit, *CapteurEdit, *MiniEdit, *MaxiEdit;
    QPushButton *OkBtn, *AnnulerBtn;
    std::function<void(const QString &)> signaleErreur;

private:
    Tgraphe &graphe;
    TcatalogueTelvo &catalogue;
    int voie = 0;
};

class TTelvoNexDlg : public TdialogueVoieAvecSous
{
    Q_OBJECT
public:
    TTelvoNexDlg(Tgraphe &graphe, TcatalogueTelvo &catalogue, const TaccesBoitier &acces,
                 QWidget *parent = nullptr);

    void charge(int voie);
    void choisitCalibre(bool second);
    void valide(); // OK
    void clicEtalonnage();
    QString texteEtalonnage() const;

    QGroupBox *CalibreGB;
    QRadioButton *Calibre1, *Calibre2;
    QPushButton *ZeroBtn, *CapsuleBtn, *EtalonnageBtn, *OkBtn, *FermerBtn, *AideBtn;
    // Oxygen scale in % that the oxymeter's "%" calibre takes.
    double echelleOxygene = 21;

private:
    void relit();
    TCapsuleCfgDlg *capsuleDlg();
    QPointer<TCapsuleCfgDlg> capsule;
};

class TUIcfgDlg : public TdialogueVoieAvecSous
{
    Q_OBJECT
public:
    TUIcfgDlg(Tgraphe &graphe, TcatalogueTelvo &catalogue, const TaccesBoitier &acces,
              QWidget *parent = nullptr);

    void charge(int voie);
    bool valide(); // OK
    void voltmetre();
    void faitZero(std::optional<int> compte);

    QCheckBox *PositifCB;
    QLineEdit *MaxiEdit;
    QGroupBox *ZeroGB;
    QLabel *ZeroLabel;
    QPushButton *VoltmetreBtn, *CapteursBtn, *FaireZeroBtn, *ZeroConstructeurBtn, *EtalonnageBtn,
        *OkBtn, *FermerBtn, *AideBtn;

private:
    void relit();
};

class TCapteurDlg : public TdialogueVoieAvecSous
{
    Q_OBJECT
public:
    TCapteurDlg(Tgraphe &graphe, TcatalogueTelvo &catalogue, const TaccesBoitier &acces,
                QWidget *parent = nullptr);

    void charge();
    bool active(); // "&Activer"
    void clicZero();

    QLineEdit *MiniEdit, *MaxiEdit;
    QLabel *AideLabel;
    QPushButton *EtalonnageBtn, *ActiverBtn, *DesactiverBtn, *CapteursBtn, *ZeroBtn;

private:
    void relit();
};
