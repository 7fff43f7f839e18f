#pragma once

#include "SimAcquisition.h"
#include "SimEntrees.h"
#include "SimFlash.h"
#include "SimFlux.h"
#include "SimJournal.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

enum class Tmodele { TelvoNex, MicroTelvo2, MicroTelvo };

struct TconfigBoitier
{
    Tmodele modele = Tmodele::TelvoNex;
    std::string version;        // empty: the model's usual firmware
    std::string identification; // whole identification text; empty: built from model and version
    std::string bios = "BIOS TELVONEX V1.02";
    double delaiEffacement = 1.0;
    uint8_t codeEffacement = 0;
    double pasFourche = 0.0018;
    bool rapide = false;
};

// Where the box's bytes go: the line, with its fault injection.
class Tsortie
{
public:
    virtual ~Tsortie() = default;
    virtual void emet(const std::vector<uint8_t> &octets) = 0;
    virtual void purge() = 0; // a stopped stream: drop what is not on the wire yet
};

class Tboitier;

// One order of the protocol: its size (fixed, or computed from its first
// bytes) and what the box does with it. Each model has its own table.
struct TdefOrdre
{
    const char *nom;
    int taille; // total bytes; 0 = computed by `longueur`
    int (Tboitier::*longueur)(const std::vector<uint8_t> &debut) const; // -1: not known yet
    void (Tboitier::*execute)(const std::vector<uint8_t> &ordre, double t);
};

// The firmware of the box: parses orders byte by byte and answers them.
class Tboitier
{
public:
    Tboitier(const TconfigBoitier &config, Tentrees &entrees, Tjournal &journal, Tsortie &sortie);

    static const char *nomModele(Tmodele m);
    static int vitesseAuDemarrage(Tmodele m);
    static std::string versionParDefaut(Tmodele m);

    // A byte received at the box's own speed.
    void recoit(uint8_t octet, double t);
    // Streams and delayed replies due by t.
    void avance(double t);
    double prochain(double t) const;
    // The box does not read its input while it is busy (erasing, counting).
    bool occupe(double t) const { return t < finOccupation; }

    int vitesse() const { return vitesseLigne; }
    void remiseSousTension(double t); // power cycle: power-up speed, nothing running
    std::string identification() const;
    std::string etat() const;
    bool fluxEnCours() const { return flux != nullptr; }
    bool enMiseAJour() const { return miseAJour; }

    // Update side, driven by the control channel.
    void injecteReponse(int code, int nombre); // code < 0: no reply at all
    void setEffacement(double delai, uint8_t code);
    Tflash &memoire() { return flash; }
    bool flashModifiee = false;

private:
    void construitTables();
    const TdefOrdre *definition(uint8_t premier) const;
    void execute(const TdefOrdre &def, double t);
    void repond(std::vector<uint8_t> octets);
    void repondTexte(const std::string &texte);
    void differe(double quand, std::vector<uint8_t> octets, bool bloquant);
    void arreteFlux(double t, const char *raison);

    // Computed sizes.
    int longueurProgramme(const std::vector<uint8_t> &o) const;
    int longueurChargeGBF(const std::vector<uint8_t> &o) const;
    int longueurEnregistrement(const std::vector<uint8_t> &o) const;

    // Orders.
    void silencieux(const std::vector<uint8_t> &, double) {}
    void ordreIdentification(const std::vector<uint8_t> &, double);
    void ordreIdentificationCR(const std::vector<uint8_t> &, double);
    void ordreBios(const std::vector<uint8_t> &, double);
    void ordreVitesse(const std::vector<uint8_t> &, double);
    void ordreDeclenchement(const std::vector<uint8_t> &, double);
    void ordreProgramme(const std::vector<uint8_t> &, double);
    void ordreLance(const std::vector<uint8_t> &, double);
    void ordreLanceFront(const std::vector<uint8_t> &, double);
    void ordreStimulation(const std::vector<uint8_t> &, double);
    void ordreArret(const std::vector<uint8_t> &, double) {}
    void ordreFront(const std::vector<uint8_t> &, double);
    void ordreConversion(const std::vector<uint8_t> &, double);
    void ordreReco(const std::vector<uint8_t> &, double);
    void ordreHauteFreq(const std::vector<uint8_t> &, double);
    void ordreNiveauSA(const std::vector<uint8_t> &, double);
    void ordreChargeGBF(const std::vector<uint8_t> &, double);
    void ordreDemarreGBF(const std::vector<uint8_t> &, double);
    void ordreArretGBF(const std::vector<uint8_t> &, double);
    void ordreRadarLecture(const std::vector<uint8_t> &, double);
    void ordreRadarFlux(const std::vector<uint8_t> &, double);
    void ordrePositionFourche(const std::vector<uint8_t> &, double);
    void ordreFourcheFlux(const std::vector<uint8_t> &, double);
    void ordreCardiaque(const std::vector<uint8_t> &, double);
    void ordreArretCardiaque(const std::vector<uint8_t> &, double);
    void ordreFrequence(const std::vector<uint8_t> &, double);
    void ordrePeriode(const std::vector<uint8_t> &, double);
    void ordreMiseAJour(const std::vector<uint8_t> &, double);
    void ordreEfface(const std::vector<uint8_t> &, double);
    void ordreEnregistrement(const std::vector<uint8_t> &, double);

    TconfigBoitier config;
    Tentrees &entrees;
    Tjournal &journal;
    Tsortie &sortie;

    std::array<const TdefOrdre *, 256> ordres{};     // running system
    std::array<const TdefOrdre *, 256> ordresBoot{}; // boot program (update)

    int vitesseLigne;
    bool miseAJour = false;
    bool hauteFreq = false;
    std::vector<uint8_t> enCours; // order being received
    double dernierOctet = 0;
    double finOccupation = 0;
    std::string note; // why the order being executed was not carried out

    Tprogramme programme;
    Tdeclenchement declenchement;
    std::unique_ptr<Tflux> flux;

    struct Tdiffere
    {
        double quand;
        std::vector<uint8_t> octets;
    };
    std::deque<Tdiffere> differes;

    // Analog output.
    uint16_t niveauSA = 2048;
    bool gbfActif = false;
    uint16_t rechargeGBF = 0;
    std::vector<uint16_t> periodeGBF;

    // Update side.
    Tflash flash;
    int reponseInjectee = 0;
    int nbInjections = 0;
};
