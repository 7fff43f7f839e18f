#pragma once

#include "Vie.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TTelvoNexDDE;
class TdonneesEchange;
struct TconstantesPage;

// The commands that hand the displayed acquisition over: "Traitements"
// (to Graduvex), "Enregistrer les données" and "Copier les données". The
// main window wires the hooks and forwards the clicks.
//
// One transfer to Graduvex at a time: "Traitements" clicked while one is in
// progress is ignored; "Enregistrer les données" and "Copier les données"
// wait for its end (it has the display suspended and the table on the
// clipboard), then run in the order of the clicks.
class TcommandesEchange
{
public:
    TcommandesEchange(TTelvoNexDDE &dde, TdonneesEchange &donnees, TconstantesPage &constantes);
    TcommandesEchange(const TcommandesEchange &) = delete;
    TcommandesEchange &operator=(const TcommandesEchange &) = delete;

    // ----- hooks of the main window
    // Shows the constants dialog modally; true on "OK".
    std::function<bool()> montreConstantes;
    // Suspends / resumes the live display and the time-base controls.
    std::function<void()> suspend;
    std::function<void()> reprend;
    // The main window resumes the display when it gets the focus back.
    std::function<void(bool)> setReactiver;
    // Writes the Graduvex data file and asks Graduvex to load it; without it
    // "every acquisition as one file" falls back to the clipboard table.
    std::function<QCoro::Task<bool>()> EnvoieFichier;
    // A timed acquisition is running (etatAcq = eaAttenteResul).
    std::function<bool()> acquisitionEnCours;
    // The file name of "Enregistrer les données" (the window's save dialog);
    // empty, or no hook: nothing is saved.
    std::function<QString()> choisitFichier;

    // "Traitements": ends when the transfer has ended.
    QCoro::Task<> RegSaveBtnClick();
    // "Enregistrer les données" / "Copier les données".
    void FileSaveBtnClick();
    void ClipSaveBtnClick();

    // Data are displayed that went nowhere yet: neither saved, copied nor
    // handed to Graduvex since they last changed.
    bool donneesNonRemises() const;

    // A "Traitements" has not ended yet.
    bool transfertEnCours() const { return enCours_; }

    // A new acquisition starts: the next "Traitements" asks again.
    void nouvelleAcquisition() { ajoutePermis = false; }
    // A long acquisition has rows worth appending.
    bool lignesAEnvoyer() const;
    // Acquisition long enough for the append protocol, and running.
    bool acquisitionLongue() const;

    // Appending to Graduvex is allowed during the current acquisition.
    bool ajoutePermis = false;
    // First row not yet in Graduvex.
    int oldNbreAff = 0;

private:
    void appelle(const std::function<void()> &f) const
    {
        if (f)
            f();
    }
    QCoro::Task<> transfert();
    // What the displayed data look like (the numbering column left out,
    // since a transfer rewrites it).
    quint64 empreinte() const;
    void remises(bool ok)
    {
        if (ok)
            empreinteRemise_ = empreinte();
    }
    void finTransfert();
    void executeAttente();

    bool enCours_ = false;
    std::optional<quint64> empreinteRemise_;
    // Commands clicked during a transfer, for its end.
    std::vector<void (TcommandesEchange::*)()> enAttente_;
    Tvie vie_;

    TTelvoNexDDE &dde_;
    TdonneesEchange &donnees_;
    TconstantesPage &constantes_;
};
