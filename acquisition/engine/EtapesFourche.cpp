/*
 * Records gate recordings and cleans them up. lance resets position channel 0 and the time
 * channel, sets the decoder to read the records, and sends the launch order. Each tick publishes
 * the records received and decides whether to stop. stopVortan sends the stop and mode orders
 * ecartOrdres apart, passes the records through traiteVortan, and writes back the cleaned points
 * and axis bounds. On the tick after eaMajResul everything is published and the mode waits for a
 * trigger again.
 */
#include "EtapesFourche.h"

#include "BaseTemps.h"
#include "Catalogue.h"
#include "DecodeurTelvo.h"
#include "EtatBoutons.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "OrdresTelvo.h"
#include "ReglagesTelvo.h"
#include "Voie.h"
#include "VueMoteur.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double dureeVortanMini = 0.2; // s: the time axis of a recording spans at least this
constexpr double chuteMini = 0.2;       // m: the position axis of a fall spans at least this
constexpr double balancementMini = 0.05;
constexpr int codeFourche = 220;
constexpr int enregistrementsPerdus = 4; // the rule leaving the gate gives no good record
} // namespace

TresultatVortan traiteVortan(std::vector<double> x, std::vector<double> t, bool sensVortan)
{
    TresultatVortan r;
    // Both vectors are cut to the shorter one; empty input gives a default result with bornes
    // false.
    const std::size_t nombre = std::min(x.size(), t.size());
    if (nombre == 0)
        return r;
    x.resize(nombre);
    t.resize(nombre);
    int n = int(nombre) - 1; // index of the last record

    // A stripe that wavers on the edge of the gate gives a, b, a, b: one
    // passage, not three.
    int i = 0;
    // This only runs with more than six records. With x = 1, 2, 1, 2, 3 at i = 0, the entries at 1
    // and 2 are erased, leaving 1, 2, 3, and i stays to test the new four; otherwise i moves on by
    // two.
    while (n > 5 && i < n - 3) {
        const auto u = std::size_t(i);
        if (x[u] == x[u + 2] && x[u + 1] == x[u + 3]) {
            x.erase(x.begin() + i + 1, x.begin() + i + 3);
            t.erase(t.begin() + i + 1, t.begin() + i + 3);
            n -= 2;
        } else {
            i += 2;
        }
    }

    int montees = 0, autres = 0;
    // Steps are counted from record 2 to record n − 2, leaving out both ends.
    for (int j = 2; j <= n - 3; ++j)
        (x[std::size_t(j + 1)] > x[std::size_t(j)] ? montees : autres) += 1;
    // A fall is a clear majority of steps one way: 9 rising against 1 gives |9 − 1| = 8 > 10 / 3 =
    // 3 (integer division), a fall, while 6 against 4 gives 2, a swing. Ten records or fewer are
    // never a fall.
    r.chute = n > 8 && std::abs(montees - autres) > (montees + autres) / 3;
    if (r.chute)
        n -= enregistrementsPerdus;
    x.resize(std::size_t(n + 1));
    t.resize(std::size_t(n + 1));

    // Times are counted from the first record.
    const double t0 = t[0];
    for (double &v : t)
        v -= t0;
    // A duration is set only with five records or more, and never below dureeVortanMini.
    if (n + 1 > 4)
        r.duree = std::max(t.back(), dureeVortanMini);

    if (r.chute) {
        // Positions become the distance from the first record, made negative when sensVortan is
        // set, so the axis runs from 0 to at least 0.2 m (or −0.2 m) and to the last record's
        // distance.
        const double x0 = x[0];
        for (double &v : x)
            v = std::fabs(v - x0);
        if (sensVortan) {
            for (double &v : x)
                v = -v;
            r.Maxi = 0;
            r.Mini = std::min(x.back(), -chuteMini);
        } else {
            r.Mini = 0;
            r.Maxi = std::max(x.back(), chuteMini);
        }
    } else {
        // A swing is centred on the middle of its extremes: −0.1 … 0.3 becomes −0.2 … 0.2. A span
        // below 0.05 gets −0.025 … 0.025.
        const auto [mini, maxi] = std::minmax_element(x.begin(), x.end());
        r.Mini = *mini;
        r.Maxi = *maxi;
        const double c = (r.Maxi + r.Mini) / 2;
        for (double &v : x)
            v -= c;
        r.Maxi -= c;
        r.Mini -= c;
        if (r.Maxi - r.Mini < balancementMini) {
            r.Mini = -balancementMini / 2;
            r.Maxi = balancementMini / 2;
        }
    }
    // A margin of one twentieth of the span is added on each side: 0 … 0.2 becomes −0.01 … 0.21.
    const double e = (r.Maxi - r.Mini) / 20;
    r.Maxi += e;
    r.Mini -= e;
    r.bornes = true;
    r.x = std::move(x);
    r.t = std::move(t);
    return r;
}

