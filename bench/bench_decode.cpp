// Decoding speed of a timed acquisition's sample stream.
#include "DecodeurTelvo.h"

#include "Graphe.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

static void BM_TriggerAvailResul(benchmark::State &state)
{
    auto etat = std::make_unique<TetatTelvo>();
    auto graphe = std::make_unique<Tgraphe>(*etat);
    TpuitsGraphe puits(*graphe);
    TdecodeurTelvo decodeur(puits, etat->acq);
    // Only the first four channels are active.
    std::array<bool, nbreVoiesTelvo> actives{};
    for (int i = 0; i < 4; ++i) {
        actives[i] = true;
        graphe->voieTelvo[i]->active = true;
    }
    const int points = 2000; // 4 channels fill the 8001-point vectors
    graphe->VoieAnaMax = 10;
    graphe->NbreInter = points;
    const TordreBalayage balayage = calculeBalayage(actives, 10);

    std::vector<uint8_t> flux;
    for (int i = 0; i < points * 4; ++i) {
        // Each sample is a 12-bit count, written low byte first; i = 111 gives 4107 & 0xFFF = 11,
        // so the bytes 11 and 0.
        const int e = (i * 37) & 0xFFF;
        flux.push_back(uint8_t(e));
        flux.push_back(uint8_t(e >> 8));
    }
    for (auto _ : state) {
        // Position, scan order and decoder state are reset before each run, so every iteration
        // decodes the whole stream from its first byte.
        graphe->NbreCourant = 0;
        decodeur.setBalayage(balayage);
        decodeur.premierOctet = true;
        decodeur.etatAvail = eaResul;
        // In chunks of 512 bytes, as a fast stream arrives.
        for (size_t i = 0; i < flux.size(); i += 512)
            decodeur.TriggerAvail(flux.data() + i, std::min<size_t>(512, flux.size() - i));
        benchmark::DoNotOptimize(graphe->voieTelvo[3]->vecteurCourant[points - 1]);
    }
    // Checked once after timing: every one of the 2000 points must have been stored.
    if (graphe->NbreCourant != points)
        state.SkipWithError("stream not fully decoded");
    state.SetItemsProcessed(int64_t(state.iterations()) * points * 4);
}
BENCHMARK(BM_TriggerAvailResul);

BENCHMARK_MAIN();
