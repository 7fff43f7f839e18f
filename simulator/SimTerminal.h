#pragma once

#include <string>

// The box's end of the serial cable: a pseudo-terminal whose slave side the
// client opens through a symbolic link. The simulator keeps its own slave
// descriptor open, so the master never reads EIO when no client is there,
// and reads the client's line settings from it.
class Tterminal
{
public:
    explicit Tterminal(std::string lien) : cheminLien(std::move(lien)) {}
    ~Tterminal() { ferme(); }
    Tterminal(const Tterminal &) = delete;
    Tterminal &operator=(const Tterminal &) = delete;

    // Opens a new pseudo-terminal (raw, non-blocking master) and points the
    // link at it. False with `erreur` set on failure.
    bool ouvre(std::string &erreur);
    // Closes both sides (the client sees the device vanish) and removes the link.
    void ferme();

    bool ouvert() const { return maitre >= 0; }
    int descripteur() const { return maitre; }
    const std::string &esclave() const { return nomEsclave; }
    const std::string &lien() const { return cheminLien; }

    // Speed the client set on the line (output speed of the tty), 0 if unknown.
    int vitesseClient() const;

private:
    std::string cheminLien;
    std::string nomEsclave;
    int maitre = -1;
    int esclaveFd = -1;
};
