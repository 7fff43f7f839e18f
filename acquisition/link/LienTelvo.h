#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <vector>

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
    qint64 msRestantes() const; // until expiree() turns true, 0 once it has

private:
    qint64 fin;
};

// How an awaited step of a sequence ended. False when the link is not present
// (lost during the step, or absent from the start): the sequence should stop.
struct TresultatLien
{
    QByteArray octets;         // what lit / requeteAsync / ecoute took in
    bool TelvoPresent = false; // the link is still present
    bool lienDetruit = false;  // the link object is gone: touch nothing of it any more
    bool delaiEcoule = false;  // lit / requeteAsync: the tick wait ended it
    explicit operator bool() const { return TelvoPresent; }
};

// The serial link to the box: one QSerialPort on the GUI thread, 8N1, no flow
// control. It never shows anything: a lost link is reported by `lienPerdu`
// and by `TelvoPresent` turning false.
//
// Sequences of the protocol (send, pause, read a reply, drain) are coroutines
// that await the link; the event loop keeps running meanwhile. The link runs
// one sequence at a time: a sequence holds a `Tjeton` from `acquiert()` until
// it ends, and whoever asks meanwhile waits its turn, first come first served.
// Every await ends at once when the link is lost (`TelvoPresent` false) or the
// object is destroyed (`lienDetruit`); the destructor resumes every pending
// await before anything is freed, and every step started while it runs is
// ready at once, so a sequence that awaits only the link runs to its end
// inside it. A sequence that awaits anything else must check its token (false
// once the link is gone) or a QPointer before it touches the link again. The
// steps do not check the turn: a sequence of more than one step takes it.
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
    // (`derniereErreur` tells why). Closing is always safe and ends every
    // pending await as a lost link.
    bool ouvre(int n, int vitesse);
    void ferme();
    bool estOuvert() const;
    int numeroPort() const; // last port set, even when its open failed
    int vitesse() const;
    QString derniereErreur() const;
    // The last open failed because the user may not use the port (not in
    // the group that owns serial devices).
    bool accesRefuse() const { return refuse; }
    // Why a port could not be opened, for the user: the system's reason, or
    // for a refused access the group to join.
    static QString messageOuverture(const QString &nom, bool accesRefuse, const QString &raison);

    // Present: the port is open and a box answered. Every routine below does
    // nothing (or returns 0 / false) while it is false.
    bool TelvoPresent = false;

    bool OctetPresent();
    uint8_t LitOctet();
    void videEntree();

    // Data-available handler (TriggerAvail). Detached = empty function. It
    // gets nothing while the input is held (`retiensEntree`).
    using Tdonnees = std::function<void(const QByteArray &)>;
    void setTriggerAvail(Tdonnees f);
    Tdonnees triggerAvail() const { return donnees; }

    // The right to run a sequence on the link, given back when destroyed (or
    // `libere`). False when empty: not granted, or the link is gone.
    class Tjeton
    {
    public:
        Tjeton() = default;
        Tjeton(Tjeton &&autre) noexcept;
        Tjeton &operator=(Tjeton &&autre) noexcept;
        ~Tjeton() { libere(); }
        explicit operator bool() const;
        void libere();

    private:
        friend class TlienTelvo;
        Tjeton(TlienTelvo *lien, quint64 numero) : lien(lien), numero(numero) {}
        QPointer<TlienTelvo> lien;
        quint64 numero = 0;
    };

    // Waits for the link's turn (FIFO). Empty when the link is destroyed
    // meanwhile. Not reentrant: a holder that asks again waits for itself.
    QCoro::Task<Tjeton> acquiert();
    // The turn at once, or an empty token when a sequence holds or awaits it.
    Tjeton essaieAcquerir();
    bool estOccupe() const { return proprietaire != 0; }

    // While one is alive, received bytes stay in the port for `lit` / `ecoute`
    // and the data-available handler sees none of them.
    class TentreeRetenue
    {
    public:
        TentreeRetenue(TentreeRetenue &&autre) noexcept : lien(autre.lien) { autre.lien = nullptr; }
        TentreeRetenue &operator=(TentreeRetenue &&) = delete;
        ~TentreeRetenue();

    private:
        friend class TlienTelvo;
        explicit TentreeRetenue(TlienTelvo *lien);
        QPointer<TlienTelvo> lien;
    };
    [[nodiscard]] TentreeRetenue retiensEntree() { return TentreeRetenue(this); }

    // Discard the input, send the whole order, await it written, then pause
    // 25 ms. Nothing is sent while absent.
    QCoro::Task<TresultatLien> ecrit(QByteArray ordre);
    // The same, the pause ending as soon as `recu` holds (looked at whenever
    // bytes come in): the reply it leaves time for is in already.
    QCoro::Task<TresultatLien> ecrit(QByteArray ordre, std::function<bool()> recu);
    // Send the whole order and await it written, nothing more: the input is
    // neither discarded nor paused for (orders sent while a stream runs, or
    // whose reply is awaited at once).
    QCoro::Task<TresultatLien> envoie(QByteArray ordre);
    // Read up to `nombre` bytes, holding the input from the handler; ends
    // after `nombre` bytes, when the tick wait expired or the link was lost.
    QCoro::Task<TresultatLien> lit(int nombre, TattenteTicks attente);
    QCoro::Task<TresultatLien> lit(int nombre, int ticks)
    {
        return lit(nombre, TattenteTicks(ticks));
    }
    // `ecrit` then `lit`, the input held from before the order leaves so that
    // no byte of the reply reaches the handler; the tick wait starts after
    // the 25 ms pause, which ends early once the whole reply is in.
    QCoro::Task<TresultatLien> requeteAsync(QByteArray ordre, int nombre, int ticks);
    // A pause of at least `ms` inside a sequence; it ends early when the link
    // is lost.
    QCoro::Task<TresultatLien> pause(int ms);
    // A pause that holds the input, then takes out every byte the port holds:
    // after `videEntree`, what came in during the pause (the drain's "has
    // anything arrived" test).
    QCoro::Task<TresultatLien> ecoute(int ms);
    // The output drained (port buffer, system queue, transmitter), then the
    // new speed applies. While absent the speed is set at once.
    QCoro::Task<TresultatLien> changeVitesseAsync(int vitesse);

signals:
    void lienPerdu(); // a component error cleared TelvoPresent

private:
    // Why a suspended await was resumed.
    enum class Tfin { evenement, delai, perdu, detruit };
    enum class Tmotif { tour, ecriture, octets, delai };
    class Treveil;

    void erreurPort(int code);
    void finPerte();
    void lire();

    void reveille(Tmotif motif);
    void finAttentes(Tfin fin);
    void resous(Treveil *attente, Tfin fin);
    void reprend(quint64 numero);
    void rendTour(quint64 numero);
    bool sortieEnCours() const;
    qint64 enAttenteSysteme() const;
    TresultatLien etat(QByteArray octets = {}) const;
    static TresultatLien detruit();

    QSerialPort *port;
    Tdonnees donnees;
    int numero = 1; // the component starts on port 1
    QString erreur;
    bool refuse = false;
    bool perteEnAttente = false;

    std::vector<Treveil *> attentes; // suspended awaits, in the order they came
    quint64 compteur = 0;            // numbers awaits and turns
    quint64 proprietaire = 0;        // the turn's holder, 0: free
    int retenue = 0;                 // live TentreeRetenue
    bool enDestruction = false;
};
