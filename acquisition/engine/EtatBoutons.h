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

// What the command state depends on.
struct TentreeBoutons
{
    TmodeAcq mode = maTemps;
    TetatAcq etat = eaTerminee;
    TmodeSynchro modeSynchro = msManuel;
    bool monocoup = true;
    int NbreAff = 0;
    int NbreCourant = 0;
    int nbrePages = 0;
    bool LectureReco = true;
    bool pointAutoEnCours = false; // maPoint: "Automatique" checked and recording
    bool statusBarSynchro = false; // kept as the mode set-up left it
    TqualiteBalayage qualite = TqualiteBalayage::complet; // of the sweep shown
    bool boitePresente = true; // false once the box was lost: nothing can start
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
    bool clavierVisible = false;
    // "Pendant une acquisition rapide, pas de reconnaissance automatique…"
    bool statusBarSynchro = false;
    QString statut; // status bar panel 1

    bool operator==(const TetatBoutons &) const = default;
};

TetatBoutons MajBoutons(const TentreeBoutons &e);

// The transitions that set a few commands without a full recomputation.
// A timed or radar acquisition was launched.
void boutonsLancement(TetatBoutons &b);
// "Arrêt" in a timed acquisition: "RàZ" offered (erase and re-arm).
void boutonsArret(TetatBoutons &b, bool recoPermis);
// Data and pages were forgotten.
void boutonsEfface(TetatBoutons &b);
// Set-up of a mode: "Reco." and the line that points to it.
void boutonsReglageMode(TetatBoutons &b, int NbreVoie, bool LectureReco, TmodeAcq mode);

// Status text of the arming of a mode (empty: the status is not changed).
QString statutPreparation(TmodeAcq mode, TmodeSynchro modeSynchro, bool boutonSeul, bool pointAuto,
                          bool AutoEnCours);
