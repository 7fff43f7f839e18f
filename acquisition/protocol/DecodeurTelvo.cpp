/*
 * Decodes the bytes the box sends into samples and values handed to a sink, choosing what to do by
 * the reception state etatAvail. Timed sweeps pair bytes, low byte first, into 16-bit samples and
 * place each on the current channel of a chain that starts at VoieDebut and follows VoieSuivante,
 * moving to the next point whenever the chain returns to its start. Radar, Vortan, heart-rate,
 * test and recognition states each have their own record format. premierOctet and PremierCarac
 * hold a half-received pair across calls and are shared by every paired state. The end of an
 * acquisition is written to the shared acquisition state, and hooks in crochets are called only
 * when set.
 */
#include "DecodeurTelvo.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int voieTemps = 13;
constexpr double ticksParSeconde = 8e6; // the box's record clock counts 125 ns

bool indiceValide(int n)
{
    return n >= 0 && n <= IndiceVecteurMax;
}

bool voieValide(int v)
{
    return v >= 0 && v < nbreVoiesTelvo;
}

uint32_t litU32(const std::array<uint8_t, 6> &o)
{
    // Little-endian over the first four bytes: 0x10 0x00 0x00 0x00 gives 16; the last two bytes
    // are left to the caller.
    return uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24;
}
} // namespace

