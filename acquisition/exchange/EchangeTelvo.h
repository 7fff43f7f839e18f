#pragma once

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesEchange.h"
#include "DonneesGraphe.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QDBusConnection>

class Tgraphe;

// Everything the program keeps for the exchange with Graduvex, created once
// at start-up: the page constants, the client, the tables and the commands.
// Failures go to `avis`. The program wires the hooks of `commandes` (the
// window's dialogs among them) and `donnees`. The macro server is the
// program's own (main publishes it before the program takes its bus name).
class TechangeTelvo
{
public:
    TechangeTelvo(Tgraphe &graphe, TavisEchange &avis,
                  const QDBusConnection &bus = QDBusConnection::sessionBus());
    TechangeTelvo(const TechangeTelvo &) = delete;
    TechangeTelvo &operator=(const TechangeTelvo &) = delete;

    TconstantesPage constantes;
    TclientGraduvex client;
    TdonneesGraphe donnees;
    TTelvoNexDDE dde;
    TcommandesEchange commandes;
};
