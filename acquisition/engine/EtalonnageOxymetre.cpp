/*
 * Carries the oxymeter's calibration from start to end. commence puts the channel on a provisional
 * 0 … 21 % scale and the timed mode. echantillon then takes each later frame's raw count until
 * four counts above the threshold are held, and sets the scale that echelleOxygene computes from
 * them.
 */
#include "EtalonnageOxymetre.h"

#include "BaseTemps.h"
#include "Voie.h"

#include <algorithm>
#include <cmath>

double echelleOxygene(const std::array<int, 4> &valeurO2)
{
    // 3 samples × 4096 counts × 20.96 % over the sum of the counts read.
    const double s = (valeurO2[1] + 1) + (valeurO2[2] + 1) + (valeurO2[3] + 1);
    return 3 * 4096 * TetalonnageOxymetre::oxygeneAir / s;
}

void TetalonnageOxymetre::commence(Tcourbe &c, TetatAcquisition &acq, int &NbreInter, int NbreVoie)
{
    c.setNomUnite(QStringLiteral("%"));
    c.setMinMax(maxiProvisoire, 0);
    panneau = {true, QString(), 0};
    attenteO2 = 0;
    valeurO2 = {};
    acq.modeAcq = maTemps;
    acq.deltat = std::max(acq.deltat, deltatMini);
    acq.duree = std::max(acq.duree, dureeMini);
    // Within 10 … 8000 div NbreVoie points, as every other path keeps it.
    NbreInter = bornePoints(std::nearbyint(acq.duree / acq.deltat), std::max(NbreVoie, 1));
}

bool TetalonnageOxymetre::echantillon(Tcourbe &c, double &echelle, bool milliPermis)
{
    if (!panneau.visible)
        return false;
    // The gauge steps once per frame and wraps to 0 after maxiJauge, whether or not the count is
    // kept.
    panneau.GaugeOxym =
        panneau.GaugeOxym >= TpanneauOxymetreEtat::maxiJauge ? 0 : panneau.GaugeOxym + 1;
    // Counts at or below seuilAir are not stored, and once four are held no more are taken.
    if (c.ValeurHard <= seuilAir || attenteO2 >= int(valeurO2.size()))
        return false;
    valeurO2[size_t(attenteO2)] = c.ValeurHard;
    ++attenteO2;
    // After the first count kept the label reads "<3 s", after the third "<1 s".
    panneau.LabelO2 = QStringLiteral("<%1 s").arg(4 - attenteO2);
    if (attenteO2 < int(valeurO2.size()))
        return false;
    panneau.visible = false;
    c.setMinMax(echelleOxygene(valeurO2), 0);
    echelle = c.MaxiCapteur;
    c.CalculMinMax(milliPermis);
    // Maxi goes back to 21 % after CalculMinMax, so the shown range stays 0 … 21 while MaxiCapteur
    // carries the new scale.
    c.Maxi = maxiProvisoire;
    return true;
}
