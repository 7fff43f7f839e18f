/*
 * Simulates the acquisition device behind a serial link. recoit gathers incoming bytes into an
 * order and looks its first byte up in a dispatch table. Once the definition's fixed size or
 * computed length is reached, it runs the handler and logs the result. Handlers reply at once,
 * schedule delayed replies, or replace the running stream (flux). avance releases due delayed
 * replies and drives the stream, and prochain reports when the next of these is due.
 * ordreMiseAJour switches dispatch to the boot table, and remiseSousTension returns the link and
 * acquisition state to power-up values.
 */
#include "SimBoitier.h"

#include "SimParticuliers.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

uint16_t mot(const std::vector<uint8_t> &o, size_t i)
{
    // Reads a little-endian word at i and i+1; callers must ensure both exist. Example: {0x34,
    // 0x12} gives 0x1234.
    return uint16_t(o[i] | (o[i + 1] << 8));
}

void ajoute16(std::vector<uint8_t> &s, uint16_t v)
{
    s.push_back(uint8_t(v & 0xFF));
    s.push_back(uint8_t(v >> 8));
}

// Indexed by byte 1 of the speed order.
constexpr int vitesses[3] = {9600, 19200, 115200};
constexpr double attenteIncomplet = 1.0; // s of silence that drops half an order

} // namespace

Tboitier::Tboitier(const TconfigBoitier &config, Tentrees &entrees, Tjournal &journal,
                   Tsortie &sortie)
    : config(config), entrees(entrees), journal(journal), sortie(sortie),
      vitesseLigne(vitesseAuDemarrage(config.modele))
{
    // this->config is the member copy. The unqualified config here is the constructor parameter,
    // which stays unchanged.
    if (this->config.version.empty())
        this->config.version = versionParDefaut(config.modele);
    construitTables();
}

const char *Tboitier::nomModele(Tmodele m)
{
    switch (m) {
    case Tmodele::TelvoNex:
        return "telvonex";
    case Tmodele::MicroTelvo2:
        return "mtelvo2";
    case Tmodele::MicroTelvo:
        return "mtelvo";
    }
    return "?";
}

int Tboitier::vitesseAuDemarrage(Tmodele m)
{
    return m == Tmodele::MicroTelvo ? 9600 : 115200;
}

std::string Tboitier::versionParDefaut(Tmodele m)
{
    switch (m) {
    case Tmodele::TelvoNex:
        return "1.90";
    case Tmodele::MicroTelvo2:
        return "1.07";
    case Tmodele::MicroTelvo:
        return "1.00";
    }
    return "1.00";
}

std::string Tboitier::identification() const
{
    if (!config.identification.empty())
        return config.identification;
    const char *mot = config.modele == Tmodele::TelvoNex      ? "TELVONEX"
                      : config.modele == Tmodele::MicroTelvo2 ? "mTELVO2"
                                                              : "mTELVO";
    // Example: model MicroTelvo2 with the default version gives "mTELVO2 V1.07".
    return std::string(mot) + " V" + config.version;
}

