#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QSerialPort;

// Wait counted in 55 ms ticks of a monotonic clock: it ends when the tick
// count exceeds the count at the start plus n (after n to n + 1 ticks).
class TattenteTicks
{
public:
    static constexpr qint64 ticksMax = 39045157;
    static qint64 ticksActuels(); // milliseconds of the monotonic clock / 55

    explicit TattenteTicks(qint64 ticks);
    bool expiree() const;

private:
    qint64 fin;
};

// The serial link to the box: one QSerialPort on the GUI thread, 8N1, no flow
// control. It never shows anything: a lost link is reported by `lienPerdu`
// and by `TelvoPresent` turning false.
class TlienTelvo : public QObject
{
    Q_OBJECT
public:
    static constexpr int vitesses[3] = {9600, 19200, 115200};

    explicit TlienTelvo(QObject *parent = nullptr);
    ~TlienTelvo() override;

    // Port table: the paths of TELVONEX_PORTS (':'-separated), then the
    // system's serial ports sorted by location. Port n (1 …) is entry n - 1.
    static QStringList tablePorts();
    static QString NomPort(int n); // device path of port n, empty when none
    static bool PortExiste(int n); // exists, or busy / not permitted

    // Open port n at a speed, discard both buffers; false on failure
    // (`derniereErreur` tells why). Closing is always safe.
    bool ouvre(int n, int vitesse);
    void ferme();
    bool estOuvert() const;
    int numeroPort() const; // last port set, even when its open failed
    int vitesse() const;
    bool changeVitesse(int vitesse); // applies at once, after the output drained
    QString derniereErreur() const;

    // Present: the port is open and a box answered. Every routine below does
    // nothing (or returns 0 / false) while it is false.
    bool TelvoPresent = false;

    // Discard the input, send the whole order, sleep 25 ms.
    void ecritTelvo(const QByteArray &ordre);
    bool OctetPresent();
    uint8_t LitOctet();
    // Let pending port events in, waiting up to `attenteMs` for bytes (0: only
    // take what is already there).
    void TraiteCom(int attenteMs = 10);
    void videEntree();

    // Request–reply: detach the data-available handler, send `ordre`, read
    // until `nombre` bytes arrived, the wait of `ticks` expired or the link
    // was lost; then reattach. Returns what was read (maybe shorter).
    QByteArray requete(const QByteArray &ordre, int nombre, int ticks);

    // Data-available handler (TriggerAvail). Detached = empty function.
    using Tdonnees = std::function<void(const QByteArray &)>;
    void setTriggerAvail(Tdonnees f);
    Tdonnees triggerAvail() const { return donnees; }

signals:
    void lienPerdu(); // a component error cleared TelvoPresent

private:
    void erreurPort(int code);
    void finPerte();
    void lire();

    QSerialPort *port;
    Tdonnees donnees;
    int numero = 1; // the component starts on port 1
    QString erreur;
    bool perteEnAttente = false;
};
