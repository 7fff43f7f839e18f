#pragma once

#include "SimBoitier.h"
#include "SimControle.h"
#include "SimEntrees.h"
#include "SimJournal.h"
#include "SimLigne.h"
#include "SimOptions.h"
#include "SimTerminal.h"

#include <chrono>
#include <memory>
#include <string>

// The whole simulator: the box, its inputs, the line, the pseudo-terminal
// and the control channel, run by one poll loop on one thread.
class Tsimulateur
{
public:
    explicit Tsimulateur(const Toptions &options);

    // Opens everything and prints the first line; false with `erreur`.
    bool demarre(std::string &erreur);
    // Runs until quit or a termination signal; returns the exit status.
    int boucle();

    std::string commande(const std::string &ligne);

private:
    double horloge() const;
    void lisTerminal();
    void traiteEntree(double t);
    void ecritFlash(bool force);

    Toptions options;
    std::chrono::steady_clock::time_point debut;
    Tjournal journal;
    Tentrees entrees;
    Tligne ligne;
    Tboitier boitier;
    Tterminal terminal;
    Tcontrole controle;
    int signaux = -1;
    bool fin = false;
    double dernierEchange = 0;
};
