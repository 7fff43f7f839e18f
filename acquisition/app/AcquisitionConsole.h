#pragma once

// Acquisitions without a window: the box found on one port, the set-up of a
// configuration file, N acquisitions run by the engine exactly as the window
// runs them, and each written as the table "Enregistrer les données" writes.
// A timed configuration runs its sweeps; a point-by-point one records points
// for a given time. Progress and errors go to the error output, in French.

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "DecodeurTelvo.h"
#include "DetectionTelvo.h"
#include "DonneesGraphe.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PuitsGraphe.h"
#include "ReglageFenetre.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"
#include "VueConsole.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <functional>
#include <variant>

// Exit codes of the program without a window.
enum TcodeSortie : int {
    csReussi = 0,      // every acquisition done and written
    csOptions = 2,     // the command line cannot be used
    csConfig = 3,      // the configuration is missing, unreadable or wrong
    csSortie = 4,      // a table cannot be written
    csBoitier = 5,     // no box on the port
    csAcquisition = 6, // an acquisition did not end (no trigger, link lost …)
};

struct ToptionsConsole
{
    QString config;
    QString port;
    QString sortie;
    int acquisitions = 1;
    // Point mode: how long each acquisition records, s; 0 when not given.
    double duree = 0;
    bool utf8 = false;

    // The table of acquisition `numero` (1 …): the output itself for a
    // single acquisition, else its name with "-numero" before the extension.
    QString fichier(int numero) const;
};

// The options that follow "--sans-fenetre" (the arguments without the
// program's name); the French reason when they cannot be used.
std::variant<ToptionsConsole, QString> lisOptionsConsole(const QStringList &arguments);

// The exchange's failures, for the error output.
class TavisConsole : public TavisEchange
{
public:
    std::function<void(const QString &)> message;
    void erreur(const QString &texte) override
    {
        if (message)
            message(texte);
    }
};

class TacquisitionConsole : public QObject
{
    Q_OBJECT
public:
    // The port must be first of the port table (TELVONEX_PORTS) when it is
    // not a system port: main() puts it there.
    explicit TacquisitionConsole(const ToptionsConsole &options, QObject *parent = nullptr);
    ~TacquisitionConsole() override;
    TacquisitionConsole(const TacquisitionConsole &) = delete;
    TacquisitionConsole &operator=(const TacquisitionConsole &) = delete;

    // Starts from the event loop; `fin` gets the exit code once the port is
    // closed.
    void demarre();
    std::function<void(int code)> fin;
    // One line of progress or error; the error output unless replaced.
    std::function<void(const QString &)> journal;

    // Stopped from outside (a signal): the box and the port are left as at
    // the end of a run, and the run fails.
    void interrompt();

private:
    const ToptionsConsole options;

    // ----- the program's objects, as the window's program builds them
    TetatTelvo etat;
    Tgraphe graphe{etat};
    TpuitsGraphe puits{graphe};
    TlienTelvo lien;
    TdecodeurTelvo decodeur{puits, etat.acq};
    TcommandesTelvo commandes{lien, decodeur, graphe};
    QTimer Timer;
    TreglageFenetre reglFenetre;
    TconfigTelvo config{graphe, reglFenetre};
    TavisConsole avis;
    TconstantesPage constantes;
    TclientGraduvex client;
    TdonneesGraphe donnees{graphe};
    TTelvoNexDDE dde{donnees, constantes, client, avis};
    TvueConsole vue;
    TmoteurAcq moteur;

    // ----- the run
    QCoro::Task<bool> prepare();
    QCoro::Task<bool> lance();
    QCoro::Task<bool> sortie();
    void arme();
    void suivi();
    // Point mode (AcquisitionConsolePoint.cpp): points recorded for
    // `options.duree`, by the engine's automatic recording when the
    // configuration asks for it, else one at each refresh of the values.
    void armePoints();
    void pointsRafraichis(const TresultatReco &r);
    void attendsFinPoints();
    QCoro::Task<bool> finPoints();
    void acquisitionFinie();
    void termine(int code, const QString &message = {});
    void dit(const QString &texte);
    bool verifieSorties();

    // What has not come in time: the capsules' frames, the end of an
    // acquisition.
    QTimer delai;
    QString messageDelai;
    void attends(int ms, const QString &message);
    int trames = 0; // identification frames applied
    int acquisitionsFaites = 0;
    bool attente = false;    // an acquisition was asked for and has not ended
    bool vueEnCours = false; // … and it was seen running
    bool finie = false;
    int code = csReussi;
    // Point mode: the recording runs, since when, until the timer says.
    bool pointsEnCours = false;
    QElapsedTimer debutPoints;
    QTimer delaiPoints;
};
