#pragma once

// Single points, recorded on demand (point by point, keyboard): the current
// values of the channels written at one index of their display vectors.
// Logic over the graph model only; the steps of the modes show the result.

#include <QString>

#include <vector>

class Tcourbe;
class Tgraphe;

// The vectors hold 8001 points: past that nothing more is recorded.
inline const QString texteTableauPlein = QStringLiteral("Tableau plein : 8001 points au plus");
inline const QString texteErreurVoie = QStringLiteral("Erreur d'acquisition sur une voie");

enum class TissuePoint {
    enregistre, // written; NbreAff grew unless an earlier point was written again
    erreurVoie, // an active channel has no value: nothing written
    plein,      // no room left: nothing written
};

struct TpointEnregistre
{
    TissuePoint issue = TissuePoint::enregistre;
    int voieSansValeur = -1; // erreurVoie: the first channel without a value
    std::vector<int> traces; // channels whose new point is drawn (not the abscissa)
};

// First active channel among 0 … VoieAnaMax whose current value is not a
// number; -1 when every one has a value.
int voieSansValeur(const Tgraphe &g);

// Point mode: the current value of every active channel 0 … 13 but the
// keyboard variable, time and the trigger inputs, and the keyboard
// variable's, at index NbreAff; NbreAff then grows by one.
TpointEnregistre enregistrePoint(Tgraphe &g);

// Keyboard mode: the current values of the active channels 0 … 11 (the
// keyboard variable included) at index `indice`; NbreAff grows when it is the
// next free index, an earlier index is written again in place.
TpointEnregistre enregistreClavier(Tgraphe &g, int indice);

// Sum over the active channels 0 … VoieAnaMax of each one's change since the
// last recorded point, in percent of its sensor range. A channel whose range
// is empty (a zero-slope calibration) counts for nothing. 0 with no point.
double ecartPoint(const Tgraphe &g);

// The automatic recording takes a point: none recorded yet, or a change
// strictly above `ecartSignificatif` percent.
bool pointSignificatif(const Tgraphe &g, int ecartSignificatif);

// What the user typed for the keyboard variable: a value within its range,
// or the message that refuses it.
struct TsaisieClavier
{
    double valeur = 0;
    QString erreur; // empty: accepted
    bool malEcrit = false;
};
TsaisieClavier lisSaisieClavier(const QString &texte, const Tcourbe &variable);
