#pragma once

#include "SimBoitier.h"

#include <cstdint>
#include <deque>
#include <vector>

// The serial line between the box and the client, both directions paced at
// the box's speed (10 bits a byte) unless `rapide`, with the faults the
// control channel injects into what the box sends.
class Tligne : public Tsortie
{
public:
    explicit Tligne(bool rapide) : rapide(rapide) {}

    void setHorloge(double t, int vitesseBoitier);

    // Box side (Tsortie).
    void emet(const std::vector<uint8_t> &octets) override;
    void purge() override { sortie.clear(); }

    // Writes to the pseudo-terminal the bytes whose transmission has ended
    // by now. Returns false when the terminal is full (wait for POLLOUT).
    bool ecrit(int fd);
    bool bloquee() const { return plein; }
    double prochaineSortie() const;

    // Client side: bytes read from the terminal, with the speed the client
    // had set; each becomes available to the box once it has crossed the line.
    void recoit(const uint8_t *octets, size_t n, int vitesseClient);
    struct Toctet
    {
        uint8_t valeur;
        double dispo;
        int vitesse;
    };
    bool octetPret() const { return !entree.empty() && entree.front().dispo <= maintenant; }
    Toctet prend();
    double prochaineEntree() const;

    // Faults.
    void parasites(int n, uint8_t valeur)
    {
        nbParasites = n;
        valeurParasite = valeur;
    }
    void perd(int n) { nbPerdus = n; }
    void setMuet(bool m) { muet = m; }
    bool estMuet() const { return muet; }

    void vide(); // the cable was pulled: nothing in transit any more
    size_t enAttente() const { return sortie.size(); }

private:
    double dureeOctet() const { return rapide ? 0.0 : 10.0 / vitesse; }

    bool rapide;
    double maintenant = 0;
    int vitesse = 115200;

    std::deque<uint8_t> sortie;
    double libreSortie = 0; // end of the last byte put on the wire
    bool plein = false;

    std::deque<Toctet> entree;
    double libreEntree = 0;

    int nbParasites = 0;
    uint8_t valeurParasite = 0xAA;
    int nbPerdus = 0;
    bool muet = false;
};
