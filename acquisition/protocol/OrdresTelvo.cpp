/*
 * Builds the box's byte orders from the acquisition settings without touching the port.
 * PrepareOrdres and PrepareOrdres50Hz work on a copy of the settings: they give up when no channel
 * is active, cut the active channels to four, then build the program ('i'), trigger ('l') and
 * launch orders together with the sweep order the decoder follows. codePeriode turns the wanted
 * period into the box's base, multiplier and divider, and the built orders report the period
 * actually obtained. Multi-byte numbers go out low byte first.
 */
#include "OrdresTelvo.h"

#include <algorithm>
#include <cmath>

namespace {

void ajouteU16(QByteArray &o, uint32_t v)
{
    // Example: 1000 gives 0xE8 then 0x03; bits above 16 are dropped.
    o.append(char(v & 0xFF));
    o.append(char((v >> 8) & 0xFF));
}

void ajouteU24(QByteArray &o, uint32_t v)
{
    // Low 24 bits, low byte first; the multiplier written with it is kept at most 0xFFFFFF by
    // codePeriode.
    ajouteU16(o, v);
    o.append(char((v >> 16) & 0xFF));
}

// Half to even, as the time base rounds.
double arrondiPair(double x)
{
    // nearbyint follows the current rounding mode, half to even under the default one: 2.5 gives
    // 2, 3.5 gives 4.
    return std::nearbyint(x);
}

std::array<bool, nbreVoiesTelvo> actives(const TreglageOrdres &reglage)
{
    std::array<bool, nbreVoiesTelvo> a{};
    for (int i = 0; i < nbreVoiesTelvo; ++i)
        a[i] = reglage.voies[i].active;
    return a;
}

int voieAnaMax(const TreglageOrdres &reglage)
{
    // Keeps the loops within the 14 channel slots whatever VoieAnaMax holds.
    return std::clamp(reglage.VoieAnaMax, 0, nbreVoiesTelvo - 1);
}

void ajouteCodes(QByteArray &o, const TreglageOrdres &reglage)
{
    // Codes go out in increasing channel index, the order in which calculeBalayage makes the
    // decoder expect the samples.
    for (int i = 0; i <= voieAnaMax(reglage); ++i)
        if (reglage.voies[i].active)
            o.append(char(reglage.voies[i].CodeVoie));
}

QByteArray programme(const TreglageOrdres &reglage, int NbreVoie, int points,
                     const TperiodeTelvo &p)
{
    // Layout: 'i', channel count, points (16 bits, clamped to 0..65535), base a (16 bits),
    // multiplier m (24 bits), the divider f on a TelvoNex only, then one code per active channel.
    // Example: two channels give 11 bytes on a Micro and 12 on a TelvoNex.
    QByteArray o;
    o.append('i');
    o.append(char(NbreVoie));
    ajouteU16(o, uint32_t(std::clamp(points, 0, 0xFFFF)));
    ajouteU16(o, p.a);
    ajouteU24(o, p.m);
    if (reglage.estTelvoNex)
        o.append(char(p.f));
    ajouteCodes(o, reglage);
    return o;
}

QByteArray synchro(const TreglageOrdres &reglage, bool seuil, bool preTrig)
{
    QByteArray o;
    o.append('l');
    o.append(char(seuil ? 1 : 0));
    // The trigger channel is sent as its rank among the active channels, as VoieSynchroChar counts
    // it.
    o.append(char(VoieSynchroChar(reglage)));
    o.append(char(reglage.montant ? 1 : 0));
    o.append(char(preTrig ? 1 : 0));
    ajouteU16(o, reglage.valeurSynchro);
    return o;
}

TordresAcquisition ordresTemps(const TreglageOrdres &reglage)
{
    TordresAcquisition r;
    r.construit = true;
    r.NbreVoie = compteVoies(reglage);
    r.periode = codePeriode(reglage.deltat, reglage.estTelvoNex, reglage.hauteFreqPermis);
    const TperiodeTelvo &p = r.periode;
    // On a TelvoNex, f above 1 occurs only for periods under 5 µs and asks high frequency on; a
    // base above 20 µs asks it off; 5..20 µs leaves it unchanged.
    if (reglage.estTelvoNex) {
        if (p.f > 1)
            r.hauteFreq = ThauteFreq::active;
        else if (p.a > 20)
            r.hauteFreq = ThauteFreq::desactive;
    }
    r.OrdreProgramme = programme(reglage, r.NbreVoie, reglage.NbreInter, p);
    // Pre-trigger is kept only when the base exceeds 10 µs or the multiplier is at least 2, so
    // periods of 10 µs and below never get it.
    const bool preTrig = reglage.preTrig && (p.m >= 2 || p.a > 10);
    r.ordreSynchro = synchro(reglage, reglage.modeSynchro == msSeuil, preTrig);
    r.deltat = p.deltat();
    r.balayage = calculeBalayage(actives(reglage), reglage.VoieAnaMax);
    return r;
}

} // namespace

