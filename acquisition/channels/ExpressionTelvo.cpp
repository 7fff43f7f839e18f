/*
 * Wraps muParser for user expressions over named quantities. The constructor registers extra
 * functions, pi and the word operators MOD and DIV, and records every known name for matching.
 * variable() stores values in a deque whose cells are bound by address to internal names "_v0",
 * "_v1"…. setExpression rewrites the user's text through traduit into muParser syntax, evaluates
 * it once so that it is parsed, and records which variables it names. valeur() then re-evaluates
 * with whatever the cells hold. Variables must be defined before setExpression, and
 * effaceVariables invalidates the parsed expression.
 */
#include "ExpressionTelvo.h"

#include "Textes.h"

#include <QRandomGenerator>

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double hasard()
{
    // One generator per thread, seeded once from Qt's global generator. The distribution gives
    // values in [0, 1).
    thread_local std::mt19937_64 generateur(QRandomGenerator::global()->generate64());
    return std::uniform_real_distribution<double>(0, 1)(generateur);
}

double cotan(double x)
{
    // cotan(0) is 1/0, which is infinite; valeur() turns that into NaN.
    return 1 / std::tan(x);
}
double argument(double x, double y)
{
    return std::atan2(y, x);
}
double logBase(double base, double x)
{
    // The base comes first: logn(2, 8) = 3.
    return std::log(x) / std::log(base);
}
double logDecimal(double x)
{
    return std::log10(x);
}
double carre(double x)
{
    return x * x;
}
double puissance(double x, double y)
{
    return std::pow(x, y);
}
double puissanceEntiere(double x, double n)
{
    // The exponent is truncated: intpower(2, 3.7) = 8.
    return std::pow(x, std::trunc(n));
}
double tronque(double x)
{
    return std::trunc(x);
}
double plafond(double x)
{
    return std::ceil(x);
}
double plancher(double x)
{
    return std::floor(x);
}
// NaN stays NaN through the step functions: a failed source point must not
// become a plausible 0 or 1.
double heaviside(double x)
{
    return std::isnan(x) ? x : (x >= 0 ? 1 : 0);
}
double signe(double x)
{
    return std::isnan(x) ? x : (x > 0 ? 1 : (x < 0 ? -1 : 0));
}
double nonNul(double x)
{
    return std::isnan(x) ? x : (x == 0 ? 0 : 1);
}
// Phase brought back to [-pi, pi].
double phase(double x)
{
    constexpr double deuxPi = 2 * std::numbers::pi;
    // Subtracts the nearest multiple of 2π. For x = 7, 7/2π ≈ 1.11 rounds to 1, giving 7 - 6.283 ≈
    // 0.717.
    return x - deuxPi * std::nearbyint(x / deuxPi);
}
double rnd(double x)
{
    return x * hasard();
}
double aleatoire(double)
{
    // The argument is ignored: random(5) still lies in [0, 1).
    return hasard();
}
double reste(double a, double b)
{
    // The remainder keeps the dividend's sign: -7 mod 3 = -1.
    return std::fmod(a, b);
}
double quotient(double a, double b)
{
    // The quotient is truncated towards zero: -7 div 2 = -3.
    return std::trunc(a / b);
}

// ASCII letters in lower case; other letters keep their case (Greek θ and Θ
// are different quantities).
QString cle(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

bool chiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool blanc(QChar c)
{
    // Any code up to 0x20 counts as blank, including tab and the line ends.
    return c.unicode() <= ' ';
}

bool caractereNom(QChar c)
{
    // A name character is one that caractereSymbole accepts and that is not blank, or an
    // underscore.
    return (caractereSymbole(c) && !blanc(c)) || c == QLatin1Char('_');
}

// Length of the number written at i ("15", "15.2", ".5", "1e-3"), 0 if none.
int longueurNombre(const QString &t, int i)
{
    // Only a lower-case 'e' is checked, because traduit lowers the text first. In "1e-3x" the
    // length is 4. In "1ex" the exponent is dropped and the length is 1. A lone "." gives 0.
    const int n = int(t.size());
    int j = i;
    bool chiffres = false;
    while (j < n && chiffre(t[j])) {
        ++j;
        chiffres = true;
    }
    if (j < n && t[j] == QLatin1Char('.')) {
        ++j;
        while (j < n && chiffre(t[j])) {
            ++j;
            chiffres = true;
        }
    }
    if (!chiffres)
        return 0;
    if (j < n && t[j] == QLatin1Char('e')) {
        int k = j + 1;
        if (k < n && (t[k] == QLatin1Char('+') || t[k] == QLatin1Char('-')))
            ++k;
        if (k < n && chiffre(t[k])) {
            while (k < n && chiffre(t[k]))
                ++k;
            j = k;
        }
    }
    return j - i;
}

int apresBlancs(const QString &t, int j)
{
    while (j < int(t.size()) && blanc(t[j]))
        ++j;
    return j;
}

std::string nomInterne(int k)
{
    // Index k names the deque cell at that position, so names and cells stay paired until
    // effaceVariables.
    return "_v" + std::to_string(k);
}

} // namespace

