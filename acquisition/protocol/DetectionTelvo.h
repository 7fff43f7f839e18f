#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <limits>
#include <optional>

class TlienTelvo;

// What the box detection found.
struct TresultatDetection
{
    bool trouve = false;
    bool estTelvoNex = false;
    int NumeroCom = 1;
    QByteArray chaineVersion;
    double version = std::numeric_limits<double>::quiet_NaN();
    bool FaireMaj = false;
    bool hauteFreqPermis = false;
    int VoieAnaMax = 3;
    QString caption; // set when found
    QString statut;  // final status text
    // A port was refused for lack of permission: what the user must do (the
    // final status too when no box was found).
    QString refusAcces;
};

// Looks for the box on every port at 115200 then 9600 bauds and leaves the
// link open and present on the one that answered. No widget: the window
// applies the result.
//
// The probes are awaited: the caller holds the link's turn, and the event
// loop runs meanwhile. When the link is destroyed during the detection, the
// awaited routines give no value (std::nullopt) or false, touching nothing
// more; the object must outlive the detection otherwise.
class TdetectionTelvo
{
public:
    explicit TdetectionTelvo(TlienTelvo &lien);

    // Status texts while probing ("Erreur  gestion voie série").
    std::function<void(const QString &)> statut;
    // Only the given port is probed, never the others of the table.
    bool seulementCePort = false;

    QCoro::Task<std::optional<TresultatDetection>> DetecteTelvo(int NumeroCom, int indexBaud);

    // One probe of port n: true when a box answered (the link stays open).
    QCoro::Task<std::optional<bool>> SondePort(int n, int vitesse, TresultatDetection &r);
    QCoro::Task<std::optional<QByteArray>> LitVersion();

    // Version read from an identification text: the three characters after
    // the 'V' following the identification word (or the first three), as
    // digit, separator, digit; NaN otherwise.
    static double lireVersion(const QByteArray &chaine, const QByteArray &mot);

    // Before the port closes: a TelvoNex switched to another speed is set
    // back to 115200 bauds, where the next start looks for it. False once the
    // link is destroyed.
    static QCoro::Task<bool> rendVitesseInitiale(TlienTelvo &lien, bool estTelvoNex);

private:
    void erreur();
    TlienTelvo &lien;
};
