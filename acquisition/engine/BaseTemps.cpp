/*
 * Keeps the duration, sampling period and point count of a TbaseTemps consistent after one of them
 * changes. SetDeltat recomputes the count from the new period and then goes through SetDuree,
 * which clamps the duration, picks whether the period or the count gives way, and calls
 * AjusteDeltat. AjusteDeltat dispatches by mode to the time, slow, radar or cardiac rule, and
 * AppliqueNombre reaches the same dispatch after a count change. The remaining functions serve the
 * spin buttons and the text fields.
 */
#include "BaseTemps.h"

#include "Nombres.h"
#include "OrdresTelvo.h"

#include <algorithm>
#include <climits>
#include <cmath>

int NbreInterMaxi(int NbreVoie)
{
    // The max guards against zero channels; for example 3 channels give 8000 / 3 = 2666 points.
    return 8000 / std::max(NbreVoie, 1);
}

int arrondiEntier(double x)
{
    if (std::isnan(x))
        return 0;
    // The range checks come before the cast, so the conversion never leaves the int range.
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(std::nearbyint(x));
}

int bornePoints(double n, int NbreVoie)
{
    // Compared as a double first: duree / deltat can be far beyond int.
    const double maxi = NbreInterMaxi(NbreVoie);
    // NaN and values under the minimum both give NbreInterMini; for example n = 1e12 with 2
    // channels gives 4000.
    if (std::isnan(n) || n < NbreInterMini)
        return NbreInterMini;
    if (n > maxi)
        return int(maxi);
    return int(n);
}

namespace {

double borneDuree(double d)
{
    if (std::isnan(d))
        return 1;
    return std::clamp(d, dureeMini, dureeMaxi);
}

// The count follows the duration, within what the vectors hold; when the
// bound cut it (or `exacte`), the duration follows the count.
void pointsDepuisDuree(TbaseTemps &b, bool exacte)
{
    const double n = std::nearbyint(b.duree / b.deltat);
    b.NbreInter = bornePoints(n, b.NbreVoie);
    // Example: duree 10 and deltat 1e-4 give n = 100000, which one channel bounds to 8000, so
    // duree becomes 0.8.
    if (exacte || n != b.NbreInter)
        b.duree = b.NbreInter * b.deltat;
}

} // namespace

bool SetDuree(TbaseTemps &b)
{
    if (b.NbreVoie == 0)
        return false;
    b.duree = borneDuree(b.duree);
    const double n = std::nearbyint(b.duree / b.deltat);
    // Below 1024 points a shorter duration keeps the resolution, above 1024
    // points a longer one keeps the count.
    if ((n < b.NbreInter && b.NbreInter < 1024) || (n > b.NbreInter && b.NbreInter > 1024))
        b.deltat = b.duree / b.NbreInter;
    else
        b.NbreInter = bornePoints(n, b.NbreVoie);
    // Bounds the count again, because the first branch keeps it unchecked.
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    AjusteDeltat(b);
    return true;
}

bool SetDeltat(TbaseTemps &b)
{
    if (b.NbreVoie == 0)
        return false;
    // In the slow time base the period is at least 1 s; a zero, negative or NaN period then
    // becomes 1e-6 so the division below stays finite.
    if (b.mode == maTemps && b.lent && b.deltat < 1)
        b.deltat = 1;
    if (!(b.deltat > 0))
        b.deltat = 1e-6;
    b.NbreInter = bornePoints(std::nearbyint(b.duree / b.deltat), b.NbreVoie);
    return SetDuree(b);
}

bool AppliqueNombre(TbaseTemps &b)
{
    if (b.NbreVoie == 0)
        return false;
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    AjusteDeltat(b);
    return true;
}

void AjusteDeltat(TbaseTemps &b)
{
    if (b.mode == maTemps && b.lent)
        AjusteDeltatLent(b);
    else if (b.mode == maRadar)
        AjusteDeltatRadar(b);
    else if (b.mode == maCardiaque)
        b.deltat = deltatCardiaque;
    else
        AjusteDeltatTemps(b);
}

