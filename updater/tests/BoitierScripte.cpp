/*
 * Plays the box on the master side of a pseudo-terminal whose slave path the updater opens as a
 * serial port. A background thread polls the master and passes each byte to traite, which collects
 * ':'-started records by their length byte and answers each with the next scripted code, or 0 once
 * the queue is empty, and answers single order bytes from the script fields. The received records
 * and other bytes are shared with the test thread under `verrou`.
 */
#include "BoitierScripte.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

BoitierScripte::BoitierScripte()
{
    maitre = posix_openpt(O_RDWR | O_NOCTTY);
    // On any failure the constructor returns without starting the thread, leaving chemin() empty.
    if (maitre < 0 || grantpt(maitre) != 0 || unlockpt(maitre) != 0)
        return;
    nomEsclave = ptsname(maitre);
    // Holding the slave open keeps the master readable between two openings
    // by the updater; raw mode is what the updater's closing restores.
    esclave = ::open(nomEsclave.constData(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(esclave, &t);
    cfmakeraw(&t);
    tcsetattr(esclave, TCSANOW, &t);
    fil = std::thread([this] { boucle(); });
}

BoitierScripte::~BoitierScripte()
{
    fin = true;
    if (fil.joinable())
        fil.join();
    if (esclave >= 0)
        ::close(esclave);
    if (maitre >= 0)
        ::close(maitre);
}

void BoitierScripte::codesEnregistrements(std::deque<int> c)
{
    std::lock_guard<std::mutex> g(verrou);
    codes = std::move(c);
}

std::vector<QByteArray> BoitierScripte::enregistrements() const
{
    std::lock_guard<std::mutex> g(verrou);
    return recus;
}

QByteArray BoitierScripte::ordres() const
{
    std::lock_guard<std::mutex> g(verrou);
    return autres;
}

void BoitierScripte::boucle()
{
    while (!fin) {
        pollfd p{maitre, POLLIN, 0};
        // The 20 ms timeout lets the loop see `fin` soon after the destructor sets it.
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        unsigned char tampon[256];
        const ssize_t n = ::read(maitre, tampon, sizeof tampon);
        for (ssize_t i = 0; i < n; ++i)
            traite(tampon[i]);
    }
}

void BoitierScripte::repond(const QByteArray &octets)
{
    if (!octets.isEmpty() && ::write(maitre, octets.constData(), octets.size()) < 0)
        return;
}

void BoitierScripte::traite(unsigned char octet)
{
    if (!courant.isEmpty() || octet == ':') {
        courant.append(static_cast<char>(octet));
        // A record is complete at 6 + count bytes, count being its second byte; a count of 16
        // completes at 22 bytes.
        if (courant.size() < 2 || courant.size() < 6 + static_cast<unsigned char>(courant[1]))
            return;
        int code = 0;
        {
            std::lock_guard<std::mutex> g(verrou);
            recus.push_back(courant);
            if (!codes.empty()) {
                code = codes.front();
                codes.pop_front();
            }
        }
        courant.clear();
        // pasDeReponse leaves the record unanswered, so the updater waits out its delay.
        if (code != pasDeReponse)
            repond(QByteArray(1, static_cast<char>(code)));
        return;
    }
    {
        std::lock_guard<std::mutex> g(verrou);
        autres.append(static_cast<char>(octet));
    }
    switch (octet) {
    case 0xFD:
        repond(identification);
        break;
    case 0xC9:
        repond(bios);
        break;
    case 0xD7:
        // The sleep runs on the polling thread, so bytes arriving meanwhile are handled only after
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(delaiEffacementMs));
        if (codeEffacement != pasDeReponse)
            repond(QByteArray(1, static_cast<char>(codeEffacement)));
        break;
    default:
        break;
    }
}
