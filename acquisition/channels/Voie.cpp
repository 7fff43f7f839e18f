/*
 * Implements the channel classes. Tvoie converts between raw counts and values over
 * MiniCapteur…MaxiCapteur and chooses the displayed prefix and digit layout. Tcourbe adds axis
 * graduation, min/max search, set-up from a TCapteur and persistence in an ini section.
 * TvoieCapteur measures over ±6 V and can turn the voltage into an absorbance. setMinMax is the
 * common path for a new range: it stores the bounds, recomputes the prefix and resets Mini/Maxi,
 * so callers set other display bounds after it.
 */
#include "Voie.h"

#include "Catalogue.h"
#include "FichierIni.h"
#include "Nombres.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Colours of the fixed layout, by slot.
QColor couleurSlot(int num)
{
    // Slots 0-2, 4-6 and 7-9 each cycle blue, red and green; any other slot is black.
    static const QColor bleu(0, 0, 255), rouge(255, 0, 0), vert(0, 128, 0), noir(0, 0, 0);
    switch (num) {
    case 0:
    case 4:
    case 7:
        return bleu;
    case 1:
    case 5:
    case 8:
        return rouge;
    case 2:
    case 6:
    case 9:
        return vert;
    default:
        return noir;
    }
}

// Nearest integer, halves to even.
double arrondi(double x)
{
    return std::nearbyint(x);
}

// floor(log10(m)) for a magnitude that may be 0, NaN or huge: 0 when it has
// no logarithm, and kept to a range that indexes the prefix table safely.
int plancherLog10(double m)
{
    if (!(m > 0) || !std::isfinite(m))
        return 0;
    const double e = std::floor(std::log10(m));
    // The clamp keeps the conversion to int defined even for extreme doubles.
    return int(std::clamp(e, -400.0, 400.0));
}

} // namespace

