#include "ConfigMoteur.h"

#include "BaseTemps.h"
#include "CommandesTelvo.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "ReglageFenetre.h"
#include "Voie.h"

#include <algorithm>

void appliqueReglagesGraphe(const TreglagesTelvo &r, Tgraphe &graphe)
{
    graphe.loupeAuto = r.loupeAuto;
    graphe.affichagePeriode = TAffichagePeriode(std::clamp(r.affichagePeriode, 0, 2));
    graphe.voieCapteur().tensionRef = r.tensionRefSpectrine;
}

void appliqueConfigLue(TmoteurAcq &moteur, TetatTelvo &etat, Tgraphe &graphe,
                       const TcommandesTelvo &commandes, TreglageFenetre &r, int intervalle)
{
    TetatAcquisition &acq = etat.acq;
    etat.reglages.sauveNum = r.sauveNum;
    etat.reglages.FreqMin = r.FreqMin;
    etat.reglages.FreqMax = r.FreqMax;
    // The engine holds the single-shot box and the manual start.
    moteur.setMonocoup(r.monocoup);
    moteur.setPointAuto(r.pointAuto);
    moteur.EcartSEChange(r.ecartSignificatif);
    acq.boutonSeul = r.boutonSeul;
    // The displayed acquisition is gone: the data commands wait for new data
    // and the next acquisition is drawn as it comes.
    moteur.EffaceDonnees();
    TbaseTemps b;
    b.duree = acq.duree;
    b.deltat = acq.deltat;
    b.NbreInter = graphe.NbreInter;
    b.mode = acq.modeAcq;
    b.lent = moteur.lent();
    for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, 13) && b.NbreVoie < 4; ++i)
        if (graphe.voie(i).active)
            ++b.NbreVoie;
    b.estTelvoNex = acq.estTelvoNex;
    b.hauteFreqPermis = commandes.hauteFreqPermis;
    b.intervalle = intervalle;
    AjusteDeltat(b);
    acq.duree = b.duree;
    acq.deltat = b.deltat;
    graphe.NbreInter = b.NbreInter;
    moteur.oublieMonocoupTemporaire();
    // The output takes the expression read, as when "S.A." is applied.
    if (!r.expressionArbitraire.isEmpty())
        r.expressionSA = r.expressionArbitraire;
}
