#pragma once

// The enabled and visible commands and the status texts, computed from the
// engine's state. Every change of the toolbar goes through these functions;
// the window only shows the result.

#include "EtatTelvo.h"

#include <QString>

namespace statuts {
inline const QString clavier = QStringLiteral(
    "Taper la valeur en haut à droite puis valider pour enregistrer le point courant");
inline const QString cliquerOuBarre =
    QStringLiteral(" Cliquer \"Acquisition\" ou frapper barre pour démarrer l'enregistrement");
inline const QString cliquerBouton =
    QStringLiteral(" Cliquer \"Acquisition\" pour démarrer l'enregistrement");
inline const QString point =
    QStringLiteral("Cliquer \"Acquisition\" ou frappe barre pour enregistrer le point courant");
inline const QString pointAuto =
    QStringLiteral("Décocher \"Automatique\" pour arrêter l'acquisition");
inline const QString attenteDeclenchement = QStringLiteral("Attente de déclenchement");
inline const QString enregistrement = QStringLiteral("Enregistrement en cours");
inline const QString attenteLecture = QStringLiteral("Attente lecture");
inline const QString terminee = QStringLiteral("Acquisition terminée");
inline const QString perturbee = QStringLiteral("Acquisition perturbée");
inline const QString incomplete = QStringLiteral("Acquisition incomplète");
inline const QString conseilLance = QStringLiteral("|Lance l'acquisition");
inline const QString conseilPoint = QStringLiteral("|Enregistre le point courant");
} // namespace statuts

// How the last timed sweep ended: with every point of its program, short of
// points (the stream stopped), or with a stream that cannot be trusted past
// some point (bytes out of step, too many, or a gap).
enum class TqualiteBalayage : std::uint8_t { complet, incomplet, perturbe };

// Name of a mode on the first panel of the status bar.
QString nomMode(TmodeAcq mode);

// What traitements ("Traitements") follows.
enum class Ttraitements {
    selonPoints, // enabled with more than 4 points shown
    permis,      // a sweep ended, or ten more rows of a long acquisition came
    envoye,      // Graduvex has the rows shown
};

// Everything the command state depends on: the commands and the status are
// a function of this alone.
struct TentreeBoutons
{
    bool boitePresente = true;
    TmodeAcq mode = maTemps;
    TetatAcq etat = eaTerminee;
    TmodeSynchro modeSynchro = msManuel;
    bool boutonSeul = false; // manual start by the button only, not the space bar
    bool monocoup = true;    // "Monocoup" checked
    double duree = 0;        // seconds of a sweep
    bool lent = false;       // timed mode with the frequency display or 50 Hz filtering
    int NbreVoie = 1;        // channels acquired
    int NbreAff = 0;
    int NbreCourant = 0;
    int nbrePages = 0;
    bool LectureReco = true;
    bool pointAutoEnCours = false; // maPoint: "Automatique" checked and recording
    bool arrete = false;           // "Arrêt" in a timed acquisition: "RàZ" offered
    Ttraitements traitements = Ttraitements::selonPoints;
    bool reglagesSuspendus = false; // time-base controls locked around a dialog or a sequence
    bool statusBarSynchro = false;  // kept as the mode set-up left it
    TqualiteBalayage qualite = TqualiteBalayage::complet; // of the sweep shown

    bool operator==(const TentreeBoutons &) const = default;
};

struct TetatBoutons
{
    bool raz = false;        // "RàZ"
    bool acquisition = true; // "Acquisition"
    QString conseilAcquisition;
    bool arret = false; // "Arrêt"
    bool reco = false;  // "Reco."
    bool defaireVisible = false;
    bool defaire = false;     // "Défaire"
    bool donnees = false;     // "Enregistrer les données", "Edition", "Imprimer"
    bool traitements = false; // "Traitements"
    bool baseTemps = true;    // time-base controls
    bool monocoup = false;    // "Monocoup" check box enabled
    bool clavierVisible = false;
    // "Pendant une acquisition rapide, pas de reconnaissance automatique…"
    bool statusBarSynchro = false;
    QString statut; // status bar panel 1

    bool operator==(const TetatBoutons &) const = default;
};

TetatBoutons MajBoutons(const TentreeBoutons &e);

// "Reco." and the line that points to it after the set-up of a mode.
bool statusBarSynchroReglage(int NbreVoie, bool LectureReco, TmodeAcq mode);