QString TexpressionTelvo::versionBibliotheque()
{
    // A temporary parser is built only to ask for the library version.
    return QString::fromStdString(mu::Parser().GetVersion(mu::pviBRIEF));
}

TexpressionTelvo::TexpressionTelvo() : Parser(std::make_unique<mu::Parser>())
{
    mu::Parser &p = *Parser;
    p.DefineConst("pi", std::numbers::pi);
    p.DefineFun("cotan", cotan);
    p.DefineFun(
        "arctan", +[](double x) { return std::atan(x); });
    p.DefineFun("arg", argument);
    p.DefineFun("log", logDecimal); // muParser's own log is the natural one: ln
    p.DefineFun("logn", logBase);
    p.DefineFun("sqr", carre);
    p.DefineFun("power", puissance);
    p.DefineFun("intpower", puissanceEntiere);
    p.DefineFun("trunc", tronque);
    p.DefineFun("int", tronque);
    p.DefineFun("ceil", plafond);
    p.DefineFun("floor", plancher);
    p.DefineFun("heav", heaviside);
    p.DefineFun("sign", signe);
    p.DefineFun("zero", nonNul);
    p.DefineFun("ph", phase);
    // Not optimisable, or a constant argument folds them to one number.
    p.DefineFun("rnd", rnd, false);
    p.DefineFun("random", aleatoire, false);
    // Both operators take multiplication precedence and associate left: "7 div 2 mod 3" is (7 div
    // 2) mod 3 = 0.
    p.DefineOprt("mod", reste, mu::prMUL_DIV, mu::oaLEFT);
    p.DefineOprt("div", quotient, mu::prMUL_DIV, mu::oaLEFT);

    // fonctions receives every function the parser knows, built-in ones included, so that traduit
    // can match them. mots holds the constants plus the two word operators.
    for (const auto &f : p.GetFunDef())
        fonctions.push_back(QString::fromStdString(f.first));
    for (const auto &c : p.GetConst())
        mots.push_back(QString::fromStdString(c.first));
    mots.push_back(QStringLiteral("mod"));
    mots.push_back(QStringLiteral("div"));
}

TexpressionTelvo::~TexpressionTelvo() = default;

double *TexpressionTelvo::variable(const QString &nom, double valeur)
{
    // The lookup goes through the lower-cased key. An existing variable gets the new value and
    // keeps its cell.
    const QString c = cle(nom);
    for (Variable &v : variables)
        if (v.cle == c) {
            v.valeur = valeur;
            return &v.valeur;
        }
    Variable &v = variables.emplace_back(Variable{c, nom, valeur});
    // emplace_back on a deque leaves earlier elements where they were, so cells already bound to
    // the parser stay valid. The new cell is bound under the index size - 1.
    Parser->DefineVar(nomInterne(int(variables.size()) - 1), &v.valeur);
    return &v.valeur;
}

void TexpressionTelvo::effaceVariables()
{
    Parser->ClearVar();
    variables.clear();
    // The parsed expression named the cells just freed.
    Fvalide = false;
    utilisees.clear();
}

