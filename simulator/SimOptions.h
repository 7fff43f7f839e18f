/*
 * Declares Toptions, the parsed command line, and the readers shared by litOptions and the control
 * commands. An empty string field means its option was not given. Capsules, signals and scales are
 * kept as lists in command-line order and are applied to the inputs when the simulator is built.
 */
#pragma once

#include "SimBoitier.h"
#include "SimEntrees.h"
#include "SimSignal.h"

#include <optional>
#include <string>
#include <vector>

struct Toptions
{
    std::string lien; // empty: default under $XDG_RUNTIME_DIR or /tmp
    // Empty: no control socket is opened.
    std::string controle;
    // Empty: no order log is written.
    std::string journal;
    // Empty: no flash image file is kept.
    std::string flashSortie;
    TconfigBoitier boitier;

    struct Tcapsule
    {
        int entree, code, generation;
    };
    struct TsignalEntree
    {
        int entree;
        Tsignal signal;
    };
    struct TechelleEntree
    {
        int entree;
        Techelle calibre1;
        // Empty when the scale gave only MIN MAX.
        std::optional<Techelle> calibre2;
    };
    std::vector<Tcapsule> capsules;
    std::vector<TsignalEntree> signaux;
    std::vector<TechelleEntree> echelles;
    bool aide = false;
};

// Parses the command line; false with `erreur` on a bad option.
bool litOptions(int argc, char **argv, Toptions &o, std::string &erreur);
std::string texteAide();
std::string lienParDefaut();

// Shared by the options and the control commands.
std::optional<Tmodele> litModele(const std::string &nom);
bool litCapsule(const std::vector<std::string> &champs, Toptions::Tcapsule &c, std::string &erreur);
bool litSignalEntree(const std::vector<std::string> &champs, Toptions::TsignalEntree &s,
                     std::string &erreur);
bool litEchelle(const std::vector<std::string> &champs, Toptions::TechelleEntree &e,
                std::string &erreur);
