#pragma once

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesEchange.h"
#include "DonneesGraphe.h"
#include "ServeurDDE.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QDBusConnection>

class Tgraphe;

// Everything the program keeps for the exchange with Graduvex, created once
// at start-up: the page constants, the link (client and macro server), the
// tables and the commands. Failures go to `avis`. The program wires the hooks
// of `commandes` (the window's dialogs among them), `donnees` and `serveur`.
class TechangeTelvo
{
public:
    TechangeTelvo(Tgraphe &graphe, TavisEchange &avis,
                  const QDBusConnection &bus = QDBusConnection::sessionBus());
    TechangeTelvo(const TechangeTelvo &) = delete;
    TechangeTelvo &operator=(const TechangeTelvo &) = delete;

    // Puts the macro server at /ServeurDDE on the bus (before the program
    // takes its bus name).
    bool publieServeur() { return serveur.publie(bus_); }

    TconstantesPage constantes;
    TclientGraduvex client;
    TserveurDDE serveur;
    TdonneesGraphe donnees;
    TTelvoNexDDE dde;
    TcommandesEchange commandes;

private:
    QDBusConnection bus_;
};
