// The link's awaited steps: sequences suspend on a `Treveil` registered with
// the link, and the event that ends it (port signal, timer, loss) resumes them
// from the event loop through a queued call, never from inside the port's own
// signal. The destructor resumes what is left, at once.
#include "LienTelvo.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <climits>
#include <coroutine>
#include <memory>

class TlienTelvo::Treveil
{
public:
    Treveil(TlienTelvo *lien, Tmotif motif, qint64 delaiMs = -1)
        : lien(lien), motif(motif), delaiMs(delaiMs), numero(++lien->compteur)
    {
    }
    // GCC 12 copies an awaiter that await_transform passes by reference; it
    // does so before suspending, when nothing refers to it yet.
    Treveil(const Treveil &autre)
        : lien(autre.lien), motif(autre.motif), delaiMs(autre.delaiMs), numero(autre.numero)
    {
        Q_ASSERT(!autre.suite);
    }
    Treveil &operator=(const Treveil &) = delete;

    ~Treveil()
    {
        // Only a coroutine destroyed while suspended gets here still listed.
        const auto i = std::find(lien->attentes.begin(), lien->attentes.end(), this);
        if (i == lien->attentes.end())
            return;
        lien->attentes.erase(i);
        if (motif == Tmotif::tour)
            lien->rendTour(numero);
    }

    bool await_ready() const noexcept
    {
        return lien->enDestruction || (motif != Tmotif::tour && !lien->TelvoPresent);
    }

    void await_suspend(std::coroutine_handle<> h)
    {
        suite = h;
        lien->attentes.push_back(this);
        if (delaiMs < 0)
            return;
        minuterie = std::make_unique<QTimer>();
        minuterie->setSingleShot(true);
        // A coarse timer may fire a little early; a pause must not.
        minuterie->setTimerType(Qt::PreciseTimer);
        QObject::connect(minuterie.get(), &QTimer::timeout, lien,
                         [this] { lien->resous(this, Tfin::delai); });
        minuterie->start(int(std::min<qint64>(delaiMs, INT_MAX)));
    }

    Tfin await_resume()
    {
        if (minuterie)
            minuterie->stop();
        if (!suite)
            return lien->enDestruction ? Tfin::detruit : Tfin::perdu;
        return fin;
    }

    TlienTelvo *const lien;
    const Tmotif motif;
    const qint64 delaiMs;
    const quint64 numero;
    std::coroutine_handle<> suite;
    std::unique_ptr<QTimer> minuterie;
    Tfin fin = Tfin::evenement;
    bool resolu = false;
};

void TlienTelvo::resous(Treveil *attente, Tfin fin)
{
    if (attente->resolu)
        return;
    attente->resolu = true;
    attente->fin = fin;
    if (attente->minuterie)
        attente->minuterie->stop();
    // Resumed from the event loop: the sequence may close the port or start
    // another step without re-entering the code that woke it.
    QMetaObject::invokeMethod(
        this, [this, n = attente->numero] { reprend(n); }, Qt::QueuedConnection);
}

void TlienTelvo::reprend(quint64 n)
{
    const auto i = std::find_if(attentes.begin(), attentes.end(),
                                [n](const Treveil *a) { return a->numero == n; });
    if (i == attentes.end())
        return;
    const std::coroutine_handle<> suite = (*i)->suite;
    attentes.erase(i);
    suite.resume(); // last: the sequence may destroy the link
}

void TlienTelvo::reveille(Tmotif motif)
{
    for (Treveil *a : attentes)
        if (a->motif == motif)
            resous(a, Tfin::evenement);
}

void TlienTelvo::finAttentes(Tfin fin)
{
    if (fin != Tfin::detruit) {
        // Waiting for the turn is not ended by a loss: the turn still comes,
        // and every step then reports the link absent.
        for (Treveil *a : attentes)
            if (a->motif != Tmotif::tour)
                resous(a, fin);
        return;
    }
    while (!attentes.empty()) {
        Treveil *a = attentes.front();
        attentes.erase(attentes.begin());
        a->resolu = true;
        a->fin = Tfin::detruit;
        a->suite.resume();
    }
}

