#include "SimBanc.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {

using Horloge = std::chrono::steady_clock;

long msDepuis(Horloge::time_point t)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t).count());
}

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

std::string dossierTemporaire()
{
    const char *run = std::getenv("XDG_RUNTIME_DIR");
    std::string base = (run && *run && ::access(run, W_OK) == 0) ? run : "/tmp";
    std::string modele = base + "/simtest-XXXXXX";
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back(0);
    if (!::mkdtemp(tampon.data()))
        return {};
    return tampon.data();
}

} // namespace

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
    for (size_t i = 0; i + 1 < o.size(); i += 2)
        r.push_back(uint16_t(o[i] | (o[i + 1] << 8)));
    return r;
}

TsimProcessus::TsimProcessus(const std::vector<std::string> &arguments)
{
    dossier = dossierTemporaire();
    lien = dossier + "/boitier";
    controle = dossier + "/controle";
    fichierJournal = dossier + "/ordres.log";
    std::vector<std::string> args = {TELVONEX_BINARY_DIR "/simulator/telvonex-sim",
                                     "--link",
                                     lien,
                                     "--control",
                                     controle,
                                     "--log",
                                     fichierJournal};
    for (std::string a : arguments) {
        if (auto p = a.find("@DIR@"); p != std::string::npos)
            a.replace(p, 5, dossier);
        args.push_back(a);
    }
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    sortie = tube[0];
    if (pid <= 0)
        return;

    // The first line tells the simulator is ready.
    std::string recu;
    auto debut = Horloge::now();
    while (recu.find('\n') == std::string::npos && msDepuis(debut) < 10000) {
        pollfd p{sortie, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c[256];
            ssize_t n = ::read(sortie, c, sizeof c);
            if (n <= 0)
                break;
            recu.append(c, size_t(n));
        }
    }
    if (auto fin = recu.find('\n'); fin != std::string::npos)
        premiereLigne = recu.substr(0, fin);
}

TsimProcessus::~TsimProcessus()
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        auto debut = Horloge::now();
        int statut = 0;
        while (::waitpid(pid, &statut, WNOHANG) == 0) {
            if (msDepuis(debut) > 3000) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &statut, 0);
                break;
            }
            ::usleep(10000);
        }
    }
    if (sortie >= 0)
        ::close(sortie);
    if (!dossier.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dossier, ec);
    }
}

std::string TsimProcessus::commande(const std::string &ligne)
{
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, controle.c_str(), sizeof a.sun_path - 1);
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(s);
        return "no control socket";
    }
    std::string l = ligne + "\n";
    (void)!::write(s, l.data(), l.size());
    std::string reponse;
    auto debut = Horloge::now();
    while (reponse.find('\n') == std::string::npos && msDepuis(debut) < 5000) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c[512];
            ssize_t n = ::read(s, c, sizeof c);
            if (n <= 0)
                break;
            reponse.append(c, size_t(n));
        }
    }
    ::close(s);
    if (auto fin = reponse.find('\n'); fin != std::string::npos)
        reponse.resize(fin);
    return reponse;
}

std::vector<std::string> TsimProcessus::journal() const
{
    std::vector<std::string> lignes;
    std::ifstream in(fichierJournal);
    std::string l;
    while (std::getline(in, l))
        lignes.push_back(l);
    return lignes;
}

TclientBrut::TclientBrut(const std::string &chemin, int bauds)
{
    fd = ::open(chemin.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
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
        long reste = ms - msDepuis(debut);
        if (reste <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(reste)) <= 0)
            continue;
        if (p.revents & (POLLHUP | POLLERR))
            break;
        uint8_t c[4096];
        ssize_t k = ::read(fd, c, std::min(sizeof c, n - r.size()));
        if (k > 0)
            r.insert(r.end(), c, c + k);
    }
    return r;
}

Toctets TclientBrut::litDisponible(int ms)
{
    pollfd p{fd, POLLIN, 0};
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
    if (::poll(&p, 1, ms) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    uint8_t c[64];
    ssize_t k = ::read(fd, c, sizeof c);
    return k == 0 || (k < 0 && errno == EIO);
}