void AjusteDeltatTemps(TbaseTemps &b)
{
    if (b.NbreVoie == 0)
        return;
    // Time mode caps the channel count at 4 in the structure itself, before the count is bounded.
    b.NbreVoie = std::min(b.NbreVoie, 4);
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    // Rounds the period to the microsecond; for example duree 1 over 3 points gives 0.333333.
    double d = std::nearbyint(b.duree / b.NbreInter * 1e6) / 1e6;
    d = std::min(d, deltatMaxi);
    d = std::max(d, b.hauteFreqPermis ? 2e-6 : 5e-6);
    // The period the box will really use.
    b.deltat = codePeriode(d, b.estTelvoNex, b.hauteFreqPermis).deltat();
    b.duree = b.NbreInter * b.deltat;
    b.intervalle = intervalleTemps;
    b.radarAuto = false;
}

void AjusteDeltatLent(TbaseTemps &b)
{
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    // Whole seconds from 1 to 60; for example 600 s over 100 points gives 6 s, and
    // pointsDepuisDuree then keeps 100 points and 600 s.
    b.deltat = std::clamp(std::trunc(b.duree / b.NbreInter), 1.0, 60.0);
    // One point a tick: the recording lasts NbreInter × deltat.
    pointsDepuisDuree(b, true);
    b.intervalle = intervalleLent;
    b.radarAuto = false;
}

void BaseLente(TbaseTemps &b)
{
    b.duree = std::clamp(b.duree, 60.0, dureeMaxi);
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    b.deltat = std::clamp(std::floor(b.duree / b.NbreInter), 1.0, 60.0);
    pointsDepuisDuree(b, true);
    b.intervalle = intervalleLent;
    b.radarAuto = false;
}

void AjusteDeltatRadar(TbaseTemps &b)
{
    b.NbreInter = bornePoints(b.NbreInter, b.NbreVoie);
    if (b.deltat > seuilRadarPas) {
        // Multiples of 0.1 s, whole seconds above 2 s.
        double d = std::ceil(b.duree / b.NbreInter * 10 - 1e-9) / 10;
        d = std::min(d, 60.0);
        if (d > 2)
            d = std::nearbyint(d);
        b.deltat = d;
    }
    pointsDepuisDuree(b, false);
    // Below the threshold the period is forced to deltatRadarAuto with a 330 ms timer; otherwise
    // the timer follows the period, for example 1.6 s gives 1600 ms.
    if (b.deltat < seuilRadarAuto) {
        b.radarAuto = true;
        b.deltat = deltatRadarAuto;
        b.intervalle = intervalleRadar;
    } else {
        b.radarAuto = false;
        b.intervalle = arrondiEntier(b.deltat * 1000);
    }
}

double dureePlus(double duree)
{
    return pasArrondi(duree * 2.15);
}

double dureeMoins(double duree)
{
    return pasArrondi(duree / 2.15);
}

int nombrePlus(int NbreInter)
{
    // Doubling saturates at INT_MAX instead of overflowing.
    return NbreInter > INT_MAX / 2 ? INT_MAX : 2 * NbreInter;
}

int nombreMoins(int NbreInter)
{
    return std::max(NbreInter / 2, NbreInterMini);
}

double frequencePlus(double deltat, bool radar)
{
    const double d = pasArrondi(deltat / 2.15);
    // In radar mode, a period falling under the automatic threshold snaps to deltatRadarAuto; in
    // the other direction, leaving automatic mode jumps to deltatRadarManuel.
    if (radar && d < seuilRadarAuto)
        return deltatRadarAuto;
    return d;
}

double frequenceMoins(double deltat, bool radar)
{
    if (radar && deltat < seuilRadarAuto)
        return deltatRadarManuel;
    return pasArrondi(deltat * 2.15);
}

bool caractereDuree(QChar c)
{
    static const QString permis = QStringLiteral(".%'imns \u00B5\b\f");
    // Only ASCII digits pass, so digits of other scripts are refused; besides those, only the
    // listed characters are accepted.
    return c.isDigit() && c.unicode() < 128 ? true : permis.contains(c);
}

bool caracterePoints(QChar c)
{
    static const QString permis = QStringLiteral("%'\b\f");
    return c.isDigit() && c.unicode() < 128 ? true : permis.contains(c);
}

QString filtreDuree(const QString &texte)
{
    QString r;
    for (QChar c : texte)
        if (caractereDuree(c))
            r += c;
    return r;
}

QString filtrePoints(const QString &texte)
{
    QString r;
    for (QChar c : texte)
        if (caracterePoints(c))
            r += c;
    return r;
}

std::optional<int> lirePoints(const QString &texte)
{
    bool ok = false;
    const qlonglong n = texte.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Read as 64-bit, so an overlong number saturates to the int range instead of failing.
    return int(std::clamp<qlonglong>(n, INT_MIN, INT_MAX));
}