TresultatLien TlienTelvo::etat(QByteArray octets) const
{
    TresultatLien r;
    r.octets = std::move(octets);
    r.TelvoPresent = TelvoPresent && !enDestruction;
    r.lienDetruit = enDestruction;
    return r;
}

TresultatLien TlienTelvo::detruit()
{
    TresultatLien r;
    r.lienDetruit = true;
    return r;
}

// --- the turn ---

TlienTelvo::Tjeton::Tjeton(Tjeton &&autre) noexcept : lien(autre.lien), numero(autre.numero)
{
    autre.lien = nullptr;
    autre.numero = 0;
}

TlienTelvo::Tjeton &TlienTelvo::Tjeton::operator=(Tjeton &&autre) noexcept
{
    if (this != &autre) {
        libere();
        lien = autre.lien;
        numero = autre.numero;
        autre.lien = nullptr;
        autre.numero = 0;
    }
    return *this;
}

TlienTelvo::Tjeton::operator bool() const
{
    return lien && numero != 0 && lien->proprietaire == numero && !lien->enDestruction;
}

void TlienTelvo::Tjeton::libere()
{
    if (lien)
        lien->rendTour(numero);
    lien = nullptr;
    numero = 0;
}

void TlienTelvo::rendTour(quint64 n)
{
    if (n == 0 || proprietaire != n)
        return;
    proprietaire = 0;
    if (enDestruction)
        return;
    // Handed straight to the first in line, so nobody can slip in between.
    for (Treveil *a : attentes)
        if (a->motif == Tmotif::tour && !a->resolu) {
            proprietaire = a->numero;
            resous(a, Tfin::evenement);
            return;
        }
}

QCoro::Task<TlienTelvo::Tjeton> TlienTelvo::acquiert()
{
    if (enDestruction)
        co_return Tjeton();
    if (proprietaire == 0) {
        proprietaire = ++compteur;
        co_return Tjeton(this, proprietaire);
    }
    Treveil tour(this, Tmotif::tour);
    const quint64 n = tour.numero;
    if (co_await tour != Tfin::evenement)
        co_return Tjeton();
    co_return Tjeton(this, n);
}

TlienTelvo::Tjeton TlienTelvo::essaieAcquerir()
{
    if (enDestruction || proprietaire != 0)
        return Tjeton();
    proprietaire = ++compteur;
    return Tjeton(this, proprietaire);
}

TlienTelvo::TentreeRetenue::TentreeRetenue(TlienTelvo *l) : lien(l)
{
    ++l->retenue;
}

TlienTelvo::TentreeRetenue::~TentreeRetenue()
{
    if (lien)
        --lien->retenue;
}

// --- steps ---

QCoro::Task<TresultatLien> TlienTelvo::pause(int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (enDestruction)
            co_return detruit();
        if (!TelvoPresent)
            co_return etat();
        const qint64 reste = ms - t.elapsed();
        if (reste <= 0)
            co_return etat();
        const Tfin f = co_await Treveil(this, Tmotif::delai, reste);
        if (f == Tfin::detruit)
            co_return detruit();
        if (f == Tfin::perdu)
            co_return TresultatLien();
    }
}

QCoro::Task<TresultatLien> TlienTelvo::ecrit(QByteArray ordre)
{
    return ecrit(std::move(ordre), {});
}

QCoro::Task<TresultatLien> TlienTelvo::ecrit(QByteArray ordre, std::function<bool()> recu)
{
    if (enDestruction)
        co_return detruit();
    if (!TelvoPresent)
        co_return etat();
    port->clear(QSerialPort::Input);
    if (const TresultatLien r = co_await envoie(std::move(ordre)); !r)
        co_return r;
    if (!recu)
        co_return co_await pause(25);
    // The pause leaves the box time to answer: once its reply is in, the
    // rest of it would only delay the values.
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (enDestruction)
            co_return detruit();
        if (!TelvoPresent)
            co_return etat();
        const qint64 reste = 25 - t.elapsed();
        if (reste <= 0 || recu())
            co_return etat();
        const Tfin f = co_await Treveil(this, Tmotif::octets, reste);
        if (f == Tfin::detruit)
            co_return detruit();
        if (f == Tfin::perdu)
            co_return TresultatLien();
    }
}

