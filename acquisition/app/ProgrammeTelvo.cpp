#include "ProgrammeTelvo.h"

#include "ConfigMoteur.h"
#include "Oscillo.h"
#include "ServeurDDE.h"
#include "Voie.h"

#include <QSettings>

#include <algorithm>
#include <memory>

TprogrammeTelvo::TprogrammeTelvo(const QStringList &arguments)
    : arguments(arguments), chemins(TcheminsTelvo::calcule()), fenetre(*this),
      moteur(etat, graphe, lien, decodeur, commandes, fenetre, &Timer)
{
    // The objects above only keep references to the state: it is filled
    // before any of them uses it. Settings: start values, then the stored
    // ones, in effect from the start; the capsules and sensors before any
    // recognition.
    etat.reglages.configPath = chemins.repertoireDocuments;
    {
        QSettings s;
        etat.reglages.lit(s);
    }
    etat.catalogue.charge();
    graphe.NbreInter = 64;
    graphe.VoieAnaMax = 3; // a Micro Telvo II until the box says otherwise
    appliqueReglages();
    etat.acq.gammeFrequence = 0;

    Timer.setObjectName("Timer");
    Timer.setInterval(700);
    // The constants of the transfer live in the default file, whatever file
    // is read later.
    TconfigTelvo::litConstantes(chemins.fichierConfigDefaut, reglFenetre);

    avis.parent = &fenetre;
    fenetre.lie(moteur);
    moteur.effaceReperes = [this] { fenetre.Oscillo->effaceReperes(); };
    // The calculated channel after every live reading, and its refusals when
    // the acquired curve is computed.
    moteur.calculeVoieCalculee = [this] { fenetre.CalculeVoieCalculee(); };
    graphe.refusCalcul = [this](const QString &m) { fenetre.voieCalculeeRefusee(m); };
    lieEchange();
    moteur.donneesChangees = [this](bool fin) { reprise.donneesChangees(fin); };
    moteur.donneesEffacees = [this] { reprise.efface(); };
    // A normal exit leaves nothing to restore.
    fenetre.sortieNormale = [this] { reprise.efface(); };
    // A catalogue file that could not be used: the user learns which one is
    // used instead, once the window runs.
    if (!etat.catalogue.avis.isEmpty())
        QTimer::singleShot(0, &fenetre, [f = &fenetre, texte = etat.catalogue.avis] {
            if (f->messageConfig)
                f->messageConfig(texte);
        });
}

void TprogrammeTelvo::activeReprise(const QString &chemin)
{
    reprise.setChemin(chemin);
    // Read now: the set-up of the detection erases the data, and the file
    // with them.
    const QByteArray octets = reprise.litFichier();
    if (octets.isEmpty())
        return;
    auto une = std::make_shared<QMetaObject::Connection>();
    *une =
        QObject::connect(&fenetre, &TTelvoNexMain::detectionFinie, &fenetre, [this, octets, une] {
            QObject::disconnect(*une);
            // After the recognition the detection asked for.
            moteur.aSonTour([this, octets] { return fenetre.proposeReprise(reprise, octets); });
        });
}

void TprogrammeTelvo::appliqueReglages()
{
    appliqueReglagesGraphe(etat.reglages, graphe);
}

void TprogrammeTelvo::lieEchange()
{
    // The macro server of the program is the one main() publishes; the
    // exchange's own stays off the bus.
    TcommandesEchange &c = echange.commandes;
    TmoteurAcq *m = &moteur;
    // Each in the engine's turn, so the display resumes after it was suspended.
    c.suspend = [m] { m->SuspendReglages(); };
    c.reprend = [m] {
        m->aSonTour([m] {
            m->RestaureReglages();
            return TmoteurAcq::fait();
        });
    };
    c.setReactiver = [m](bool r) { m->setReactiver(r); };
    TetatAcquisition *a = &etat.acq;
    c.acquisitionEnCours = [a] { return a->etatAcq == eaAttenteResul; };
    // The tables carry the markers of the graph with their labels.
    Tgraphe *g = &graphe;
    echange.donnees.listeReperes = [g] {
        QList<TdonneesEchange::Trepere> l;
        for (const auto &r : g->ListeRepere)
            l.append({r->Valeur, r->texte});
        return l;
    };
    // The numbering column of point mode, as the options set it; the data
    // file in the program's Graduvex folder.
    const TreglagesTelvo *r = &etat.reglages;
    echange.donnees.optionSauveNum = [r] { return r->sauveNum; };
    echange.dde.fichierGraduvex = chemins.repertoireAppli + QStringLiteral("telvonex.gx3");
    // Arming a new acquisition ends the append of rows to Graduvex.
    moteur.nouvelleAcquisition = [&c] { c.nouvelleAcquisition(); };
}

void TprogrammeTelvo::lieServeur(TserveurDDE &serveur)
{
    QObject::connect(&serveur, &TserveurDDE::chargeConfig, &fenetre,
                     &TTelvoNexMain::ConfigMacroLoad);
    QObject::connect(&serveur, &TserveurDDE::sauveConfig, &fenetre,
                     &TTelvoNexMain::ConfigMacroSave);
    QObject::connect(&serveur, &TserveurDDE::focus, &fenetre, &TTelvoNexMain::Restaure);
    TTelvoNexMain *f = &fenetre;
    TmoteurAcq *m = &moteur;
    const QString documents = chemins.repertoireDocuments;
    fenetre.ChargeConfigPressePapier = [f, m, documents](const QString &texte) {
        const QString chemin = cheminConfigPressePapiers(texte, documents);
        if (!chemin.isEmpty() && f->LitConfig)
            m->aSonTour([f, chemin] {
                f->LitConfig(chemin);
                return TmoteurAcq::fait();
            });
    };
}
