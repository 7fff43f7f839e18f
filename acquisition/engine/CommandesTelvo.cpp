/*
 * Drives the acquisition box over the link: building orders from the current settings, switching
 * high frequency, single readings, the 50 Hz reading, the recognition frame, cardiac start and
 * stop, and flushing the input. reglage gathers the graph and acquisition state; PrepareOrdres and
 * PrepareOrdres50Hz pass it to the free builders, disable the refused channels, store the orders
 * and set the decoder's sweep. The methods share the decoder's etatAvail: each exchange sets the
 * state the decoder expects before sending, so arriving bytes are routed, and resets it when the
 * reply falls short. A result reporting lienDetruit ends a coroutine at once, with nullopt or
 * false.
 */
#include "CommandesTelvo.h"

#include "Durees.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "Voie.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>

TtextesBase textesBase(double duree, double deltat, int NbreInter)
{
    // Texts for the duration, frequency and point-count fields.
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
        // Each of the nbreVoiesTelvo channels is copied as active flag, channel code and edge
        // code.
        r.voies[i] = {v->active, v->CodeVoie(), v->CodeFront()};
    }
    r.modeSynchro = acq.modeSynchro;
    r.VoieSynchro = graphe.VoieSynchro;
    r.montant = graphe.montant;
    r.preTrig = graphe.preTrig;
    // The threshold is clamped to the 16-bit range of the order.
    r.valeurSynchro = uint16_t(std::clamp(graphe.valeurSynchro, 0, 0xFFFF));
    r.CapsuleStimul = graphe.CapsuleStimul;
    // The stimulation order is asked for only when a capsule is set and the callback exists.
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

