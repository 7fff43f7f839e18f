#pragma once

// Test bench of the simulator: starts telvonex-sim with a private link,
// control socket and log, and talks to it like a serial client would.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

using Toctets = std::vector<uint8_t>;

Toctets octets(std::initializer_list<int> l);
Toctets hexa(const std::string &texte); // "6C 00 01"

// One simulator process; killed when the object goes. "@DIR@" in an
// argument stands for its private folder.
class TsimProcessus
{
public:
    explicit TsimProcessus(const std::vector<std::string> &arguments);
    ~TsimProcessus();
    TsimProcessus(const TsimProcessus &) = delete;
    TsimProcessus &operator=(const TsimProcessus &) = delete;

    bool demarre() const { return pid > 0 && !premiereLigne.empty(); }
    std::string commande(const std::string &ligne); // reply line, without '\n'
    std::vector<std::string> journal() const;       // lines of --log

    std::string dossier;
    std::string lien;
    std::string controle;
    std::string fichierJournal;
    std::string premiereLigne;

private:
    pid_t pid = -1;
    int sortie = -1;
};

// A raw termios client on the link, 8N1, no flow control.
class TclientBrut
{
public:
    TclientBrut(const std::string &chemin, int vitesse);
    ~TclientBrut();
    TclientBrut(const TclientBrut &) = delete;
    TclientBrut &operator=(const TclientBrut &) = delete;

    bool ouvert() const { return fd >= 0; }
    void vitesse(int bauds);
    void envoie(const Toctets &o);
    // Reads until `n` bytes came or `ms` passed without reaching them.
    Toctets lit(size_t n, int ms);
    // Waits up to `ms` for bytes and returns those available then.
    Toctets litDisponible(int ms);
    // Reads until nothing has come for `silenceMs`.
    Toctets litJusquAuSilence(int silenceMs);
    // Sends and reads the reply until silence.
    Toctets echange(const Toctets &o, int silenceMs = 150);
    // Whether the other end has gone (hang-up or error).
    bool raccroche(int ms);

    int fd = -1;
};

std::vector<uint16_t> mots16(const Toctets &o);
