/*
 * Evaluates the calculated channel's expression over the other channels. lie() gives each active
 * source a parser cell named after it, parses the text and keeps, in valeurEA, only the cells the
 * expression reads. Relie() compares a snapshot of the slots (channel and name) with the one taken
 * at the last binding, so lie() runs again only when that set changed. CalcValeur() and RecopieC()
 * call Relie() first, then copy the sources' values into the cells and evaluate once per live
 * value or once per curve point. load() only stores the text; the binding waits for the first use.
 */
#include "VoieCalculee.h"

#include "ExpressionTelvo.h"
#include "FichierIni.h"
#include "Textes.h"

#include <algorithm>
#include <cmath>

// Slot 12 and box number 12, symbol "X" until a configuration gives another; the channel owns its
// parser.
TvoieCalculee::TvoieCalculee()
    : Tcourbe(12, QStringLiteral("X"), QString(), QString(), 12),
      Parser(std::make_unique<TexpressionTelvo>())
{
}

TvoieCalculee::~TvoieCalculee() = default;

void TvoieCalculee::setSources(Sources sources)
{
    Fsources = std::move(sources);
    // New sources make the last binding stale, so the next Relie() binds again even if the
    // snapshot would compare equal.
    estLiee = false;
}

QString TvoieCalculee::MessageErreur()
{
    return QStringLiteral("Erreur de syntaxe\nUtiliser le point décimal\nTension mesurée : V");
}

TvoieCalculee::EtatSources TvoieCalculee::etatSources() const
{
    // Slots with no channel or an inactive one stay as an empty pair. The name is captured too, so
    // a renamed source also counts as a change.
    EtatSources e{};
    if (!Fsources)
        return e;
    for (int j = 0; j < NbreSources; ++j) {
        const Tvoie *v = Fsources(j);
        if (v && v->active)
            e[std::size_t(j)] = {v, v->nom};
    }
    return e;
}

QString TvoieCalculee::lie()
{
    estLiee = false;
    valeurEA.clear();
    // Cells from the previous binding are dropped with valeurEA, so no old pointer is written at
    // the next evaluation.
    Parser->effaceVariables();
    sourcesLiees = etatSources();
    std::vector<Liaison> liees;
    for (const auto &[v, nom] : sourcesLiees)
        if (v)
            liees.push_back({v, Parser->variable(nom, v->ValeurCourante)});
    // The empty expression is not an error: no message, but the channel goes inactive and estLiee
    // stays false.
    if (Fexpression.isEmpty()) {
        Parser->setExpression(QString());
        active = false;
        return QString();
    }
    if (!Parser->setExpression(Fexpression)) {
        active = false;
        return MessageErreur();
    }
    // Only the named cells are written at each point. Two sources sharing a
    // name share a cell: the higher slot feeds it.
    const std::vector<double *> cellules = Parser->cellulesUtilisees();
    for (const Liaison &l : liees) {
        // Sources the expression does not read are left out, so the loops at each point touch only
        // used cells.
        if (std::find(cellules.begin(), cellules.end(), l.cellule) == cellules.end())
            continue;
        auto meme = std::find_if(valeurEA.begin(), valeurEA.end(),
                                 [&](const Liaison &a) { return a.cellule == l.cellule; });
        // Example: slots 2 and 5 both named "U" give one cell; the entry for slot 5, seen later,
        // replaces slot 2's.
        if (meme != valeurEA.end())
            *meme = l;
        else
            valeurEA.push_back(l);
    }
    estLiee = true;
    return QString();
}

QString TvoieCalculee::Setexpression(const QString &texte)
{
    Fexpression = supprimeBlancs(texte);
    return lie();
}

QString TvoieCalculee::Relie()
{
    // A refusal in lie() clears active, so afterwards this returns nothing until the channel is
    // switched on again.
    if (!active || (estLiee && etatSources() == sourcesLiees))
        return QString();
    return lie();
}

void TvoieCalculee::setMinMax()
{
    // Out of these bounds the prefix and the graduation have no meaning.
    const auto utilisable = [](double x) { return std::isfinite(x) && std::fabs(x) < 1e30; };
    // Example: Mini = Maxi = 0, or Mini = NaN, both give -5 .. 5.
    if (!utilisable(Mini) || !utilisable(Maxi) || (Mini == 0 && Maxi == 0)) {
        Mini = -5;
        Maxi = 5;
    }
    // Bounds read as 3 .. -20 become -20 .. 3.
    if (Maxi < Mini)
        std::swap(Mini, Maxi);
    // With -20 .. 3 the prefix is chosen for 20, the larger magnitude.
    const double m = std::max(std::fabs(Maxi), std::fabs(Mini));
    choisitPrefixe(m, true, 2);
    MaxiCapteur = Maxi;
    MiniCapteur = Mini;
}

QString TvoieCalculee::CalcValeur()
{
    if (!active)
        return QString();
    // A refused binding is returned before evaluating, and the channel is by then inactive.
    if (QString m = Relie(); !m.isEmpty())
        return m;
    for (const Liaison &l : valeurEA)
        *l.cellule = l.voie->ValeurCourante;
    ValeurCourante = Parser->valeur();
    valeurAff = ValeurCourante;
    return QString();
}

QString TvoieCalculee::RecopieC(int N)
{
    if (!active)
        return QString();
    if (QString m = Relie(); !m.isEmpty())
        return m;
    // N is kept within the vector's IndiceVecteurMax + 1 points; a negative N computes nothing.
    N = std::clamp(N, 0, IndiceVecteurMax + 1);
    for (int i = 0; i < N; ++i) {
        for (const Liaison &l : valeurEA)
            *l.cellule = l.voie->vecteurAff[std::size_t(i)];
        vecteurAff[std::size_t(i)] = Parser->valeur();
    }
    return QString();
}

void TvoieCalculee::load(const QString &section, const TFichierIni &f)
{
    Tcourbe::load(section, f);
    // Blanks go as in Setexpression, but nothing is parsed here.
    Fexpression = supprimeBlancs(f.litChaine(section, QStringLiteral("Expression"), QString()));
    estLiee = false;
    if (Fexpression.isEmpty())
        active = false;
    // The symbol is cut to longueurSymboleMaxi characters; "X" when the key is missing.
    nom =
        f.litChaine(section, QStringLiteral("Symb"), QStringLiteral("X")).left(longueurSymboleMaxi);
    // Orders and checks the range that Tcourbe::load read.
    setMinMax();
}

void TvoieCalculee::store(const QString &section, TFichierIni &f) const
{
    Tcourbe::store(section, f);
    // A refused expression is written too, since Fexpression keeps the text.
    f.ecritChaine(section, QStringLiteral("Expression"), Fexpression);
    f.ecritChaine(section, QStringLiteral("Symb"), nom);
}
