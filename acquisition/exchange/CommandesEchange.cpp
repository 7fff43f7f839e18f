/*
 * Runs the export commands over the displayed data. RegSaveBtnClick hands the acquisition to
 * Graduvex, either appending new rows during a long timed acquisition or sending everything with
 * the display suspended. Save and copy write through TTelvoNexDDE at once, or are queued during a
 * transfer and run after it. After each successful hand-over a fingerprint of the data is stored,
 * which donneesNonRemises compares with the current one. Every wait checks a Tvie witness.
 */
#include "CommandesEchange.h"

#include "DonneesEchange.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QTimer>

#include <bit>

TcommandesEchange::TcommandesEchange(TTelvoNexDDE &dde, TdonneesEchange &donnees,
                                     TconstantesPage &constantes)
    : dde_(dde), donnees_(donnees), constantes_(constantes)
{
}

bool TcommandesEchange::acquisitionLongue() const
{
    // Long means a timed acquisition whose duree exceeds 600 and that the hook reports as running;
    // without the hook it is never long.
    return donnees_.modeAcq() == maTemps && donnees_.duree() > 600 && acquisitionEnCours &&
           acquisitionEnCours();
}

quint64 TcommandesEchange::empreinte() const
{
    // FNV-1a over 64-bit words fed low byte first: row count, page count, each page's row count,
    // then, for each active channel below the time slot, its index and its display values bit for
    // bit.
    quint64 h = 14695981039346656037ull; // FNV-1a
    auto ajoute = [&h](quint64 x) {
        for (int i = 0; i < 8; ++i, x >>= 8) {
            h ^= x & 0xFF;
            h *= 1099511628211ull;
        }
    };
    const int n = donnees_.NbreAff();
    ajoute(quint64(n));
    ajoute(quint64(donnees_.nbrePages()));
    for (int k = 1; k <= donnees_.nbrePages(); ++k)
        ajoute(quint64(donnees_.oldNbre(k)));
    for (int v = 0; v < voieTempsEchange; ++v) {
        if (!donnees_.active(v))
            continue;
        ajoute(quint64(v));
        for (int k = 0; k < n; ++k)
            ajoute(std::bit_cast<quint64>(donnees_.valeurAff(v, k)));
    }
    return h;
}

bool TcommandesEchange::donneesNonRemises() const
{
    // With no rows and no stored page nothing can be lost; otherwise, before any hand-over the
    // optional is empty and the comparison is true.
    if (donnees_.NbreAff() <= 0 && donnees_.nbrePages() <= 0)
        return false;
    return empreinteRemise_ != empreinte();
}

bool TcommandesEchange::lignesAEnvoyer() const
{
    // More than 9 new rows since the mark, e.g. 120 displayed with the mark at 110 gives 10.
    return donnees_.NbreAff() - oldNbreAff > 9;
}

QCoro::Task<> TcommandesEchange::RegSaveBtnClick()
{
    // Fewer than two rows, or a transfer running, ignores the click.
    if (donnees_.NbreAff() <= 1 || enCours_)
        co_return;
    // However the transfer ends, unless this object went first.
    struct Tfin
    {
        TcommandesEchange *commandes;
        Tvie::Ttemoin vivant;
        // Runs whenever the coroutine ends, clearing enCours_ and releasing the queued commands.
        ~Tfin()
        {
            if (!vivant.expired())
                commandes->finTransfert();
        }
    } fin{this, vie_.temoin()};
    enCours_ = true;
    co_await transfert();
}

// Each wait may outlive the window: nothing of this object is touched once
// it is gone.
QCoro::Task<> TcommandesEchange::transfert()
{
    const Tvie::Ttemoin vivant = vie_.temoin();
    if (acquisitionLongue()) {
        // Rows reach Graduvex once: the mark moves only over rows it took.
        const int nbre = donnees_.NbreAff();
        bool accepte = false;
        // The first transfer of an acquisition asks through the constants dialog; once accepted,
        // later clicks append rows oldNbreAff to nbre - 1 without asking.
        if (ajoutePermis) {
            accepte = co_await dde_.AjouteDonnees(oldNbreAff, nbre - 1);
            if (!vivant.expired())
                remises(accepte);
        } else {
            const bool ok = montreConstantes && montreConstantes();
            if (vivant.expired())
                co_return;
            ajoutePermis = ok;
            if (ajoutePermis) {
                accepte = co_await dde_.EnvoieDonnees(true, QString());
                if (!vivant.expired())
                    remises(accepte);
            }
        }
        if (!vivant.expired() && accepte)
            oldNbreAff = nbre;
        co_return;
    }
    // Keeps the window from resuming the display on focus return while the dialog and the transfer
    // run.
    if (setReactiver)
        setReactiver(false);
    appelle(suspend);
    const bool ok = montreConstantes && montreConstantes();
    if (vivant.expired())
        co_return;
    // On a cancelled dialog the display resumes, but reactivation on focus stays off.
    if (!ok) {
        appelle(reprend);
        co_return;
    }
    bool remis = false;
    // File mode needs the EnvoieFichier hook; without it the clipboard table is sent.
    if (constantes_.toutFichier && EnvoieFichier)
        remis = co_await EnvoieFichier();
    else
        remis = co_await dde_.EnvoieDonnees(true, QString());
    if (vivant.expired())
        co_return;
    remises(remis);
    if (setReactiver)
        setReactiver(true);
}

void TcommandesEchange::finTransfert()
{
    enCours_ = false;
    if (enAttente_.empty())
        return;
    // From the event loop, not from inside the wait that just ended.
    QTimer::singleShot(0, [this, vivant = vie_.temoin()] {
        if (!vivant.expired())
            executeAttente();
    });
}

void TcommandesEchange::executeAttente()
{
    // A transfer started in between keeps them for its own end; the window
    // may close during the dialog of one of them.
    const Tvie::Ttemoin vivant = vie_.temoin();
    while (!vivant.expired() && !enCours_ && !enAttente_.empty()) {
        const auto commande = enAttente_.front();
        // Removed before the call, so a command queued again by a transfer begun meanwhile waits
        // for that transfer's end.
        enAttente_.erase(enAttente_.begin());
        (this->*commande)();
    }
}

void TcommandesEchange::FileSaveBtnClick()
{
    if (enCours_) {
        enAttente_.push_back(&TcommandesEchange::FileSaveBtnClick);
        return;
    }
    appelle(suspend);
    // Without the hook or with an empty name nothing is saved, but the display still resumes.
    const QString nom = choisitFichier ? choisitFichier() : QString();
    if (!nom.isEmpty())
        remises(dde_.EcritDonnees(nom));
    appelle(reprend);
}

void TcommandesEchange::ClipSaveBtnClick()
{
    if (enCours_) {
        enAttente_.push_back(&TcommandesEchange::ClipSaveBtnClick);
        return;
    }
    appelle(suspend);
    // The empty name is what tells this copy apart from the save of FileSaveBtnClick.
    remises(dde_.EcritDonnees(QString()));
    appelle(reprend);
}
