#pragma once

// The acquisition engine: modes and states, the timer loop, the launch of a
// timed acquisition, the toolbar commands, the mode set-up and the time base.
// It talks to the box through the link, the prepared orders and the decoders,
// to the data through the graph model and to the widgets through TvueMoteur.
//
// Whatever the engine does runs as a sequence on the link: a tick, a launch,
// a command each wait for the link's turn and hold it to their end, so that
// nothing comes between the orders of a launch and no command changes the
// set-up while one runs; a tick that finds the link busy is skipped. The
// public slots start their sequence and return (at once, to its end, when
// nothing has to be awaited). The coroutines named ...Async are the same
// steps for a sequence that holds the turn already; they give false once the
// link is destroyed, and the caller then returns without touching anything.

#include "BaseTemps.h"
#include "EtalonnageOxymetre.h"
#include "EtapesMode.h"
#include "EtatBoutons.h"
#include "MesureFrequence.h"
#include "EtatProgramme.h"
#include "Reconnaissance.h"
#include "ReglageSynchro.h"
#include "VueMoteur.h"

#include "LienTelvo.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <memory>

class QTimer;
class TcommandesTelvo;
class TetapesCardiaque;
class TetapesClavier;
class TdecodeurTelvo;
class Tgraphe;

// Who asked for "RàZ": nobody (a new set-up), the button, or the window (the
// space bar).
enum class TdemandeRaz { aucune, bouton, fenetre };

class TmoteurAcq : public QObject
{
    Q_OBJECT
public:
    TmoteurAcq(TetatTelvo &etat, Tgraphe &graphe, TlienTelvo &lien, TdecodeurTelvo &decodeur,
               TcommandesTelvo &commandes, TvueMoteur &vue, QTimer *timer,
               QObject *parent = nullptr);
    ~TmoteurAcq() override;

    // ----- hooks of the layers built on top of the engine; all optional
    // End of an identification frame, after the capsules were applied and the
    // trigger follows them: the special capsules finish their set-up.
    std::function<void(const TresultatReco &)> finReconnaissance;
    std::function<void()> calculeVoieCalculee;
    // Steps of the running sequence (false: the link is destroyed, return):
    // the function generator's pending settings loaded, the analog output
    // following time t of a recording, the output following its track bar.
    std::function<QCoro::Task<bool>()> chargeGenerateur;
    std::function<QCoro::Task<bool>(double t)> rampeSortie;
    std::function<QCoro::Task<bool>()> suitNiveauSortie;
    std::function<void()> effaceReperes;          // time markers of the graph
    std::function<void()> effaceValeurs;          // value labels of the channels
    std::function<void()> nouvelleAcquisition;    // appending to Graduvex no longer allowed
    std::function<bool()> sortieAnalogiqueActive; // "S.A." pressed
    // Points were published while recording (`fin`: a sweep or a recorded
    // point is complete), or the data were erased: the recovery file follows.
    std::function<void(bool fin)> donneesChangees;
    std::function<void()> donneesEffacees;
    // The high-frequency mode changed ("Alimentation externe indispensable").
    std::function<void(bool active)> hauteFreqChange;

