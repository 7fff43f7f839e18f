#pragma once

// Zero and two-point calibration of a channel's line, without widgets: the
// dialogs hand over the counts they read and the values typed, and show the
// message of a refusal. A refused procedure leaves the channel as it was.
//
// Counts: what the box sends (`brut`) and what the channel converts
// (`brut + offset`). Calibration points are taken on the converted count, so
// that a zero made before does not skew the line.

#include <QString>

#include <optional>

class Tcapsule;
class Tcourbe;
class Tvoie;

namespace etalonnage {

inline const QString pointsNonDefinis = QStringLiteral("Points d'étalonnage non définis");
inline const QString imprecis = QStringLiteral("Etalonnage imprécis");
inline const QString tensionHorsPlage = QStringLiteral("Tension trop faible ou trop élevée");
inline const QString suppression = QStringLiteral("Suppression de l'étalonnage");
inline const QString zeroSansMesure =
    QStringLiteral("Pas de mesure : le boîtier ne répond pas, le zéro n'est pas fait");

// Two points closer than this many counts give no usable slope.
constexpr int ecartMini = 64;

// The instruction lines of the zero dialog for the channel's unit.
QString consigneZero(const QString &unite);

// "Faire le zéro": the present count (none when the box did not answer)
// reads 0 from now on. False, and the offset unchanged, without a count or
// without a line to zero.
bool faitZero(Tvoie &voie, std::optional<int> brut);

struct Tpoint
{
    double compte; // converted count (offset included)
    double valeur; // typed value; NaN when the field does not read
};

// The line through both points, as the channel's raw scale. `droiteSeule`:
// the banana and sensor inputs (no display minimum, calibration flag or
// meaning changed). Empty on success, else the message to show.
QString etalonne(Tcourbe &voie, Tpoint p1, Tpoint p2, bool droiteSeule);

// Second point of "Linéaire en tension": 0 at the middle count for a capsule
// measuring both ways, at count 0 otherwise.
Tpoint pointLineaire(bool posNeg);

// Back to the capsule's own scale.
void supprime(Tvoie &voie, const Tcapsule &capsule);

// Bounds typed for a display or a capsule scale: both numbers and
// different. Empty when they are, else the message.
QString bornesValides(double a, double b);

// Reference voltage of a colorimeter, inside its window (strict bounds).
// `spectrine43`: the Spectrine on its 4,3 V reference; `chromaview`: the
// other colorimeter.
bool referenceValide(double u, bool chromaview, bool spectrine43);

} // namespace etalonnage
