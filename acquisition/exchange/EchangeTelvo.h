#pragma once

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesEchange.h"
#include "ConstanteDlg.h"
#include "DonneesGraphe.h"
#include "ServeurDDE.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QDBusConnection>
#include <QPointer>

class QWidget;
class Tgraphe;

// Everything the program keeps for the exchange with Graduvex, created once
// at start-up beside the main window: the page constants and their dialog,
// the link (client and macro server), the tables and the commands. The main
// window wires the hooks of `commandes`, `donnees` and `serveur`.
class TechangeTelvo
{
public:
    TechangeTelvo(Tgraphe &graphe, QWidget *fenetre,
                  const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~TechangeTelvo();
    TechangeTelvo(const TechangeTelvo &) = delete;
    TechangeTelvo &operator=(const TechangeTelvo &) = delete;

    // Puts the macro server at /ServeurDDE on the bus (before the program
    // takes its bus name).
    bool publieServeur() { return serveur.publie(bus_); }

    TconstantesPage constantes;
    TavisBoites avis;
    TclientGraduvex client;
    TserveurDDE serveur;
    TdonneesGraphe donnees;
    TTelvoNexDDE dde;
    TcommandesEchange commandes;
    // A child of the main window (gone with it, whichever ends first).
    QPointer<TConstanteDlg> ConstanteDlg;

private:
    QDBusConnection bus_;
    Tgraphe &graphe_;
};