void capsuleFourche(Tcourbe &voie0, TetatAcquisition &acq)
{
    acq.modeAcq = maVortan;
    // Only Maxi is tested: a Maxi within 0.05 … 0.25 keeps the shown range, and any other resets
    // both bounds to ±0.25.
    if (voie0.Maxi > 0.25 || voie0.Maxi < 0.05) {
        voie0.Mini = -0.25;
        voie0.Maxi = 0.25;
    }
    voie0.MiniCapteur = -0.5;
    voie0.MaxiCapteur = 0.5;
    voie0.setNomUnite(QStringLiteral("m"));
    voie0.nom = QStringLiteral("x");
}

bool fourcheSurEntree0(const Tcourbe &voie0)
{
    return voie0.Capsule && voie0.Capsule->ValeurRecon == codeFourche;
}

QCoro::Task<bool> ordresEspaces(TlienTelvo &lien, QByteArray premier, int ms, QByteArray second)
{
    // The guard tells whether the link was destroyed during the pause, before the second order is
    // written.
    const QPointer<TlienTelvo> garde(&lien);
    if (const TresultatLien r = co_await lien.envoie(std::move(premier)); r.lienDetruit)
        co_return false;
    if (const TresultatLien r = co_await lien.pause(ms); r.lienDetruit || !garde)
        co_return false;
    const TresultatLien r = co_await lien.ecrit(std::move(second));
    co_return !r.lienDetruit;
}

QCoro::Task<bool> TetapesFourche::lance()
{
    // Already recording: the space bar stops it instead.
    if (acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul)
        co_return true;
    acq.etatAcq = eaAttenteResul;
    // The decoder's index and both stop counters restart, so no count from an earlier recording
    // ends this one.
    decodeur.index = 0;
    oldNbreVortan = 0;
    NbreStopVortan = 0;
    graphe.NbreCourant = 0;
    graphe.NbreAff = 0;
    graphe.invalideTrace();
    const double pas = reglages.pasVortan;
    Tcourbe &x = graphe.voie(0);
    // Axes are sized from the step pasVortan: ±64 steps shown and ±128 for the sensor, so a step
    // of 0.001 m shows ±0.064 m.
    x.Maxi = 64 * pas;
    x.Mini = -64 * pas;
    x.MaxiCapteur = 128 * pas;
    x.MiniCapteur = -128 * pas;
    Tcourbe &t = graphe.voie(VoieTemps);
    t.Mini = t.MiniCapteur = 0;
    t.Maxi = 1;
    t.MaxiCapteur = 10;
    progressionMax = progressionInitiale;
    vue.setProgression(0, progressionMax);
    // Identification reading is off during the recording and comes back on in the eaMajResul tick.
    moteur.setLectureReco(false);
    moteur.MajBoutons();
    vue.repeint();
    // The records that follow the order are the recording's.
    decodeur.etatAvail = eaLitVortan;
    const TresultatLien r = co_await lien.ecrit(ordre::lanceVortan());
    co_return !r.lienDetruit;
}

void TetapesFourche::publie()
{
    const int avant = graphe.NbreAff;
    graphe.CourantVersAff();
    // The graph is repainted and the change reported only when new records were published.
    if (graphe.NbreAff != avant) {
        vue.repeint();
        if (moteur.donneesChangees)
            moteur.donneesChangees(false);
    }
}

void TetapesFourche::montrePosition()
{
    const int n = graphe.NbreCourant;
    if (n <= 0)
        return;
    Tcourbe &x = graphe.voie(0);
    Tcourbe &t = graphe.voie(VoieTemps);
    const auto d = std::size_t(n - 1);
    x.ValeurCourante = x.valeurAff = x.vecteurCourant[d];
    // Time is shown since the first record, and position as the last raw record.
    t.ValeurCourante = t.valeurAff = t.vecteurCourant[d] - t.vecteurCourant[0];
    vue.majVoltmetres();
}

