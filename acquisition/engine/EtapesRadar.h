#pragma once

// Ultrasound radar on input 0. Between recordings each tick reads the radar
// once (0x0B) and shows the value live; every 11th tick the capsules are
// identified. A short period (below 0.29493 s) records the box's own stream
// (0x0C, a count every 0.03277 s, stopped by 0x0D after the last point or by
// "Arrêt"); a longer one reads the radar once a tick, the tick lasting the
// period, until the duration is reached. A finished recording stays until
// "RàZ".

#include "BaseTemps.h"
#include "EtapesMode.h"

class TcommandesTelvo;
class TdecodeurTelvo;
class Tgraphe;
class TlienTelvo;
class TmoteurAcq;
class Tvoie;
class TvueMoteur;
struct TetatAcquisition;

// The time base of the radar set-up: the stream's period and as many points
// as the duration holds (within what the vectors hold) below 0.29493 s,
// otherwise the period kept with the count that fits the duration; then the
// duration applied (SetDuree). Sets `radarAuto`.
void baseRadar(TbaseTemps &b);

// Channel 0 of the radar: a distance ("x" in m, 0 … 3) or the echo time
// ("Δt" in s, 0 … 0.00875).
void voieRadar(Tvoie &v, bool position);

class TetapesRadar : public TetapesMode
{
public:
    TetapesRadar(TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe, TlienTelvo &lien,
                 TdecodeurTelvo &decodeur, TcommandesTelvo &commandes, TvueMoteur &vue);
    ~TetapesRadar() override;

    QCoro::Task<bool> tic() override;   // TimerRadar
    QCoro::Task<bool> lance() override; // the radar's part of WM_USER+3
    QCoro::Task<bool> arret() override; // "Arrêt"

private:
    // The stream sent its last point: the box is stopped in a sequence of
    // its own (the decoder runs inside the data-available handler).
    void stoppe();
    QCoro::Task<bool> envoieArret();
    QCoro::Task<bool> enregistrePas();
    void publie();
    void fin();

    TmoteurAcq &moteur;
    TetatAcquisition &acq;
    Tgraphe &graphe;
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    TcommandesTelvo &commandes;
    TvueMoteur &vue;
};
