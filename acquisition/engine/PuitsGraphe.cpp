/*
 * Writes the decoders' output into the graph model and reads back the counts and settings they
 * need. Most accessors go through voie(), which clamps the index to the channel table. echantillon
 * indexes directly, relying on the decoder's ranges. finFiltre50Hz turns the buffered 50 Hz codes
 * of every active analog channel into both current and displayed values.
 */
#include "PuitsGraphe.h"

#include "Graphe.h"
#include "Voie.h"

#include <algorithm>

Tvoie &TpuitsGraphe::voie(int i) const
{
    // Out-of-range indices land on the nearest channel: -1 gives channel 0, and NbreVoies gives
    // the last one.
    return *graphe.voieTelvo[std::size_t(std::clamp(i, 0, NbreVoies - 1))];
}

int TpuitsGraphe::NbreCourant() const
{
    return graphe.NbreCourant;
}

void TpuitsGraphe::setNbreCourant(int n)
{
    graphe.NbreCourant = n;
}

int TpuitsGraphe::NbreInter() const
{
    return graphe.NbreInter;
}

int TpuitsGraphe::VoieAnaMax() const
{
    return graphe.VoieAnaMax;
}

int TpuitsGraphe::VoieSynchro() const
{
    return graphe.VoieSynchro;
}

// The decoder hands only channels 0..13 and points 0..8000: the hot path of
// a sweep takes them as they come.
void TpuitsGraphe::echantillon(int i, int n, std::uint16_t code)
{
    // Neither index is checked here.
    Tvoie &v = *graphe.voieTelvo[std::size_t(i)];
    v.vecteurCourant[std::size_t(n)] = v.ValeurReal(code);
}

void TpuitsGraphe::valeur(int i, int n, double x)
{
    voie(i).vecteurCourant[std::size_t(n)] = x;
}

void TpuitsGraphe::echantillon50Hz(int i, int k, std::uint16_t code)
{
    voie(i).vecteur50Hz[std::size_t(k)] = code;
}

void TpuitsGraphe::finFiltre50Hz()
{
    // Bounded both by the analog maximum and by the size of the table.
    const int max = std::clamp(int(graphe.VoieAnaMax), 0, NbreVoies - 1);
    for (int i = 0; i <= max; ++i) {
        Tvoie &v = voie(i);
        if (v.active) {
            v.ValeurCourante = v.ValeurFiltre();
            v.valeurAff = v.ValeurCourante;
        }
    }
}

void TpuitsGraphe::valeurCourante(int i, double x)
{
    voie(i).ValeurCourante = x;
}

void TpuitsGraphe::valeurAffichee(int i, double x)
{
    voie(i).valeurAff = x;
}

void TpuitsGraphe::valeurHard(int i, int code)
{
    voie(i).ValeurHard = code;
}

void TpuitsGraphe::instantCardiaque(int n, double t)
{
    graphe.VecteurCardiaque[std::size_t(n)] = t;
}

double TpuitsGraphe::pasVortan() const
{
    return graphe.reglages.pasVortan;
}

bool TpuitsGraphe::radarPosition() const
{
    return graphe.reglages.radarPosition;
}