QCoro::Task<bool> TetapesFourche::tic()
{
    switch (acq.etatAcq) {
    case eaAttenteResul: {
        publie();
        const int n = graphe.NbreCourant;
        // Once the count passes the bar's maximum, the maximum becomes twice the count: 150
        // records past 100 make it 300.
        if (progressionMax < n)
            progressionMax = 2 * n;
        vue.setProgression(n, progressionMax);
        montrePosition();
        bool arret = false;
        // Before the first record the rule has not been dropped yet.
        if (n < 1) {
            NbreStopVortan = 0;
        } else if (n == oldNbreVortan) {
            arret = ++NbreStopVortan >= ticsSansRecord;
        } else {
            NbreStopVortan = 0;
        }
        oldNbreVortan = n;
        // The recording also stops once it spans more than dureeArretVortan from its first record
        // to its last, when that setting is above 0 and the decoder still reads records.
        if (!arret && reglages.dureeArretVortan > 0 && n > 0 && decodeur.etatAvail != eaNone) {
            const Vecteur &t = graphe.voie(VoieTemps).vecteurCourant;
            arret = t[std::size_t(n - 1)] - t[0] > reglages.dureeArretVortan;
        }
        if (arret)
            co_return co_await stopVortan();
        break;
    }
    case eaMajResul:
        publie();
        vue.repeint();
        vue.setProgression(progressionMax, progressionMax);
        acq.etatAcq = eaAttenteSynchro;
        vue.setStatut(1, statuts::attenteDeclenchement);
        moteur.setLectureReco(true);
        moteur.MajBoutons();
        if (moteur.donneesChangees)
            moteur.donneesChangees(true);
        break;
    default:
        break;
    }
    co_return true;
}

QCoro::Task<bool> TetapesFourche::arret()
{
    // Only a recording in progress is stopped; the next tick finishes eaMajResul.
    if (acq.etatAcq != eaAttenteResul)
        co_return true;
    co_return co_await stopVortan();
}

QCoro::Task<bool> TetapesFourche::stopVortan()
{
    // A lost link ends the step before the decoder or the vectors change.
    if (const auto suite =
            co_await ordresEspaces(lien, ordre::stopVortan(), ecartOrdres, ordre::vortanMode());
        !suite)
        co_return false;
    // The decoder stops reading records before they are processed, so none is added meanwhile.
    decodeur.etatAvail = eaNone;

    // Only records that fit in the vectors are taken.
    const int recus = std::clamp(graphe.NbreCourant, 0, IndiceVecteurMax + 1);
    Tcourbe &x = graphe.voie(0);
    Tcourbe &t = graphe.voie(VoieTemps);
    const TresultatVortan r = traiteVortan(
        std::vector<double>(x.vecteurCourant.begin(), x.vecteurCourant.begin() + recus),
        std::vector<double>(t.vecteurCourant.begin(), t.vecteurCourant.begin() + recus),
        reglages.sensVortan);
    const int n = int(r.x.size());
    graphe.NbreCourant = n;
    // Too few records (or none) still leave a point count the time base
    // can divide by.
    graphe.NbreInter = bornePoints(n, std::max(acq.NbreVoie, 1));
    // Cleaned positions go to both vectors, times to the current one only; entries past n keep
    // older values but lie beyond NbreCourant.
    std::copy(r.x.begin(), r.x.end(), x.vecteurCourant.begin());
    std::copy(r.x.begin(), r.x.end(), x.vecteurAff.begin());
    std::copy(r.t.begin(), r.t.end(), t.vecteurCourant.begin());
    if (r.duree > 0) {
        acq.duree = r.duree;
        t.Mini = t.MiniCapteur = 0;
        t.Maxi = t.MaxiCapteur = r.duree;
    }
    if (r.bornes) {
        x.Mini = r.Mini;
        x.Maxi = r.Maxi;
    }
    // eaMajResul leaves publishing and rearming to the next tick.
    acq.etatAcq = eaMajResul;
    vue.curseurNormal();
    moteur.MajBoutons();
    co_return true;
}