void Tboitier::construitTables()
{
    using B = Tboitier;
    // Definitions are function-local statics shared by every instance. Each holds a log name, a
    // fixed size (0 means a length function decides) and member pointers. Only the per-instance
    // tables differ by model.
    static const TdefOrdre selection{"channel select", 1, nullptr, &B::silencieux};
    static const TdefOrdre radarLecture{"radar reading", 1, nullptr, &B::ordreRadarLecture};
    static const TdefOrdre radarFlux{"radar stream", 1, nullptr, &B::ordreRadarFlux};
    static const TdefOrdre radarArret{"radar stop", 1, nullptr, &B::silencieux};
    static const TdefOrdre fourche{"fork set-up", 1, nullptr, &B::silencieux};
    static const TdefOrdre fourchePosition{"fork position", 1, nullptr, &B::ordrePositionFourche};
    static const TdefOrdre fourcheFlux{"fork stream", 1, nullptr, &B::ordreFourcheFlux};
    static const TdefOrdre fourcheArret{"fork stop", 1, nullptr, &B::silencieux};
    static const TdefOrdre conversion{"conversion", 1, nullptr, &B::ordreConversion};
    static const TdefOrdre sortieBinaire{"binary output off", 1, nullptr, &B::silencieux};
    static const TdefOrdre stimulation{"stimulation launch", 10, nullptr, &B::ordreStimulation};
    static const TdefOrdre prog{"program", 0, &B::longueurProgramme, &B::ordreProgramme};
    static const TdefOrdre decl{"trigger", 7, nullptr, &B::ordreDeclenchement};
    static const TdefOrdre arret{"stop", 1, nullptr, &B::ordreArret};
    static const TdefOrdre lance{"launch", 1, nullptr, &B::ordreLance};
    static const TdefOrdre lanceFront{"edge launch", 2, nullptr, &B::ordreLanceFront};
    static const TdefOrdre reco{"capsule identification", 1, nullptr, &B::ordreReco};
    static const TdefOrdre chargeGBF{"generator load", 0, &B::longueurChargeGBF,
                                     &B::ordreChargeGBF};
    static const TdefOrdre demarreGBF{"generator start", 1, nullptr, &B::ordreDemarreGBF};
    static const TdefOrdre niveau{"analog level", 3, nullptr, &B::ordreNiveauSA};
    static const TdefOrdre arretGBF{"generator stop", 1, nullptr, &B::ordreArretGBF};
    static const TdefOrdre maj{"update", 1, nullptr, &B::ordreMiseAJour};
    static const TdefOrdre bios{"BIOS version", 1, nullptr, &B::ordreBios};
    static const TdefOrdre front{"edge", 3, nullptr, &B::ordreFront};
    static const TdefOrdre frequence{"frequency count", 3, nullptr, &B::ordreFrequence};
    static const TdefOrdre cardiaque{"heart beats", 2, nullptr, &B::ordreCardiaque};
    static const TdefOrdre arretCardiaque{"heart beats stop", 1, nullptr, &B::ordreArretCardiaque};
    static const TdefOrdre periode{"period measure", 7, nullptr, &B::ordrePeriode};
    static const TdefOrdre ident{"identification", 1, nullptr, &B::ordreIdentification};
    static const TdefOrdre vitesse{"speed", 2, nullptr, &B::ordreVitesse};
    static const TdefOrdre hauteFreq{"high rate mode", 2, nullptr, &B::ordreHauteFreq};
    static const TdefOrdre identCR{"identification (update)", 1, nullptr,
                                   &B::ordreIdentificationCR};
    static const TdefOrdre finInit{"end of detection", 1, nullptr, &B::silencieux};
    static const TdefOrdre efface{"erase", 1, nullptr, &B::ordreEfface};
    static const TdefOrdre enreg{"record", 0, &B::longueurEnregistrement, &B::ordreEnregistrement};
    static const TdefOrdre majBoot{"update", 1, nullptr, &B::silencieux};

    // Codes 0x00 to 0x0A share one channel-select definition.
    for (int c = 0x00; c <= 0x0A; ++c)
        ordres[c] = &selection;
    ordres[0x0B] = &radarLecture;
    ordres[0x0C] = &radarFlux;
    ordres[0x0D] = &radarArret;
    ordres[0x0F] = &fourche;
    ordres[0x10] = &fourche;
    ordres[0x11] = &fourchePosition;
    ordres[0x12] = &fourche;
    ordres[0x13] = &fourcheFlux;
    ordres[0x14] = &fourcheArret;
    // For 0x40 to 0x4F, ordreConversion reads channel code = first byte − 0x40.
    for (int c = 0x40; c <= 0x4F; ++c)
        ordres[c] = &conversion;
    ordres['P'] = &sortieBinaire;
    ordres['Q'] = &stimulation;
    ordres['i'] = &prog;
    ordres['l'] = &decl;
    ordres['m'] = &arret;
    ordres['n'] = &lance;
    ordres['o'] = &lanceFront;
    ordres['r'] = &reco;
    ordres[0xC8] = &maj;
    ordres[0xC9] = &bios;
    ordres[0xCE] = &front;
    ordres[0xD4] = &frequence;
    ordres[0xD5] = &cardiaque;
    ordres[0xD6] = &arretCardiaque;
    ordres[0xD7] = &periode;
    ordres[0xDE] = &ident;
    ordres[0xDF] = &vitesse;
    ordres[0xFD] = &identCR;
    ordres[0xFE] = &finInit;
    if (config.modele == Tmodele::TelvoNex) {
        // Analog output and the high-rate mode exist on the TelvoNex only.
        ordres[0xE0] = &hauteFreq;
        ordres['v'] = &chargeGBF;
        ordres['w'] = &demarreGBF;
        ordres['x'] = &niveau;
        ordres['y'] = &arretGBF;
    }

    // In update mode only these codes are dispatched; any other byte finds no entry in this table.
    ordresBoot[0xC8] = &majBoot;
    ordresBoot[0xC9] = &bios;
    ordresBoot[0xD7] = &efface;
    ordresBoot[0xDE] = &ident;
    ordresBoot[0xFD] = &identCR;
    ordresBoot[':'] = &enreg;
}

