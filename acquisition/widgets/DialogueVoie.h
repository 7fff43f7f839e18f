#pragma once

// What the channel dialogs share: the channel they edit (by index), the
// `modif` flag the window reads afterwards, the common controls (symbol,
// unit, comment, colour, marker, 50 Hz filter, fixed decimals), the live
// gauge and value, and the boxes of their messages (replaceable, so that
// the checks run without a modal box).
//
// The dialogs never wait: they are opened with open(), and a dialog they
// open in turn (zero, calibration, sensors) calls back when it finishes;
// their own reading pauses meanwhile.

#include "LectureVoie.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class Tjauge;
class QPushButton;
class QSpinBox;
class TboiteCouleur;
class Tcourbe;
class Tgraphe;
struct TcatalogueTelvo;

class TdialogueVoie : public QDialog
{
    Q_OBJECT
public:
    TdialogueVoie(Tgraphe &graphe, const TaccesBoitier &acces, QWidget *parent);

    int voieCourante = 0;
    bool modif = false;
    Tcourbe &voie() const;

    std::function<void(const QString &)> signaleErreur;
    std::function<bool(const QString &)> demandeConfirmation;

    TlectureVoie *lecture;
    // Live value (not every dialog shows the field).
    Tjauge *Jauge = nullptr;
    QLineEdit *ValeurEdit = nullptr;

    // Common controls, those the dialog has (the others stay null).
    QLineEdit *NomEdit = nullptr, *UniteEdit = nullptr, *CommentEdit = nullptr;
    TboiteCouleur *Couleur = nullptr;
    QComboBox *MotifBox = nullptr;
    QCheckBox *Filtre50CB = nullptr;
    QCheckBox *FixeCB = nullptr;
    QLabel *DecimalesLabel = nullptr;
    QSpinBox *DecimalesSpin = nullptr;

signals:
    void aide(int contexte);

protected:
    // Adds the common controls to `f`; `nomLibelle`: "&Nom" or "&Symbole".
    void creeIdentite(QFormLayout *f, const QString &nomLibelle, bool motif, bool filtre);
    void creeDecimales(QFormLayout *f, int maxi);
    void creeJauge(QFormLayout *f);
    void chargeIdentite(const Tcourbe &v);
    // Stores what the dialog has; the displayed prefix follows a new unit.
    void stockeIdentite(Tcourbe &v) const;
    int decimales() const; // -1: automatic

    // The channel's live value from a count (0 without reply).
    virtual void montreCompte(std::optional<int> compte);

    // Another dialog over this one: this one's reading waits for its end.
    void ouvreSousDialogue(QDialog *d, std::function<void(int resultat)> fin);
    // A user mistake: the message, and the field keeps the focus.
    void refuse(QWidget *champ, const QString &message);

    // Reading the channel's ZEA order from opening to closing.
    void commenceLecture();
    void done(int r) override;

    Tgraphe &graphe;
    const TaccesBoitier &acces;
};
