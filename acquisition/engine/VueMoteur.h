#pragma once

// What the acquisition engine asks of the window. The main window implements
// it; tests use a fake that records what it was told.

#include "EtalonnageOxymetre.h"
#include "EtatBoutons.h"
#include "ReglageSynchro.h"

#include <QList>
#include <QString>

#include <optional>

// Which panels show in a mode.
struct TpanneauxMode
{
    bool boutonsMode = true;     // "Temps", "Clavier", "Point"
    bool barreMode = true;       // PanelMode, the abscissa buttons with the mode buttons
    TmodeAcq modeGras = maTemps; // mode button in bold red (maTestU: none)
    bool calcul = false;         // calculated-channel box
    bool balayage = false;       // BalayagePanel, its controls enabled
    bool clavier = false;        // keyboard box
    bool cardiaque = false;      // cardiac bar
    bool point = false;          // PanelPoint
    bool bananes = false;        // banana-input bar enabled
    bool progression = false;    // Gauge
    bool repere = false;         // "Repère"
    bool sortieAnalogique = false;

    bool operator==(const TpanneauxMode &) const = default;
};

// The time-base bar as the engine sets it.
struct TbarreBase
{
    QString duree, frequence, nombre; // DureeEdit, FechEdit, NbreEdit
    bool monocoup = true;             // MonocoupCB checked
    bool declenchementActif = true;   // TriggerBtn
    QString LabelSynchro;

    bool operator==(const TbarreBase &) const = default;
};

class TvueMoteur
{
public:
    virtual ~TvueMoteur() = default;

    virtual void appliqueBoutons(const TetatBoutons &b) = 0;
    virtual void appliquePanneaux(const TpanneauxMode &p) = 0;
    virtual void appliqueBarre(const TbarreBase &b) = 0;
    virtual void setStatut(int panneau, const QString &texte) = 0;
    virtual void montrePbSynchro(bool visible) = 0;
    // Elapsed-time label; hidden when `visible` is false.
    virtual void montreDuree(bool visible, const QString &texte) = 0;
    virtual void setProgression(int valeur, int maximum) = 0;
    // Whole graph / only what the curves added since the last drawing.
    virtual void repeint() = 0;
    // The whole graph, drawn and shown before returning.
    virtual void repeintImmediat() = 0;
    virtual void traceCourbes() = 0;
    // The newest recorded point of one channel, drawn over the graph.
    virtual void tracePoint([[maybe_unused]] int voie) {}
    // Value texts of the channels (live values, last shown point): those the
    // acquisition mode lets change, or every active channel's.
    virtual void majVoltmetres() = 0;
    virtual void majVoltmetresTous() { majVoltmetres(); }
    // Channel panels after a change of the channel set-up.
    virtual void ReglageVoies() = 0;
    // The banana bar after an input test: a range box given a state takes it
    // ("6 V" of U3, "1 A" of I3; the range follows when the state changes),
    // and the input buttons show which of channels 4 … 9 are on.
    virtual void bananes(std::optional<bool> sixVolts, std::optional<bool> unAmpere)
    {
        (void)sixVolts;
        (void)unAmpere;
    }
    virtual void curseurNormal() = 0;
    // A text in one channel's value label instead of its value.
    virtual void texteVoie([[maybe_unused]] int voie, [[maybe_unused]] const QString &texte) {}
    virtual void afficheErreur(const QString &message) = 0;
    // A notice, not an error (information icon).
    virtual void afficheAvis(const QString &message) = 0;
    virtual bool confirmation(const QString &message) = 0;
    // The trigger dialog on `r` among the channels that can trigger. Whatever
    // the answer, `r` comes back with what the dialog leaves applied; true
    // when the user confirmed a change of mode or channel.
    virtual bool choisitSynchro(TreglageSynchro &r, const QList<TvoieSynchro> &voies) = 0;
    // The keyboard dialog on the keyboard variable (channel 11); true on OK.
    virtual bool editeClavier() { return false; }
    // The keyboard grid laid out for the channels now active, then its input
    // row prepared; the input row alone prepared again after a recording.
    virtual void dispositionClavier() {}
    virtual void PrepareLigneClavier() {}
    // The oxymeter's calibration panel as the last identification left it.
    virtual void montreOxymetre([[maybe_unused]] const TpanneauOxymetreEtat &e) {}
};