const TdefOrdre *Tboitier::definition(uint8_t premier) const
{
    return miseAJour ? ordresBoot[premier] : ordres[premier];
}

void Tboitier::recoit(uint8_t octet, double t)
{
    // After more than attenteIncomplet seconds of silence, a partial order is discarded and this
    // byte starts a new one.
    if (!enCours.empty() && t - dernierOctet > attenteIncomplet) {
        journal.ordre(t, enCours, "incomplete order dropped");
        enCours.clear();
    }
    dernierOctet = t;
    enCours.push_back(octet);
    const TdefOrdre *def = definition(enCours[0]);
    // recoit treats a null entry as an unknown order and drops the byte at once.
    if (!def) {
        journal.ordre(t, enCours, "unknown order");
        enCours.clear();
        return;
    }
    // A negative length means the length function still needs more bytes. Example: 'i' with byte 1
    // = 2 on a non-TelvoNex model needs 9 + 2 = 11 bytes before it runs.
    int n = def->taille ? def->taille : (this->*def->longueur)(enCours);
    if (n < 0 || int(enCours.size()) < n)
        return;
    std::vector<uint8_t> ordre;
    // Swapping empties enCours before the handler runs, so the next byte starts a fresh order.
    ordre.swap(enCours);
    // The analog output has a converter of its own: its level changes while
    // a stream runs (a level following the time of a recording).
    if (flux && def->execute != &Tboitier::ordreNiveauSA) {
        // While a stream runs, orders that are not its stop order are only logged. A stop order
        // ends the stream, then its own handler still runs.
        if (!flux->estArret(ordre[0])) {
            journal.ordre(t, ordre, "ignored: " + flux->nom() + " running");
            return;
        }
        arreteFlux(t, def->nom);
    }
    // Handlers set note to add a remark to this order's log line.
    note.clear();
    (this->*def->execute)(ordre, t);
    journal.ordre(t, ordre, note);
}

void Tboitier::arreteFlux(double t, const char *raison)
{
    journal.evenement(t, flux->nom() + " stopped by " + raison);
    flux.reset();
    // Output already queued for the ended stream is purged.
    sortie.purge();
}

void Tboitier::repond(std::vector<uint8_t> octets)
{
    sortie.emet(octets);
}

void Tboitier::repondTexte(const std::string &texte)
{
    repond(std::vector<uint8_t>(texte.begin(), texte.end()));
}

void Tboitier::differe(double quand, std::vector<uint8_t> octets, bool bloquant)
{
    // Inserts before the first later entry, which keeps the list sorted by time and
    // first-in-first-out for equal times. Blocking replies push finOccupation to the latest of
    // them.
    auto it = std::find_if(differes.begin(), differes.end(),
                           [&](const Tdiffere &d) { return d.quand > quand; });
    differes.insert(it, Tdiffere{quand, std::move(octets)});
    if (bloquant)
        finOccupation = std::max(finOccupation, quand);
}

void Tboitier::avance(double t)
{
    // Due delayed replies go out in time order, before this step's stream bytes.
    while (!differes.empty() && differes.front().quand <= t) {
        repond(std::move(differes.front().octets));
        differes.pop_front();
    }
    if (flux) {
        std::vector<uint8_t> octets;
        bool vivant = flux->avance(t, config.rapide, octets);
        if (!octets.empty())
            sortie.emet(octets);
        // Once the stream reports completion it is dropped, and later orders no longer pass
        // through its stop check.
        if (!vivant) {
            journal.evenement(t, flux->nom() + " complete");
            flux.reset();
        }
    }
}

double Tboitier::prochain(double t) const
{
    // Tflux::jamais means neither a delayed reply nor a stream is pending.
    double p = Tflux::jamais;
    if (!differes.empty())
        p = differes.front().quand;
    if (flux)
        p = std::min(p, flux->prochain(t, config.rapide));
    return p;
}