    // ----- what the window and the configuration reading need of the state
    bool filtrage50Hz() const { return filtrage50HzGlb; }
    // The focus came back after a transfer: "Traitements" resumes it.
    bool reactiver() const { return Reactiver; }
    void setReactiver(bool r) { Reactiver = r; }
    bool premiereAcquisition() const { return PremiereAcquisition; }
    // The longest wait for a sweep's result, in seconds.
    double dureeResulMax() const { return DureeResulMax; }
    const TetatBoutons &etatBoutons() const { return boutons; }
    const TbarreBase &barreBase() const { return barre; }
    // A configuration file is being read: the handlers of the controls it
    // changes leave the set-up alone meanwhile.
    void setMajEnCours(bool enCours) { majEnCours = enCours; }
    // Single shot and automatic point recording as a configuration file or a
    // test sets them; the next set-up shows them.
    void setMonocoup(bool monocoup) { barre.monocoup = monocoup; }
    void setPointAuto(bool automatique) { pointAuto = automatique; }
    // Point mode: the automatic recording runs (the box checked and not
    // paused by "Arrêt"); the significant change it waits for, percent.
    bool pointAutoEnCours() const { return pointAuto && AutoEnCours; }
    bool autoEnCours() const { return AutoEnCours; }
    int ecart() const { return ecartSignificatif; }
    // The automatic recording stops (a full table).
    void arreteAuto() { AutoEnCours = false; }
    // The last identification changed the set-up.
    bool modifReconnaissance() const { return ModifReconnaissance; }
    // A configuration was read: a single shot forced by the last duration no
    // longer holds.
    void oublieMonocoupTemporaire() { monocoupTemporaire = false; }
    // Rows Graduvex already has from this acquisition; after a transfer, the
    // count it now has ("Traitements" waits for ten more rows).
    int lignesTransferees() const { return oldNbreAff; }
    void transfertFait(int lignes);
    // Whether a box answers: found by the detection, gone when the link is
    // lost. Without one no acquisition starts, whatever asks for it.
    bool boitePresente() const { return boite; }
    void setBoitePresente(bool presente);
    // The box was just found: the identification asked for next arms the
    // set-up it gives, then the recognition goes on as usual.
    void RecoApresDetection();
    bool monocoupForce() const { return monocoupTemporaire; }
    bool lectureReco() const { return LectureReco; }
    void setLectureReco(bool l) { LectureReco = l; }
    // The function generator has settings the box does not play yet: they
    // are loaded at the next set-up or launch (chargeGenerateur).
    bool generateurAFaire() const { return SA_afaire; }
    void setGenerateurAFaire(bool aFaire) { SA_afaire = aFaire; }
    // Puts the start of the running wait `ms` ago, for tests of the long
    // waits.
    void debutIlYa(qint64 ms) { InstantDebut = QDateTime::currentDateTime().addMSecs(-ms); }
    // Start of the running recording; the timer's interval (a mode's tick).
    QDateTime instantDebut() const { return InstantDebut; }
    void setIntervalle(int ms);
    // Radar: the box's own stream records (a period below 0.29493 s).
    bool radarAutomatique() const { return radarAuto; }

    // The steps of each mode (point, keyboard, fork, radar, heart rate, and
    // the timed mode's reading after a time-out); the engine owns them.
    void setEtapes(TmodeAcq mode, std::unique_ptr<TetapesMode> etapes);
    TetapesMode &etapes(TmodeAcq mode);
    // The keyboard mode's steps, through which the grid records (null when
    // another object was given for that mode).
    TetapesClavier *clavier() { return etapesClavier; }
    // The frequency meter measured at each live reading while the frequency
    // display is on; its unit settings are the synchro dialog's.
    TmesureFrequence &mesureFrequence() { return frequence; }
    // The heart-rate mode's steps (null when another object was given).
    TetapesCardiaque *cardiaque() { return etapesCardiaque; }
    // The oxymeter's calibration as the last identification left it.
    const TetalonnageOxymetre &etalonnageOxymetre() const { return oxymetre; }

    // Runs `corps` as a sequence of its own: when the link's turn comes (at
    // once when it is free), holding it to the end; an identification frame
    // it asked for is read and recognised before the turn is given back.
    // `corps` gives false once the link is destroyed.
    using Tcorps = std::function<QCoro::Task<bool>()>;
    void aSonTour(Tcorps corps);
    // What a body that awaits nothing returns.
    static QCoro::Task<bool> fait() { co_return true; }
    QCoro::Task<bool> AfficheReglageAsync();
    QCoro::Task<bool> SuspendReglagesAsync();
    QCoro::Task<bool> StopBtnClickAsync();
    QCoro::Task<bool> LectureCouranteAsync();
    // The current values of every channel between acquisitions: those of
    // inputs 0 … 3 from the last identification frame, one single reading
    // of each banana input in use, the calculated channel, then shown.
    QCoro::Task<bool> WMAcqPointAttenteAsync();

    bool lent() const; // maTemps with the frequency display or 50 Hz filtering
    // How the sweep shown ended; "Traitements" asks before sending one that
    // is not whole.
    TqualiteBalayage qualiteBalayage() const { return qualite; }
    // Silence of a running sweep's stream, s: bytes after a longer one mean
    // a gap; a stream silent for a second more has stopped.
    double silenceMax() const;
    int intervalle() const;
    // Settings of the trigger dialog, as the program holds them.
    TreglageSynchro reglageSynchro() const;
    void appliqueSynchro(const TreglageSynchro &r);

public slots:
    void TimerTimer();
    void LectureCourante();
    void TimerTemps();
    void TimerTempsLent();
    void WMLanceAcquisition();
    void WMLanceCardiaque();
    // Posts WM_USER+3 / WM_USER+4: the launch always runs from the event loop.
    void postLanceAcquisition();
    void postLanceCardiaque();
    // The next tick at once (end of a sweep, relaunch of a repetitive sweep),
    // unless a step is running.
    void ticAnticipe();