QCoro::Task<TresultatLien> TlienTelvo::envoie(QByteArray ordre)
{
    if (enDestruction)
        co_return detruit();
    if (!TelvoPresent)
        co_return etat();
    if (port->write(ordre) == ordre.size()) {
        // A port that takes nothing for a second is as good as lost.
        while (port->bytesToWrite() > 0) {
            const Tfin f = co_await Treveil(this, Tmotif::ecriture, 1000);
            if (f == Tfin::detruit)
                co_return detruit();
            if (f != Tfin::evenement)
                break;
        }
    }
    finPerte();
    co_return etat();
}

QCoro::Task<TresultatLien> TlienTelvo::lit(int nombre, TattenteTicks attente)
{
    const TentreeRetenue tenue = retiensEntree();
    QByteArray recu;
    for (;;) {
        if (enDestruction || !TelvoPresent)
            break;
        if (recu.size() < nombre)
            recu += port->read(nombre - recu.size());
        finPerte();
        if (!TelvoPresent || recu.size() >= nombre)
            break;
        if (attente.expiree()) {
            TresultatLien r = etat(std::move(recu));
            r.delaiEcoule = true;
            co_return r;
        }
        const Tfin f = co_await Treveil(this, Tmotif::octets, attente.msRestantes());
        if (f == Tfin::detruit) {
            TresultatLien r = detruit();
            r.octets = std::move(recu);
            co_return r;
        }
        if (f == Tfin::perdu) {
            TresultatLien r;
            r.octets = std::move(recu);
            co_return r;
        }
    }
    co_return etat(std::move(recu));
}

QCoro::Task<TresultatLien> TlienTelvo::requeteAsync(QByteArray ordre, int nombre, int ticks)
{
    const TentreeRetenue tenue = retiensEntree();
    TresultatLien envoi = co_await ecrit(
        std::move(ordre), [this, nombre] { return port->bytesAvailable() >= nombre; });
    if (!envoi)
        co_return envoi;
    co_return co_await lit(nombre, TattenteTicks(ticks));
}

qint64 TlienTelvo::enAttenteSysteme() const
{
    int n = 0;
    return port->isOpen() && ::ioctl(port->handle(), FIONREAD, &n) == 0 ? n : 0;
}

QCoro::Task<TresultatLien> TlienTelvo::ecoute(int ms)
{
    const TentreeRetenue tenue = retiensEntree();
    TresultatLien p = co_await pause(ms);
    if (!p)
        co_return p;
    QByteArray recu = port->readAll();
    // Bytes the system holds that the port has not fetched yet also came in
    // during the pause: let the event loop fetch them.
    for (int essai = 0; recu.isEmpty() && enAttenteSysteme() > 0 && essai < 10; ++essai) {
        const Tfin f = co_await Treveil(this, Tmotif::octets, 1);
        if (f == Tfin::detruit)
            co_return detruit();
        if (f == Tfin::perdu)
            co_return TresultatLien();
        recu += port->readAll();
    }
    co_return etat(std::move(recu));
}

bool TlienTelvo::sortieEnCours() const
{
    if (!port->isOpen())
        return false;
    int n = 0;
    if (::ioctl(port->handle(), TIOCOUTQ, &n) == 0 && n > 0)
        return true;
    // The last byte may still be in the transmitter; drivers without this
    // request (pseudo-terminals, some USB adapters) have nothing to wait for.
    unsigned int lsr = 0;
    return ::ioctl(port->handle(), TIOCSERGETLSR, &lsr) == 0 && !(lsr & TIOCSER_TEMT);
}

QCoro::Task<TresultatLien> TlienTelvo::changeVitesseAsync(int v)
{
    if (enDestruction)
        co_return detruit();
    if (TelvoPresent && port->isOpen()) {
        // An order still on its way would leave at the new speed.
        QElapsedTimer t;
        t.start();
        while (TelvoPresent && t.elapsed() < 1000) {
            Tfin f = Tfin::evenement;
            if (port->bytesToWrite() > 0)
                f = co_await Treveil(this, Tmotif::ecriture, 1000 - t.elapsed());
            else if (sortieEnCours())
                f = co_await Treveil(this, Tmotif::delai, 1);
            else
                break;
            if (f == Tfin::detruit)
                co_return detruit();
        }
    }
    port->setBaudRate(v);
    finPerte();
    co_return etat();
}
