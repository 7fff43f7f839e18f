/*
 * Handles Enter in the keyboard grid. The typed text is checked against the keyboard variable,
 * then recorded through enregistreClavier at the point of that row (row 2 is point 0), and the
 * view shows the outcome.
 */
#include "EtapesClavier.h"

#include "Graphe.h"
#include "MoteurAcq.h"
#include "VueMoteur.h"

#include <limits>

bool TetapesClavier::ValideClavier(const QString &texte, int RowEdit)
{
    Tcourbe &variable = graphe.voie(VoieClavier);
    const TsaisieClavier s = lisSaisieClavier(texte, variable);
    if (!s.erreur.isEmpty()) {
        // A badly written number on the input row (the next free point) sets the variable's
        // current value to NaN; values out of range and earlier rows leave it as it was.
        if (s.malEcrit && RowEdit - 2 == graphe.NbreAff)
            variable.ValeurCourante = std::numeric_limits<double>::quiet_NaN();
        vue.afficheErreur(s.erreur);
        vue.PrepareLigneClavier();
        return false;
    }
    vue.majVoltmetres();
    variable.ValeurCourante = s.valeur;
    variable.valeurAff = s.valeur;
    const bool enregistre = EnregistreClavier(RowEdit) == TissuePoint::enregistre;
    vue.majVoltmetres();
    vue.PrepareLigneClavier();
    return enregistre;
}

TissuePoint TetapesClavier::EnregistreClavier(int RowEdit)
{
    vue.setStatut(0, QString());
    const int i = RowEdit - 2;
    // Only a newly appended point is drawn channel by channel; a rewritten earlier point needs a
    // full repaint.
    const bool nouveau = i == graphe.NbreAff;
    const TpointEnregistre r = enregistreClavier(graphe, i);
    switch (r.issue) {
    case TissuePoint::erreurVoie:
        vue.setStatut(0, texteErreurVoie);
        break;
    case TissuePoint::plein:
        // The buttons are refreshed when the vectors are full as well as after a point is
        // recorded.
        moteur.MajBoutons();
        vue.setStatut(1, texteTableauPlein);
        break;
    case TissuePoint::enregistre:
        vue.majVoltmetres();
        if (nouveau)
            for (int v : r.traces)
                vue.tracePoint(v);
        else
            vue.repeint();
        moteur.MajBoutons();
        break;
    }
    return r.issue;
}