    void EnregistreBtnClick();
    void StopBtnClick();
    void ResetBtnClick(TdemandeRaz demande = TdemandeRaz::bouton);
    void UndoBtnClick();
    void RecoBtnClick();
    void LanceReco();
    void MonocoupCBClick(bool coche);
    void TriggerBtnClick();
    // Keys seen first by the window; true when the engine used it.
    bool FormKeyPress(int touche);
    bool FormKeyDown(int touche);
    // Focus regained after a transfer.
    void Reprise();
    // "?" of the banana bar: the search of the inputs in use (the voltage
    // test, then the current test, then the timed mode).
    void AutoSetBtnClick();

    // The mode buttons "Temps", "Clavier", "Point", the abscissa buttons
    // (c: the channel), the point bar.
    void AcqTempsBtnClick();
    void AcqClavierBtnClick();
    void AcqPointBtnClick();
    void VoieAnaBtnClick(int c);
    void PointAutoCBClick(bool coche);
    void EcartSEChange(int valeur);

    void AfficheReglage();
    void ReglageVoies();
    void PrepareAcquisition();
    void MajBoutons();
    void SuspendReglages();
    void RestaureReglages();
    void EffaceDonnees();

    // Time base: spin buttons and typed fields.
    void DureeSpinUp();
    void DureeSpinDown();
    void NombreSpinUp();
    void NombreSpinDown();
    void DeltatSpinUp();
    void DeltatSpinDown();
    void DureeEditValide(const QString &texte);
    void NbreEditValide(const QString &texte);

    // The identification frame is complete: capsules, trigger, set-up.
    void Reconnaissance();

    // The box is gone (cable pulled, port vanished): the loop stops, a sweep
    // under way ends with the points it has, and nothing starts until a
    // detection finds the box again (`boiteRetrouvee`).
    void perteLien();
    void boiteRetrouvee();
    // Data put back from elsewhere (the recovery file) are shown, with the
    // commands that use them.
    void donneesRestaurees();

private:
    // ----- state of the engine
    bool PremiereAcquisition = true;
    bool monocoupTemporaire = false;
    bool LectureReco = true;
    bool ModifReconnaissance = false;
    QDateTime InstantDebut;
    double DureeResulMax = 0;
    bool SauveTimerEnab = false;
    bool AutoEnCours = false;
    bool pointAuto = false;    // "Automatique" of the point bar
    int ecartSignificatif = 1; // percent, 1 … 5
    bool Reactiver = false;
    bool majEnCours = false;
    bool SA_afaire = false;
    int compteurRecoRadar = 0;
    bool RadarDetecte = false;
    bool radarAuto = false;
    bool filtrage50HzGlb = false;
    int oldNbreAff = 0;       // points handed over by the last transfer
    bool testEnCours = false; // first identification after a detection
    TreconnaissanceCapsules reconnaissance;

    // What the commands depend on besides the acquisition state.
    bool boite = false;
    bool arrete = false; // "Arrêt" in a timed acquisition: "RàZ" offered
    Ttraitements traitements = Ttraitements::selonPoints;
    bool reglagesSuspendus = false;
    bool statusBarSynchro = false;
    TentreeBoutons entreeBoutons() const;
    // The commands and the status again, from the state as it stands.
    void rafraichitBoutons();
    // The box is gone: an acquisition in progress ends with what it received.
    void boitePerdue();

    // What the window shows, as the engine last set it.
    TetatBoutons boutons;
    TpanneauxMode panneaux;
    TbarreBase barre;
    bool dureeVisible = false;
    bool pbSynchroVisible = false;

    QCoro::Task<> sequence(Tcorps corps);
    QCoro::Task<> tic(TlienTelvo::Tjeton jeton);
    QCoro::Task<bool> ecrit(QByteArray ordre);
    // The frame asked for by the running sequence: read, then recognised.
    QCoro::Task<bool> finTrame();
    bool trameRecue = false;