double TconversionRadar::convertit(int brut, bool position)
{
    // Raw values 32 to 700 are accepted: 87 gives (87 + 13) × 1.25e-5 = 0.00125, or 0.43 once
    // scaled by 344 for a position.
    if (brut >= 32 && brut <= 700) {
        double v = (brut + 13) * 1.25e-5;
        if (position)
            v *= 344;
        derniereValeur = v;
        invalides = 0;
        return v;
    }
    // Five invalid values in a row repeat the last good one; from the sixth, NaN is returned until
    // a valid value resets the count.
    if (invalides <= 4) {
        ++invalides;
        return derniereValeur;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void TconversionRadar::reinitialise()
{
    derniereValeur = std::numeric_limits<double>::quiet_NaN();
    invalides = 0;
}

TdecodeurTelvo::TdecodeurTelvo(TpuitsDecodeur &p, TetatAcquisition &a) : puits(p), acq(a) {}

void TdecodeurTelvo::setBalayage(const TordreBalayage &b)
{
    // Out-of-range channels are replaced by the start channel, so the chain never leaves the valid
    // channels.
    VoieDebut = voieValide(b.VoieDebut) ? b.VoieDebut : 0;
    for (int i = 0; i < nbreVoiesTelvo; ++i)
        VoieSuivante[i] = voieValide(b.VoieSuivante[i]) ? b.VoieSuivante[i] : VoieDebut;
    VoieCourante = voieValide(b.VoieCourante) ? b.VoieCourante : VoieDebut;
}

void TdecodeurTelvo::TriggerAvail(const QByteArray &octets)
{
    TriggerAvail(reinterpret_cast<const uint8_t *>(octets.constData()), size_t(octets.size()));
}

void TdecodeurTelvo::TriggerAvail(const uint8_t *octets, std::size_t nombre)
{
    std::size_t i = 0;
    // The state can change inside a buffer, as when a sweep ends; resulFlux then returns early and
    // the rest goes byte by byte to the new state.
    while (i < nombre) {
        if (etatAvail == eaResul)
            i = resulFlux(octets, i, nombre);
        else
            traiteOctet(octets[i++]);
    }
}

// The samples of a timed acquisition, two bytes at a time while the state
// stays: the fast streams go through here.
// The point counters are read from the sink once and written back once.
std::size_t TdecodeurTelvo::resulFlux(const uint8_t *octets, std::size_t i, std::size_t nombre)
{
    Tpoints p{puits.NbreCourant(), puits.NbreInter()};
    const int avant = p.n;
    const std::size_t debut = i;
    while (i < nombre && etatAvail == eaResul) {
        // A low byte is pending: this byte completes the pair unless it exceeds octetHautMax, in
        // which case the point is marked disturbed and the byte becomes the new low byte.
        if (!premierOctet) {
            const uint8_t haut = octets[i++];
            if (haut > octetHautMax) {
                perturbation(p);
                PremierCarac = haut;
            } else {
                premierOctet = true;
                resul(uint16_t(PremierCarac | haut << 8), p);
            }
        } else if (i + 1 < nombre) {
            // An out-of-range high byte means the pairing has slipped; the point is marked
            // disturbed and only one byte is skipped.
            if (octets[i + 1] > octetHautMax) {
                perturbation(p);
                ++i; // the pair starts on the high byte
                continue;
            }
            // Low byte first: 0x34 then 0x12 make the sample 0x1234.
            resul(uint16_t(octets[i] | octets[i + 1] << 8), p);
            i += 2;
        } else {
            // A lone last byte waits in PremierCarac for the next chunk.
            PremierCarac = octets[i++];
            premierOctet = false;
        }
    }
    octetsBalayage += long(i - debut);
    if (p.n != avant)
        puits.setNbreCourant(p.n);
    return i;
}

void TdecodeurTelvo::traiteOctet(uint8_t octet)
{
    uint16_t e;
    switch (etatAvail) {
    case eaResul:
        resul(octet);
        break;
    case eaResul50Hz:
        if (apparie(octet, e))
            resul50Hz(e);
        break;
    case eaRadarAuto:
        if (apparie(octet, e))
            radarAuto(e);
        break;
    case eaTestU:
    case eaTestI:
        if (apparie(octet, e))
            test(e);
        break;
    case eaLitVortan:
        vortan(octet);
        break;
    case eaCardiaque:
        cardiaque(octet);
        break;
    case eaReco:
        reco(octet);
        break;
    default: // eaMemo, eaNone: taken and dropped
        // Bytes arriving after a sweep has ended are counted as surplus.
        if (apresBalayage && etatAvail == eaNone)
            ++octetsEnTrop;
        break;
    }
}

bool TdecodeurTelvo::apparie(uint8_t octet, uint16_t &echantillon)
{
    // A state must start with premierOctet true for its first byte to be taken as the low one.
    if (premierOctet) {
        PremierCarac = octet;
        premierOctet = false;
        return false;
    }
    echantillon = uint16_t(PremierCarac | octet << 8);
    premierOctet = true;
    return true;
}

// Moves to the next channel of the sweep; true when a sweep is complete.
bool TdecodeurTelvo::avanceBalayage()
{
    // With the chain 0 → 2 → 5 → 0, leaving channel 5 lands on 0 again and reports the sweep
    // complete.
    const int v = voieValide(VoieCourante) ? VoieCourante : VoieDebut;
    VoieCourante = VoieSuivante[v];
    if (!voieValide(VoieCourante))
        VoieCourante = VoieDebut;
    return VoieCourante == VoieDebut;
}

void TdecodeurTelvo::resul(uint8_t octet)
{
    resulFlux(&octet, 0, 1);
}

void TdecodeurTelvo::debutBalayage()
{
    premierOctet = true;
    PremierCarac = 0;
    VoieCourante = VoieDebut;
    pointPerturbe = -1;
    octetsEnTrop = 0;
    octetsBalayage = 0;
    echantillonsRecus = 0;
    apresBalayage = false;
}

int TdecodeurTelvo::echantillonsParPoint() const
{
    int n = 1;
    // The cap at nbreVoiesTelvo stops a chain that never returns to the start; 0 → 2 → 5 → 0 gives
    // 3.
    for (int v = VoieSuivante[size_t(VoieDebut)];
         voieValide(v) && v != VoieDebut && n < nbreVoiesTelvo; v = VoieSuivante[size_t(v)])
        ++n;
    return n;
}

void TdecodeurTelvo::perturbation(const Tpoints &p)
{
    // Only the first disturbed point is kept, bounded to 0..IndiceVecteurMax + 1.
    if (pointPerturbe < 0)
        pointPerturbe = std::clamp(p.n, 0, IndiceVecteurMax + 1);
}

void TdecodeurTelvo::perturbe()
{
    perturbation(Tpoints{puits.NbreCourant(), puits.NbreInter()});
}

void TdecodeurTelvo::finBalayage()
{
    acq.etatAcq = eaMajResul;
    acq.AcqEnCours = false;
    etatAvail = eaNone;
    // Later bytes then count as surplus in traiteOctet.
    apresBalayage = true;
}

void TdecodeurTelvo::resul(uint16_t e, Tpoints &p)
{
    ++echantillonsRecus;
    if (pointPerturbe >= 0) {
        // Nothing more is written; the sweep ends when its count came.
        if (echantillonsRecus >= long(p.inter) * echantillonsParPoint())
            finBalayage();
        return;
    }
    const int n = p.n;
    if (!indiceValide(n) || !voieValide(VoieCourante))
        return;
    puits.echantillon(VoieCourante, n, e);
    // The point moves on only once every channel of the chain has its sample.
    if (avanceBalayage()) {
        p.n = n + 1;
        if (p.n >= p.inter)
            finBalayage();
    }
}

void TdecodeurTelvo::resul50Hz(uint16_t e)
{
    if (Nbre50Hz < 0 || Nbre50Hz >= 20 || !voieValide(VoieCourante))
        return;
    puits.echantillon50Hz(VoieCourante, Nbre50Hz, e);
    if (!avanceBalayage())
        return;
    if (++Nbre50Hz < 20)
        return;
    // After the twentieth sweep: voltmeters refreshed, the sink's 50 Hz filter finished, the
    // computed channel worked out, reception back to eaNone, voltmeters refreshed again.
    if (crochets.majVoltmetresTous)
        crochets.majVoltmetresTous();
    puits.finFiltre50Hz();
    if (crochets.calculeVoieCalculee)
        crochets.calculeVoieCalculee();
    etatAvail = eaNone;
    if (crochets.majVoltmetresTous)
        crochets.majVoltmetresTous();
}

void TdecodeurTelvo::radarAuto(uint16_t e)
{
    const int n = puits.NbreCourant();
    if (indiceValide(n)) {
        const double v = radar.convertit(e, puits.radarPosition());
        puits.valeurHard(0, e);
        puits.valeurCourante(0, v);
        puits.valeur(0, n, v);
        // The time stored is the point index times periodeRadar.
        puits.valeur(voieTemps, n, n * periodeRadar);
        puits.setNbreCourant(n + 1);
    }
    // The last point asked for, or the vectors full: the stream is stopped,
    // and what it still sends is not stored.
    if (n + 1 >= puits.NbreInter() || n + 1 > IndiceVecteurMax) {
        acq.etatAcq = eaMajResul;
        etatAvail = eaNone;
        if (crochets.envoie)
            crochets.envoie(ordre::stopRadar());
    }
}

void TdecodeurTelvo::vortan(uint8_t octet)
{
    if (index < 0 || index > 5)
        index = 0;
    DataVortan[index++] = octet;
    if (index < 6)
        return;
    index = 0;
    // A record whose first two bytes are both zero is dropped.
    if (DataVortan[0] == 0 && DataVortan[1] == 0)
        return;
    const int n = puits.NbreCourant();
    if (!indiceValide(n))
        return;
    const uint32_t date = litU32(DataVortan);
    const int position = DataVortan[4] | DataVortan[5] << 8;
    // 8,000,000 ticks make 1 s; positions are centred on 30000, so 30100 stores 100 steps of
    // pasVortan.
    puits.valeur(voieTemps, n, date / ticksParSeconde);
    puits.valeur(0, n, (position - 30000) * puits.pasVortan());
    puits.setNbreCourant(n + 1);
}

void TdecodeurTelvo::cardiaque(uint8_t octet)
{
    if (index < 0 || index > 3)
        index = 0;
    DataVortan[index++] = octet;
    if (index < 4)
        return;
    const uint32_t date = litU32(DataVortan);
    // Zero stands for no previous date; the unsigned difference stays right across a clock
    // wraparound.
    if (oldDateCardiaque != 0) {
        // Exact division: periods of exactly 0.2 s and 5 s stay out.
        const double periode = uint32_t(date - oldDateCardiaque) / ticksParSeconde;
        if (periode > 0.2 && periode < 5) {
            // Dates 8,000,000 ticks apart give 1 s, so 60 beats per minute.
            const double b = 60 / periode;
            // Smoothing happens only when the new rate is within 20 % of the previous one; an
            // outlier updates oldFreqCardiaque but not the value shown.
            if (oldFreqCardiaque > 0 && std::abs(oldFreqCardiaque - b) < 0.2 * b)
                ValeurFrequence =
                    (1 - coeffFiltreCardiaque) * ValeurFrequence + coeffFiltreCardiaque * b;
            oldFreqCardiaque = b;
        }
    }
    oldDateCardiaque = date;
    index = 0;
    // Past 300 s on the box clock the previous date is forgotten and the relaunch hook called.
    if (date / ticksParSeconde > 300) {
        oldDateCardiaque = 0;
        if (crochets.relanceCardiaque)
            crochets.relanceCardiaque();
    }
    if (crochets.majVoltmetres)
        crochets.majVoltmetres();
    const int vs = std::clamp(puits.VoieSynchro(), 0, nbreVoiesTelvo - 1);
    puits.valeurCourante(vs, ValeurFrequence);
    puits.valeurAffichee(vs, ValeurFrequence);
    // Points are recorded only while a result is awaited; otherwise the rate is just displayed.
    if (acq.etatAcq != eaAttenteResul)
        return;
    const int n = puits.NbreCourant();
    const double maintenant = crochets.secondes ? crochets.secondes() : 0;
    double t = 0;
    // Time runs from the first point; without the secondes hook every time is 0.
    if (n == 0)
        instantDebutCardiaque = maintenant;
    else
        t = maintenant - instantDebutCardiaque;
    puits.valeurAffichee(voieTemps, t);
    puits.valeurCourante(voieTemps, t);
    if (crochets.majVoltmetres)
        crochets.majVoltmetres();
    if (indiceValide(n)) {
        puits.valeur(vs, n, ValeurFrequence);
        puits.valeur(voieTemps, n, t);
        puits.instantCardiaque(n, t);
        puits.setNbreCourant(n + 1);
    }
    if (t > acq.duree)
        acq.etatAcq = eaMajResul;
}

void TdecodeurTelvo::test(uint16_t e)
{
    if (voieTest < 0 || voieTest > 3 || nbreTest < 0 || nbreTest > 10)
        return;
    // Samples fill four channels in turn; the tenth complete round calls finTest with the current
    // state.
    valeurTest[voieTest][nbreTest] = e;
    if (++voieTest < 4)
        return;
    voieTest = 0;
    if (++nbreTest == 10 && crochets.finTest)
        crochets.finTest(etatAvail);
}

void TdecodeurTelvo::reco(uint8_t octet)
{
    const int pos = IndexReco;
    if (pos < 0 || pos > 31)
        return;
    // Of the 32 bytes, 0 to 7 are skipped, 8 to 11 give generations capped at 1, 12 to 15
    // recognition bytes, and 16 to 31 eight 16-bit values, low byte at even positions: bytes 16
    // and 17 build MesureEA[0].
    if (pos >= 8 && pos < 12)
        gammeCapsule[pos - 8] = std::min<int>(octet, 1); // the table has generations 0 and 1
    else if (pos >= 12 && pos < 16)
        recoCapsule[pos - 12] = octet;
    else if (pos >= 16) {
        int &m = MesureEA[(pos - 16) / 2];
        m = (pos % 2 == 0) ? octet : m | octet << 8;
    }
    IndexReco = pos + 1;
    if (IndexReco == 32) {
        etatAvail = eaNone;
        if (crochets.finReco)
            crochets.finReco();
    }
}
