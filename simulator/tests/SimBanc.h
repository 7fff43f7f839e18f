#pragma once

// Test bench of the simulator. The simulator runs under TsimTelvo (the
// launcher every folder's tests share); its link is read here through a
// raw termios client rather than QSerialPort, because these tests check the
// line itself: the exact speed set on the terminal (a wrong one must get no
// answer), bytes as they come with no buffering in between, and the hang-up
// (POLLHUP / EIO) when the cable is pulled.

#include "SimTelvo.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

using Toctets = std::vector<uint8_t>;

Toctets octets(std::initializer_list<int> l);
Toctets hexa(const std::string &texte); // "6C 00 01"

// The simulator's answer to a control command.
inline std::string commande(TsimTelvo &sim, const std::string &ligne)
{
    return sim.commande(QString::fromStdString(ligne)).toStdString();
}

// A raw termios client on the link, 8N1, no flow control.
class TclientBrut
{
public:
    TclientBrut(const QString &chemin, int vitesse);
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