TordreBalayage calculeBalayage(const std::array<bool, nbreVoiesTelvo> &actives, int VoieAnaMax)
{
    TordreBalayage b;
    const int max = std::clamp(VoieAnaMax, 0, nbreVoiesTelvo - 1);
    // The loop runs downward, so VoieDebut ends on the lowest active channel; with none active it
    // stays 0.
    for (int i = max; i >= 0; --i)
        if (actives[i])
            b.VoieDebut = i;
    int suivante = b.VoieDebut;
    // Walking down, suivante holds the nearest active channel above j, or VoieDebut when there is
    // none. Example: channels 1 and 3 active, max 3: VoieDebut 1, VoieSuivante[0..3] = 1, 3, 3, 1.
    for (int j = max; j >= 0; --j) {
        b.VoieSuivante[j] = suivante;
        if (actives[j])
            suivante = j;
    }
    // Slots above the maximum point back to the first channel.
    for (int j = max + 1; j < nbreVoiesTelvo; ++j)
        b.VoieSuivante[j] = b.VoieDebut;
    b.VoieCourante = b.VoieDebut;
    return b;
}

TperiodeTelvo codePeriode(double deltat, bool estTelvoNex, bool hauteFreqPermis)
{
    TperiodeTelvo p;
    // Clamped first so that absurd periods cannot overflow the integer maths.
    const double d = std::isfinite(deltat) ? std::clamp(deltat, 0.0, 1e6) : 0.0;
    // a is the period in µs. Below the minimum (2 µs on a TelvoNex with high frequency allowed, 5
    // otherwise) it is raised to it, and a non-finite period gives the minimum.
    double a = arrondiPair(d * 1e6);
    const double mini = (estTelvoNex && hauteFreqPermis) ? 2 : 5;
    if (a < mini)
        a = mini;
    double m = 1;
    int f = 1;
    // A TelvoNex under 5 µs runs a 10 µs base divided by f: 2 µs gives f 5 (2 µs), 3 gives f 4
    // (2.5 µs), 4 gives f 3 (about 3.33 µs).
    if (estTelvoNex && a < 5) {
        f = std::min(int(10 / int(a)) + 1, 5);
        a = 10;
    }
    // Above 20000 µs the base becomes 1000 µs and m counts milliseconds, so the period is rounded
    // to the millisecond: 0.0504 s gives a 1000, m 50, that is 0.05 s.
    if (a > 20000) {
        a = 1000;
        m = std::clamp(arrondiPair(d * 1000), 1.0, double(0xFFFFFF));
    }
    p.a = uint16_t(a);
    p.m = uint32_t(m);
    p.f = uint8_t(f);
    return p;
}

int compteVoies(const TreglageOrdres &reglage)
{
    int n = 0;
    for (int i = 0; i <= voieAnaMax(reglage); ++i)
        if (reglage.voies[i].active)
            ++n;
    return n;
}

