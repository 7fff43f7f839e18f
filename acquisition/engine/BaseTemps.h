#pragma once

// Arithmetic of the time base: duration, sampling period and number of
// points of a timed acquisition, how two follow when the user changes the
// third, and the special bases (slow, radar, cardiac). No widget here: the
// window applies the results.

#include "EtatTelvo.h"

#include <QChar>
#include <QString>

#include <optional>

constexpr double dureeMini = 0.0001;  // s
constexpr double dureeMaxi = 2400000; // s
constexpr double deltatMaxi = 300;    // s, timed acquisition
constexpr double deltatRadarAuto = 0.03277;
constexpr double seuilRadarAuto = 0.29493; // shorter periods: automatic radar stream
constexpr double seuilRadarPas = 0.36047;  // longer periods are recomputed from the duration
constexpr double deltatRadarManuel = 0.3277;
constexpr double deltatCardiaque = 0.5;
constexpr int NbreInterMini = 10;

constexpr int intervalleTemps = 165; // ms
constexpr int intervalleLent = 1000;
constexpr int intervalleRadar = 330;
constexpr int intervalleSansVoie = 700;

// The 8001-point vectors hold the sweep of every acquired channel.
int NbreInterMaxi(int NbreVoie);
int bornePoints(double n, int NbreVoie);

// Nearest integer, halves to even, saturated to the int range (NaN gives 0).
int arrondiEntier(double x);

// The three numbers and what the time base depends on.
struct TbaseTemps
{
    double duree = 1;
    double deltat = 1.0 / 64;
    int NbreInter = 64;

    TmodeAcq mode = maTemps;
    bool lent = false; // maTemps with the frequency display or 50 Hz filtering
    int NbreVoie = 0;
    bool estTelvoNex = true;
    bool hauteFreqPermis = false;

    // Results of the last adjustment.
    int intervalle = intervalleTemps; // timer, ms
    bool radarAuto = false;
};

// Each returns false when nothing was done (no channel acquired).
bool SetDuree(TbaseTemps &b);       // after `duree` changed
bool SetDeltat(TbaseTemps &b);      // after `deltat` changed
bool AppliqueNombre(TbaseTemps &b); // after `NbreInter` changed
void AjusteDeltat(TbaseTemps &b);
void AjusteDeltatTemps(TbaseTemps &b);
void AjusteDeltatLent(TbaseTemps &b);
void AjusteDeltatRadar(TbaseTemps &b);
// Set-up of the slow base: at least 60 s, whole seconds.
void BaseLente(TbaseTemps &b);

// Spin buttons.
double dureePlus(double duree);
double dureeMoins(double duree);
int nombrePlus(int NbreInter);
int nombreMoins(int NbreInter);
double frequencePlus(double deltat, bool radar);  // shorter period
double frequenceMoins(double deltat, bool radar); // longer period

// Keys accepted by the duration and point-count fields.
bool caractereDuree(QChar c);
bool caracterePoints(QChar c);
QString filtreDuree(const QString &texte);
QString filtrePoints(const QString &texte);
// Typed point count, or nothing when it does not read as an integer.
std::optional<int> lirePoints(const QString &texte);

// Monocoup is free below 2 s; above it is forced.
inline bool monocoupObligatoire(double duree)
{
    return duree > 2;
}