void Tboitier::remiseSousTension(double t)
{
    vitesseLigne = vitesseAuDemarrage(config.modele);
    flux.reset();
    differes.clear();
    finOccupation = 0;
    miseAJour = false;
    hauteFreq = false;
    gbfActif = false;
    niveauSA = 2048;
    enCours.clear();
    programme = {};
    declenchement = {};
    journal.evenement(t, "power-up");
}

std::string Tboitier::etat() const
{
    std::ostringstream o;
    o << "model=" << nomModele(config.modele) << " version=" << config.version
      << " speed=" << vitesseLigne << " update=" << (miseAJour ? 1 : 0)
      << " highrate=" << (hauteFreq ? 1 : 0) << " generator=" << (gbfActif ? 1 : 0)
      << " level=" << niveauSA << " reload=" << rechargeGBF << " samples=" << periodeGBF.size()
      << " flash=" << flash.hautEcrit() << " stream=" << (flux ? "running" : "idle");
    return o.str();
}

void Tboitier::injecteReponse(int code, int nombre)
{
    // The next nombre record orders answer with code instead of writing flash. A negative code
    // makes them send nothing.
    reponseInjectee = code;
    nbInjections = nombre;
}

void Tboitier::setEffacement(double delai, uint8_t code)
{
    // An erase succeeds only when code is 0. The code byte is sent back after delai seconds in
    // either case.
    config.delaiEffacement = delai;
    config.codeEffacement = code;
}

// ---- sizes ----

int Tboitier::longueurProgramme(const std::vector<uint8_t> &o) const
{
    if (o.size() < 2)
        return -1;
    // A 9-byte header (10 with the divisor byte on TelvoNex) plus one code byte per channel
    // counted in byte 1. Example: 3 channels on MicroTelvo gives 12 bytes.
    return (config.modele == Tmodele::TelvoNex ? 10 : 9) + o[1];
}

int Tboitier::longueurChargeGBF(const std::vector<uint8_t> &o) const
{
    if (o.size() < 6)
        return -1;
    // Bytes 4–5 count 16-bit samples after a 6-byte header. Example: 100 samples gives 206 bytes.
    return 6 + 2 * mot(o, 4);
}

int Tboitier::longueurEnregistrement(const std::vector<uint8_t> &o) const
{
    if (o.size() < 2)
        return -1;
    // Byte 1 counts data bytes, and 6 more bytes surround them. Example: 16 gives 22.
    return 6 + o[1];
}

// ---- identification and link ----

void Tboitier::ordreIdentification(const std::vector<uint8_t> &, double)
{
    repondTexte(identification() + "\r\n");
}

void Tboitier::ordreIdentificationCR(const std::vector<uint8_t> &, double)
{
    // Same text as ordreIdentification, but ended by CR alone.
    repondTexte(identification() + "\r");
}

void Tboitier::ordreBios(const std::vector<uint8_t> &, double)
{
    repondTexte(config.bios + "\r");
}

void Tboitier::ordreVitesse(const std::vector<uint8_t> &o, double)
{
    if (config.modele != Tmodele::TelvoNex) {
        note = "no speed change on this model";
        return;
    }
    // Index 0, 1 or 2 selects 9600, 19200 or 115200.
    if (o[1] > 2) {
        note = "bad speed index";
        return;
    }
    vitesseLigne = vitesses[o[1]];
}

// ---- timed acquisition ----

void Tboitier::ordreDeclenchement(const std::vector<uint8_t> &o, double)
{
    // Byte 1 = 1 selects threshold mode. Bytes 5–6 hold the little-endian threshold count.
    declenchement.seuil = o[1] == 1;
    declenchement.position = o[2];
    declenchement.montant = o[3] != 0;
    declenchement.preTrig = o[4] != 0;
    declenchement.valeur = mot(o, 5);
}

