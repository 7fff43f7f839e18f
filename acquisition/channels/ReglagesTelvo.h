#pragma once

#include <QString>

class QSettings;

// The user's persisted options (organisation "MicroTelvo2", application
// "TelvoNex"), one field per value with its start value. Values come back as
// text in a new process: every read converts and checks.
struct TreglagesTelvo
{
    int NumeroCom = 1;
    int indexBaud = 2;
    int etatFenetre = 0; // 0 normal, 1 minimised, 2 maximised
    bool milliPermis = false;
    bool remanence = false;
    bool loupeAuto = false;
    int affichagePeriode = 2;
    bool zeroCapsule = false;
    bool sauveNum = true;
    int moyenneCardiaque = 30;
    double tensionRefSpectrine = 4.3;
    double tensionRefChromaview = 4.3;
    bool radarPosition = true;
    double pasVortan = 0.0018;
    QString uniteVortan = "m";
    QString nomVortan = "z";
    bool sensVortan = true;
    int dureeArretVortan = 0; // s, automatic stop of a fork recording (0: off); not stored
    double FreqMin = 1;
    double FreqMax = 100;
    QString configPath;

    // Every value but Window/State, in order. A missing value takes its
    // default; an unreadable one stops the reading (later values keep what
    // they had). Returns false when it stopped early.
    bool lit(QSettings &s);
    bool litEtatFenetre(QSettings &s); // Window/State, read at first activation
    void ecrit(QSettings &s) const;    // all values, Window/State included
};

// Named keys of the settings.
namespace cleReglage {
inline constexpr const char *numeroCom = "COM/num";
inline constexpr const char *baud = "COM/Baud";
inline constexpr const char *etatFenetre = "Window/State";
inline constexpr const char *milliPermis = "Options/MilliPermis";
inline constexpr const char *remanence = "Options/Remanence";
inline constexpr const char *loupeAuto = "Options/LoupeAuto";
inline constexpr const char *periode = "Options/Periode";
inline constexpr const char *zeroCapsule = "Options/ZeroCapsule";
inline constexpr const char *ordrePoint = "Point/Ordre";
inline constexpr const char *moyenneCardiaque = "Cardiaque/Moyenne";
inline constexpr const char *tensionRefSpectrine = "Spectrine/TensionRef";
inline constexpr const char *tensionRefChromaview = "Chromaview/TensionRef";
inline constexpr const char *radarPosition = "Radar/Position";
inline constexpr const char *pasVortan = "Vortan/Pas";
inline constexpr const char *uniteVortan = "Vortan/unite";
inline constexpr const char *nomVortan = "Vortan/nom";
inline constexpr const char *sensVortan = "Vortan/sens";
inline constexpr const char *freqMin = "FrequenceZper/Mini";
inline constexpr const char *freqMax = "FrequenceZper/Maxi";
inline constexpr const char *configPath = "Config/path";
} // namespace cleReglage
