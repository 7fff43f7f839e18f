#pragma once

#include "DecodeurTelvo.h"
#include "OrdresTelvo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TlienTelvo;
class Tgraphe;

// What entering or leaving the high-frequency mode asks of the window.
struct TcrochetsHauteFreq
{
    std::function<void()> suspendReglages;
    std::function<void()> restaureReglages;
    std::function<bool()> sortieAnalogiqueActive; // "S.A." pressed
    std::function<void()> arret;                  // the "Arrêt" command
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
// orders of the current set-up, request–reply readers, the drain. All of
// them run on the GUI thread; the readers block it for at most their wait.
class TcommandesTelvo
{
public:
    TcommandesTelvo(TlienTelvo &lien, TdecodeurTelvo &decodeur, Tgraphe &graphe);

    // Settings of the orders as the graph and the globals hold them.
    TreglageOrdres reglage() const;

    // Builds the three orders of a timed acquisition from the current set-up
    // and applies what follows from them: channels beyond four switched off,
    // `NbreVoie`, the period really obtained in `deltat`, `duree`, the
    // high-frequency mode and the sweep order of the decoder. Returns false
    // when no channel is active (nothing built). `quatreVoiesMaxi` tells the
    // caller to show "Quatre voies maxi".
    bool PrepareOrdres();
    bool PrepareOrdres50Hz();
    bool quatreVoiesMaxi = false;
    TtextesBase textes;

    QByteArray OrdreProgramme, ordreSynchro, ordreLance;
    QByteArray OrdreProgramme50Hz, ordreSynchro50Hz, ordreLance50Hz;

    // Launch order of a stimulation capsule, supplied by the binary outputs.
    std::function<QByteArray()> ordreStimulation;

    // Request–reply: the data-available event is detached while they wait.
    uint16_t GetWord(const QByteArray &commande);
    uint16_t GetZEA(const QByteArray &commande);
    int compteurZEA = 0;
    // One radar reading into channel 0; false without a full reply.
    bool LitRadar();
    void StopCardiaque();
    bool CardiaqueEnCours = false;
    // Starts the heart-beat stream on the trigger channel (the caller sets
    // the 500 ms timer).
    void LanceCardiaque();

    // Identification frame: LanceReco sends 'r' with the decoder reading the
    // frame; AttendReco lets events in until the frame is complete, at most
    // 18 ticks, after which the partial frame is dropped (false).
    void LanceReco();
    bool AttendReco();
    static constexpr int attenteReco = 18;

    // Drains the input: stops a running acquisition, waits until the box is
    // quiet, and marks the acquisition finished. `pendantArret`, when set,
    // runs inside the pause that follows the stop order (the pause is not
    // made longer by it); it returns without letting any event in.
    void VideInBuffer();
    std::function<void()> pendantArret;

    // High-frequency mode of a TelvoNex (periods below 5 µs).
    bool hauteFreqPermis = false;
    bool hauteFreqActive = false;
    TcrochetsHauteFreq crochetsHauteFreq;
    void ActiveHauteFreq();
    void DesactiveHauteFreq();
    static constexpr int attenteHauteFreq = 6;

    // Waits of the request–reply readers, in 55 ms ticks.
    static constexpr int attenteWord = 6;
    static constexpr int attenteRadar = 9;
    static constexpr int attenteCardiaque = 5;
    static int attenteZEA(int compteur);

private:
    void appliqueBalayage(const TordreBalayage &b);
    void desactive(const QList<int> &voies);

    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    Tgraphe &graphe;
    TetatAcquisition &acq;
};