int couleurVersEntier(const QColor &c)
{
    // Red goes in the low byte, then green, then blue; entierVersCouleur reverses it.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor entierVersCouleur(int v)
{
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// ---------------------------------------------------------------- Tvoie

Tvoie::Tvoie(int num) : couleur(couleurSlot(num))
{
    nomUniteAff = nomUnite();
}

Tvoie::~Tvoie() = default;

double Tvoie::ValeurReal(std::uint16_t V) const
{
    // Linear map: count -offset gives MiniCapteur and count EchelleBrute - offset gives
    // MaxiCapteur.
    return MiniCapteur + (MaxiCapteur - MiniCapteur) * (double(V) + offset) / EchelleBrute;
}

std::uint16_t Tvoie::ValeurInt(double V) const
{
    const double etendue = MaxiCapteur - MiniCapteur;
    // A zero or non-finite range cannot be inverted, so count 0 is returned, as it is for NaN.
    if (etendue == 0 || !std::isfinite(etendue) || std::isnan(V))
        return 0;
    // Inverse of ValeurReal, rounded to a whole count before the offset is taken off.
    const double brut = arrondi((V - MiniCapteur) * EchelleBrute / etendue) - offset;
    // Clamp before the conversion: a value below the scale is count 0, not 65535.
    return std::uint16_t(std::clamp(brut, 0.0, 65535.0));
}

double Tvoie::ValeurFiltre() const
{
    double somme = 0;
    for (int i = 0; i < 20; ++i)
        somme += vecteur50Hz[i];
    // The 20 entries of vecteur50Hz are averaged as counts and rounded before conversion, so the
    // result is always the value of a whole count.
    return ValeurReal(std::uint16_t(arrondi(somme / 20)));
}

std::uint8_t Tvoie::CodeVoie() const
{
    // The second calibre adds 4 to the input number, e.g. input 2 with UseBis gives 6, and ZEA is
    // the same plus 64.
    return std::uint8_t(NumeroTelvo + (UseBis ? 4 : 0));
}

std::uint8_t Tvoie::ZEA() const
{
    return std::uint8_t(64 + NumeroTelvo + (UseBis ? 4 : 0));
}

std::uint8_t Tvoie::CodeFront() const
{
    return std::uint8_t(NumeroTelvo);
}

void Tvoie::choisitPrefixe(double m, bool avecPrefixe, int avantVirgule)
{
    int f = 0;
    if (avecPrefixe) {
        f = plancherLog10(m);
        // Turns the power of ten into groups of three, rounding down for negatives: 5 gives 1, -1
        // and -3 give -1, -4 gives -2.
        f = (f >= 0) ? f / 3 : -((-f + 2) / 3);
        f = std::clamp(f, -9, 9); // entries 0..18 of the prefix table
    }
    // Without prefixes f is always 0 and the plain unit is kept at factor 1.
    if (f == 0 && !avecPrefixe) {
        exposantAff = 1;
        nomUniteAff = nomUnite();
    } else {
        // e.g. m = 2500 gives f = 1, factor 1000, and the unit name from entry 10 of the prefix
        // table.
        exposantAff = std::pow(10.0, 3 * f);
        nomUniteAff = NomAff(std::int8_t(puissancePrefixe[f + 9]));
    }
    // g is the power of ten of m in the display unit, e.g. 2500 shown as 2.5 gives 0; a decimal
    // point is used while g + avantVirgule < 4.
    const int g = std::clamp(plancherLog10(m / exposantAff), -30, 30);
    nbreAvantVirgule = g + avantVirgule;
    withVirgule = g + avantVirgule < 4;
}

void Tvoie::setMinMax(double valeur1, double valeur2)
{
    // The bounds may come in either order.
    MaxiCapteur = std::max(valeur1, valeur2);
    MiniCapteur = std::min(valeur1, valeur2);
    const double m = std::max(std::fabs(MaxiCapteur), std::fabs(MiniCapteur));
    // tr/min never takes a prefix.
    choisitPrefixe(m, nomUnite() != QLatin1String("tr/min"), 2);
    // Display bounds are reset to the sensor range.
    Maxi = MaxiCapteur;
    Mini = MiniCapteur;
}

void Tvoie::setDroite(double pente, double b)
{
    // Range of the line pente·count + b: count 0 gives b and count EchelleBrute gives the other
    // bound.
    setMinMax(pente * EchelleBrute + b, b);
}

double Tvoie::compteZero() const
{
    const double etendue = MaxiCapteur - MiniCapteur;
    if (!(etendue != 0) || !std::isfinite(etendue) || !std::isfinite(MiniCapteur))
        return std::numeric_limits<double>::quiet_NaN();
    // Count at which the value is 0, e.g. EchelleBrute/2 for -5…5; NaN when the range is empty or
    // not finite.
    return arrondi(-MiniCapteur * EchelleBrute / etendue);
}

void Tvoie::CalculMinMax(bool milliPermis)
{
    valeurAff = ValeurCourante;
    const double m = std::max(std::fabs(MaxiCapteur), std::fabs(MiniCapteur));
    const QString u = nomUnite();
    // Prefixes need milliPermis and are never used for tr/min or mS/cm.
    const bool prefixe = milliPermis && u != QLatin1String("tr/min") && u != QLatin1String("mS/cm");
    choisitPrefixe(m, prefixe, 1);
}

QString Tvoie::AffVoltmetre(std::uint8_t gammeFrequence) const
{
    if (std::isnan(valeurAff))
        return QString();
    const QString u = nomUnite();
    // For frequency use only Hz and tr/min produce text; any other unit gives an empty string, and
    // gammeFrequence sets the decimals.
    if (utilisationEF == fFrequence) {
        QString t;
        if (u == QLatin1String("Hz")) {
            const double v = valeurAff / exposantAff;
            switch (gammeFrequence) {
            case 0:
                t = exposantAff == 1 ? formatEntier(valeurAff) : formatFixe(5, 2, v);
                break;
            case 1:
                t = exposantAff == 1 ? formatEntier(valeurAff) : formatFixe(5, 3, v);
                break;
            // Range index 2 and above: four decimals with a prefix, otherwise fewer as the value
            // grows, e.g. 0.5 gets 3, 5 gets 2 and 50 gets 1.
            default:
                if (exposantAff != 1)
                    t = formatFixe(5, 4, v);
                else if (valeurAff < 1)
                    t = formatFixe(5, 3, valeurAff);
                else if (valeurAff >= 10)
                    t = formatFixe(5, 1, valeurAff);
                else
                    t = formatFixe(5, 2, valeurAff);
            }
        }
        if (u == QLatin1String("tr/min"))
            t = formatEntier(valeurAff);
        return t;
    }
    if (withVirgule) {
        const double a = std::fabs(valeurAff) / exposantAff;
        QString t;
        // 0 gives an integer, a positive count fixes the decimals, a negative one fills up to four
        // digits, e.g. nbreAvantVirgule 2 gives 2 decimals.
        if (NbreDecimaleFixe == 0)
            t = formatEntier(a);
        else if (NbreDecimaleFixe > 0)
            t = formatFixe(4, NbreDecimaleFixe, a);
        else
            t = formatFixe(4, std::clamp(4 - nbreAvantVirgule, 0, 15), a);
        // Spaces are added in front until the point lines up with nbreAvantVirgule; e.g. with 3
        // and "1.25" (c = 2) one space goes before "+1.25".
        const int c = int(t.indexOf(QLatin1Char('.'))) + 1; // 0 when there is none
        t.prepend(valeurAff < 0 ? QLatin1Char('-') : QLatin1Char('+'));
        const int blancs = nbreAvantVirgule - c;
        if (blancs > 0)
            t.prepend(QString(blancs, QLatin1Char(' ')));
        return t;
    }
    // Without a decimal point the value is an integer in the display unit, with a + only when
    // positive, right-aligned to at least four characters.
    QString t = formatEntier(valeurAff / exposantAff);
    if (valeurAff > 0)
        t.prepend(QLatin1Char('+'));
    return t.rightJustified(4, QLatin1Char(' '));
}

QString Tvoie::GBcaption() const
{
    // A unit containing a slash goes in parentheses, as in name(m/s); any other goes after " / ".
    if (nomUniteAff.contains(QLatin1Char('/')))
        return nom + QLatin1Char('(') + nomUniteAff + QLatin1Char(')');
    if (!nomUniteAff.isEmpty())
        return nom + QLatin1String(" / ") + nomUniteAff;
    return nom;
}

bool Tvoie::isSynchro() const
{
    // Both tests need an active channel with a synchro capsule; only utilisationEF tells the two
    // uses apart.
    return Capsule && active && Capsule->casParticulier == cSynchro && utilisationEF == fSynchro;
}

bool Tvoie::isFrequence() const
{
    return Capsule && active && Capsule->casParticulier == cSynchro && utilisationEF == fFrequence;
}

// ---------------------------------------------------------------- Tcourbe

Tcourbe::Tcourbe(int num, const QString &Anom, const QString &Aunite, const QString &Asignif,
                 int Anumero)
    : Tvoie(num)
{
    nom = Anom;
    setNomUnite(Aunite);
    signif = Asignif;
    NumeroTelvo = Anumero;
    // setMinMax comes after the unit is set so that the prefix follows that unit.
    setMinMax(-5, 5);
}

double Tcourbe::XMonde(int xi) const
{
    // Inverse of the pixel mapping xi = a·x + b.
    return (xi - b) / a;
}

void Tcourbe::setDelta(bool grandAxe, double min, double max)
{
    static const double T[6] = {0.1, 0.2, 0.5, 1, 2, 5};
    double etendue = max - min;
    // e.g. min = max = 3 graduates a range of 3, and min = max = 0 a range of 1.
    if (!(etendue > 0) || !std::isfinite(etendue)) {
        // No range to graduate: one step of the value's own size.
        etendue = std::isfinite(max) && max != 0 ? std::fabs(max) : 1;
    }
    const double amax = std::max(std::fabs(max), std::fabs(min));
    const int e = plancherLog10(etendue);
    // d is the range scaled into [1, 10); the step is the first of 0.1…5 giving fewer than s
    // steps. E.g. range 37: e = 1, d = 3.7, and on a main axis 3.7/0.5 = 7.4 < 10, so deltaAxe =
    // 5.
    const double d = etendue * std::pow(10.0, -e);
    const double s = grandAxe ? 10 : 5;
    int i = 0;
    while (d / T[i] >= s && i < 5)
        ++i;
    deltaAxe = std::pow(10.0, e) * T[i];
    double chiffres = 4;
    if (amax > 0 && std::isfinite(amax))
        chiffres = std::ceil(std::log10(amax)) - std::floor(std::log10(deltaAxe));
    // First graduation: the smallest multiple of the step at or above min.
    pointDebut = std::isfinite(min) ? std::ceil(min / deltaAxe) * deltaAxe : 0;
    if (nomUnite() == QLatin1String("tr/min"))
        exposant = 1;
    else
        exposant = std::pow(10.0, 3 * int(std::floor(e / 3.0)));
    if (amax > 0 && std::isfinite(amax)) {
        const double r = std::ceil(std::log10(amax / exposant));
        if (chiffres < r)
            chiffres = r;
    }
    NbreChiffre = int(std::clamp(chiffres, 3.0, 4.0));
}

QString Tcourbe::FormatAxe(double x) const
{
    return formatGeneral(NbreChiffre, x);
}

void Tcourbe::chercheMinmax(int Nbre, double &min, double &max) const
{
    // Nbre is kept within the vector; 0 or 1 leaves min and max at the first value.
    Nbre = std::clamp(Nbre, 0, IndiceVecteurMax + 1);
    min = max = vecteurAff[0];
    for (int k = 1; k < Nbre; ++k) {
        const double v = vecteurAff[k];
        if (v < min)
            min = v;
        else if (v > max)
            max = v;
    }
    // Each side is widened by 2 % of the sensor range without going past it, e.g. data 10…90 on
    // 0…100 gives 8…92.
    const double m = (MaxiCapteur - MiniCapteur) / 50;
    min = std::max(min - m, MiniCapteur);
    max = std::min(max + m, MaxiCapteur);
}

void Tcourbe::getCapteurVolt(const TCapteur &c)
{
    nom = c.nomC;
    setNomUnite(c.nomUniteC);
    signif = c.signifC;
    Aide = c.aideC;
    ZeroVolt = c.ZeroVoltC;
    UnVolt = c.UnVoltC;
    isSpectrine = c.isSpectrineC;
    isChromaview = c.isChromaviewC;
    double k = 1; // analog inputs 0..3
    // Beyond inputs 0..3 the range covers ZeroVoltC ± k·UnVoltC volts, e.g. ZeroVoltC 0, UnVoltC 2
    // and k = 25 give -50…50.
    if (NumeroTelvo >= 8 && NumeroTelvo <= 10)
        k = 25;
    else if (NumeroTelvo == 11)
        k = 6;
    else if (NumeroTelvo >= 12 && NumeroTelvo <= 14)
        k = 0.25;
    const double bas = c.ZeroVoltC - k * c.UnVoltC;
    const double haut = c.ZeroVoltC + k * c.UnVoltC;
    positif = c.MiniC >= 0;
    setMinMax(bas, haut);
    // The capsule's display bounds are set after setMinMax, which would otherwise reset them.
    Mini = c.MiniC;
    Maxi = c.MaxiC;
}

void Tcourbe::load(const QString &section, const TFichierIni &f)
{
    couleur = entierVersCouleur(
        f.litEntier(section, QStringLiteral("Couleur"), couleurVersEntier(couleur)));
    const int motif = f.litEntier(section, QStringLiteral("Motif"), 0);
    // Any code outside the enum's range falls back to mCroix.
    Motif = (motif >= mCroix && motif <= mLosange) ? Tmotif(motif) : mCroix;
    setNomUnite(f.litChaine(section, QStringLiteral("Unite"), nomUnite()).left(longueurUniteMaxi));
    signif = f.litChaine(section, QStringLiteral("Signif"), QString());
    Mini = f.litReel(section, QStringLiteral("Mini"), -5.0);
    // The saved display bounds also become the sensor range.
    MiniCapteur = Mini;
    Maxi = f.litReel(section, QStringLiteral("Maxi"), 5.0);
    MaxiCapteur = Maxi;
    active = f.litBooleen(section, QStringLiteral("Active"), false);
    isSpectrine = f.litBooleen(section, QStringLiteral("Spectrine"), false);
    isChromaview = f.litBooleen(section, QStringLiteral("Chromaview"), false);
    positif = f.litBooleen(section, QStringLiteral("Positif"), false);
    // The unit or the range may have changed: the displayed prefix follows.
    const double m = std::max(std::fabs(MaxiCapteur), std::fabs(MiniCapteur));
    // Uses the same prefix rule as setMinMax.
    choisitPrefixe(m, nomUnite() != QLatin1String("tr/min"), 2);
}

void Tcourbe::store(const QString &section, TFichierIni &f) const
{
    f.ecritEntier(section, QStringLiteral("Couleur"), couleurVersEntier(couleur));
    f.ecritEntier(section, QStringLiteral("Motif"), int(Motif));
    f.ecritChaine(section, QStringLiteral("Nom"), nom);
    f.ecritChaine(section, QStringLiteral("Unite"), nomUnite());
    f.ecritChaine(section, QStringLiteral("Signif"), signif);
    f.ecritReel(section, QStringLiteral("Mini"), Mini);
    f.ecritReel(section, QStringLiteral("Maxi"), Maxi);
    f.ecritBooleen(section, QStringLiteral("Active"), active);
    f.ecritBooleen(section, QStringLiteral("Positif"), positif);
}

// ---------------------------------------------------------------- TvoieCapteur

TvoieCapteur::TvoieCapteur() : Tcourbe(10, QStringLiteral("Y"), QString(), QString(), 11) {}

double TvoieCapteur::ValeurVolt(double V) const
{
    // Counts to volts over -6…+6 V: count 0 is -6 V and count EchelleBrute is +6 V.
    return V * 12 / EchelleBrute - 6;
}

double TvoieCapteur::ValeurReal(std::uint16_t V) const
{
    const double u = ValeurVolt(double(V) + offset);
    if (isSpectrine || isChromaview) {
        const double A =
            (u > 0) ? std::log10(tensionRef / u) : std::numeric_limits<double>::quiet_NaN();
        return std::isfinite(A) ? A : Maxi;
    }
    // Otherwise UnVolt per volt, with ZeroVolt at 0 V.
    return UnVolt * u + ZeroVolt;
}

void TvoieCapteur::setDroite(double pente, double b)
{
    setMinMax(pente * EchelleBrute + b, b);
    // count = (u + 6) x 4096 / 12
    UnVolt = pente * EchelleBrute / 12;
    // 0 V is 6 V above count 0, where the value is b, so ZeroVolt = b + 6·UnVolt.
    ZeroVolt = b + 6 * UnVolt;
}

double TvoieCapteur::compteZero() const
{
    // No finite zero exists when UnVolt is 0 or either coefficient is not finite.
    if (!(UnVolt != 0) || !std::isfinite(UnVolt) || !std::isfinite(ZeroVolt))
        return std::numeric_limits<double>::quiet_NaN();
    const double u0 = -ZeroVolt / UnVolt;
    // u0 is the voltage where the value is 0, turned into a count, e.g. ZeroVolt 0 gives count
    // EchelleBrute/2.
    return arrondi((u0 + 6) * EchelleBrute / 12);
}
