/*
 * Analyses unit names into a power of ten and seven SI exponents, and writes values and captions
 * back with SI prefixes. setNomUnite first tries the whole name against the two built-in tables.
 * Failing that, it parses the name factor by factor (prefix letter, table name, exponent, '/' and
 * '.') and combines the factors with produit, eleve and inverse. NomAff goes the other way and
 * turns a power of ten into a name, trying in turn a prefix on the metre, the unit's own name, a
 * table row with the same exponents, and finally a "10ⁿ" text. formatUnite scales a value by steps
 * of 1000 and lets NomAff name the resulting power.
 */
#include "Unite.h"

#include "Nombres.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Power of ten, exponents and kind: what the name analysis multiplies.
struct Facteur
{
    int puissance = 0;
    Tdimension dim{};
    // The kind survives a product only when exactly one factor carries one; see produit.
    TuniteSansDim sorte = tuVide;

    // Copies a table row's power, exponents and kind.
    static Facteur de(const Tunite &u) { return {u.Puissance, u.Dimension, u.SansDim}; }
};

// Keeps absurd names (thousands of factors) away from int overflow.
int bornePuissance(long long p)
{
    return static_cast<int>(std::clamp<long long>(p, -1000000, 1000000));
}

// Powers and exponents add. The kind is kept when only one side has one and becomes tuVide when
// both do, so rad times rad is plain.
Facteur produit(const Facteur &a, const Facteur &b)
{
    Facteur r;
    r.puissance = bornePuissance(static_cast<long long>(a.puissance) + b.puissance);
    for (int k = 0; k < NbreGrandeursSI; ++k)
        r.dim[k] = static_cast<std::int8_t>(a.dim[k] + b.dim[k]);
    r.sorte = b.sorte == tuVide ? a.sorte : (a.sorte == tuVide ? b.sorte : tuVide);
    return r;
}

// The kind is left at tuVide, so dividing by a radian does not give a radian.
Facteur inverse(const Facteur &a)
{
    Facteur r;
    r.puissance = -a.puissance;
    for (int k = 0; k < NbreGrandeursSI; ++k)
        r.dim[k] = static_cast<std::int8_t>(-a.dim[k]);
    return r;
}

// Power and exponents are multiplied by e, and the kind is kept only for e == 1. An exponent of 0
// gives a neutral factor.
Facteur eleve(const Facteur &a, int e)
{
    Facteur r;
    r.puissance = bornePuissance(static_cast<long long>(a.puissance) * e);
    for (int k = 0; k < NbreGrandeursSI; ++k)
        r.dim[k] = static_cast<std::int8_t>(a.dim[k] * e);
    r.sorte = e == 1 ? a.sorte : tuVide;
    return r;
}