// The text for muParser: every symbol replaced by its variable's parser name,
// ASCII letters in lower case, and every name or number between blanks so
// that "U1MOD3" reads as three tokens.
std::string TexpressionTelvo::traduit(const QString &texte, std::vector<int> &utilisees) const
{
    const QString t = cle(texte);
    const int n = int(t.size());
    std::string sortie;
    int i = 0;
    while (i < n) {
        if (blanc(t[i])) {
            sortie += ' ';
            ++i;
            continue;
        }
        const QStringView reste = QStringView(t).mid(i);
        int longueur = longueurNombre(t, i);
        std::string jeton = t.mid(i, longueur).toStdString();
        int variableTrouvee = -1;
        bool fonction = false;
        // A tie leaves the number first, then the variable.
        for (int k = 0; k < int(variables.size()); ++k) {
            const QString &c = variables[std::size_t(k)].cle;
            const int l = int(c.size());
            if (l > longueur && reste.startsWith(c)) {
                const int j = apresBlancs(t, i + l);
                if (j == n || t[j] != QLatin1Char('(')) {
                    longueur = l;
                    jeton = nomInterne(k);
                    variableTrouvee = k;
                }
            }
        }
        for (const QString &f : fonctions) {
            const int l = int(f.size());
            if (l > longueur && reste.startsWith(f)) {
                const int j = apresBlancs(t, i + l);
                if (j < n && t[j] == QLatin1Char('(')) {
                    longueur = l;
                    jeton = f.toStdString();
                    variableTrouvee = -1;
                    fonction = true;
                }
            }
        }
        for (const QString &m : mots) {
            const int l = int(m.size());
            if (l > longueur && reste.startsWith(m)) {
                longueur = l;
                jeton = m.toStdString();
                variableTrouvee = -1;
                fonction = false;
            }
        }
        if (longueur == 0) {
            // Unknown: the whole word goes to the parser, which names it.
            if (caractereNom(t[i])) {
                while (i + longueur < n && caractereNom(t[i + longueur]))
                    ++longueur;
                sortie += ' ' + t.mid(i, longueur).toStdString() + ' ';
            } else {
                sortie += QString(t[i]).toStdString();
            }
            i += longueur > 0 ? longueur : 1;
            continue;
        }
        // An entry is added for each occurrence; setExpression removes the duplicates.
        if (variableTrouvee >= 0)
            utilisees.push_back(variableTrouvee);
        i += longueur;
        sortie += ' ' + jeton;
        if (fonction)
            i = apresBlancs(t, i); // muParser wants "(" right after the name
        else
            sortie += ' ';
    }
    return sortie;
}

bool TexpressionTelvo::setExpression(const QString &texte)
{
    Ftexte = texte;
    Fmessage.clear();
    Fvalide = false;
    utilisees.clear();
    // An empty or all-blank text leaves no valid expression and is not an error.
    if (std::all_of(texte.begin(), texte.end(), blanc))
        return true;
    std::vector<int> u;
    const std::string s = traduit(texte, u);
    try {
        Parser->SetExpr(s);
        Parser->Eval(); // muParser reads the expression at its first evaluation
    } catch (const mu::ParserError &e) {
        Fmessage = QString::fromStdString(e.GetMsg());
        // Its messages quote the text it was given: show the user's symbols.
        for (int k = int(variables.size()) - 1; k >= 0; --k)
            Fmessage.replace(QString::fromStdString(nomInterne(k)), variables[std::size_t(k)].nom);
        return false;
    }
    // A comma makes a list, so "u*15,2" gives two results and is refused.
    if (Parser->GetNumResults() != 1) {
        Fmessage = QStringLiteral("Une seule valeur attendue : utiliser le point décimal");
        return false;
    }
    std::sort(u.begin(), u.end());
    u.erase(std::unique(u.begin(), u.end()), u.end());
    utilisees = std::move(u);
    Fvalide = true;
    return true;
}

double TexpressionTelvo::valeur() const
{
    if (!Fvalide)
        return NaN;
    double r;
    try {
        // Each call re-evaluates with the cells' current contents. Errors and infinite results
        // both give NaN.
        r = Parser->Eval();
    } catch (const mu::ParserError &) {
        return NaN;
    }
    return std::isfinite(r) ? r : NaN;
}

std::vector<double *> TexpressionTelvo::cellulesUtilisees()
{
    std::vector<double *> r;
    // These are addresses inside the deque and are valid until effaceVariables.
    for (const int k : utilisees)
        r.push_back(&variables[std::size_t(k)].valeur);
    return r;
}