void Tboitier::ordreProgramme(const std::vector<uint8_t> &o, double)
{
    Tprogramme p;
    // Bytes 2–3 give the point count, 4–5 the base in µs and 6–8 a 24-bit multiple. Byte 9 is the
    // divisor on TelvoNex, and the channel codes follow.
    int n = o[1];
    p.nbPoints = mot(o, 2);
    p.base = mot(o, 4);
    p.multiple = uint32_t(o[6] | (o[7] << 8) | (o[8] << 16));
    size_t debut = 9;
    if (config.modele == Tmodele::TelvoNex) {
        p.diviseur = o[9];
        debut = 10;
    }
    p.codes.assign(o.begin() + long(debut), o.end());
    // Only the first failing check sets note. Any failure clears the program, so a later launch
    // reports "no program".
    if (n < 1 || n > 4)
        note = "channel count out of 1..4";
    else if (p.diviseur < 1 || p.diviseur > 5)
        note = "divisor out of 1..5";
    else if (std::any_of(p.codes.begin(), p.codes.end(), [](uint8_t c) { return c > 15; }))
        note = "unknown channel code";
    else if (p.base == 0 || p.multiple == 0)
        note = "null period";
    if (!note.empty()) {
        programme = {};
        return;
    }
    programme = p;
}

void Tboitier::ordreLance(const std::vector<uint8_t> &, double t)
{
    if (programme.codes.empty() || programme.nbPoints == 0) {
        note = "no program";
        return;
    }
    // The launch still goes ahead; the acquisition simply never sees a crossing.
    if (declenchement.seuil && size_t(declenchement.position) >= programme.codes.size())
        note = "trigger position beyond the program: waits forever";
    flux = std::make_unique<Tacquisition>(entrees, programme, declenchement, t);
}

void Tboitier::ordreLanceFront(const std::vector<uint8_t> &o, double t)
{
    if (programme.codes.empty() || programme.nbPoints == 0) {
        note = "no program";
        return;
    }
    auto acq = std::make_unique<Tacquisition>(entrees, programme, declenchement, t);
    // The low two bits pick one of four inputs. The direction comes from the last trigger or edge
    // order (0xCE).
    acq->surFront(o[1] & 3, declenchement.montant);
    flux = std::move(acq);
}

void Tboitier::ordreStimulation(const std::vector<uint8_t> &o, double t)
{
    if (programme.codes.empty() || programme.nbPoints == 0) {
        note = "no program";
        return;
    }
    Tstimulation s;
    s.entree = o[1] & 3;
    s.nombre = mot(o, 2);
    s.largeur = mot(o, 4);
    s.distance = mot(o, 6);
    s.debut = mot(o, 8);
    // A stimulation always starts free-running: the trigger settings are copied with the threshold
    // turned off.
    Tdeclenchement libre = declenchement;
    libre.seuil = false;
    auto acq = std::make_unique<Tacquisition>(entrees, programme, libre, t);
    acq->avecStimulation(s);
    flux = std::move(acq);
}

void Tboitier::ordreFront(const std::vector<uint8_t> &o, double)
{
    declenchement.montant = o[2] != 0;
}

// ---- single readings ----

void Tboitier::ordreConversion(const std::vector<uint8_t> &o, double t)
{
    std::vector<uint8_t> r;
    ajoute16(r, entrees.coups(o[0] - 0x40, t));
    repond(r);
}

void Tboitier::ordreReco(const std::vector<uint8_t> &, double t)
{
    // The reply is 8 zero bytes, 4 generation bytes, 4 capsule codes, then 8 counts of 2 bytes
    // each: 32 bytes in all.
    std::vector<uint8_t> r(8, 0);
    for (int e = 0; e < 4; ++e)
        r.push_back(uint8_t(entrees.capsule(e).generation));
    for (int e = 0; e < 4; ++e)
        r.push_back(uint8_t(entrees.capsule(e).code));
    for (int code = 0; code < 8; ++code)
        ajoute16(r, entrees.coups(code, t));
    repond(r);
}

// ---- analog output ----

void Tboitier::ordreHauteFreq(const std::vector<uint8_t> &o, double)
{
    if (o[1] == 0x78) {
        hauteFreq = true;
        // Turning high rate on also stops the generator. Either accepted subcode is echoed back as
        // the reply.
        gbfActif = false;
    } else if (o[1] == 0x24) {
        hauteFreq = false;
    } else {
        note = "unknown high-rate order";
        return;
    }
    repond({o[1]});
}

void Tboitier::ordreNiveauSA(const std::vector<uint8_t> &o, double)
{
    // Clamps to 4095 so the level fits 12 bits. Setting a level stops the generator.
    niveauSA = uint16_t(std::min<int>(mot(o, 1), 4095));
    gbfActif = false;
}

