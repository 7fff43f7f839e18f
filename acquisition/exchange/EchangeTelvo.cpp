#include "EchangeTelvo.h"

#include "Graphe.h"

TechangeTelvo::TechangeTelvo(Tgraphe &graphe, QWidget *fenetre, const QDBusConnection &bus)
    : avis(fenetre), client(avis, bus), donnees(graphe), dde(donnees, constantes, client, avis),
      commandes(dde, donnees, constantes), ConstanteDlg(new TConstanteDlg(constantes, fenetre)),
      bus_(bus), graphe_(graphe)
{
    commandes.montreConstantes = [this] {
        return ConstanteDlg && ConstanteDlg->Execute(graphe_.reglages.remanence, graphe_.nbrePages);
    };
    commandes.choisitFichier = [fenetre] {
        return TcommandesEchange::dialogueEnregistrement(fenetre);
    };
}

TechangeTelvo::~TechangeTelvo()
{
    delete ConstanteDlg.data();
}
