#include "CommandesTelvo.h"

#include "Durees.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "Voie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

TtextesBase textesBase(double duree, double deltat, int NbreInter)
{
    return {formatDuree(duree), formatFrequence(deltat), QString::number(NbreInter)};
}

TcommandesTelvo::TcommandesTelvo(TlienTelvo &l, TdecodeurTelvo &d, Tgraphe &g)
    : lien(l), decodeur(d), graphe(g), acq(g.acq)
{
}

TreglageOrdres TcommandesTelvo::reglage() const
{
    TreglageOrdres r;
    r.estTelvoNex = acq.estTelvoNex;
    r.hauteFreqPermis = hauteFreqPermis;
    r.deltat = acq.deltat;
    r.NbreInter = graphe.NbreInter;
    r.VoieAnaMax = graphe.VoieAnaMax;
    for (int i = 0; i < nbreVoiesTelvo; ++i) {
        const Tvoie *v = graphe.voieTelvo[size_t(i)].get();
        r.voies[i] = {v->active, v->CodeVoie(), v->CodeFront()};
    }
    r.modeSynchro = acq.modeSynchro;
    r.VoieSynchro = graphe.VoieSynchro;
    r.montant = graphe.montant;
    r.preTrig = graphe.preTrig;
    r.valeurSynchro = uint16_t(std::clamp(graphe.valeurSynchro, 0, 0xFFFF));
    r.CapsuleStimul = graphe.CapsuleStimul;
    if (r.CapsuleStimul && ordreStimulation)
        r.ordreStimul = ordreStimulation();
    return r;
}

void TcommandesTelvo::desactive(const QList<int> &voies)
{
    for (int i : voies)
        graphe.voieTelvo[size_t(i)]->active = false;
}

void TcommandesTelvo::appliqueBalayage(const TordreBalayage &b)
{
    decodeur.setBalayage(b);
}

bool TcommandesTelvo::PrepareOrdres()
{
    const TordresAcquisition o = ::PrepareOrdres(reglage());
    quatreVoiesMaxi = !o.voiesDesactivees.isEmpty();
    if (!o.construit) {
        acq.NbreVoie = 0;
        return false;
    }
    desactive(o.voiesDesactivees);
    acq.NbreVoie = o.NbreVoie;
    if (o.hauteFreq == ThauteFreq::active)
        ActiveHauteFreq();
    else if (o.hauteFreq == ThauteFreq::desactive)
        DesactiveHauteFreq();
    OrdreProgramme = o.OrdreProgramme;
    ordreSynchro = o.ordreSynchro;
    ordreLance = o.ordreLance;
    acq.deltat = o.deltat;
    acq.duree = o.duree;
    appliqueBalayage(o.balayage);
    textes = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    return true;
}

bool TcommandesTelvo::PrepareOrdres50Hz()
{
    const Tordres50Hz o = ::PrepareOrdres50Hz(reglage());
    quatreVoiesMaxi = !o.voiesDesactivees.isEmpty();
    if (!o.construit) {
        acq.NbreVoie = 0;
        return false;
    }
    desactive(o.voiesDesactivees);
    acq.NbreVoie = o.NbreVoie;
    OrdreProgramme50Hz = o.OrdreProgramme50Hz;
    ordreSynchro50Hz = o.ordreSynchro50Hz;
    ordreLance50Hz = o.ordreLance50Hz;
    appliqueBalayage(o.balayage);
    return true;
}

uint16_t TcommandesTelvo::GetWord(const QByteArray &commande)
{
    const QByteArray r = lien.requete(commande, 2, attenteWord);
    const int bas = r.size() > 0 ? uint8_t(r[0]) : 0;
    const int haut = r.size() > 1 ? uint8_t(r[1]) : 0;
    return uint16_t(bas | haut << 8);
}

int TcommandesTelvo::attenteZEA(int compteur)
{
    // The box may still be busy with a capsule right after a reset.
    return compteur <= 0 ? 72 : compteur == 1 ? 36 : 18;
}

uint16_t TcommandesTelvo::GetZEA(const QByteArray &commande)
{
    if (acq.modeAcq != maClavier && acq.modeAcq != maPoint)
        return 2048;
    const int ticks = attenteZEA(compteurZEA);
    if (compteurZEA < std::numeric_limits<int>::max())
        ++compteurZEA;
    const QByteArray r = lien.requete(commande, 2, ticks);
    if (r.size() != 2)
        return 2048;
    return uint16_t(uint8_t(r[0]) | uint8_t(r[1]) << 8);
}

