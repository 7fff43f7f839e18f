/*
 * Checks and applies the calibration steps on a channel. Each function validates its inputs and
 * returns before writing to the channel when they are refused.
 */
#include "Etalonnage.h"

#include "Catalogue.h"
#include "Voie.h"

#include <cmath>
#include <limits>

namespace etalonnage {

QString consigneZero(const QString &unite)
{
    const QString fin = QStringLiteral("puis cliquer sur le bouton \"Faire le zéro\"");
    if (unite == QLatin1String("A"))
        return QStringLiteral("Faire I=0 A en mettant\nl'ampéremètre en circuit ouvert\n"
                              "c'est-à-dire en le débranchant\n\n") +
               fin;
    if (unite == QLatin1String("V"))
        return QStringLiteral("Mettre l'entrée à zéro : court-circuit\n\n") + fin;
    return QStringLiteral("Mettre l'entrée à zéro :\n   - court circuit en pour le voltmètre\n"
                          "   - circuit ouvert pour l'ampéremètre\n") +
           fin;
}

bool faitZero(Tvoie &voie, std::optional<int> brut)
{
    if (!brut)
        return false;
    // The offset makes brut + offset equal the channel's compteZero(). With compteZero 32768 and
    // brut 32700, the offset is 68. A non-finite compteZero gives a non-finite offset, which is
    // refused below.
    const double r0 = voie.compteZero();
    const double offset = r0 - *brut;
    if (!std::isfinite(offset) || std::fabs(offset) > 65535)
        return false;
    voie.offset = int(offset);
    return true;
}

QString etalonne(Tcourbe &voie, Tpoint p1, Tpoint p2, bool droiteSeule)
{
    // Equal values would give a line of no extent: every conversion of the
    // scale (and the axes) divides by it.
    if (!std::isfinite(p1.valeur) || !std::isfinite(p2.valeur) || p1.valeur == p2.valeur)
        return pointsNonDefinis;
    // Written as a negated comparison so that a NaN count is also refused. A gap of exactly 64
    // counts is refused too.
    if (!(std::fabs(p2.compte - p1.compte) > ecartMini))
        return imprecis;
    // Points (1000 counts, 0) and (3000, 10) give slope 10/2000 = 0.005 and intercept 10 - 3000 ×
    // 0.005 = -5, so value = 0.005 × count - 5.
    const double pente = (p2.valeur - p1.valeur) / (p2.compte - p1.compte);
    const double b = p2.valeur - p2.compte * pente;
    voie.setDroite(pente, b);
    if (!droiteSeule) {
        if (voie.positif)
            voie.Mini = 0;
        voie.EtalonnageFait = true;
    }
    return {};
}

Tpoint pointLineaire(bool posNeg)
{
    return {posNeg ? EchelleBrute / 2 : 0.0, 0.0};
}

void supprime(Tvoie &voie, const Tcapsule &capsule)
{
    voie.setMinMax(capsule.valeur1024, capsule.Valeur0);
    voie.EtalonnageFait = false;
}

QString bornesValides(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return QStringLiteral("Valeur non numérique");
    if (a == b)
        return QStringLiteral("Les deux valeurs doivent être différentes");
    return {};
}

bool referenceValide(double u, bool chromaview, bool spectrine43)
{
    // The windows are exclusive: 0.05-5 V, 4.0-4.6 V, else 1.8-2.2 V. chromaview is tested first,
    // so it wins when both flags are set.
    if (chromaview)
        return u > 0.05 && u < 5;
    if (spectrine43)
        return u > 4.0 && u < 4.6;
    return u > 1.8 && u < 2.2;
}

} // namespace etalonnage
