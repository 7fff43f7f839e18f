// The synchro capsule's dialog: what its choices change in the program once
// it closes.

#include "TelvoNexMain.h"

#include "FrequenceDlg.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "Voie.h"

TTelvoFrequenceDlg *TTelvoNexMain::telvoFrequenceDlg()
{
    if (!TelvoFrequenceDlg) {
        TelvoFrequenceDlg = new TTelvoFrequenceDlg(graphe, this);
        connect(TelvoFrequenceDlg, &TTelvoFrequenceDlg::aide, this, &TTelvoNexMain::montreAide);
        connect(TelvoFrequenceDlg, &QDialog::finished, this,
                [this](int r) { apresFrequence(r == QDialog::Accepted); });
    }
    return TelvoFrequenceDlg;
}

void TTelvoNexMain::apresFrequence(bool accepte)
{
    if (!moteur || !TelvoFrequenceDlg)
        return;
    if (!accepte) {
        moteur->RestaureReglages();
        ReglageVoies();
        return;
    }
    const TTelvoFrequenceDlg &d = *TelvoFrequenceDlg;
    TmesureFrequence &m = moteur->mesureFrequence();
    etat.reglages.FreqMin = d.reglage.FreqMin;
    etat.reglages.FreqMax = d.reglage.FreqMax;
    m.FreqTourMin = d.reglage.FreqTourMin;
    const Tcourbe &v = graphe.voie(d.voieCourante);
    graphe.avecFrequence = v.utilisationEF == fFrequence;
    if (graphe.avecFrequence) {
        m.UniteFreq = v.nomUnite();
        acq.modeSynchro = msManuel;
    } else {
        acq.modeSynchro = msFront;
    }
    // Nothing measured yet in this set-up: no value, rather than 0 Hz in
    // the points recorded before the first measurement.
    m.oublie();
    graphe.VoieSynchro = indiceVoie(d.voieCourante);
    // The edge, the bounds and the mode all go into the orders: set up again.
    moteur->AfficheReglage();
    ReglageVoies();
}
