#pragma once

#include <QString>

// The part of the acquisition set-up that the main window keeps in its
// widgets or in parts of the program beside the graph: the configuration file
// reads into it and writes from it, and the window copies it to and from its
// controls. Start values are those of the controls at start-up.
struct TreglageFenetre
{
    // Constants of the transfer to the analysis program.
    QString nomConstante;
    QString commConstante;
    QString uniteConstante;

    // Automatic point-by-point acquisition.
    int ecartSignificatif = 1; // 1 .. 5 %
    bool pointAuto = false;    // "Acquisition automatique"

    bool sauveNum = true; // "Sauvegarder l'ordre d'acquisition"

    bool monocoup = true;    // "Monocoup"
    bool boutonSeul = false; // the manual start takes the button only

    // Frequency mode limits, Hz.
    double FreqMin = 1;
    double FreqMax = 100;

    // Analog output and function generator (TelvoNex only).
    QString amplitudeSA = QStringLiteral("2.0");
    QString offsetSA = QStringLiteral("0");
    QString expressionArbitraire;                 // box of the arbitrary waveform
    QString expressionVariable;                   // "Variable" box of the S.A. group
    QString expressionSA = QStringLiteral("t*5"); // the output's current expression
    int signalSA = -1;                            // pressed waveform button 0..4, -1 none
    bool kiloHz = false;
    bool milliHz = false;
    QString frequenceSA = QStringLiteral("100.00"); // frequency display
    bool SAactive = false;                          // "S.A." button down

    // Banana-input range boxes.
    bool sixVolts = false; // "6 V"
    bool unAmpere = false; // "1 A"
};

// Names of the waveform buttons, by index.
inline constexpr int NbreSignauxSA = 5;
