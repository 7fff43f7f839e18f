/*
 * Writes the current values of the graph's channels at one index of their display vectors: at the
 * next free index in point mode, or at a chosen row in keyboard mode. Before writing, it checks
 * that every active channel among 0 … VoieAnaMax has a number and that the index fits in the
 * vectors. The result lists the channels whose new point the caller must draw. ecartPoint measures
 * the change since the last recorded point, so automatic recording can skip small changes.
 * lisSaisieClavier checks a typed value against the keyboard variable's range.
 */
#include "EnregistrementPoint.h"

#include "Graphe.h"
#include "Nombres.h"
#include "Voie.h"

#include <algorithm>
#include <cmath>

namespace {

// VoieAnaMax is clamped to 0 … VoieCapteurIndex, so the loops that use it never go past those
// channels, even with a negative or too large value.
int anaMax(const Tgraphe &g)
{
    return std::clamp<int>(g.VoieAnaMax, 0, VoieCapteurIndex);
}

// Writes the current value of channel i at `indice` and makes it the shown one.
void ecrit(Tgraphe &g, int i, int indice, TpointEnregistre &r)
{
    Tcourbe &c = g.voie(i);
    c.vecteurAff[std::size_t(indice)] = c.ValeurCourante;
    c.valeurAff = c.ValeurCourante;
    // The abscissa channel is written but left out of `traces`, so the caller draws no point for
    // it.
    if (i != g.voieAbscisse)
        r.traces.push_back(i);
}

} // namespace

int voieSansValeur(const Tgraphe &g)
{
    for (int i = 0; i <= anaMax(g); ++i)
        if (g.voie(i).active && std::isnan(g.voie(i).ValeurCourante))
            return i;
    return -1;
}

TpointEnregistre enregistrePoint(Tgraphe &g)
{
    TpointEnregistre r;
    // The check comes first so that a missing value leaves every vector untouched; the first such
    // channel is reported.
    if (r.voieSansValeur = voieSansValeur(g); r.voieSansValeur >= 0) {
        r.issue = TissuePoint::erreurVoie;
        return r;
    }
    const int n = g.NbreAff;
    // n is the next free index: NbreAff equal to IndiceVecteurMax + 1 means the vectors are full,
    // and a negative count is refused too.
    if (n < 0 || n > IndiceVecteurMax) {
        r.issue = TissuePoint::plein;
        return r;
    }
    // Keyboard, time and synchro channels are skipped; the keyboard variable is written just below
    // without being listed for drawing.
    for (int i = 0; i < NbreVoies; ++i) {
        const Tcourbe &c = g.voie(i);
        if (i != VoieClavier && i != VoieTemps && c.active && !c.isSynchro())
            ecrit(g, i, n, r);
    }
    Tcourbe &clavier = g.voie(VoieClavier);
    // The keyboard variable's value is stored at n even when that channel is inactive.
    clavier.vecteurAff[std::size_t(n)] = clavier.ValeurCourante;
    g.NbreAff = n + 1;
    return r;
}

TpointEnregistre enregistreClavier(Tgraphe &g, int indice)
{
    TpointEnregistre r;
    if (r.voieSansValeur = voieSansValeur(g); r.voieSansValeur >= 0) {
        r.issue = TissuePoint::erreurVoie;
        return r;
    }
    // An index may rewrite an earlier point or append the next one, never leave a gap: with
    // NbreAff 5, indices 0 … 5 pass and 6 is refused.
    if (indice < 0 || indice > g.NbreAff || indice > IndiceVecteurMax) {
        r.issue = TissuePoint::plein;
        return r;
    }
    // Unlike point mode, every active channel up to the keyboard variable is written, synchro ones
    // included.
    for (int i = 0; i <= VoieClavier; ++i)
        if (g.voie(i).active)
            ecrit(g, i, indice, r);
    if (indice == g.NbreAff)
        g.NbreAff = indice + 1;
    return r;
}

double ecartPoint(const Tgraphe &g)
{
    const int n = g.NbreAff;
    if (n <= 0 || n > IndiceVecteurMax + 1)
        return 0;
    double d = 0;
    for (int i = 0; i <= anaMax(g); ++i) {
        const Tcourbe &c = g.voie(i);
        const double etendue = c.MaxiCapteur - c.MiniCapteur;
        if (!c.active || etendue == 0 || !std::isfinite(etendue))
            continue;
        // A channel with range 0 … 10 whose shown value went from 2 to 3 adds 1 × 100 / 10 = 10;
        // the channels' contributions add up.
        d += std::abs(c.valeurAff - c.vecteurAff[std::size_t(n - 1)]) * 100 / std::abs(etendue);
    }
    return d;
}

bool pointSignificatif(const Tgraphe &g, int ecartSignificatif)
{
    // The first point is always taken; a change exactly equal to the threshold is not enough.
    return g.NbreAff == 0 || ecartPoint(g) > ecartSignificatif;
}

TsaisieClavier lisSaisieClavier(const QString &texte, const Tcourbe &variable)
{
    TsaisieClavier s;
    s.valeur = lireNombre(texte.trimmed());
    if (std::isnan(s.valeur)) {
        s.malEcrit = true;
        s.erreur = QStringLiteral("Nombre mal écrit");
    } else if (s.valeur > variable.Maxi || !(s.valeur >= variable.Mini)) {
        // The refusal gives the allowed range with the variable's name between its bounds;
        // malEcrit stays false, so the caller can tell an out-of-range value from a badly written
        // one.
        s.erreur = variable.formatUniteBrute(variable.Mini) + QStringLiteral("< ") + variable.nom +
                   QStringLiteral(" <") + variable.formatUniteBrute(variable.Maxi);
    }
    return s;
}
