#pragma once

// Zero and calibration of one channel, each reading its input live: the
// zero ("Zéro"), the two-point calibration of a capsule channel, that of a
// banana or sensor input, and the reference voltage of the two colorimeters
// on the sensor input. The channel changes only when the procedure succeeds.

#include "DialogueVoie.h"

class QGroupBox;
class QRadioButton;
class Tcapsule;

class TZeroDlg : public TdialogueVoie
{
    Q_OBJECT
public:
    TZeroDlg(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent = nullptr);

    // Reads the channel; `banane`: the general instructions whatever the unit.
    void charge(int voie, bool banane = false);

    QLabel *ConsigneLabel;
    QPushButton *FaireZeroBtn, *ZeroConstructeurBtn, *AnnulerBtn;

    // "Faire le zéro" with the count read (none: the box did not answer).
    void faitZero(std::optional<int> compte);
};

class TEtalonneInterDlg : public TdialogueVoie
{
    Q_OBJECT
public:
    TEtalonneInterDlg(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent = nullptr);

    void charge(int voie);

    bool point1Actif = true;
    QLineEdit *Valeur1Edit, *Valeur2Edit, *SignifEdit;
    Tjauge *Jauge1, *Jauge2;
    QPushButton *Point1Btn, *Point2Btn, *LineaireBtn, *AbandonBtn;

    void validePoint1();
    // Both points measured; `lineaire`: the second one is the line's zero.
    bool valide(bool lineaire);

protected:
    void montreCompte(std::optional<int> compte) override;
};

class TEtalonne6VDlg : public TdialogueVoie
{
    Q_OBJECT
public:
    TEtalonne6VDlg(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent = nullptr);

    void charge(int voie);

    bool point1Actif = true;
    QLabel *VoieLabel;
    QLineEdit *Valeur1Edit, *Valeur2Edit;
    Tjauge *Jauge1, *Jauge2;
    QPushButton *Point1Btn, *Point2Btn, *LineaireBtn, *AbandonBtn;

    void validePoint1();
    bool valide(bool lineaire);

protected:
    void montreCompte(std::optional<int> compte) override;
};

// Reference voltage of a colorimeter on the sensor input.
class TreferenceColorimetreDlg : public TdialogueVoie
{
    Q_OBJECT
public:
    // Marks the sensor channel as this colorimeter.
    void charge();
    bool valide();

    QLabel *ConsigneLabel, *TensionLabel, *AbsorbanceLabel;
    QPushButton *OkBtn, *AnnulerBtn;
    // "Tension de référence" (the Spectrine only).
    QGroupBox *ReferenceGB = nullptr;
    QRadioButton *Ref43 = nullptr, *Ref2 = nullptr;

protected:
    TreferenceColorimetreDlg(bool chromaview, const QString &titre, const QString &consigne,
                             Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent);
    void montreCompte(std::optional<int> compte) override;

private:
    const bool chromaview;
};

class TspectrineDlg : public TreferenceColorimetreDlg
{
    Q_OBJECT
public:
    TspectrineDlg(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent = nullptr);
};

class TchromaviewDlg : public TreferenceColorimetreDlg
{
    Q_OBJECT
public:
    TchromaviewDlg(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent = nullptr);
};
