/*
 * Works out, without touching any widget, what a refresh writes into the channel value boxes and
 * vumeter cells, which active channel gets which vumeter cell, and how tall a channel box may be.
 * MajVoltmetres picks the slots to write from the acquisition mode and the trigger settings, and
 * falls back to MajVoltmetresTous for a manual timed acquisition with a frequency meter or 50 Hz
 * filtering. Both fill a TvaleursVoltmetres through the helper valeur.
 */
#include "Voltmetres.h"

#include "Graphe.h"
#include "Voie.h"

#include <algorithm>

bool TvaleursVoltmetres::rien() const
{
    // True when no element holds a text; an empty QString inside an optional still counts as a
    // write, since it clears a label.
    const auto vide = [](const auto &t) {
        return std::none_of(t.cbegin(), t.cend(), [](const auto &x) { return x.has_value(); });
    };
    return vide(LabelVoie) && vide(LabelVumetre) && reticules.empty();
}

namespace {

int dernierAnalogique(const Tgraphe &g)
{
    // Bounds every "i <= dernierAnalogique" loop to 0 … VoieCapteurIndex; a negative VoieAnaMax
    // still visits slot 0.
    return std::clamp<int>(g.VoieAnaMax, 0, VoieCapteurIndex);
}

// The value of slot i in its box and its vumeter cell, with its reticle.
void valeur(TvaleursVoltmetres &v, const Tgraphe &g, int i, std::uint8_t gamme, bool reticule)
{
    // The box and the vumeter cell get the same text.
    const QString t = g.voie(i).AffVoltmetre(gamme);
    v.LabelVoie[std::size_t(i)] = t;
    v.LabelVumetre[std::size_t(i)] = t;
    if (reticule)
        v.reticules.push_back(i);
}

} // namespace

TvaleursVoltmetres MajVoltmetresTous(const Tgraphe &g, std::uint8_t gammeFrequence)
{
    TvaleursVoltmetres v;
    for (int i = 0; i <= dernierAnalogique(g); ++i)
        if (g.voie(i).active)
            valeur(v, g, i, gammeFrequence, true);
    if (g.voie(VoieCalcIndex).active)
        valeur(v, g, VoieCalcIndex, gammeFrequence, true);
    return v;
}

TvaleursVoltmetres MajVoltmetres(const Tgraphe &g, const TetatAcquisition &acq,
                                 const TcontexteVoltmetres &c)
{
    TvaleursVoltmetres v;
    // With the oxymeter panel shown or in fork mode, nothing is written at all.
    if (c.oxymetreVisible || acq.modeAcq == maVortan)
        return v;
    // Clamped so that LabelVoie[s] and g.voie(s) stay inside the NbreAfficheurs slots.
    const int s = std::clamp<int>(g.VoieSynchro, 0, NbreAfficheurs - 1);
    const Tcourbe &synchro = g.voie(s);
    // A trigger capsule has no value of its own: its box follows the mode.
    bool gardeSynchro = false;
    if (acq.modeAcq == maTemps && acq.etatAcq != eaAttenteResul) {
        if (acq.modeSynchro == msManuel) {
            if (g.avecFrequence || c.filtrage50Hz)
                return MajVoltmetresTous(g, c.gammeFrequence);
            if (g.CapsuleStimul) {
                v.LabelVoie[std::size_t(s)] = synchro.NomValeurUnite(synchro.valeurAff);
                // Stops the loop below from overwriting the capsule's name, value and unit text
                // with the plain value.
                gardeSynchro = true;
            }
        } else if (acq.modeSynchro == msFront && synchro.isSynchro()) {
            // An empty text, not an absent one, clears the trigger slot's label.
            v.LabelVoie[std::size_t(s)] = QString();
        }
    }
    for (int i = 0; i <= dernierAnalogique(g); ++i) {
        const Tcourbe &x = g.voie(i);
        if (!x.active || x.isSynchro() || (gardeSynchro && i == s))
            continue;
        // The abscissa keeps its value but its reticle is not redrawn: with abscissa 1 and slots
        // 0, 1, 2 active, reticules is {0, 2}.
        valeur(v, g, i, c.gammeFrequence, i != g.voieAbscisse);
    }
    if (g.voie(VoieCalcIndex).active)
        valeur(v, g, VoieCalcIndex, c.gammeFrequence, true);
    const bool modePoints = acq.modeAcq == maClavier || acq.modeAcq == maPoint;
    // Written after the loop, so on an edge trigger with a frequency meter this replaces the empty
    // text set above.
    if ((modePoints || (acq.modeAcq == maTemps && g.avecFrequence)) && synchro.isSynchro())
        v.LabelVoie[std::size_t(s)] = synchro.AffVoltmetre(c.gammeFrequence);
    return v;
}

std::array<bool, 5> TcellulesVumetre::visibles(int nbreActives)
{
    // Index 0 is unused; indices 1 … 4 are cells.
    if (nbreActives <= 1)
        return {false, true, false, false, false};
    if (nbreActives == 2)
        return {false, true, false, true, false};
    return {false, true, true, true, true};
}

TcellulesVumetre cellulesVumetre(const Tgraphe &g)
{
    TcellulesVumetre c;
    std::vector<int> avecCellule;
    for (int i = 0; i <= dernierAnalogique(g); ++i)
        if (g.voie(i).active) {
            ++c.nbreActives;
            // Every active channel is counted, but only the first four get a cell.
            if (avecCellule.size() < 4)
                avecCellule.push_back(i);
        }
    if (g.voie(VoieCalcIndex).active) {
        ++c.nbreActives;
        if (avecCellule.size() < 4)
            avecCellule.push_back(VoieCalcIndex);
    }
    // With exactly two channels they take cells 1 and 3, stacked in the left column; otherwise
    // cells follow the order, as in slots 0, 5 giving 1 and 3 but slots 1, 2, 12 giving 1, 2, 3.
    static constexpr int deux[] = {1, 3};
    for (std::size_t k = 0; k < avecCellule.size(); ++k)
        c.cellule[std::size_t(avecCellule[k])] = avecCellule.size() == 2 ? deux[k] : int(k) + 1;
    return c;
}

int hauteurVoies(const Tgraphe &g, int largeur, int hauteur, int NbreVoie)
{
    if (NbreVoie <= 0)
        return 0;
    // The channels plus one more row share the height: 700 / 3 = 233 for two channels.
    int h = hauteur / (NbreVoie + 1);
    for (int i = 0; i <= dernierAnalogique(g); ++i) {
        const Tcourbe &c = g.voie(i);
        if (!c.active)
            continue;
        // Captions shorter than 15 characters count as 15. With largeur 120, l = min(240 / 15, 20)
        // = 16, so h = min(233, 48, 110) = 48.
        const int n = std::max<int>(int(c.GBcaption().size()), 15);
        const int l = std::min((largeur * 2) / n, largeur / 6);
        h = std::min(h, std::min(3 * std::max(l, 11), 110));
    }
    return h;
}