uint8_t VoieSynchroChar(const TreglageOrdres &reglage)
{
    int n = 0;
    // Counts the active channels below VoieSynchro, the trigger channel's place in the sweep:
    // channels 0, 2 and 5 active with VoieSynchro 5 give 2.
    for (int i = 0; i < std::clamp(reglage.VoieSynchro, 0, nbreVoiesTelvo); ++i)
        if (reglage.voies[i].active)
            ++n;
    return uint8_t(n);
}

QList<int> reduitQuatreVoies(TreglageOrdres &reglage)
{
    QList<int> desactivees;
    int n = compteVoies(reglage);
    // From VoieAnaMax down, so the highest active channels go first: six active channels leave the
    // lowest four.
    for (int i = voieAnaMax(reglage); i >= 0 && n > 4; --i)
        if (reglage.voies[i].active) {
            reglage.voies[i].active = false;
            desactivees.append(i);
            --n;
        }
    return desactivees;
}

TordresAcquisition OrdresTelvoNex(const TreglageOrdres &reglage)
{
    TreglageOrdres r = reglage;
    r.estTelvoNex = true;
    return ordresTemps(r);
}

TordresAcquisition OrdresMicro(const TreglageOrdres &reglage)
{
    // High frequency is forced off, so a Micro's period never goes under 5 µs.
    TreglageOrdres r = reglage;
    r.estTelvoNex = false;
    r.hauteFreqPermis = false;
    return ordresTemps(r);
}

TordresAcquisition PrepareOrdres(const TreglageOrdres &reglage)
{
    TreglageOrdres r = reglage;
    // No active channel: a default result, construit false and every order empty.
    if (compteVoies(r) == 0)
        return {};
    // The reduction changes only the local copy; the caller learns of it through voiesDesactivees.
    const QList<int> desactivees = reduitQuatreVoies(r);
    TordresAcquisition o = r.estTelvoNex ? OrdresTelvoNex(r) : OrdresMicro(r);
    o.voiesDesactivees = desactivees;
    // Clamped so that an out-of-range VoieSynchro still indexes a valid slot for the edge code.
    const int front = std::clamp(r.VoieSynchro, 0, nbreVoiesTelvo - 1);
    // Edge mode launches on the trigger channel's edge code; otherwise a stimulation capsule's own
    // order is used, otherwise the plain 'n'.
    if (r.modeSynchro == msFront)
        o.ordreLance = ordre::lanceFront(r.voies[front].CodeFront);
    else if (r.CapsuleStimul)
        o.ordreLance = r.ordreStimul;
    else
        o.ordreLance = ordre::lance();
    // The duration comes from the period obtained, not the one asked: 64 points at 1/64 s give 64
    // × 15625 µs = 1 s.
    o.duree = r.NbreInter * o.deltat;
    return o;
}

Tordres50Hz Ordres50Hz(const TreglageOrdres &reglage)
{
    Tordres50Hz o;
    o.construit = true;
    o.NbreVoie = compteVoies(reglage);
    TperiodeTelvo p;
    // Fixed 1000 µs period with 20 points: 20 ms per channel, one 50 Hz cycle, matching the 20
    // samples per channel that finFiltre50Hz averages.
    p.a = 1000;
    p.m = 1;
    p.f = 1;
    o.OrdreProgramme50Hz = programme(reglage, o.NbreVoie, 20, p);
    // No threshold and no pre-trigger for the filtered reading.
    o.ordreSynchro50Hz = synchro(reglage, false, false);
    o.balayage = calculeBalayage(actives(reglage), reglage.VoieAnaMax);
    return o;
}

Tordres50Hz PrepareOrdres50Hz(const TreglageOrdres &reglage)
{
    TreglageOrdres r = reglage;
    if (compteVoies(r) == 0)
        return {};
    const QList<int> desactivees = reduitQuatreVoies(r);
    Tordres50Hz o = Ordres50Hz(r);
    o.voiesDesactivees = desactivees;
    o.ordreLance50Hz = ordre::lance();
    return o;
}

