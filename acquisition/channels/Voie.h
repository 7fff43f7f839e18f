#pragma once

// Channels: a measured or derived quantity with its unit, the conversion of
// the box's raw counts, its sample vectors and its display settings.

#include "PuitsDecodeur.h"
#include "Unite.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

class QAbstractButton;
class QGroupBox;
class QLabel;
class Tcapsule;
class TCapteur;
class TFichierIni;

using IndiceVecteur = int; // 0 .. IndiceVecteurMax
using Vecteur = std::array<double, IndiceVecteurMax + 1>;
using Tvecteur50Hz = std::array<std::uint16_t, 21>;
constexpr int NbrePagesVecteur = 16; // stored pages 0..15 (the graph uses 1..15)

// Raw counts: 12 significant bits, 4096 counts span an input's scale.
constexpr double EchelleBrute = 4096.0;

enum Tmotif { mCroix, mCroixDiag, mCercle, mCarre, mLosange };
enum TutilisationEF { fSynchro, fFrequence };

// Colours are kept in files as the integer 0x00BBGGRR.
int couleurVersEntier(const QColor &c);
QColor entierVersCouleur(int v);

class Tvoie : public Tunite
{
public:
    explicit Tvoie(int num);
    ~Tvoie() override;

    // Raw count -> physical value, and back.
    virtual double ValeurReal(std::uint16_t V) const;
    std::uint16_t ValeurInt(double V) const;
    double ValeurFiltre() const;

    // One-byte channel codes of the device orders.
    std::uint8_t CodeVoie() const;
    std::uint8_t ZRBIT() const { return CodeVoie(); }
    std::uint8_t ZEA() const;
    std::uint8_t CodeFront() const;

    void setMinMax(double valeur1, double valeur2);
    // The line value = b + pente x converted count becomes the raw scale.
    virtual void setDroite(double pente, double b);
    // The count that reads 0 before the zero correction; NaN without a line.
    virtual double compteZero() const;
    // `milliPermis`: an SI prefix may be chosen for the value.
    void CalculMinMax(bool milliPermis);

    // `gammeFrequence`: range of the frequency measurement, 0..2.
    QString AffVoltmetre(std::uint8_t gammeFrequence) const;
    QString GBcaption() const;

    bool isSynchro() const;
    bool isFrequence() const;

    const Tcapsule *Capsule = nullptr;
    bool useEF0 = false;
    int NumeroTelvo = 0;
    double ValeurCourante = 0;
    double valeurAff = 0;
    int ValeurHard = 0;
    bool UseBis = false;
    bool calibreBis = false;
    QString signif;
    QString titre;
    QString capteur;
    double Mini = -5, Maxi = 5;
    double MaxiCapteur = 5, MiniCapteur = -5;
    Vecteur vecteurCourant{};
    Vecteur vecteurAff{};
    std::array<Vecteur, NbrePagesVecteur> oldVecteur{};
    Tvecteur50Hz vecteur50Hz{};
    bool active = false;
    QColor couleur;
    Tmotif Motif = mCroix;
    double exposantAff = 1;
    int nbreAvantVirgule = 2;
    bool withVirgule = true;
    bool configCharge = false;
    bool EtalonnageFait = false;
    int offset = 0;
    TutilisationEF utilisationEF = fSynchro;
    bool filtrage50Hz = false;
    QString nomUniteAff;

protected:
    // Prefix of the displayed values for the magnitude m; `avantVirgule` is
    // added to the digit count (2 when the range is set, 1 for live values).
    void choisitPrefixe(double m, bool avecPrefixe, int avantVirgule);
};

class Tcourbe : public Tvoie
{
public:
    // Channel of the fixed layout: slot num, name, unit, meaning, box number.
    Tcourbe(int num, const QString &Anom, const QString &Aunite, const QString &Asignif,
            int Anumero);

    // World value <-> pixel. XWindow gives -1 for a value that cannot be placed.
    int XWindow(double r) const
    {
        const double p = a * r + b;
        // NaN fails both comparisons; the bounds keep the conversion defined.
        if (!(p > -2147483648.0 && p < 2147483647.0))
            return -1;
        // Nearest integer, halves to even: adding and taking away 1.5 * 2^52
        // leaves the rounded value (round-to-nearest mode, |p| < 2^51).
        const double arrondi = p + 6755399441055744.0;
        return int(arrondi - 6755399441055744.0);
    }
    double XMonde(int xi) const;
    void setDelta(bool grandAxe, double min, double max);
    QString FormatAxe(double x) const;
    void chercheMinmax(int Nbre, double &min, double &max) const;

    void getCapteurVolt(const TCapteur &capteurCourant);

    virtual void load(const QString &section, const TFichierIni &fichier);
    virtual void store(const QString &section, TFichierIni &fichier) const;

    double a = 1, b = 0, deltaAxe = 1, exposant = 1, pointDebut = 0;
    int NbreChiffre = 3, courbeBottom = 0, courbeTop = 0;
    QLabel *LabelVoie = nullptr;
    QLabel *LabelVumetre = nullptr;
    QGroupBox *GBvoie = nullptr;
    QGroupBox *GBVumetre = nullptr;
    QAbstractButton *BtnVoie = nullptr;
    QAbstractButton *BtnUI = nullptr;
    bool Yvisible = false;
    int indexZero1 = 0, indexZero2 = 0;
    double valeurMoy = 0, valeurMax = 0, valeurMin = 0, valeurEff = 0, valeurPeak = 0;
    bool positif = false;
    double UnVolt = 1, ZeroVolt = 0;
    QString Aide;
    bool isSpectrine = false, isChromaview = false;
    double tensionRef = 4.3; // the program sets it from its settings
    const Tcapsule *oldCapsule = nullptr;
    const Tcapsule *capsulePrecedente = nullptr;
};

// The sensor input (slot 10): a +-6 V input read through a sensor line.
class TvoieCapteur : public Tcourbe
{
public:
    TvoieCapteur();
    // Volts of a count (the zero correction is added by ValeurReal).
    double ValeurVolt(double V) const;
    double ValeurReal(std::uint16_t V) const override;
    // The sensor line follows the raw scale, so that the value stays linear
    // in the converted count.
    void setDroite(double pente, double b) override;
    double compteZero() const override;
};
