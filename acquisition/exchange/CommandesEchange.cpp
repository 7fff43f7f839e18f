#include "CommandesEchange.h"

#include "DonneesEchange.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QTimer>

TcommandesEchange::TcommandesEchange(TTelvoNexDDE &dde, TdonneesEchange &donnees,
                                     TconstantesPage &constantes)
    : dde_(dde), donnees_(donnees), constantes_(constantes)
{
}

bool TcommandesEchange::acquisitionLongue() const
{
    return donnees_.modeAcq() == maTemps && donnees_.duree() > 600 && acquisitionEnCours &&
           acquisitionEnCours();
}

bool TcommandesEchange::lignesAEnvoyer() const
{
    return donnees_.NbreAff() - oldNbreAff > 9;
}

QCoro::Task<> TcommandesEchange::RegSaveBtnClick()
{
    if (donnees_.NbreAff() <= 1 || enCours_)
        co_return;
    // However the transfer ends, unless this object went first.
    struct Tfin
    {
        TcommandesEchange *commandes;
        Tvie::Ttemoin vivant;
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
        if (ajoutePermis) {
            accepte = co_await dde_.AjouteDonnees(oldNbreAff, nbre - 1);
        } else {
            const bool ok = montreConstantes && montreConstantes();
            if (vivant.expired())
                co_return;
            ajoutePermis = ok;
            if (ajoutePermis)
                accepte = co_await dde_.EnvoieDonnees(true, QString());
        }
        if (!vivant.expired() && accepte)
            oldNbreAff = nbre;
        co_return;
    }
    if (setReactiver)
        setReactiver(false);
    appelle(suspend);
    const bool ok = montreConstantes && montreConstantes();
    if (vivant.expired())
        co_return;
    if (!ok) {
        appelle(reprend);
        co_return;
    }
    if (constantes_.toutFichier && EnvoieFichier)
        co_await EnvoieFichier();
    else
        co_await dde_.EnvoieDonnees(true, QString());
    if (!vivant.expired() && setReactiver)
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
    const QString nom = choisitFichier ? choisitFichier() : QString();
    if (!nom.isEmpty())
        dde_.EcritDonnees(nom);
    appelle(reprend);
}

void TcommandesEchange::ClipSaveBtnClick()
{
    if (enCours_) {
        enAttente_.push_back(&TcommandesEchange::ClipSaveBtnClick);
        return;
    }
    appelle(suspend);
    dde_.EcritDonnees(QString());
    appelle(reprend);
}
