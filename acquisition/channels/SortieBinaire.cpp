/*
 * Builds the order for the binary output's pulse train, gives its ideal state at a given time and
 * lays out its plot as a step shape. All three work from the same four counts (start, number,
 * width, distance), given in ticks of Tick seconds.
 */
#include "SortieBinaire.h"

#include <algorithm>

TsortieBinaire::TsortieBinaire() : Tcourbe(0, QStringLiteral("SB"), QString(), QString(), 0)
{
    // The axis extends just past 0 and 1 so that both levels stay clear of its edges.
    setMinMax(-0.1, 1.1);
}

void TsortieBinaire::setNumeroSB(int n)
{
    if (n >= 0 && n <= 3)
        FnumeroSB = n;
}

QByteArray TsortieBinaire::Ordre() const
{
    QByteArray o;
    o.append('Q');
    o.append(char(FnumeroSB));
    for (int v : {NbrePulse, LargeurPulse, DistancePulse, DebutPulse}) {
        // Each count is sent as two bytes, low byte first, keeping only its low 16 bits.
        o.append(char(v & 0xFF));
        o.append(char((v >> 8) & 0xFF));
    }
    return o;
}

int TsortieBinaire::EtatSortie(double t) const
{
    // t in ticks; pulse k is high strictly between DebutPulse + k·DistancePulse and that start
    // plus LargeurPulse, so its edges read 0.
    const double b = t / Tick;
    for (int k = 0; k < NbrePulse; ++k) {
        const double s = DebutPulse + double(k) * DistancePulse;
        if (s < b && b < s + LargeurPulse)
            return 1;
    }
    return 0;
}

void TsortieBinaire::calcVecteur(double duree)
{
    // 4 corners a pulse plus the two ends must fit the vector.
    const int n = std::clamp(NbrePulse, 0, (IndiceVecteurMax - 2) / 4);
    // e.g. 2 pulses give 10 points: the start, 4 corners per pulse and the end.
    NbrePoints = 4 * n + 2;
    vecteurX[0] = 0;
    vecteurAff[0] = 0;
    for (int k = 0; k < n; ++k) {
        const double ak = (DebutPulse + double(k) * DistancePulse) * Tick;
        const double fin = ak + LargeurPulse * Tick;
        vecteurX[4 * k + 1] = ak;
        vecteurAff[4 * k + 1] = 0;
        vecteurX[4 * k + 2] = ak;
        vecteurAff[4 * k + 2] = 1;
        vecteurX[4 * k + 3] = fin;
        vecteurAff[4 * k + 3] = 1;
        vecteurX[4 * k + 4] = fin;
        vecteurAff[4 * k + 4] = 0;
    }
    const int dernier = 4 * n + 1;
    // The last point carries the line to whichever is later, twice the last corner or duree.
    vecteurX[dernier] = std::max(2 * vecteurX[dernier - 1], duree);
    vecteurAff[dernier] = 0;
}