namespace {
QList<QByteArray> sequenceTest(uint8_t premierCode)
{
    // Trigger order: 'l', four zero bytes (no threshold, first channel, not rising, no
    // pre-trigger), then 2048.
    QByteArray synchro("l");
    synchro.append(4, '\0');
    ajouteU16(synchro, 2048);
    // Program: four channels, 10 points, base 100 µs × 10 = 1 ms, divider 1, then four consecutive
    // codes from premierCode; the divider byte is written whatever the box.
    QByteArray programme("i");
    programme.append(char(4));
    ajouteU16(programme, 10);
    ajouteU16(programme, 100);
    ajouteU24(programme, 10);
    programme.append(char(1));
    for (int i = 0; i < 4; ++i)
        programme.append(char(premierCode + i));
    // Sent in this order: stop, trigger, program, launch.
    return {ordre::stop(), synchro, programme, ordre::lance()};
}
} // namespace

QList<QByteArray> sequenceTestU()
{
    // Codes 0x08..0x0B for the voltage test, 0x0C..0x0F for the current test.
    return sequenceTest(0x08);
}

QList<QByteArray> sequenceTestI()
{
    return sequenceTest(0x0C);
}

namespace ordre {

QByteArray octet(uint8_t b)
{
    return QByteArray(1, char(b));
}

QByteArray vitesse(int indexBaud)
{
    QByteArray o = octet(0xDF);
    // The index is clamped to 0..2, so any value yields a valid speed order.
    o.append(char(std::clamp(indexBaud, 0, 2)));
    return o;
}

QByteArray lanceFront(uint8_t CodeFront)
{
    QByteArray o = octet('o');
    o.append(char(CodeFront));
    return o;
}

QByteArray frontCapsule(uint8_t CodeFront, bool montant)
{
    QByteArray o = octet(0xCE);
    o.append(char(CodeFront));
    o.append(char(montant ? 1 : 0));
    return o;
}

QByteArray lanceCardiaque(uint8_t CodeVoie)
{
    QByteArray o = octet(0xD5);
    o.append(char(CodeVoie));
    return o;
}

QByteArray frequenceComptage(uint8_t VoieSynchro, uint8_t gamme)
{
    QByteArray o = octet(0xD4);
    o.append(char(VoieSynchro));
    // Any nonzero range is sent as 1.
    o.append(char(gamme ? 1 : 0));
    return o;
}

QByteArray frequencePeriode(uint16_t attente, uint8_t VoieSynchro)
{
    QByteArray o = octet(0xD7);
    ajouteU16(o, 100);
    ajouteU16(o, attente);
    o.append(char(1));
    o.append(char(VoieSynchro));
    return o;
}

QByteArray activeHauteFreq()
{
    return QByteArray("\xE0\x78", 2);
}

QByteArray desactiveHauteFreq()
{
    return QByteArray("\xE0\x24", 2);
}

QByteArray niveauSortie(uint16_t code)
{
    QByteArray o = octet('x');
    ajouteU16(o, code);
    return o;
}

QByteArray chargeGenerateur(uint16_t reload, const uint16_t *echantillons, int nombre)
{
    // A negative count becomes zero. The buffer holds 6 header bytes plus two per sample, so
    // echantillons must hold nombre values: 3 samples give 12 bytes.
    nombre = std::max(nombre, 0);
    QByteArray o(6 + 2 * qsizetype(nombre), Qt::Uninitialized);
    auto *p = reinterpret_cast<uint8_t *>(o.data());
    p[0] = 'v';
    p[1] = 0;
    p[2] = uint8_t(reload & 0xFF);
    p[3] = uint8_t(reload >> 8);
    p[4] = uint8_t(nombre & 0xFF);
    p[5] = uint8_t((nombre >> 8) & 0xFF);
    for (int i = 0; i < nombre; ++i) {
        p[6 + 2 * i] = uint8_t(echantillons[i] & 0xFF);
        p[7 + 2 * i] = uint8_t(echantillons[i] >> 8);
    }
    return o;
}

QByteArray calibre(uint8_t ZRBIT, uint8_t CodeFront)
{
    // The ZRBIT value itself is the order byte, followed by the edge code.
    QByteArray o = octet(ZRBIT);
    o.append(char(CodeFront));
    return o;
}

} // namespace ordre
