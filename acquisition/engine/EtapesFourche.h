#pragma once

// Optical fork: a striped rule falls or swings through the light gate of the
// fork on input 0; the box sends a record (date, position) at each stripe
// edge. "Acquisition" starts the stream, the timer publishes the records and
// stops the recording once they no longer come (or after the automatic stop
// duration); the stop cleans the records and scales the graph.

#include "EtapesMode.h"

#include <QByteArray>

#include <vector>

class Tcourbe;
class Tgraphe;
class TdecodeurTelvo;
class TlienTelvo;
class TmoteurAcq;
class TvueMoteur;
struct TetatAcquisition;
struct TreglagesTelvo;

// What the stop makes of the records received: positions x and times t
// (as received, same length).
struct TresultatVortan
{
    std::vector<double> x;     // positions shown: distances for a fall, centred for a swing
    std::vector<double> t;     // times from the first record
    bool chute = false;        // a fall (most steps one way), not a swing
    bool bornes = false;       // Mini, Maxi are set (there was a record)
    double Mini = 0, Maxi = 0; // display range of the position, margin included
    double duree = 0;          // time of the last record kept, at least 0.2 s; 0: unchanged
};

// Bounce removal, fall or swing, distances or centring, margins. `sensVortan`:
// a fall counts downwards. Whatever the records, nothing is read out of them
// beyond their count.
TresultatVortan traiteVortan(std::vector<double> x, std::vector<double> t, bool sensVortan);

// A fork capsule recognised on an input: the fork mode, and channel 0 as the
// rule's position in metres.
void capsuleFourche(Tcourbe &voie0, TetatAcquisition &acq);
// The fork mode needs the fork itself (code 220) on input 0.
bool fourcheSurEntree0(const Tcourbe &voie0);

// Two orders `ms` apart as one step of a sequence (the box needs the gap);
// false once the link is destroyed.
QCoro::Task<bool> ordresEspaces(TlienTelvo &lien, QByteArray premier, int ms, QByteArray second);

class TetapesFourche : public TetapesMode
{
public:
    TetapesFourche(TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe, TlienTelvo &lien,
                   TdecodeurTelvo &decodeur, TvueMoteur &vue, const TreglagesTelvo &reglages)
        : moteur(moteur), acq(acq), graphe(graphe), lien(lien), decodeur(decodeur), vue(vue),
          reglages(reglages)
    {
    }

    QCoro::Task<bool> tic() override;   // TimerVortan
    QCoro::Task<bool> lance() override; // LanceVortan
    QCoro::Task<bool> arret() override; // stopVortan
    QCoro::Task<bool> stopVortan();

    static constexpr int progressionInitiale = 512;
    static constexpr int ticsSansRecord = 3; // about 0.75 s without a record ends it
    static constexpr int ecartOrdres = 10;   // ms between the stop and the fork mode again

private:
    void publie();
    void montrePosition();

    TmoteurAcq &moteur;
    TetatAcquisition &acq;
    Tgraphe &graphe;
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    TvueMoteur &vue;
    const TreglagesTelvo &reglages;
    int oldNbreVortan = 0;
    int NbreStopVortan = 0;
    int progressionMax = progressionInitiale;
};