bool estLettreAscii(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// What may follow a prefix letter: Ω too, so that kΩ is kilo-ohm.
bool estLettre(QChar c)
{
    return estLettreAscii(c) || c == QChar(u'µ') || c == QChar(u'Ω');
}

// 0-9 and the superscripts ¹ ² ³; -1 for any other character.
int valeurChiffre(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    switch (c.unicode()) {
    case u'¹':
        return 1;
    case u'²':
        return 2;
    case u'³':
        return 3;
    }
    return -1;
}

// The power of ten comes first, then the seven exponents in TgrandeurSI order.
Tunite ligne(const char16_t *nom, int p, std::int8_t l, std::int8_t m, std::int8_t t, std::int8_t i,
             std::int8_t k, std::int8_t n, std::int8_t j)
{
    Tunite u;
    u.setUniteComplet(QString::fromUtf16(nom), p, l, m, t, i, k, n, j);
    return u;
}

// Special rows have no current, amount or luminous exponent; k is the temperature exponent.
Tunite particuliere(const char16_t *nom, TuniteSansDim sorte, int p = 0, std::int8_t l = 0,
                    std::int8_t m = 0, std::int8_t t = 0, std::int8_t k = 0)
{
    Tunite u = ligne(nom, p, l, m, t, 0, k, 0, 0);
    u.SansDim = sorte;
    return u;
}

// Row of the built-in tables with exactly this name (tableUnites first).
const Tunite *chercheNom(QStringView s)
{
    for (const Tunite &u : tableUnites())
        if (u.nomUnite() == s)
            return &u;
    for (const Tunite &u : unitesParticulieres())
        if (u.nomUnite() == s)
            return &u;
    return nullptr;
}

// Longest name of the built-in tables: no longer run of letters can be one.
qsizetype longueurNomsTables()
{
    // Computed once, on the first call, as a function-local static.
    static const qsizetype n = [] {
        qsizetype m = 0;
        for (const Tunite &u : tableUnites())
            m = std::max(m, u.nomUnite().size());
        for (const Tunite &u : unitesParticulieres())
            m = std::max(m, u.nomUnite().size());
        return m;
    }();
    return n;
}

// Matches by exact name only, so a name that was analysed from a longer text never counts.
bool estParticuliere(const QString &s)
{
    const auto &t = unitesParticulieres();
    return std::any_of(t.begin(), t.end(), [&](const Tunite &u) { return u.nomUnite() == s; });
}

// Power-of-ten text: "10³ Pa", or "10³ S.I." when it would pass 16 characters.
QString texteDix(const QString &x, int a)
{
    // A power of 0 returns x untouched, even when x is empty.
    if (a == 0)
        return x;
    const QString t = QLatin1String("10") + exposantTexte(a) + QLatin1Char(' ');
    return t.size() + x.size() <= 16 ? t + x : t + QLatin1String("S.I.");
}

// Name x written for the power a. `nomPropre`: x is the unit's own name, whose
// first letter may already be a prefix (mV, hPa); a table row's name never
// carries one (cd is not centi-d).
QString nomPuissance(QString x, int a, bool nomPropre)
{
    // An empty name gives only the power-of-ten text.
    if (x.isEmpty())
        return texteDix(x, a);
    int p = 0;
    if (nomPropre && x.size() >= 2 && puissanceLettre(x[0], p) &&
        QStringView(u"ACFHJKLNPSTVWbcdglmrs").contains(x[1])) {
        a += p;
        x.remove(0, 1);
    }
    if (a == 0)
        return x;
    const QChar c = lettrePrefixe(a);
    return c.isNull() ? texteDix(x, a) : c + x;
}

} // namespace

// puissance is written only when true is returned.
bool puissanceLettre(QChar c, int &puissance)
{
    switch (c.unicode()) {
    case u'E':
        puissance = 18;
        return true;
    case u'P':
        puissance = 15;
        return true;
    case u'T':
        puissance = 12;
        return true;
    case u'G':
        puissance = 9;
        return true;
    case u'M':
        puissance = 6;
        return true;
    case u'k':
        puissance = 3;
        return true;
    case u'h':
        puissance = 2;
        return true;
    case u'd':
        puissance = -1;
        return true;
    case u'c':
        puissance = -2;
        return true;
    case u'm':
        puissance = -3;
        return true;
    case u'µ':
        puissance = -6;
        return true;
    case u'n':
        puissance = -9;
        return true;
    case u'p':
        puissance = -12;
        return true;
    case u'f':
        puissance = -15;
        return true;
    case u'a':
        puissance = -18;
        return true;
    }
    return false;
}

// This is the inverse of puissanceLettre over the same fifteen powers.
QChar lettrePrefixe(int puissance)
{
    switch (puissance) {
    case 18:
        return u'E';
    case 15:
        return u'P';
    case 12:
        return u'T';
    case 9:
        return u'G';
    case 6:
        return u'M';
    case 3:
        return u'k';
    case 2:
        return u'h';
    case -1:
        return u'd';
    case -2:
        return u'c';
    case -3:
        return u'm';
    case -6:
        return u'µ';
    case -9:
        return u'n';
    case -12:
        return u'p';
    case -15:
        return u'f';
    case -18:
        return u'a';
    }
    return QChar();
}

// These are the powers lettrePrefixe has a letter for, plus 0.
bool puissancePrefixeValide(int puissance)
{
    return puissance >= -18 && puissance <= 18 &&
           (puissance % 3 == 0 || puissance == 2 || puissance == -1 || puissance == -2);
}

