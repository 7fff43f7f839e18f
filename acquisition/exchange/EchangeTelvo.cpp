/*
 * Builds the exchange members in declaration order and routes file transfers to the dde object.
 */
#include "EchangeTelvo.h"

TechangeTelvo::TechangeTelvo(Tgraphe &graphe, TavisEchange &avis, const QDBusConnection &bus)
    : client(avis, bus), donnees(graphe), dde(donnees, constantes, client, avis),
      commandes(dde, donnees, constantes)
{
    commandes.EnvoieFichier = [this] { return dde.EnvoieFichier(); };
}
