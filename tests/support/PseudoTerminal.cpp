/*
 * Opens a pseudo-terminal pair and keeps both ends, with the slave side raw, so a test can use the
 * slave's name as a serial line and drive it from the master. Bytes read from the master land in
 * `recu`, which `lit` and `attend` hand over and empty. After `repond`, a background thread reads
 * the master, answers each byte, and stamps each read chunk in `journal`. `verrou` guards both
 * buffers, and `fin` stops the thread. `coupe` joins the thread before closing the descriptors.
 */
#include "PseudoTerminal.h"

#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

TpseudoTerminal::TpseudoTerminal()
{
    // The slave can be opened only after `grantpt` and `unlockpt` on this master.
    maitre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(maitre);
    ::unlockpt(maitre);
    esclave = QString::fromLocal8Bit(::ptsname(maitre));
    // The slave stays open here so its termios settings can be set raw, with no echo or line
    // editing, and read back by `vitesseEsclave`.
    fdEsclave = ::open(::ptsname(maitre), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fdEsclave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fdEsclave, TCSANOW, &t);
}

TpseudoTerminal::~TpseudoTerminal()
{
    coupe();
}

void TpseudoTerminal::ecrit(const QByteArray &octets)
{
    if (maitre >= 0)
        (void)!::write(maitre, octets.constData(), size_t(octets.size()));
}

// Takes what came into `recu`, for at most `attenteMs`, stopping early once
// `assez` bytes are there (never when it is negative).
QByteArray TpseudoTerminal::recoit(int attenteMs, qsizetype assez)
{
    QElapsedTimer t;
    t.start();
    auto complet = [&] {
        std::lock_guard l(verrou);
        return assez >= 0 && recu.size() >= assez;
    };
    // While the responder thread runs, it alone reads the master and fills `recu`, so this loop
    // only sleeps and checks.
    while (!complet() && t.elapsed() < attenteMs) {
        if (fil.joinable()) {
            QThread::msleep(10);
        } else {
            pollfd p{maitre, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char b[256];
                const ssize_t n = ::read(maitre, b, sizeof b);
                if (n > 0)
                    recu.append(b, int(n));
            }
        }
    }
    // Returns everything gathered, even beyond `assez`, and empties `recu` so the next call starts
    // fresh.
    std::lock_guard l(verrou);
    QByteArray tout = recu;
    recu.clear();
    return tout;
}

QByteArray TpseudoTerminal::lit(int attenteMs)
{
    return recoit(attenteMs, -1);
}

QByteArray TpseudoTerminal::attend(qsizetype n, int delaiMs)
{
    return recoit(delaiMs, n);
}

void TpseudoTerminal::coupe()
{
    // Set before the join: the thread sees it within one 10 ms poll and leaves its loop.
    fin = true;
    if (fil.joinable())
        fil.join();
    if (maitre >= 0)
        ::close(maitre);
    if (fdEsclave >= 0)
        ::close(fdEsclave);
    // A second call, such as the destructor after an explicit `coupe`, closes nothing again, and
    // `ecrit` then writes nothing.
    maitre = fdEsclave = -1;
}

int TpseudoTerminal::vitesseEsclave() const
{
    termios t{};
    ::tcgetattr(fdEsclave, &t);
    // Speeds other than these three give 0.
    switch (::cfgetospeed(&t)) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

void TpseudoTerminal::repond(std::function<QByteArray(char)> repondeur,
                             std::chrono::microseconds parOctet)
{
    // With `parOctet` zero a reply goes out in one write. Otherwise each byte waits first, so a
    // 3-byte reply at 100 µs takes about 300 µs.
    fil = std::thread([this, repondeur, parOctet] {
        while (!fin) {
            pollfd p{maitre, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN))
                continue;
            char b[256];
            const ssize_t n = ::read(maitre, b, sizeof b);
            if (n > 0) {
                std::lock_guard l(verrou);
                journal.push_back({std::chrono::steady_clock::now(), QByteArray(b, int(n))});
            }
            for (ssize_t i = 0; i < n; ++i) {
                {
                    std::lock_guard l(verrou);
                    recu.append(b[i]);
                }
                const QByteArray r = repondeur(b[i]);
                if (parOctet.count() == 0) {
                    if (!r.isEmpty())
                        (void)!::write(maitre, r.constData(), size_t(r.size()));
                    continue;
                }
                for (char c : r) {
                    std::this_thread::sleep_for(parOctet);
                    (void)!::write(maitre, &c, 1);
                }
            }
        }
    });
}

// A copy taken under the lock, so the thread can keep appending.
std::vector<TpseudoTerminal::Tarrivee> TpseudoTerminal::arrivees()
{
    std::lock_guard l(verrou);
    return journal;
}
