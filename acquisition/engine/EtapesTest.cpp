/*
 * Evaluates the decoder's test sweeps and chains the two tests. lance sends the test's orders and
 * arms the decoder; tic turns the decoder's rows into active inputs and a range choice, then the
 * voltage test launches the current test and the current test returns to the timed mode.
 */
#include "EtapesTest.h"

#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "OrdresTelvo.h"
#include "Voie.h"
#include "VueMoteur.h"

#include <algorithm>

namespace {

constexpr int sweepsTest = 10;
constexpr int variationSignal = 128; // counts

struct Textremes
{
    int M, m;
};

// Min and max over the first sweepsTest entries of a row; the 11th slot is not read.
Textremes extremes(const std::array<int, 11> &ligne)
{
    const auto [bas, haut] = std::minmax_element(ligne.begin(), ligne.begin() + sweepsTest);
    return {*haut, *bas};
}

constexpr int premiereVoieTension = 7; // U1
constexpr int premiereVoieCourant = 4; // I1

} // namespace

TevaluationTest evalueTensions(const TvaleursTest &valeurs)
{
    TevaluationTest r;
    for (int l = 0; l < 3; ++l) {
        Textremes e = extremes(valeurs[size_t(l)]);
        if (l == 2) {
            // Scaling widens the span fourfold: max 2000 and min 1950 span 50, inactive, but
            // become 1856 and 1656, a span of 200, active.
            r.gamme = e.M < 2500 && e.m > 1600;
            // Around mid-scale: the counts the 6 V range would give.
            if (r.gamme)
                e = {4 * e.M - 6144, 4 * e.m - 6144};
        }
        r.actives[size_t(l)] = e.M - e.m > variationSignal;
    }
    return r;
}

TevaluationTest evalueCourants(const TvaleursTest &valeurs)
{
    TevaluationTest r;
    for (int l = 0; l < 3; ++l) {
        const Textremes e = extremes(valeurs[size_t(l)]);
        if (l == 2)
            r.gamme = e.M > 4048 || e.m < 48;
        r.actives[size_t(l)] = e.M - e.m > variationSignal;
    }
    return r;
}

TetapesTest::TetapesTest(TmodeAcq mode, TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe,
                         TlienTelvo &lien, TdecodeurTelvo &decodeur, TvueMoteur &vue)
    : mode(mode), moteur(moteur), acq(acq), graphe(graphe), lien(lien), decodeur(decodeur), vue(vue)
{
}

QCoro::Task<bool> TetapesTest::lance()
{
    const QList<QByteArray> ordres = mode == maTestU ? sequenceTestU() : sequenceTestI();
    decodeur.premierOctet = true;
    decodeur.nbreTest = 0;
    decodeur.voieTest = 0;
    for (qsizetype i = 0; i < ordres.size(); ++i) {
        // Read from the launch on.
        if (i == ordres.size() - 1)
            decodeur.etatAvail = mode == maTestU ? eaTestU : eaTestI;
        const TresultatLien r = co_await lien.ecrit(ordres[i]);
        if (r.lienDetruit)
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> TetapesTest::tic()
{
    // The decoder stops filling valeurTest before it is evaluated.
    decodeur.etatAvail = eaNone;
    const bool tensions = mode == maTestU;
    const TevaluationTest r =
        tensions ? evalueTensions(decodeur.valeurTest) : evalueCourants(decodeur.valeurTest);
    // The range first: its box applies it before the channel is switched.
    if (tensions)
        vue.bananes(r.gamme, std::nullopt);
    else
        vue.bananes(std::nullopt, r.gamme);
    const int premiere = tensions ? premiereVoieTension : premiereVoieCourant;
    for (int l = 0; l < 3; ++l)
        graphe.voie(premiere + l).active = r.actives[size_t(l)];
    vue.bananes(std::nullopt, std::nullopt);
    if (tensions) {
        acq.modeAcq = maTestI;
        // The current test is launched within this same step; its result is this step's result.
        co_return co_await moteur.etapes(maTestI).lance();
    }
    acq.modeAcq = maTemps;
    co_return co_await moteur.AfficheReglageAsync();
}
