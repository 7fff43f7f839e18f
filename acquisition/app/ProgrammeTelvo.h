#pragma once

// The composition root: every object of the program, built once in
// dependency order and wired together. main() makes one; so do the tests that
// need the whole program (`TprogrammeTelvo p; TTelvoNexMain &w = p.fenetre;`).

#include "AvisBoites.h"
#include "CheminsTelvo.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "DecodeurTelvo.h"
#include "EchangeTelvo.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PuitsGraphe.h"
#include "ReglageFenetre.h"
#include "RepriseAcquisition.h"
#include "SortieAnalogique.h"
#include "TelvoNexMain.h"

#include <QStringList>
#include <QTimer>

class TserveurDDE;

class TprogrammeTelvo
{
public:
    // `arguments`: the command line (a configuration file to start with).
    explicit TprogrammeTelvo(const QStringList &arguments = {});
    TprogrammeTelvo(const TprogrammeTelvo &) = delete;
    TprogrammeTelvo &operator=(const TprogrammeTelvo &) = delete;

    const QStringList arguments;

    // ----- the program's state, handed by reference to what uses it: the
    // user's settings (read at the start, written at exit), the acquisition's
    // run state and the catalogue in use
    const TcheminsTelvo chemins;
    TetatTelvo etat;

    // ----- the box, the data and the engine
    Tgraphe graphe{etat};
    TpuitsGraphe puits{graphe};
    TlienTelvo lien;
    TdecodeurTelvo decodeur{puits, etat.acq};
    TcommandesTelvo commandes{lien, decodeur, graphe};
    QTimer Timer;         // the engine's tick
    TSA sortieAnalogique; // the box's analog output and function generator

    // ----- configuration files and exchange with Graduvex
    TreglageFenetre reglFenetre;
    TconfigTelvo config{graphe, reglFenetre};
    TavisBoites avis; // over the window once it exists
    TechangeTelvo echange{graphe, avis};

    // ----- the window, then the engine that shows itself in it
    TTelvoNexMain fenetre;
    TmoteurAcq moteur;

    // The configuration requests of the macro server and the configuration
    // named on the clipboard go to the window.
    void lieServeur(TserveurDDE &serveur);

    // The acquisition under way is kept in `chemin` (main() gives the user's
    // state folder; tests their own, or none): a file left there by a run
    // that did not end normally is offered back once the box was looked for.
    TrepriseAcquisition reprise{graphe, config};
    void activeReprise(const QString &chemin);

private:
    // The stored settings that the graph and the channels hold themselves.
    void appliqueReglages();
    void lieEchange();
};
