#pragma once

// The engine with its real collaborators (graph model, decoders, orders,
// serial link) and a window that only records what it is told.

#include "AttenteTache.h"
#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TvueFactice : public TvueMoteur
{
public:
    void appliqueBoutons(const TetatBoutons &b) override { boutons = b; }
    void appliquePanneaux(const TpanneauxMode &p) override { panneaux = p; }
    void appliqueBarre(const TbarreBase &b) override { barre = b; }
    void setStatut(int panneau, const QString &texte) override { statut[panneau & 1] = texte; }
    void montrePbSynchro(bool visible) override { pbSynchro = visible; }
    void montreDuree(bool visible, const QString &texte) override
    {
        dureeVisible = visible;
        texteDuree = texte;
    }
    void setProgression(int valeur, int maximum) override
    {
        progression = valeur;
        progressionMax = maximum;
    }
    void repeint() override
    {
        ++repeints;
        if (surRepeint)
            surRepeint();
    }
    void repeintImmediat() override { repeint(); }
    void traceCourbes() override { ++traces; }
    void majVoltmetres() override { ++voltmetres; }
    void ReglageVoies() override { ++reglagesVoies; }
    void bananes(std::optional<bool> six, std::optional<bool> un) override
    {
        if (six)
            sixVolts = *six;
        if (un)
            unAmpere = *un;
    }
    void curseurNormal() override {}
    void afficheErreur(const QString &message) override { erreurs << message; }
    void afficheAvis(const QString &message) override { avis << message; }
    bool confirmation(const QString &message) override
    {
        questions << message;
        return reponse;
    }
    bool choisitSynchro(TreglageSynchro &r, const QList<TvoieSynchro> &voies) override
    {
        voiesSynchro = voies;
        return choixSynchro ? choixSynchro(r) : false;
    }
    void tracePoint(int voie) override { pointsTraces.push_back(voie); }
    void texteVoie(int voie, const QString &texte) override { textesVoies[voie] = texte; }
    bool editeClavier() override
    {
        ++dialoguesClavier;
        return choixClavier ? choixClavier() : false;
    }
    void dispositionClavier() override { ++dispositionsClavier; }
    void PrepareLigneClavier() override { ++lignesClavier; }

    TetatBoutons boutons;
    TpanneauxMode panneaux;
    TbarreBase barre;
    QString statut[2];
    bool pbSynchro = false;
    bool dureeVisible = false;
    QString texteDuree;
    int progression = 0, progressionMax = 0;
    int repeints = 0, traces = 0, voltmetres = 0, reglagesVoies = 0;
    std::function<void()> surRepeint; // what the graph holds when it is drawn
    QStringList erreurs, avis, questions;
    bool reponse = true;
    std::optional<bool> sixVolts, unAmpere; // the range boxes as the input test set them
    // What the user does in the trigger dialog; true: a new mode or channel.
    std::function<bool(TreglageSynchro &)> choixSynchro;
    QList<TvoieSynchro> voiesSynchro;   // what the dialog was offered
    std::vector<int> pointsTraces;      // channels whose newest point was drawn
    std::map<int, QString> textesVoies; // texts put in the value labels
    // What the user does in the keyboard dialog; true: OK.
    std::function<bool()> choixClavier;
    int dialoguesClavier = 0, dispositionsClavier = 0, lignesClavier = 0;
};

struct TbancMoteur
{
    TbancMoteur()
    {
        graphe.NbreInter = 64;
        graphe.VoieAnaMax = 3; // a Micro Telvo II unless a test says otherwise
    }
    ~TbancMoteur()
    {
        lien.setTriggerAvail(nullptr);
        lien.ferme();
    }

    Tcourbe &voie(int i) { return graphe.voie(i); }

    // Channels 0..3 on, the others off; the set-up re-derived.
    void actives(std::initializer_list<int> voies)
    {
        for (int i = 0; i <= 10; ++i)
            voie(i).active = false;
        for (int i : voies)
            voie(i).active = true;
    }

    // Lets queued calls and the port's events run until the condition holds.
    bool attend(const std::function<bool()> &condition, int ms)
    {
        return attendJusqua(condition, ms);
    }
    // Until every sequence asked for so far has run (those they ask for in
    // turn may still wait).
    bool sequencesFinies(int ms = 10000)
    {
        auto fin = std::make_shared<bool>(false);
        moteur.aSonTour([fin] {
            *fin = true;
            return TmoteurAcq::fait();
        });
        return attend([fin] { return *fin; }, ms);
    }

    void evenements() { QCoreApplication::processEvents(); }

    // As the box would send them: sweeps of 16-bit counts, low byte first.
    static QByteArray echantillons(int nombre, uint16_t valeur = 2048)
    {
        QByteArray o;
        for (int i = 0; i < nombre; ++i) {
            o.append(char(valeur & 0xFF));
            o.append(char(valeur >> 8));
        }
        return o;
    }

    TetatTelvo etat;
    Tgraphe graphe{etat};
    TpuitsGraphe puits{graphe};
    TlienTelvo lien;
    TdecodeurTelvo decodeur{puits, etat.acq};
    TcommandesTelvo commandes{lien, decodeur, graphe};
    TvueFactice vue;
    QTimer timer;
    TmoteurAcq moteur{etat, graphe, lien, decodeur, commandes, vue, &timer};
    // The box stands as found: what it should answer, the tests give.
    const bool trouvee = [this] {
        moteur.setBoitePresente(true);
        return true;
    }();
};
