#pragma once

#include "EtatTelvo.h"

#include <QList>
#include <QString>

// What the exchange code reads of the graph model and its channels (slots 0
// to 13 of the fixed layout, the stored pages), and the few things it
// changes: channel names (repaired before a transfer) and the time channel's
// display values (the numbering column). The program gives it the graph model; reading past the
// vectors throws, which stops the transfer.
class TdonneesEchange
{
public:
    virtual ~TdonneesEchange() = default;

    struct Trepere
    {
        double valeur;
        QString label;
    };

    // ----- the acquisition
    virtual TmodeAcq modeAcq() const = 0;
    virtual double duree() const = 0;

    // ----- the graph
    virtual int NbreAff() const = 0;
    virtual int VoieAnaMax() const = 0;
    virtual int voieAbscisse() const = 0;
    virtual bool traceLigne() const = 0;
    virtual bool traceMotif() const = 0;
    virtual bool AnalyseurLogique() const = 0;
    virtual bool quadrillage() const = 0;
    virtual int dimPoint() const = 0;
    virtual QList<Trepere> reperes() const = 0;
    // Stored pages: slots 1 … nbrePages, oldNbre(k) rows in slot k.
    virtual int nbrePages() const = 0;
    virtual int oldNbre(int page) const = 0;
    // Option "Sauvegarder l'ordre d'acquisition".
    virtual bool sauveNum() const = 0;

    // ----- one channel
    virtual bool active(int voie) const = 0;
    virtual bool Yvisible(int voie) const = 0;
    virtual QString nom(int voie) const = 0;
    virtual void setNom(int voie, const QString &nom) = 0;
    virtual QString nomUnite(int voie) const = 0;
    virtual QString signif(int voie) const = 0;
    // The channel's capsule uses the frequency input.
    virtual bool useEF0(int voie) const = 0;
    virtual int couleur(int voie) const = 0; // 0x00BBGGRR
    virtual int motif(int voie) const = 0;   // ordinal of Tmotif
    // Display value (vecteurAff) of a row.
    virtual double valeurAff(int voie, int ligne) const = 0;
    // A row of stored page k (slot 1 … 15).
    virtual double valeurPage(int voie, int page, int ligne) const = 0;
    // Display values of the time channel become 0, 1, … 8000.
    virtual void numeroteTemps() = 0;
};

// Slots of the fixed layout the exchange code names.
constexpr int voieClavierEchange = 11;
constexpr int voieCalculeeEchange = 12;
constexpr int voieTempsEchange = 13;
