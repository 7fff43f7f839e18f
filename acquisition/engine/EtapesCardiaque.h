#pragma once

// Heart-rate acquisition. The heart-beat stream runs in every state of the
// mode: armed, the rate is shown live; "Acquisition" (WM_USER+4) records
// the filtered rate at each beat, with its time since the first beat, until
// the recording's duration has passed. The box's beat clock is restarted
// before it reaches 300 s (the decoder asks for it).

#include "EtapesMode.h"

#include <QElapsedTimer>

class QTimer;
class TcommandesTelvo;
class TdecodeurTelvo;
class Tgraphe;
class TmoteurAcq;
class TvueMoteur;
struct TetatAcquisition;

// Beats of a recording of `duree` seconds shown by the progress bar (two a
// second).
int progressionCardiaqueMax(double duree);

class TetapesCardiaque : public TetapesMode
{
public:
    TetapesCardiaque(TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe,
                     TcommandesTelvo &commandes, TdecodeurTelvo &decodeur, TvueMoteur &vue,
                     QTimer *timer);
    ~TetapesCardiaque() override;

    // Arming: the stream started again on the trigger channel (a running one
    // stopped first), read by the decoder, the timer at 500 ms.
    QCoro::Task<bool> LanceCardiaque();
    // TimerCardiaque: the stream restarted at idle when it stopped; while
    // recording the beats received are shown, then the recording ends.
    QCoro::Task<bool> tic() override;
    // WMLanceCardiaque: a new recording.
    QCoro::Task<bool> lance() override;
    // "Arrêt": the recording ends with the beats it has; the rate stays live.
    QCoro::Task<bool> arret() override;

    // The recording's elapsed time starts `ms` ago (tests of long recordings).
    void debutIlYa(qint64 ms);

    static constexpr int intervalle = 500; // ms

private:
    // The beats received so far, drawn.
    void publie();
    double ecoule() const;
    QCoro::Task<bool> relance();

    TmoteurAcq &moteur;
    TetatAcquisition &acq;
    Tgraphe &graphe;
    TcommandesTelvo &commandes;
    TdecodeurTelvo &decodeur;
    TvueMoteur &vue;
    QTimer *Timer;
    QElapsedTimer horloge;      // the decoder's clock for the beat times
    QElapsedTimer InstantDebut; // start of the recording
    qint64 decalage = 0;        // ms added to the elapsed time
    bool relancePostee = false; // the 300 s restart waits for its turn
};