    QCoro::Task<bool> TimerTimerAsync();
    // A mode button: the controls locked, the mode changed (the data
    // erased), then the set-up of the mode.
    QCoro::Task<bool> changeModeAsync(TmodeAcq mode);
    QCoro::Task<bool> TimerTempsAsync();
    QCoro::Task<bool> TimerTempsLentAsync();
    QCoro::Task<bool> WMLanceAcquisitionAsync();
    QCoro::Task<bool> WMLanceCardiaqueAsync();
    QCoro::Task<bool> EnregistreBtnClickAsync();
    QCoro::Task<bool> ResetBtnClickAsync(TdemandeRaz demande);
    QCoro::Task<bool> LanceRecoAsync();
    QCoro::Task<bool> RecoBtnClickAsync();
    QCoro::Task<bool> TriggerBtnClickAsync();
    QCoro::Task<bool> FormKeyPressAsync();
    QCoro::Task<bool> RepriseAsync();
    QCoro::Task<bool> AutoSetBtnClickAsync();
    // The 10 sweeps of the test read with `etat` are in.
    QCoro::Task<bool> finTestAsync(TetatAvail etat);
    QCoro::Task<bool> ReconnaissanceAsync();
    QCoro::Task<bool> ReglageModeAsync();
    QCoro::Task<bool> PrepareAcquisitionAsync();
    QCoro::Task<bool> MajSynchroAsync();
    // The trigger forced by the capsules now on inputs 0..3.
    QCoro::Task<bool> synchroSelonCapsules(bool modif);
    // The identification of an idle reading; `modifie` tells whether the
    // recognition changed the set-up.
    QCoro::Task<bool> identification(bool &modifie);
    QCoro::Task<bool> actionsOptionnelles();
    void calculVoieCalculee();
    void activeTimer();
    void lieDecodeur();
    void finAcquisition();
    // The stream of the running sweep stopped: the box is stopped and the
    // sweep ends with the points it has.
    QCoro::Task<bool> finFluxInterrompu();
    TqualiteBalayage qualite = TqualiteBalayage::complet;
    QElapsedTimer silence;     // since the last byte of the running sweep
    void finAcquisitionLente();
    void publie();
    void regleTraitements();
    void montreDuree(bool visible, double secondes);
    void montrePbSynchro(bool visible);
    void applique();
    // Time base: the globals in, the adjustment, the globals out.
    TbaseTemps base() const;
    void appliqueBase(const TbaseTemps &b);
    // A typed duration, period or count: applied, orders rebuilt, re-armed.
    QCoro::Task<bool> saisieBase(bool (*regle)(TbaseTemps &), bool monocoupSelonLaDuree);
    // A command of the time-base bar: controls locked (the input drained),
    // `change` applied to the settings, then `regle`.
    void commandeBase(std::function<void()> change, bool (*regle)(TbaseTemps &),
                      bool monocoupSelonLaDuree);
    QCoro::Task<bool> commandeBaseAsync(std::function<void()> change, bool (*regle)(TbaseTemps &),
                                        bool monocoupSelonLaDuree);
    QCoro::Task<bool> NbreEditValideAsync(QString texte);
    QCoro::Task<bool> PrepareOrdresBase();
    QCoro::Task<bool> BaseLente();
    void MajBase();
    void monocoupSelonDuree();
    void reconstruitTemps();

    TetatAcquisition &acq;
    const TreglagesTelvo &reglages;
    Tgraphe &graphe;
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    TcommandesTelvo &commandes;
    TvueMoteur &vue;
    QTimer *Timer;
    std::array<std::unique_ptr<TetapesMode>, maCardiaque + 1> etapesModes;
    TetapesMode sansEtapes;
    TmesureFrequence frequence;
    TetapesClavier *etapesClavier = nullptr;     // owned in etapesModes
    TetapesCardiaque *etapesCardiaque = nullptr; // owned in etapesModes
    // The heart-rate and oxymeter capsules on inputs 0..3 after the codes of
    // a frame were applied; the oxymeter's calibration may change the set-up.
    void capsulesParticulieres(TresultatReco &r);
    TetalonnageOxymetre oxymetre;
    // A launch asked for and waiting for its turn: asking again adds nothing,
    // and the finished sweep is drawn by it.
    bool lancementPoste = false;
    void anticipeTic();
    // The graph of a finished repetitive sweep is drawn inside the pause of
    // the next launch rather than before it; drawn at the next tick when no
    // launch follows.
    bool repeintDiffere = false;
    void repeintEnAttente();
    bool lancementCardiaquePoste = false; // WM_USER+4 waiting for its turn
};