void Tboitier::ordreChargeGBF(const std::vector<uint8_t> &o, double)
{
    rechargeGBF = mot(o, 2);
    periodeGBF.clear();
    // Samples start at byte 6. The i + 1 bound skips a lone trailing byte.
    for (size_t i = 6; i + 1 < o.size(); i += 2)
        periodeGBF.push_back(mot(o, i));
    repond({'v'});
}

void Tboitier::ordreDemarreGBF(const std::vector<uint8_t> &, double)
{
    if (periodeGBF.empty()) {
        note = "no period loaded";
        return;
    }
    gbfActif = true;
}

void Tboitier::ordreArretGBF(const std::vector<uint8_t> &, double)
{
    gbfActif = false;
}

// ---- special capsules ----

void Tboitier::ordreRadarLecture(const std::vector<uint8_t> &, double t)
{
    std::vector<uint8_t> r;
    ajoute16(r, compteRadar(entrees, t));
    repond(r);
}

void Tboitier::ordreRadarFlux(const std::vector<uint8_t> &, double t)
{
    flux = std::make_unique<TfluxRadar>(entrees, t);
}

void Tboitier::ordrePositionFourche(const std::vector<uint8_t> &, double t)
{
    long n = TfluxFourche::trait(entrees.valeur(0, t), config.pasFourche);
    std::vector<uint8_t> r;
    // The offset of 30000 lets negative positions fit an unsigned word. Example: −5 is sent as
    // 29995.
    ajoute16(r, uint16_t((30000 + n) & 0xFFFF));
    repond(r);
}

void Tboitier::ordreFourcheFlux(const std::vector<uint8_t> &, double t)
{
    flux = std::make_unique<TfluxFourche>(entrees, config.pasFourche, t);
}

void Tboitier::ordreCardiaque(const std::vector<uint8_t> &o, double t)
{
    flux = std::make_unique<TfluxCardiaque>(entrees, o[1] & 3, t);
}

void Tboitier::ordreArretCardiaque(const std::vector<uint8_t> &, double)
{
    repond({0, 0});
}

void Tboitier::ordreFrequence(const std::vector<uint8_t> &o, double t)
{
    bool uneSeconde = o[2] != 0;
    std::vector<uint8_t> r;
    ajoute16(r, compteFrequence(entrees.frequence(o[1] & 3), uneSeconde));
    // The count is released after its gate time, 1 s or 0.2 s, as a blocking delayed reply.
    differe(t + (uneSeconde ? 1.0 : 0.2), r, true);
}

void Tboitier::ordrePeriode(const std::vector<uint8_t> &o, double t)
{
    double delai = 0;
    // comptePeriode also sets delai, the time before the reply is released.
    uint16_t c = comptePeriode(entrees.frequence(o[6] & 3), mot(o, 3), delai);
    std::vector<uint8_t> r;
    ajoute16(r, c);
    differe(t + delai, r, true);
}

// ---- update (boot program) ----

void Tboitier::ordreMiseAJour(const std::vector<uint8_t> &, double t)
{
    miseAJour = true;
    journal.evenement(t, "boot program: waiting for the update");
}

void Tboitier::ordreEfface(const std::vector<uint8_t> &, double t)
{
    if (config.codeEffacement == 0) {
        flash.efface();
        flashModifiee = true;
    } else {
        note = "erase fails with code " + std::to_string(config.codeEffacement);
    }
    // The erase code byte is sent back after the configured delay, even when the erase fails.
    differe(t + config.delaiEffacement, {config.codeEffacement}, true);
}

void Tboitier::ordreEnregistrement(const std::vector<uint8_t> &o, double)
{
    // Injected replies take precedence over real writes until nbInjections reaches zero.
    if (nbInjections > 0) {
        --nbInjections;
        if (reponseInjectee < 0) {
            note = "reply withheld";
            return;
        }
        note = "injected reply " + std::to_string(reponseInjectee);
        repond({uint8_t(reponseInjectee)});
        return;
    }
    // The flash returns Tflash::ok or a refusal code, and that byte is sent back in both cases.
    uint8_t code = flash.enregistrement(o);
    if (code == Tflash::ok)
        flashModifiee = true;
    else
        note = "refused with code " + std::to_string(code);
    repond({code});
}