QCoro::Task<std::optional<bool>> TcommandesTelvo::PrepareOrdres()
{
    const TordresAcquisition o = ::PrepareOrdres(reglage());
    // quatreVoiesMaxi is updated even when the build fails.
    quatreVoiesMaxi = !o.voiesDesactivees.isEmpty();
    if (!o.construit) {
        // NbreVoie 0 marks that nothing can be acquired; this gives false, not nullopt, which is
        // kept for a lost link.
        acq.NbreVoie = 0;
        co_return false;
    }
    desactive(o.voiesDesactivees);
    acq.NbreVoie = o.NbreVoie;
    // High frequency is switched before the orders are stored, so a failed switch leaves the
    // previous orders in place; other values leave it unchanged.
    if (o.hauteFreq == ThauteFreq::active) {
        if (const auto suite = co_await ActiveHauteFreq(); !suite)
            co_return std::nullopt;
    } else if (o.hauteFreq == ThauteFreq::desactive) {
        if (const auto suite = co_await DesactiveHauteFreq(); !suite)
            co_return std::nullopt;
    }
    OrdreProgramme = o.OrdreProgramme;
    ordreSynchro = o.ordreSynchro;
    ordreLance = o.ordreLance;
    // The builder's period and duration replace the acquisition ones, and the field texts follow
    // them.
    acq.deltat = o.deltat;
    acq.duree = o.duree;
    appliqueBalayage(o.balayage);
    textes = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    co_return true;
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

QCoro::Task<std::optional<bool>> TcommandesTelvo::Lecture50Hz()
{
    if (!lien.TelvoPresent || !PrepareOrdres50Hz())
        co_return false;
    // The decoder state is primed before any write, so the first reply byte lands on VoieDebut.
    decodeur.etatAvail = eaResul50Hz;
    decodeur.Nbre50Hz = 0;
    decodeur.premierOctet = true;
    decodeur.VoieCourante = decodeur.VoieDebut;
    // The synchro order is sent first, then the program order.
    for (const QByteArray &o : {ordreSynchro50Hz, OrdreProgramme50Hz}) {
        const TresultatLien r = co_await lien.ecrit(o);
        if (r.lienDetruit)
            co_return std::nullopt;
    }
    // 20 sweeps of two bytes a channel, read here rather than by the handler
    // so that the reading ends with its values.
    const int octets = 2 * 20 * acq.NbreVoie;
    const TresultatLien r = co_await lien.requeteAsync(ordreLance50Hz, octets, attente50Hz);
    if (r.lienDetruit)
        co_return std::nullopt;
    decodeur.TriggerAvail(r.octets);
    // The decoder leaving eaResul50Hz means it took the whole reading; otherwise the state is
    // reset and the reading counts as failed.
    if (decodeur.etatAvail != eaResul50Hz)
        co_return true;
    decodeur.etatAvail = eaNone;
    co_return false;
}

namespace {

uint16_t mot(const QByteArray &r)
{
    // Low byte first, and a missing byte counts as zero: 0x34 then 0x12 give 0x1234.
    const int bas = r.size() > 0 ? uint8_t(r[0]) : 0;
    const int haut = r.size() > 1 ? uint8_t(r[1]) : 0;
    return uint16_t(bas | haut << 8);
}

} // namespace

QCoro::Task<std::optional<uint16_t>> TcommandesTelvo::GetWord(QByteArray commande)
{
    const TresultatLien r = co_await lien.requeteAsync(std::move(commande), 2, attenteWord);
    if (r.lienDetruit)
        co_return std::nullopt;
    co_return mot(r.octets);
}

int TcommandesTelvo::attenteZEA(int compteur)
{
    // The box may still be busy with a capsule right after a reset.
    return compteur <= 0 ? 72 : compteur == 1 ? 36 : 18;
}

QCoro::Task<std::optional<uint16_t>> TcommandesTelvo::GetZEA(QByteArray commande)
{
    // A stream being received would take the reply for its own bytes: the
    // single readings are for the modes that read values between
    // acquisitions, and in time mode only while no sweep comes in.
    const bool entreAcquisitions =
        acq.modeAcq == maClavier || acq.modeAcq == maPoint ||
        (acq.modeAcq == maTemps && (decodeur.etatAvail == eaNone || decodeur.etatAvail == eaMemo));
    // 2048 stands in for a reading here, and also when the reply is not exactly two bytes.
    if (!entreAcquisitions)
        co_return 2048;
    const int ticks = attenteZEA(compteurZEA);
    if (compteurZEA < std::numeric_limits<int>::max())
        ++compteurZEA;
    const TresultatLien r = co_await lien.requeteAsync(std::move(commande), 2, ticks);
    if (r.lienDetruit)
        co_return std::nullopt;
    if (r.octets.size() != 2)
        co_return 2048;
    co_return mot(r.octets);
}

QCoro::Task<std::optional<bool>> TcommandesTelvo::LitRadar()
{
    const TresultatLien r = co_await lien.requeteAsync(ordre::litRadar(), 2, attenteRadar);
    if (r.lienDetruit)
        co_return std::nullopt;
    Tvoie *v = graphe.voieTelvo[0].get();
    const bool lu = r.octets.size() == 2;
    // Only a full reply updates the hardware and converted values; the voltmeters are refreshed,
    // and valeurAff is copied, either way.
    if (lu) {
        v->ValeurHard = mot(r.octets);
        v->ValeurCourante = decodeur.radar.convertit(v->ValeurHard, graphe.reglages.radarPosition);
    }
    if (decodeur.crochets.majVoltmetres)
        decodeur.crochets.majVoltmetres();
    v->valeurAff = v->ValeurCourante;
    if (decodeur.crochets.majVoltmetres)
        decodeur.crochets.majVoltmetres();
    decodeur.premierOctet = true;
    co_return lu;
}

QCoro::Task<bool> TcommandesTelvo::StopCardiaque()
{
    if (!CardiaqueEnCours)
        co_return true;
    const TresultatLien r = co_await lien.requeteAsync(ordre::stopCardiaque(), 2, attenteCardiaque);
    if (r.lienDetruit)
        co_return false;
    // The flag is cleared only once the exchange has gone through.
    CardiaqueEnCours = false;
    co_return true;
}

QCoro::Task<bool> TcommandesTelvo::LanceCardiaque()
{
    // The decoder is primed before the running cardiac stream is stopped.
    decodeur.index = 0;
    decodeur.oldDateCardiaque = 0;
    decodeur.etatAvail = eaCardiaque;
    if (const auto suite = co_await StopCardiaque(); !suite)
        co_return false;
    // Clamps the synchro channel to a valid index.
    const int vs = std::clamp(int(graphe.VoieSynchro), 0, nbreVoiesTelvo - 1);
    const TresultatLien r =
        co_await lien.ecrit(ordre::lanceCardiaque(graphe.voieTelvo[size_t(vs)]->CodeVoie()));
    if (r.lienDetruit)
        co_return false;
    CardiaqueEnCours = true;
    co_return true;
}

QCoro::Task<bool> TcommandesTelvo::LanceReco()
{
    // Without a box, recognition counts as done.
    if (!lien.TelvoPresent)
        co_return true;
    decodeur.etatAvail = eaReco;
    decodeur.IndexReco = 0;
    // The frame decoded whole ends the order's pause.
    const TresultatLien r =
        co_await lien.ecrit(ordre::reco(), [this] { return decodeur.etatAvail != eaReco; });
    co_return !r.lienDetruit;
}

QCoro::Task<std::optional<bool>> TcommandesTelvo::AttendReco()
{
    const TattenteTicks attente(attenteReco);
    // What came during the order's pause went to the decoder already; the
    // rest is read here and handed to it.
    while (decodeur.etatAvail == eaReco && lien.TelvoPresent && !attente.expiree()) {
        // At least one byte is asked for, even when the index has reached the frame length.
        const int reste = std::max(trameReco - decodeur.IndexReco, 1);
        const TresultatLien r = co_await lien.lit(reste, attente);
        if (r.lienDetruit)
            co_return std::nullopt;
        if (!r.octets.isEmpty())
            decodeur.TriggerAvail(r.octets);
        // A result that tests false ends the loop after its bytes are handed to the decoder.
        if (!r)
            break;
    }
    if (decodeur.etatAvail != eaReco)
        co_return true;
    // A short frame or a mute box: forget what came, or the next frame
    // would be read from the middle.
    decodeur.etatAvail = eaNone;
    decodeur.IndexReco = 0;
    co_return false;
}

QCoro::Task<bool> TcommandesTelvo::VideInBuffer()
{
    if (lien.TelvoPresent) {
        // Bytes must stay in the port to be seen arriving: no decoder meanwhile.
        const TlienTelvo::TentreeRetenue tenue = lien.retiensEntree();
        int pause = 10;
        // A stop order is sent only while results are awaited. pendantArret runs, then whatever
        // remains of 50 ms is waited; for example a 20 ms callback leaves a 30 ms pause.
        if (acq.etatAcq == eaAttenteResul) {
            const TresultatLien envoi = co_await lien.ecrit(ordre::stop());
            if (envoi.lienDetruit)
                co_return false;
            QElapsedTimer arret;
            arret.start();
            if (pendantArret)
                pendantArret();
            const qint64 reste = 50 - arret.elapsed();
            if (reste > 0) {
                const TresultatLien p = co_await lien.pause(int(reste));
                if (p.lienDetruit)
                    co_return false;
            }
            // The listening time is the period in ms, kept between 10 and 1000: deltat 0.002 gives
            // 10, and a non-finite period gives 1000.
            const double ms = std::isfinite(acq.deltat) ? std::round(acq.deltat * 1000) : 1000;
            pause = int(std::clamp(ms, 10.0, 1000.0));
        }
        const int sommeil = acq.modeAcq == maTemps ? pause : acq.modeAcq == maPoint ? 10 : 50;
        // Empties the input and listens again for as long as bytes keep arriving and the listening
        // stays within 9 ticks.
        for (;;) {
            lien.videEntree();
            const TattenteTicks attente(9);
            // What came in during the pause, no more.
            const TresultatLien r = co_await lien.ecoute(sommeil);
            if (r.lienDetruit)
                co_return false;
            if (!r || r.octets.isEmpty() || attente.expiree())
                break;
        }
    }
    // The acquisition is marked finished even without a box.
    acq.AcqEnCours = false;
    acq.etatAcq = eaTerminee;
    co_return true;
}

QCoro::Task<bool> TcommandesTelvo::ActiveHauteFreq()
{
    // Nothing is exchanged when high frequency is not allowed or already active.
    if (!hauteFreqPermis || hauteFreqActive)
        co_return true;
    const TcrochetsHauteFreq &c = crochetsHauteFreq;
    // The order is: suspend the settings, stop the analog output, stop, pause, send the order,
    // then notify and restore. A failed step returns before restaureReglages runs.
    if (c.suspendReglages) {
        if (const auto suite = co_await c.suspendReglages(); !suite)
            co_return false;
    }
    if (c.sortieAnalogiqueActive && c.sortieAnalogiqueActive()) {
        const TresultatLien r = co_await lien.ecrit(ordre::arretSortieAnalogique());
        if (r.lienDetruit)
            co_return false;
    }
    if (c.arret) {
        if (const auto suite = co_await c.arret(); !suite)
            co_return false;
    }
    const TresultatLien p = co_await lien.pause(10);
    if (p.lienDetruit)
        co_return false;
    // One reply byte, read here so that no stream decoder sees it.
    const TresultatLien r =
        co_await lien.requeteAsync(ordre::activeHauteFreq(), 1, attenteHauteFreq);
    if (r.lienDetruit)
        co_return false;
    hauteFreqActive = true;
    if (c.hauteFreqChange)
        c.hauteFreqChange(true);
    if (c.restaureReglages)
        c.restaureReglages();
    co_return true;
}

QCoro::Task<bool> TcommandesTelvo::DesactiveHauteFreq()
{
    // Deactivation does not check hauteFreqPermis and skips the analog-output and stop steps.
    if (!hauteFreqActive)
        co_return true;
    const TcrochetsHauteFreq &c = crochetsHauteFreq;
    if (c.suspendReglages) {
        if (const auto suite = co_await c.suspendReglages(); !suite)
            co_return false;
    }
    const TresultatLien r =
        co_await lien.requeteAsync(ordre::desactiveHauteFreq(), 1, attenteHauteFreq);
    if (r.lienDetruit)
        co_return false;
    hauteFreqActive = false;
    if (c.hauteFreqChange)
        c.hauteFreqChange(false);
    if (c.restaureReglages)
        c.restaureReglages();
    co_return true;
}