QString exposantTexte(int n)
{
    if (n == 0)
        return QString();
    static const char16_t chiffres[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString t;
    // QString::number writes only '-' and digits, and each digit indexes the superscript string,
    // so -12 gives ⁻¹².
    for (QChar c : QString::number(n)) {
        if (c == QLatin1Char('-'))
            t += QChar(u'⁻');
        else if (c == QLatin1Char('+'))
            t += QChar(u'⁺');
        else
            t += QChar(chiffres[c.unicode() - '0']);
    }
    return t;
}

// Row order matters. NomAff takes the first row whose exponents match, and uniteSeconde,
// uniteHertz and uniteVolt bind to indices 15, 14 and 13. "g" carries power -3 so that exponents
// count in kilograms, which makes "kg" parse to power 0.
const std::array<Tunite, 31> &tableUnites()
{
    // Exponents: length, mass, time, current, temperature, amount, luminous.
    // "lm" and "N.m" have made-up exponents that keep them apart from "cd" and
    // "J"; "C.m" likewise gets its own (mass -1) so that it is found for itself
    // and does not hide "N.m".
    static const std::array<Tunite, 31> t = {
        ligne(u"m", 0, 1, 0, 0, 0, 0, 0, 0),          ligne(u"A", 0, 0, 0, 0, 1, 0, 0, 0),
        ligne(u"g", -3, 0, 1, 0, 0, 0, 0, 0),         ligne(u"K", 0, 0, 0, 0, 0, 1, 0, 0),
        ligne(u"mol", 0, 0, 0, 0, 0, 0, 1, 0),        ligne(u"cd", 0, 0, 0, 0, 0, 0, 0, 1),
        ligne(u"H", 0, 2, 1, -2, -2, 0, 0, 0),        ligne(u"mol/l", 3, -3, 0, 0, 0, 0, 1, 0),
        ligne(u"F", 0, -2, -1, 4, 2, 0, 0, 0),        ligne(u"N", 0, 1, 1, -2, 0, 0, 0, 0),
        ligne(u"Ω", 0, 2, 1, -3, -2, 0, 0, 0),        ligne(u"S", 0, -2, -1, 3, 2, 0, 0, 0),
        ligne(u"T", 0, 0, 1, -2, -1, 0, 0, 0),        ligne(u"V", 0, 2, 1, -3, -1, 0, 0, 0),
        ligne(u"Hz", 0, 0, 0, -1, 0, 0, 0, 0),        ligne(u"s", 0, 0, 0, 1, 0, 0, 0, 0),
        ligne(u"Pa", 0, -1, 1, -2, 0, 0, 0, 0),       ligne(u"J", 0, 2, 1, -2, 0, 0, 0, 0),
        ligne(u"W", 0, 2, 1, -3, 0, 0, 0, 0),         ligne(u"C", 0, 0, 0, 1, 1, 0, 0, 0),
        ligne(u"Wb", 0, 2, 1, -2, -1, 0, 0, 0),       ligne(u"lm", 0, 0, -2, 0, 0, 0, 0, 1),
        ligne(u"N/m", 0, 0, 1, -2, 0, 0, 0, 0),       ligne(u"J/K", 0, 2, 1, -2, 0, -1, 0, 0),
        ligne(u"J/(kg.K)", 0, 2, 0, -2, 0, -1, 0, 0), ligne(u"V/m", 0, 1, 1, -3, -1, 0, 0, 0),
        ligne(u"S/m", 0, -3, -1, 3, 2, 0, 0, 0),      ligne(u"W/(m.K))", 0, 1, 1, -3, 0, -1, 0, 0),
        ligne(u"C.m", 0, 1, -1, 1, 1, 0, 0, 0),       ligne(u"Ωm", 0, 3, 1, -3, -2, 0, 0, 0),
        ligne(u"N.m", 0, 1, 0, 1, 1, 0, 0, 0),
    };
    return t;
}

// These rows are found by name only. °C has the exponents of K and power 0, so memeDimension
// treats the two as alike.
const std::array<Tunite, 8> &unitesParticulieres()
{
    static const std::array<Tunite, 8> t = {
        particuliere(u"L", tuVide, -3, 3),
        particuliere(u"rad", tuRadian),
        particuliere(u"°C", tuVide, 0, 0, 0, 0, 1),
        particuliere(u"bar", tuVide, 5, -1, 1, -2),
        particuliere(u"dB", tuDecibel),
        particuliere(u"°", tuDegre),
        particuliere(u"%", tuVide),
        particuliere(u"tr/min", tuVide, 0, 0, -1),
    };
    return t;
}

// Binding calls tableUnites, which builds its array if needed; these indices must follow its row
// order.
const Tunite &uniteSeconde = tableUnites()[15];
const Tunite &uniteHertz = tableUnites()[14];
const Tunite &uniteVolt = tableUnites()[13];

Tunite::Tunite()
{
    Init();
}

Tunite::~Tunite() = default;

// Also resets `nom` and the decimal settings, which RecopieUnite leaves alone.
void Tunite::Init()
{
    FnomUnite.clear();
    Puissance = 0;
    SansDim = tuVide;
    Dimension.fill(0);
    nom.clear();
    NbreDecimale = 2;
    NbreDecimaleFixe = -1;
}

// True when all seven exponents are zero, whatever the power or kind; rad, dB, % and an empty name
// all qualify.
bool Tunite::sansDimension() const
{
    return std::all_of(Dimension.begin(), Dimension.end(), [](std::int8_t d) { return d == 0; });
}

void Tunite::setUniteComplet(const QString &Anom, int p, std::int8_t d1, std::int8_t d2,
                             std::int8_t d3, std::int8_t d4, std::int8_t d5, std::int8_t d6,
                             std::int8_t d7)
{
    FnomUnite = Anom;
    Puissance = p;
    // SansDim is not touched, so a row built by ligne keeps tuVide.
    Dimension = {d1, d2, d3, d4, d5, d6, d7};
}

void Tunite::RecopieUnite(const Tunite &U)
{
    FnomUnite = U.FnomUnite;
    Puissance = U.Puissance;
    SansDim = U.SansDim;
    Dimension = U.Dimension;
}

void Tunite::Assign(const Tunite &U)
{
    RecopieUnite(U);
    nom = U.nom;
}

void Tunite::setNomUnite(const QString &s)
{
    FnomUnite = s;
    Puissance = 0;
    Dimension.fill(0);
    SansDim = tuVide;
    // Names kept as they are, with no dimension.
    if (s == QLatin1String("hPa") || s == QLatin1String("tr/min") || s == QLatin1String("mS/cm"))
        return;
    // A whole-name match copies the row, kind included, so names such as "mol/l" or "J/(kg.K)" are
    // never split.
    if (const Tunite *r = chercheNom(s)) {
        RecopieUnite(*r);
        return;
    }

    const qsizetype n = s.size();
    qsizetype i = 0;
    Facteur unite;
    // "1E3 V": a power of ten in front of the name. The last character is
    // never part of it, so "1E3" alone is just a name.
    if (s.startsWith(QLatin1String("1E"))) {
        qsizetype j = 2;
        while (j < n - 1 && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-') ||
                             (s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'))))
            ++j;
        if (j > 2) {
            bool ok = false;
            const int p = s.mid(2, j - 2).toInt(&ok);
            // An unreadable power, or one beyond ±999, leaves the power at 0, but its characters
            // are still skipped.
            if (ok && p >= -999 && p <= 999)
                unite.puissance = p;
        }
        i = j;
        if (i < n && s[i] == QLatin1Char(' '))
            ++i;
    }

    // The analysis below comes back into a run of letters after every name
    // it finds in it ("mmmm"): the run's end is looked up, never rescanned.
    std::vector<qsizetype> finLettres(std::size_t(n) + 1, n);
    // finLettres[j] is the index just past the run of ASCII letters starting at j, or j itself
    // when s[j] is not a letter. The extra slot makes j+1 lookups valid. For "kPa/s", entries 0 to
    // 3 are 3 and entry 4 is 5.
    for (qsizetype j = n - 1; j >= 0; --j)
        finLettres[std::size_t(j)] = estLettreAscii(s[j]) ? finLettres[std::size_t(j) + 1] : j;
    const qsizetype plusLong = longueurNomsTables();

    // Once a '/' is seen, every later factor is divided, so "J/kg.K" reads as J per kg per K.
    bool divise = false;
    // Each round moves i forward by at least one character, so the loop always ends.
    while (i < n) {
        Facteur f;
        if (s[i] == QLatin1Char('/')) {
            divise = true;
            if (++i >= n)
                break; // "m/": nothing to divide by
        }
        int p = 0;
        // The letter counts as a prefix whenever a letter follows, before any name is looked up;
        // "km" gives power 3 and then "m".
        if (i + 1 < n && puissanceLettre(s[i], p) && estLettre(s[i + 1])) {
            f.puissance = p;
            ++i;
        }
        // Taking the run end from i+1 lets a first character that is not an ASCII letter, such as
        // Ω or °, join the letters after it ("Ωm", "°C").
        const qsizetype fin = std::max(i + 1, finLettres[std::size_t(i) + 1]);
        const Tunite *r = nullptr;
        // A run longer than every table name cannot be a name, so the whole-run lookup is skipped.
        if (fin - i <= plusLong)
            r = chercheNom(QStringView(s).mid(i, fin - i));
        if (r) {
            f = produit(f, Facteur::de(*r));
            i = fin;
        } else {
            // Shortest leading part of the run that is a known name ("Pas").
            qsizetype k = i + 1;
            for (; k <= std::min(fin, i + plusLong); ++k)
                if ((r = chercheNom(QStringView(s).mid(i, k - i))))
                    break;
            if (r) {
                f = produit(f, Facteur::de(*r));
                i = k;
            } else {
                // With no known name, the run is skipped and the factor holds only the prefix
                // power, if there is one.
                i = fin;
            }
        }

        // At the end of the text only the division applies. Otherwise an optional '^', an optional
        // sign and one digit form the exponent, which defaults to 1.
        if (i >= n) {
            if (divise)
                f = inverse(f);
        } else {
            bool complet = true;
            // A '^' or sign at the very end leaves the factor without an exponent and without the
            // division applied.
            if (s[i] == QLatin1Char('^') && ++i >= n)
                complet = false;
            bool moins = false;
            if (complet && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
                moins = s[i] == QLatin1Char('-');
                if (++i >= n)
                    complet = false;
            }
            if (complet) {
                int e = 1;
                const int c = valeurChiffre(s[i]);
                if (c >= 0) {
                    e = moins ? -c : c;
                    ++i;
                }
                // Inside a division the exponent is negated, so "m/s²" gives s⁻².
                f = eleve(f, divise ? -e : e);
            }
        }
        unite = produit(unite, f);
        // A '.' between factors is stepped over. Any other character is consumed by the failed
        // lookup of the next round.
        if (i + 1 < n && s[i] == QLatin1Char('.'))
            ++i;
    }
    Puissance = unite.puissance;
    Dimension = unite.dim;
    // The kind comes from produit, so it is kept only when a single factor had one.
    SansDim = unite.sorte;
}

QString Tunite::NomAff(std::int8_t puissValeur) const
{
    const int p = puissValeur;
    // Power 0 always returns the name as it was set.
    if (p == 0)
        return FnomUnite;
    if (sansDimension())
        return nomPuissance(FnomUnite, p, true);
    // q is the total power relative to SI. For a unit parsed from "mV" (power -3), p=3 gives q=0,
    // and the V row below then writes "V".
    const int q = static_cast<std::int8_t>(p + Puissance);
    // Powers of the metre (m², m³, L, m⁻¹ ...) take the prefix on the metre.
    const int L = Dimension[gLongueur];
    const bool longueurSeule =
        std::all_of(Dimension.begin() + 1, Dimension.end(), [](std::int8_t d) { return d == 0; });
    // Pure length with an exponent other than 1 puts the prefix on the metre. For example, "L"
    // (power -3, length 3) with p=-3 gives q=-6, which is centi, so the result is "cm³".
    if (L != 0 && L != 1 && longueurSeule && q % L == 0 && puissancePrefixeValide(q / L))
        return nomPuissance(QStringLiteral("m"), q / L, false) + exposantTexte(L);
    if (estParticuliere(FnomUnite))
        return nomPuissance(FnomUnite, p, true);
    if (SansDim == tuVide) {
        // The first row with equal exponents wins, and q - r.Puissance converts the SI power to
        // that row's scale. For example, pure mass with q=0 finds "g" (power -3) and writes "kg".
        for (const Tunite &r : tableUnites())
            if (r.Dimension == Dimension)
                return nomPuissance(r.FnomUnite, q - r.Puissance, false);
        // Second try: with one more time exponent, the unit is written as that row per second; V/s
        // gives "Vs⁻¹". Hz is skipped, so s⁻² is not written with it.
        for (const Tunite &r : tableUnites()) {
            if (r.FnomUnite == QLatin1String("Hz"))
                continue;
            Tdimension d = Dimension;
            d[gTemps] = static_cast<std::int8_t>(d[gTemps] + 1);
            if (r.Dimension == d)
                return nomPuissance(r.FnomUnite, q - r.Puissance, false) + QLatin1Char('s') +
                       exposantTexte(-1);
        }
    }
    // The result is 10^p before the own name while the text fits in 16 characters. Otherwise the
    // name is dropped, and the power must then be q, relative to SI.
    const QString t = QLatin1String("10") + exposantTexte(p) + QLatin1Char(' ');
    if (t.size() + FnomUnite.size() <= 16)
        return t + FnomUnite;
    return QLatin1String("10") + exposantTexte(q) + QLatin1String(" S.I.");
}

QString Tunite::NomAxe(double exposant) const
{
    // exposant is a divisor, and its rounded log10 is the power: 1000 gives 3. Non-positive or
    // infinite input gives 0, and the clamp keeps the power within the int8_t range. For a voltage
    // named "U", 1000 gives "U/kV".
    double l = exposant > 0 ? std::log10(exposant) : 0;
    if (!std::isfinite(l))
        l = 0;
    const auto p = static_cast<std::int8_t>(std::clamp(std::nearbyint(l), -127.0, 127.0));
    const QString t = NomAff(p);
    if (t.isEmpty())
        return nom;
    if (!t.contains(QLatin1Char('/')))
        return nom + QLatin1Char('/') + t;
    return nom + QLatin1Char('(') + t + QLatin1Char(')');
}

QString Tunite::formatUnite(double nombre) const
{
    if (std::isnan(nombre))
        return QString();
    // Values below 1e-13 print as "0" followed directly by the name, with no space.
    if (std::fabs(nombre) < 1e-13)
        return QLatin1Char('0') + NomAff(0);
    double a = std::fabs(nombre);
    // k starts at 9, the index of power 0 in puissancePrefixe, and each step divides or multiplies
    // by 1000 until the value lies in [0.999, 999). For example, 12345 V becomes 12.345 with k=10,
    // so the output is "12.345 kV". Below index 0 the value simply stays small.
    int k = 9;
    while (a >= 999 && k < 18) {
        a /= 1000;
        ++k;
    }
    while (a < 0.999 && k > 0) {
        a *= 1000;
        --k;
    }
    // k reaches 18 only after nine divisions, which happens for values from about 10²⁷ up and for
    // infinity.
    if (k == 18)
        return QStringLiteral("???");
    const QString signe = nombre < 0 ? QStringLiteral("-") : QString();
    return signe + formatGeneral(6, a) + QLatin1Char(' ') +
           NomAff(static_cast<std::int8_t>(puissancePrefixe[k]));
}

QString Tunite::formatSimple(double Nombre) const
{
    if (std::isnan(Nombre))
        return QString();
    // NbreDecimaleFixe 0 writes an integer, a positive value overrides NbreDecimale, and -1 falls
    // back to it. The precision is always 4 significant digits.
    if (NbreDecimaleFixe == 0)
        return formatEntier(Nombre);
    return formatFixe(4, NbreDecimaleFixe < 0 ? NbreDecimale : NbreDecimaleFixe, Nombre);
}

QString Tunite::formatUniteBrute(double Nombre) const
{
    if (std::isnan(Nombre))
        return QString();
    // The name follows the number with no space in between.
    return formatSimple(Nombre) + NomAff(0);
}

QString Tunite::NomValeurUnite(double nombre) const
{
    // NaN gives "nom=" followed by nothing, because formatUnite returns "".
    return nom + QLatin1Char('=') + formatUnite(nombre);
}
