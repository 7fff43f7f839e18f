#pragma once

#include <functional>
#include <string>
#include <vector>

struct pollfd;

// The control channel: a UNIX stream socket taking one command per line and
// answering each with one line ("ok …" or "error: …").
class Tcontrole
{
public:
    using Tcommande = std::function<std::string(const std::string &ligne)>;

    Tcontrole() = default;
    ~Tcontrole();
    Tcontrole(const Tcontrole &) = delete;
    Tcontrole &operator=(const Tcontrole &) = delete;

    bool ecoute(const std::string &chemin, std::string &erreur);
    void setCommande(Tcommande c) { commande = std::move(c); }

    // Adds the descriptors to watch; `traite` handles what poll reported
    // for them (same order as added).
    void ajoutePoll(std::vector<pollfd> &fds) const;
    void traite(const std::vector<pollfd> &fds, size_t premier);

private:
    struct Tclient
    {
        int fd;
        std::string recu;
    };
    void lit(Tclient &c);

    std::string chemin;
    int serveur = -1;
    std::vector<Tclient> clients;
    Tcommande commande;
};
