#pragma once

// Physical units: a unit name analysed into SI exponents and a power of ten,
// and the writing of values with an SI prefix.

#include <QString>

#include <array>
#include <cstdint>

// What a quantity's symbol and a unit name may hold, as their edit boxes
// allow: the readers of files cut longer texts there.
constexpr qsizetype longueurSymboleMaxi = 8;
constexpr qsizetype longueurUniteMaxi = 20;

// Special kinds of dimensionless units.
enum TuniteSansDim { tuVide, tuDegre, tuRadian, tuDecibel };

// Index of each SI base quantity in Tunite::Dimension.
enum TgrandeurSI {
    gLongueur,    // m
    gMasse,       // kg
    gTemps,       // s
    gCourant,     // A
    gTemperature, // K
    gQuantite,    // mol
    gLumiere      // cd
};
constexpr int NbreGrandeursSI = 7;
using Tdimension = std::array<std::int8_t, NbreGrandeursSI>;

// Powers of ten of the prefix steps: index 9 is 0, each step is 3 (-27 .. 27).
constexpr std::array<int, 19> puissancePrefixe = {-27, -24, -21, -18, -15, -12, -9, -6, -3, 0,
                                                  3,   6,   9,   12,  15,  18,  21, 24, 27};

class Tunite
{
public:
    Tunite();
    virtual ~Tunite();
    Tunite(const Tunite &) = default;
    Tunite &operator=(const Tunite &) = default;

    // Empty name, power 0, no dimension, decimals back to their defaults.
    void Init();

    const QString &nomUnite() const { return FnomUnite; }
    // Sets the name and analyses it into exponents and power of ten.
    void setNomUnite(const QString &s);
    // Sets name, power and exponents as given, without analysis.
    void setUniteComplet(const QString &Anom, int p, std::int8_t d1, std::int8_t d2, std::int8_t d3,
                         std::int8_t d4, std::int8_t d5, std::int8_t d6, std::int8_t d7);
    // Name, power, kind and exponents (not `nom`, not the decimal settings).
    void RecopieUnite(const Tunite &U);
    // RecopieUnite, then `nom`.
    void Assign(const Tunite &U);

    // Name to write after a value divided by 10^puissValeur.
    QString NomAff(std::int8_t puissValeur) const;
    // Axis caption for values shown divided by `exposant`.
    QString NomAxe(double exposant) const;
    // Value with an automatic SI prefix ("1.2345 kV"); NaN gives "".
    QString formatUnite(double nombre) const;
    // Value alone with the unit's decimal settings.
    QString formatSimple(double Nombre) const;
    // formatSimple directly followed by the unit name.
    QString formatUniteBrute(double Nombre) const;
    // nom + "=" + formatUnite(nombre).
    virtual QString NomValeurUnite(double nombre) const;

protected:
    QString FnomUnite;

public:
    TuniteSansDim SansDim = tuVide;
    Tdimension Dimension{};
    int Puissance = 0;
    int NbreDecimale = 2;
    QString nom;
    int NbreDecimaleFixe = -1;

    bool memeDimension(const Tunite &U) const { return Dimension == U.Dimension; }
    bool sansDimension() const;
};

// Built-in units searched by name and by exponents (31 rows), and units
// searched by name only (8 rows). Built on first use.
const std::array<Tunite, 31> &tableUnites();
const std::array<Tunite, 8> &unitesParticulieres();

// Shared units: second (row 15), hertz (row 14) and volt (row 13); bound
// during static initialisation, so not for use by other static initialisers.
extern const Tunite &uniteSeconde;
extern const Tunite &uniteHertz;
extern const Tunite &uniteVolt;

// Power of a prefix letter (E P T G M k h d c m µ n p f a); false for any
// other character.
bool puissanceLettre(QChar c, int &puissance);
// Prefix letter of a power among 18 15 12 9 6 3 2 -1 -2 -3 ... -18; null otherwise.
QChar lettrePrefixe(int puissance);
// Between -18 and 18 and a multiple of 3, or one of 2, -1, -2.
bool puissancePrefixeValide(int puissance);
// Integer written in superscript digits; 0 gives "".
QString exposantTexte(int n);
