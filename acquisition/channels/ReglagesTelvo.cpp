/*
 * Loads and saves TreglagesTelvo through QSettings. Each load builds a local Tlecteur whose single
 * ok flag is shared by all its calls. A call gives its field the default when the key is absent,
 * or the parsed value when it parses and lies in range; otherwise it clears ok, and every later
 * call then returns without touching its field. lit and litEtatFenetre return that flag, while
 * ecrit writes every field back, booleans as the text "1" or "0", and syncs.
 */
#include "ReglagesTelvo.h"

#include <QSettings>

#include <climits>
#include <cmath>

namespace {

// Reads in order and stops for good at the first unreadable value.
class Tlecteur
{
public:
    explicit Tlecteur(QSettings &s) : s(s) {}
    // Cleared by the first value that fails to parse or falls out of range and never set back, so
    // all later reads through this reader are skipped.
    bool ok = true;

    void entier(const char *cle, int &v, int defaut, int mini, int maxi)
    {
        if (!ok)
            return;
        // An absent key is not an error: the field takes the default and ok is left as it is.
        if (!s.contains(cle)) {
            v = defaut;
            return;
        }
        bool lu = false;
        // The value is parsed from its text with surrounding spaces removed, e.g. " 3 " reads as 3
        // while "3x" fails.
        const int x = s.value(cle).toString().trimmed().toInt(&lu);
        // Out of [mini, maxi] counts the same as unparsable: ok is cleared and v keeps its
        // previous value.
        if (!lu || x < mini || x > maxi) {
            ok = false;
            return;
        }
        v = x;
    }
    void booleen(const char *cle, bool &v, bool defaut)
    {
        // Goes through entier over the whole int range, so any integer is accepted and nonzero
        // means true, while text such as "abc" stops the reader; on failure v is left unchanged.
        int x = v ? 1 : 0;
        entier(cle, x, defaut ? 1 : 0, INT_MIN, INT_MAX);
        if (ok)
            v = x != 0;
    }
    void reel(const char *cle, double &v, double defaut)
    {
        if (!ok)
            return;
        if (!s.contains(cle)) {
            v = defaut;
            return;
        }
        bool lu = false;
        const double x = s.value(cle).toString().trimmed().toDouble(&lu);
        // NaN and infinities are refused like unparsable text.
        if (!lu || !std::isfinite(x)) {
            ok = false;
            return;
        }
        v = x;
    }
    void texte(const char *cle, QString &v, const QString &defaut)
    {
        if (!ok)
            return;
        // Unlike the other reads, a missing key is handled by QSettings' own default instead of a
        // contains test.
        const QVariant x = s.value(cle, defaut);
        if (!x.canConvert<QString>()) {
            ok = false;
            return;
        }
        v = x.toString();
    }

private:
    QSettings &s;
};

} // namespace

bool TreglagesTelvo::lit(QSettings &s)
{
    // A store that reports an error is not read at all, so every field keeps its current value.
    if (s.status() != QSettings::NoError)
        return false;
    Tlecteur l(s);
    // The order of these calls matters: once a key fails, every key below it keeps the value it
    // had before the call.
    l.entier(cleReglage::numeroCom, NumeroCom, 1, 1, INT_MAX);
    l.entier(cleReglage::baud, indexBaud, 2, 0, 2);
    l.booleen(cleReglage::milliPermis, milliPermis, true);
    l.booleen(cleReglage::remanence, remanence, false);
    l.booleen(cleReglage::loupeAuto, loupeAuto, false);
    l.entier(cleReglage::periode, affichagePeriode, 2, 0, 2);
    l.booleen(cleReglage::zeroCapsule, zeroCapsule, false);
    l.booleen(cleReglage::ordrePoint, sauveNum, true);
    // A zero average would divide by zero in the heart-rate filter.
    l.entier(cleReglage::moyenneCardiaque, moyenneCardiaque, 30, 1, 255);
    l.reel(cleReglage::tensionRefSpectrine, tensionRefSpectrine, 4.3);
    l.reel(cleReglage::tensionRefChromaview, tensionRefChromaview, 4.3);
    l.booleen(cleReglage::radarPosition, radarPosition, true);
    l.reel(cleReglage::pasVortan, pasVortan, 0.0018);
    // Every fork position is a multiple of the step: it must be positive.
    if (l.ok && !(pasVortan > 0))
        pasVortan = 0.0018;
    l.texte(cleReglage::uniteVortan, uniteVortan, "m");
    l.texte(cleReglage::nomVortan, nomVortan, "z");
    l.booleen(cleReglage::sensVortan, sensVortan, false);
    l.reel(cleReglage::freqMin, FreqMin, 1.0);
    // A minimum below 0.2 becomes 1, e.g. 0.1 gives 1; this applies only while reading has not
    // stopped.
    if (l.ok && FreqMin < 0.2)
        FreqMin = 1;
    l.reel(cleReglage::freqMax, FreqMax, 100.0);
    // configPath is its own default, so a missing key leaves the path unchanged.
    l.texte(cleReglage::configPath, configPath, configPath);
    return l.ok;
}

bool TreglagesTelvo::litEtatFenetre(QSettings &s)
{
    // Separate reader: a bad value leaves etatFenetre unchanged and returns false.
    Tlecteur l(s);
    l.entier(cleReglage::etatFenetre, etatFenetre, 0, 0, 2);
    return l.ok;
}

void TreglagesTelvo::ecrit(QSettings &s) const
{
    s.setValue(cleReglage::numeroCom, NumeroCom);
    s.setValue(cleReglage::baud, indexBaud);
    s.setValue(cleReglage::etatFenetre, etatFenetre);
    // Booleans are stored as "1"/"0" text, which booleen reads back through entier.
    const auto b = [](bool v) { return QString(v ? "1" : "0"); };
    s.setValue(cleReglage::milliPermis, b(milliPermis));
    s.setValue(cleReglage::remanence, b(remanence));
    s.setValue(cleReglage::loupeAuto, b(loupeAuto));
    s.setValue(cleReglage::periode, affichagePeriode);
    s.setValue(cleReglage::zeroCapsule, b(zeroCapsule));
    s.setValue(cleReglage::ordrePoint, b(sauveNum));
    s.setValue(cleReglage::moyenneCardiaque, moyenneCardiaque);
    s.setValue(cleReglage::tensionRefSpectrine, tensionRefSpectrine);
    s.setValue(cleReglage::tensionRefChromaview, tensionRefChromaview);
    s.setValue(cleReglage::radarPosition, b(radarPosition));
    s.setValue(cleReglage::pasVortan, pasVortan);
    s.setValue(cleReglage::uniteVortan, uniteVortan);
    s.setValue(cleReglage::nomVortan, nomVortan);
    s.setValue(cleReglage::sensVortan, b(sensVortan));
    s.setValue(cleReglage::freqMin, FreqMin);
    s.setValue(cleReglage::freqMax, FreqMax);
    s.setValue(cleReglage::configPath, configPath);
    s.sync();
}
