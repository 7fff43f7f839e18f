// Any byte sequence into any decoder: no crash, no write outside the vectors
// (built with bounds-checked containers, see scripts/fuzz.sh).
#include "DecodeurTelvo.h"

#include "Graphe.h"
#include "Voie.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Etat
{
    Etat() : graphe(std::make_unique<Tgraphe>()), decodeur(*graphe) {}
    std::unique_ptr<Tgraphe> graphe;
    TdecodeurTelvo decodeur;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Etat *etat = new Etat; // one graph for the whole run: its vectors are large
    if (size < 6)
        return 0;
    Tgraphe &g = *etat->graphe;
    TdecodeurTelvo &d = etat->decodeur;

    // Header: state, active channels, counters, trigger channel, chunk size.
    initGlobalesMoteur();
    etatAvail = TetatAvail(data[0] % 10);
    etatAcq = TetatAcq(data[1] % 4);
    std::array<bool, nbreVoiesTelvo> actives{};
    for (int i = 0; i < nbreVoiesTelvo; ++i) {
        actives[i] = (data[2] | data[3] << 8) >> i & 1;
        g.voieTelvo[i]->active = actives[i];
    }
    g.VoieAnaMax = data[4] % nbreVoiesTelvo;
    g.VoieSynchro = data[4] / nbreVoiesTelvo % nbreVoiesTelvo;
    const int mode = data[5];
    g.NbreInter = (mode & 0x80) ? 9000 : (mode & 0x7F) * 64;
    g.NbreCourant = (mode & 0x40) ? 7995 : 0;
    duree = (mode & 0x20) ? 1e9 : 0.5;
    d.setBalayage(calculeBalayage(actives, g.VoieAnaMax));
    d.premierOctet = true;
    d.Nbre50Hz = d.index = d.IndexReco = d.voieTest = d.nbreTest = 0;
    d.oldDateCardiaque = 0;
    double horloge = 0;
    // Hooks that move to another stream, as the program does, so that state
    // changes between two bytes are exercised too.
    d.crochets.finReco = [&] { etatAvail = TetatAvail(d.IndexReco % 10); };
    d.crochets.finTest = [&](TetatAvail e) {
        etatAvail = e == eaTestU ? eaTestI : eaNone;
        d.nbreTest = d.voieTest = 0;
    };
    d.crochets.relanceCardiaque = [&] { d.index = 0; };
    d.crochets.secondes = [&] { return horloge += 0.1; };

    const size_t morceau = 1 + mode % 7;
    for (size_t i = 6; i < size; i += morceau)
        d.TriggerAvail(data + i, std::min(morceau, size - i));
    return 0;
}
