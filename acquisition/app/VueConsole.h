#pragma once

#include "VueMoteur.h"

#include <functional>

// The engine's view when there is no window: nothing to draw; what the
// engine tells the user goes to the error output, its questions get "no",
// and the command states it shows are handed to whoever drives the engine.
class TvueConsole : public TvueMoteur
{
public:
    // The engine changed the command states (a launch, the end of an
    // acquisition …).
    std::function<void()> etatChange;
    // The trigger did not come within the engine's wait.
    std::function<void()> pasDeDeclenchement;
    // What the engine tells the user; the error output unless replaced.
    std::function<void(const QString &)> message;

    void appliqueBoutons(const TetatBoutons &b) override;
    void appliquePanneaux(const TpanneauxMode &) override {}
    void appliqueBarre(const TbarreBase &) override {}
    void setStatut(int, const QString &) override {}
    void montrePbSynchro(bool visible) override;
    void montreDuree(bool, const QString &) override {}
    void setProgression(int, int) override {}
    void repeint() override {}
    void repeintImmediat() override {}
    void traceCourbes() override {}
    void majVoltmetres() override {}
    void ReglageVoies() override {}
    void curseurNormal() override {}
    void afficheErreur(const QString &texte) override;
    void afficheAvis(const QString &texte) override { afficheErreur(texte); }
    // Nothing is confirmed and no dialog is shown.
    bool confirmation(const QString &) override { return false; }
    bool choisitSynchro(TreglageSynchro &, const QList<TvoieSynchro> &) override { return false; }
};
