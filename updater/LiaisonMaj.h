#pragma once

// The serial port of the updater: port table, opening, sending, and waits
// that keep the window alive. Waiting for a reply wakes on the port's
// readyRead, so a reply is taken as soon as it arrives.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QStringList>

#include <functional>

namespace majtelvonex {

class TLiaisonMaj : public QObject
{
    Q_OBJECT
public:
    explicit TLiaisonMaj(QObject *parent = nullptr);
    ~TLiaisonMaj() override;

    // The device paths of TELVONEX_PORTS (':'-separated), then the system's
    // serial ports sorted by location; port n (1 …) is entry n − 1.
    static QStringList tablePorts();

    // Port number and speed used by the next opening (defaults: port 1, 9600).
    void choisitPort(int n) { numero = n; }
    int port() const { return numero; }
    void choisitVitesse(int bauds) { vitesse = bauds; }
    int vitesseChoisie() const { return vitesse; }

    // Opens the chosen port (8N1, no flow control); false on failure.
    bool ouvre();
    void ferme();
    bool estOuvert() const { return com.isOpen(); }

    // True once the open port has reported a failure.
    bool enEchec() const { return echec; }

    bool envoie(const QByteArray &octets);
    bool envoieOctet(quint8 octet) { return envoie(QByteArray(1, static_cast<char>(octet))); }
    qint64 octetsEnAttente() const { return com.bytesAvailable(); }
    QByteArray litTout() { return com.readAll(); }
    // Milliseconds since the last sending.
    qint64 depuisEnvoi() const { return instantEnvoi.elapsed(); }

    // Waits until something arrives on the port, the port fails, the wait is
    // abandoned or `ms` have passed, processing window events meanwhile.
    void attendEvenement(int ms);
    // Waits until the bytes waiting hold a CR or `delaiMs` have passed since
    // the last sending; returns what arrived.
    QByteArray litJusquaCR(int delaiMs);
    // Waits until at least one byte is waiting or `delaiMs` have passed since
    // the last sending; `chaqueReveil` runs at each wake-up.
    bool attendOctet(int delaiMs, const std::function<void()> &chaqueReveil = {});

    // `Attendre`: returns once `secondes` have passed, processing events.
    void Attendre(double secondes);

    // Ends every wait at once and makes later waits return immediately.
    void abandonne();
    bool abandonnee() const { return arret; }

signals:
    void abandon();

private:
    QSerialPort com;
    int numero = 1;
    int vitesse = 9600;
    bool echec = false;
    bool arret = false;
    QElapsedTimer instantEnvoi;
};

} // namespace majtelvonex