bool TcommandesTelvo::LitRadar()
{
    const QByteArray r = lien.requete(ordre::litRadar(), 2, attenteRadar);
    Tvoie *v = graphe.voieTelvo[0].get();
    const bool lu = r.size() == 2;
    if (lu) {
        v->ValeurHard = uint8_t(r[0]) | uint8_t(r[1]) << 8;
        v->ValeurCourante = decodeur.radar.convertit(v->ValeurHard, graphe.reglages.radarPosition);
    }
    if (decodeur.crochets.majVoltmetres)
        decodeur.crochets.majVoltmetres();
    v->valeurAff = v->ValeurCourante;
    if (decodeur.crochets.majVoltmetres)
        decodeur.crochets.majVoltmetres();
    decodeur.premierOctet = true;
    return lu;
}

void TcommandesTelvo::StopCardiaque()
{
    if (!CardiaqueEnCours)
        return;
    lien.requete(ordre::stopCardiaque(), 2, attenteCardiaque);
    CardiaqueEnCours = false;
}

void TcommandesTelvo::LanceCardiaque()
{
    decodeur.index = 0;
    decodeur.oldDateCardiaque = 0;
    decodeur.etatAvail = eaCardiaque;
    StopCardiaque();
    const int vs = std::clamp(int(graphe.VoieSynchro), 0, nbreVoiesTelvo - 1);
    lien.ecritTelvo(ordre::lanceCardiaque(graphe.voieTelvo[size_t(vs)]->CodeVoie()));
    CardiaqueEnCours = true;
}

void TcommandesTelvo::LanceReco()
{
    if (!lien.TelvoPresent)
        return;
    decodeur.etatAvail = eaReco;
    decodeur.IndexReco = 0;
    lien.ecritTelvo(ordre::reco());
}

bool TcommandesTelvo::AttendReco()
{
    const TattenteTicks attente(attenteReco);
    while (decodeur.etatAvail == eaReco && lien.TelvoPresent && !attente.expiree()) {
        lien.TraiteCom();
        QCoreApplication::processEvents();
    }
    if (decodeur.etatAvail != eaReco)
        return true;
    // A short frame or a mute box: forget what came, or the next frame
    // would be read from the middle.
    decodeur.etatAvail = eaNone;
    decodeur.IndexReco = 0;
    return false;
}

void TcommandesTelvo::VideInBuffer()
{
    if (lien.TelvoPresent) {
        int pause = 10;
        if (acq.etatAcq == eaAttenteResul) {
            lien.ecritTelvo(ordre::stop());
            QElapsedTimer arret;
            arret.start();
            if (pendantArret)
                pendantArret();
            const qint64 reste = 50 - arret.elapsed();
            if (reste > 0)
                QThread::msleep(static_cast<unsigned long>(reste));
            const double ms = std::isfinite(acq.deltat) ? std::round(acq.deltat * 1000) : 1000;
            pause = int(std::clamp(ms, 10.0, 1000.0));
        }
        const int sommeil = acq.modeAcq == maTemps ? pause : acq.modeAcq == maPoint ? 10 : 50;
        // Bytes must stay in the port to be seen arriving: no decoder meanwhile.
        const TlienTelvo::Tdonnees sauve = lien.triggerAvail();
        lien.setTriggerAvail(nullptr);
        for (;;) {
            lien.videEntree();
            const TattenteTicks attente(9);
            QThread::msleep(sommeil);
            // The sleep was the wait: take what came in during it, no more.
            lien.TraiteCom(0);
            QCoreApplication::processEvents();
            if (!lien.TelvoPresent || !lien.OctetPresent() || attente.expiree())
                break;
        }
        // A command run from the events may have bound its own handler.
        if (!lien.triggerAvail())
            lien.setTriggerAvail(sauve);
    }
    acq.AcqEnCours = false;
    acq.etatAcq = eaTerminee;
}

void TcommandesTelvo::ActiveHauteFreq()
{
    if (!hauteFreqPermis || hauteFreqActive)
        return;
    const TcrochetsHauteFreq &c = crochetsHauteFreq;
    if (c.suspendReglages)
        c.suspendReglages();
    if (c.sortieAnalogiqueActive && c.sortieAnalogiqueActive())
        lien.ecritTelvo(ordre::arretSortieAnalogique());
    if (c.arret)
        c.arret();
    QThread::msleep(10);
    // One reply byte, read here so that no stream decoder sees it.
    lien.requete(ordre::activeHauteFreq(), 1, attenteHauteFreq);
    hauteFreqActive = true;
    if (c.hauteFreqChange)
        c.hauteFreqChange(true);
    if (c.restaureReglages)
        c.restaureReglages();
}

void TcommandesTelvo::DesactiveHauteFreq()
{
    if (!hauteFreqActive)
        return;
    const TcrochetsHauteFreq &c = crochetsHauteFreq;
    if (c.suspendReglages)
        c.suspendReglages();
    lien.requete(ordre::desactiveHauteFreq(), 1, attenteHauteFreq);
    hauteFreqActive = false;
    if (c.hauteFreqChange)
        c.hauteFreqChange(false);
    if (c.restaureReglages)
        c.restaureReglages();
}
