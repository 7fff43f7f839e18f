// telvonex-sim: a measurement box behind a pseudo-terminal.
#include "SimOptions.h"
#include "SimSimulateur.h"

#include <cstdio>

int main(int argc, char **argv)
{
    Toptions options;
    std::string erreur;
    // Exit status is 2 for bad options and 1 when the simulator cannot start; help is printed
    // before anything is opened, so it needs no terminal.
    if (!litOptions(argc, argv, options, erreur)) {
        std::fprintf(stderr, "telvonex-sim: %s\n", erreur.c_str());
        return 2;
    }
    if (options.aide) {
        std::fputs(texteAide().c_str(), stdout);
        return 0;
    }
    Tsimulateur simulateur(options);
    if (!simulateur.demarre(erreur)) {
        std::fprintf(stderr, "telvonex-sim: %s\n", erreur.c_str());
        return 1;
    }
    return simulateur.boucle();
}
