#pragma once

#include "DecodeurTelvo.h"
#include "OrdresTelvo.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

class TlienTelvo;
class Tgraphe;

// What entering or leaving the high-frequency mode asks of the window. The
// awaited ones run inside the sequence and give false once the link is gone.
struct TcrochetsHauteFreq
{
    std::function<QCoro::Task<bool>()> suspendReglages;
    std::function<void()> restaureReglages;
    std::function<bool()> sortieAnalogiqueActive; // "S.A." pressed
    std::function<QCoro::Task<bool>()> arret;     // the "Arrêt" command
    // The mode changed: "S.A." and the generator panel follow, and the status
    // line "Alimentation externe indispensable" is shown or hidden.
    std::function<void(bool active)> hauteFreqChange;
};

// Texts of the time-base fields after the orders were prepared.
struct TtextesBase
{
    QString duree;     // DureeEdit, DureeCardiaqueEdit
    QString frequence; // FechEdit
    QString nombre;    // NbreEdit
};
TtextesBase textesBase(double duree, double deltat, int NbreInter);

// The exchanges with the box that go beyond sending a stream order: prepared
// orders of the current set-up, request–reply readers, the drain.
//
// The awaited ones are steps of a sequence: the caller holds the link's turn.
// They never block the event loop and end at once when the link is lost.
// When the link is destroyed meanwhile they return at once without touching
// anything, and say so: false, or no value (std::nullopt); the caller must
// then return too.
class TcommandesTelvo
{
public:
    TcommandesTelvo(TlienTelvo &lien, TdecodeurTelvo &decodeur, Tgraphe &graphe);

    // Settings of the orders as the graph and the globals hold them.
    TreglageOrdres reglage() const;

    // Builds the three orders of a timed acquisition from the current set-up
    // and applies what follows from them: channels beyond four switched off,
    // `NbreVoie`, the high-frequency mode (entered or left on the way), the
    // period really obtained in `deltat`, `duree` and the sweep order of the
    // decoder. False when no channel is active (nothing built).
    // `quatreVoiesMaxi` tells the caller to show "Quatre voies maxi".
    QCoro::Task<std::optional<bool>> PrepareOrdres();
    bool PrepareOrdres50Hz();
    // One 50 Hz filtered reading of the active channels: the 50 Hz orders of
    // the current set-up, then their 20 sweeps 1 ms apart, read within
    // `attente50Hz`; every active channel takes the mean of its 20 counts as
    // its current and shown value (the decoder's 50 Hz stream, which also
    // refreshes the value texts and the calculated channel). False when no
    // channel is active or the sweeps did not all come: the values stay.
    QCoro::Task<std::optional<bool>> Lecture50Hz();
    bool quatreVoiesMaxi = false;
    TtextesBase textes;

    QByteArray OrdreProgramme, ordreSynchro, ordreLance;
    QByteArray OrdreProgramme50Hz, ordreSynchro50Hz, ordreLance50Hz;

    // Launch order of a stimulation capsule, supplied by the binary outputs.
    std::function<QByteArray()> ordreStimulation;

    // Request–reply: no byte of the reply reaches the data-available handler.
    QCoro::Task<std::optional<uint16_t>> GetWord(QByteArray commande);
    // One conversion in point, keyboard or time mode with no stream coming
    // in; 2048 (nothing sent) otherwise or without a two-byte reply.
    QCoro::Task<std::optional<uint16_t>> GetZEA(QByteArray commande);
    int compteurZEA = 0;
    // One radar reading into channel 0; false without a full reply.
    QCoro::Task<std::optional<bool>> LitRadar();
    QCoro::Task<bool> StopCardiaque();
    bool CardiaqueEnCours = false;
    // Starts the heart-beat stream on the trigger channel (the caller sets
    // the 500 ms timer).
    QCoro::Task<bool> LanceCardiaque();

    // Identification frame: LanceReco sends 'r' with the decoder reading the
    // frame; AttendReco reads what is left of it, at most 18 ticks, after
    // which the partial frame is dropped (false).
    QCoro::Task<bool> LanceReco();
    QCoro::Task<std::optional<bool>> AttendReco();
    static constexpr int attenteReco = 18;
    static constexpr int trameReco = 32; // bytes

    // Drains the input: stops a running acquisition, waits until the box is
    // quiet, and marks the acquisition finished. What comes in meanwhile is
    // no data: it never reaches the data-available handler. `pendantArret`,
    // when set, runs inside the pause that follows the stop order (the pause
    // is not made longer by it).
    QCoro::Task<bool> VideInBuffer();
    std::function<void()> pendantArret;

    // High-frequency mode of a TelvoNex (periods below 5 µs).
    bool hauteFreqPermis = false;
    bool hauteFreqActive = false;
    TcrochetsHauteFreq crochetsHauteFreq;
    QCoro::Task<bool> ActiveHauteFreq();
    QCoro::Task<bool> DesactiveHauteFreq();
    static constexpr int attenteHauteFreq = 6;

    // Waits of the request–reply readers, in 55 ms ticks.
    static constexpr int attenteWord = 6;
    static constexpr int attenteRadar = 9;
    static constexpr int attenteCardiaque = 5;
    static constexpr int attente50Hz = 9;
    static int attenteZEA(int compteur);

private:
    void appliqueBalayage(const TordreBalayage &b);
    void desactive(const QList<int> &voies);

    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    Tgraphe &graphe;
    TetatAcquisition &acq;
};
