/*
 * Runs the control channel as a non-blocking UNIX stream socket. `ecoute` binds and listens,
 * `ajoutePoll` appends the listening socket and then one descriptor per client, and `traite` reads
 * the poll results back in that same order, starting at index `premier`. Each client's bytes build
 * up in its buffer until a newline. Each complete line goes to the command callback, and the reply
 * is written back with a newline. A client that reaches end of file or an error is closed and then
 * removed. The destructor closes every descriptor and removes the socket file.
 */
#include "SimControle.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Tcontrole::~Tcontrole()
{
    for (auto &c : clients)
        ::close(c.fd);
    if (serveur >= 0) {
        ::close(serveur);
        ::unlink(chemin.c_str());
    }
}

bool Tcontrole::ecoute(const std::string &c, std::string &erreur)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // The path and its terminating NUL must both fit, so the size must be strictly less than
    // `sun_path`; the copy below takes `size() + 1` bytes to include that NUL.
    if (c.size() >= sizeof adresse.sun_path) {
        erreur = "control socket path too long: " + c;
        return false;
    }
    std::memcpy(adresse.sun_path, c.c_str(), c.size() + 1);
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        erreur = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ::unlink(c.c_str()); // a socket left by a killed simulator
    if (::bind(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0 ||
        ::listen(s, 8) != 0) {
        erreur = "control socket " + c + ": " + std::strerror(errno);
        ::close(s);
        return false;
    }
    serveur = s;
    chemin = c;
    return true;
}

void Tcontrole::ajoutePoll(std::vector<pollfd> &fds) const
{
    if (serveur < 0)
        return;
    fds.push_back({serveur, POLLIN, 0});
    for (const auto &c : clients)
        fds.push_back({c.fd, POLLIN, 0});
}

void Tcontrole::traite(const std::vector<pollfd> &fds, size_t premier)
{
    if (serveur < 0)
        return;
    // Clients first: accepting changes the list.
    size_t nbClients = clients.size();
    std::vector<bool> fini(nbClients, false);
    // Client i's descriptor sits at `premier + 1 + i` because `ajoutePoll` put the server first;
    // the bound stops a shorter `fds` from being read past its end.
    for (size_t i = 0; i < nbClients && premier + 1 + i < fds.size(); ++i) {
        const pollfd &p = fds[premier + 1 + i];
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            lit(clients[i]);
            if (clients[i].fd < 0)
                fini[i] = true;
        }
    }
    // Erasing from the back keeps the indices of the entries still to visit valid: with clients 0,
    // 1 and 2 where 0 and 2 are done, 2 is erased first, then 0.
    for (size_t i = nbClients; i-- > 0;) {
        if (fini[i])
            clients.erase(clients.begin() + long(i));
    }
    if (fds[premier].revents & POLLIN) {
        // The new client is appended only after the index mapping above is finished, so it is
        // first polled on the next `ajoutePoll`.
        int c = ::accept4(serveur, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c >= 0)
            clients.push_back({c, {}});
    }
}

void Tcontrole::lit(Tclient &c)
{
    char tampon[1024];
    bool termine = false;
    // The socket is non-blocking, so reading continues until EAGAIN and each wake-up drains all
    // pending bytes.
    for (;;) {
        ssize_t n = ::read(c.fd, tampon, sizeof tampon);
        if (n > 0) {
            c.recu.append(tampon, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        termine = true; // end of file or error; what came before still counts
        break;
    }
    size_t fin;
    // Several lines can be answered per read, and a partial line stays in `recu`: "a\nb" answers
    // "a" and keeps "b" for later.
    while ((fin = c.recu.find('\n')) != std::string::npos) {
        std::string ligne = c.recu.substr(0, fin);
        c.recu.erase(0, fin + 1);
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        std::string reponse = commande ? commande(ligne) : "error: no handler";
        reponse += '\n';
        // Replies are short; a client that does not read them loses them.
        (void)!::write(c.fd, reponse.data(), reponse.size());
    }
    // The descriptor is closed only after the loop above, so lines received before end of file
    // still get their replies.
    if (termine) {
        ::close(c.fd);
        c.fd = -1;
    }
}
