/*
 * Byte helpers and a raw client for the simulator's link. octets and hexa build byte strings from
 * integers or hex words, and mots16 reads replies as little-endian 16-bit words. TclientBrut opens
 * the link non-blocking, sets it raw 8N1 without flow control at one speed for both directions,
 * and offers reads that stop on a byte count, a timeout or a silence, each built on poll.
 */
#include "SimBanc.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

long msDepuis(Horloge::time_point t)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t).count());
}

// Speeds other than the four listed fall back to 115200, so a request for 300 bauds actually talks
// at 115200.
speed_t codeVitesse(int bauds)
{
    switch (bauds) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    default:
        return B115200;
    }
}

} // namespace

// Each value keeps only its low byte: 0x130 becomes 0x30.
Toctets octets(std::initializer_list<int> l)
{
    Toctets r;
    for (int v : l)
        r.push_back(uint8_t(v));
    return r;
}

Toctets hexa(const std::string &texte)
{
    Toctets r;
    std::istringstream in(texte);
    std::string mot;
    while (in >> mot)
        r.push_back(uint8_t(std::stoul(mot, nullptr, 16)));
    return r;
}

std::vector<uint16_t> mots16(const Toctets &o)
{
    std::vector<uint16_t> r;
    // Pairs are low byte then high byte: 0x30 0x75 gives 30000; an odd last byte is dropped.
    for (size_t i = 0; i + 1 < o.size(); i += 2)
        r.push_back(uint16_t(o[i] | (o[i + 1] << 8)));
    return r;
}

TclientBrut::TclientBrut(const QString &chemin, int bauds)
{
    // On failure fd stays negative, which ouvert reports, and the speed setup is skipped.
    fd = ::open(chemin.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    vitesse(bauds);
    ::tcflush(fd, TCIOFLUSH);
}

TclientBrut::~TclientBrut()
{
    if (fd >= 0)
        ::close(fd);
}

void TclientBrut::vitesse(int bauds)
{
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    // CLOCAL ignores the modem lines and CREAD enables reception; clearing CSTOPB, PARENB and
    // CRTSCTS gives one stop bit, no parity and no hardware flow control, cfmakeraw having set 8
    // data bits.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    ::cfsetispeed(&tio, codeVitesse(bauds));
    ::cfsetospeed(&tio, codeVitesse(bauds));
    ::tcsetattr(fd, TCSANOW, &tio);
}

void TclientBrut::envoie(const Toctets &o)
{
    size_t fait = 0;
    while (fait < o.size()) {
        ssize_t n = ::write(fd, o.data() + fait, o.size() - fait);
        if (n > 0) {
            fait += size_t(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}

Toctets TclientBrut::lit(size_t n, int ms)
{
    Toctets r;
    auto debut = Horloge::now();
    while (r.size() < n) {
        // The deadline counts from the call, not from the last byte: with n 40 and ms 3000 the
        // loop stops at 3 s whatever has arrived.
        long reste = ms - msDepuis(debut);
        if (reste <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(reste)) <= 0)
            continue;
        if (p.revents & (POLLHUP | POLLERR))
            break;
        uint8_t c[4096];
        // Never asks for more than the bytes still wanted, so at most n are returned.
        ssize_t k = ::read(fd, c, std::min(sizeof c, n - r.size()));
        if (k > 0)
            r.insert(r.end(), c, c + k);
    }
    return r;
}

Toctets TclientBrut::litDisponible(int ms)
{
    pollfd p{fd, POLLIN, 0};
    // One read right after the first readiness: bytes arriving just later stay for the next call.
    if (::poll(&p, 1, ms) <= 0 || (p.revents & (POLLHUP | POLLERR)))
        return {};
    uint8_t c[4096];
    ssize_t k = ::read(fd, c, sizeof c);
    return k > 0 ? Toctets(c, c + k) : Toctets{};
}

Toctets TclientBrut::litJusquAuSilence(int silenceMs)
{
    Toctets r;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Each wait restarts at silenceMs, so a stream whose gaps stay under it keeps this loop
        // reading.
        if (::poll(&p, 1, silenceMs) <= 0 || (p.revents & (POLLHUP | POLLERR)))
            break;
        uint8_t c[4096];
        ssize_t k = ::read(fd, c, sizeof c);
        if (k <= 0)
            break;
        r.insert(r.end(), c, c + k);
    }
    return r;
}

Toctets TclientBrut::echange(const Toctets &o, int silenceMs)
{
    envoie(o);
    return litJusquAuSilence(silenceMs);
}

bool TclientBrut::raccroche(int ms)
{
    pollfd p{fd, POLLIN, 0};
    // No event within ms counts as still connected; data that is there is read and dropped, and
    // only end-of-file or EIO count as a hang-up.
    if (::poll(&p, 1, ms) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    uint8_t c[64];
    ssize_t k = ::read(fd, c, sizeof c);
    return k == 0 || (k < 0 && errno == EIO);
}
