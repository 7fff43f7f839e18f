// The heart-rate and oxymeter capsules at the end of a recognition.
#include "MoteurAcq.h"

#include "Catalogue.h"
#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "Voie.h"

void TmoteurAcq::capsulesParticulieres(TresultatReco &r)
{
    graphe.CapsuleCardiaque = false;
    bool oxymetrePresent = false;
    for (int k = 0; k <= 3; ++k) {
        Tcourbe &v = graphe.voie(k);
        if (!v.active || !v.Capsule)
            continue;
        switch (v.Capsule->casParticulier) {
        case cCardiaque:
            // The trigger input and its manual start are set with the other
            // capsules' triggers.
            graphe.CapsuleCardiaque = true;
            acq.modeAcq = maCardiaque;
            decodeur.ValeurFrequence = 60;
            decodeur.oldFreqCardiaque = 0;
            // The channel shows the rate, not the count of the frame.
            v.ValeurCourante = v.valeurAff = decodeur.ValeurFrequence;
            break;
        case cOxymetre:
            oxymetrePresent = true;
            if (r.capsuleNouvelle[size_t(k)])
                oxymetre.commence(v, acq, graphe.NbreInter, r.NbreVoie);
            else if (oxymetre.echantillon(v, acq.echelleOxymetre, reglages.milliPermis))
                r.ModifReconnaissance = true;
            break;
        default:
            break;
        }
    }
    if (!oxymetrePresent)
        oxymetre.abandonne();
    vue.montreOxymetre(oxymetre.panneau);
}
