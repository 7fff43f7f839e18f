/*
 * Simulates a timed acquisition stream that writes sweeps of 16-bit counts on a grid of instants
 * t0 + k·periode. In Libre mode it emits at once. In Seuil mode it scans sweeps until the trigger
 * channel crosses the threshold. After surFront it polls one input's logic level until an edge. An
 * owner calls avance with the current time to collect the bytes now due, prochain to learn when to
 * call again, and nom for a status line. kScan, kDebut and emis all index the same instant grid,
 * so samples taken while waiting and samples sent later stay aligned.
 */
#include "SimAcquisition.h"

#include <algorithm>
#include <climits>
#include <sstream>

// Divides base µs times multiple by diviseur, with a non-positive divisor read as 1, then converts
// to seconds. Example: 1000 µs × 5 / 2 = 2500 µs, so 0.0025 s.
double Tprogramme::periode() const
{
    double p = double(base) * double(multiple) / double(diviseur > 0 ? diviseur : 1) * 1e-6;
    return p < 1e-6 ? 1e-6 : p;
}

bool Tstimulation::haut(double depuisLancement) const
{
    // Time since launch is measured in 512 µs ticks. Pulse k covers the open interval from debut +
    // k·distance to that plus largeur. Example with debut 1, distance 20, largeur 1, at 0.01 s: b
    // ≈ 19.5 misses pulse 0 (1 to 2), and pulse 1 starts at 21, which is at or past b, so the
    // result is low.
    double b = depuisLancement / 5.12e-4;
    for (int k = 0; k < nombre && k < 1024; ++k) {
        double s = double(debut) + double(k) * distance;
        if (s < b && b < s + largeur)
            return true;
        if (s >= b)
            break;
    }
    return false;
}

Tacquisition::Tacquisition(Tentrees &entrees, const Tprogramme &p, const Tdeclenchement &d,
                           double lancement)
    : entrees(entrees), prog(p), decl(d), mode(d.seuil ? Tdepart::Seuil : Tdepart::Libre),
      lancement(lancement), periode(p.periode()), t0(lancement)
{
    if (mode == Tdepart::Libre) {
        enEmission = true;
    } else {
        // Threshold mode keeps nbPoints/8 past sweeps when pre-trigger is set, so they can be sent
        // ahead of the trigger sweep.
        avant = decl.preTrig ? pointsAvant(prog.nbPoints) : 0;
    }
}

void Tacquisition::surFront(int entree, bool montant)
{
    mode = Tdepart::Front;
    enEmission = false;
    entreeFront = entree;
    frontMontant = montant;
    // Edge polling uses the sampling period but never a step above 0.1 ms. The starting level (a
    // count of 2048 or more counts as 1) lets the very first step detect an edge.
    pasFront = std::min(periode, 1e-4);
    tScan = lancement;
    precedent = entrees.coups(entree, tScan) >= 2048 ? 1 : 0;
}

void Tacquisition::avecStimulation(const Tstimulation &s)
{
    stimulation = true;
    stim = s;
}

Tacquisition::Tbalayage Tacquisition::balayage(double t)
{
    Tbalayage b{};
    for (size_t i = 0; i < prog.codes.size() && i < b.size(); ++i) {
        int code = prog.codes[i];
        // The stimulated input reads 5 V or 0 V at that code's scale instead of the input model.
        // Slots past the program stay zero.
        if (stimulation && Tentrees::codeValide(code) && Tentrees::prise(code) == stim.entree) {
            double volts = stim.haut(t - lancement) ? 5.0 : 0.0;
            b[i] = Tentrees::versCoups(volts, entrees.echelle(code));
        } else {
            b[i] = entrees.coups(code, t);
        }
    }
    return b;
}

void Tacquisition::emet(const Tbalayage &b, std::vector<uint8_t> &sortie)
{
    // Only programmed channels are written, each as a low byte then a high byte.
    for (size_t i = 0; i < prog.codes.size() && i < b.size(); ++i) {
        sortie.push_back(uint8_t(b[i] & 0xFF));
        sortie.push_back(uint8_t(b[i] >> 8));
    }
}

bool Tacquisition::avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie)
{
    // Fast mode ignores the clock but caps each call at 50000 steps, so one call cannot run
    // forever.
    long budget = rapide ? 50000 : LONG_MAX;
    if (!enEmission && mode == Tdepart::Seuil) {
        const bool positionValide = decl.position >= 0 && size_t(decl.position) < prog.codes.size();
        // A crossing needs a previous sample and a full history. With avant 2, checks start at
        // scan 2, when the history holds scans 0 to 2.
        const long premier = std::max(1, avant);
        while (budget > 0 && (rapide || instant(kScan) <= maintenant)) {
            --budget;
            Tbalayage b = balayage(instant(kScan));
            historique.push_back(b);
            while (historique.size() > size_t(avant) + 1)
                historique.pop_front();
            // A position outside the program gives -1, which never crosses, so the acquisition
            // waits. Rising example with valeur 2048: 2000 then 2100 triggers.
            int c = positionValide ? b[decl.position] : -1;
            bool croise = false;
            if (kScan >= premier && precedent >= 0 && c >= 0) {
                croise = decl.montant ? (precedent < decl.valeur && c >= decl.valeur)
                                      : (precedent > decl.valeur && c <= decl.valeur);
            }
            precedent = c;
            ++kScan;
            if (croise) {
                enEmission = true;
                // The history holds scans kScan−avant to kScan. After the increment, kDebut points
                // at its oldest entry, so once those avant+1 sweeps are sent, kDebut + emis lands
                // on the scan after the trigger.
                kDebut = kScan - 1 - avant;
                enAttente.swap(historique);
                break;
            }
        }
    } else if (!enEmission && mode == Tdepart::Front) {
        while (budget > 0 && (rapide || tScan + pasFront <= maintenant)) {
            --budget;
            tScan += pasFront;
            int niveau = entrees.coups(entreeFront, tScan) >= 2048 ? 1 : 0;
            bool front =
                frontMontant ? (precedent == 0 && niveau == 1) : (precedent == 1 && niveau == 0);
            precedent = niveau;
            if (front) {
                enEmission = true;
                // Edge mode resets the grid so the first sweep is sampled at the edge time.
                t0 = tScan;
                kDebut = 0;
                break;
            }
        }
    }
    if (enEmission) {
        while (budget > 0 && emis < prog.nbPoints) {
            --budget;
            // Pre-trigger sweeps were sampled already, so they go out at once, before any clock
            // check.
            if (!enAttente.empty()) {
                emet(enAttente.front(), sortie);
                enAttente.pop_front();
                ++emis;
                continue;
            }
            double t = instant(kDebut + emis);
            if (!rapide && t > maintenant)
                break;
            emet(balayage(t), sortie);
            ++emis;
        }
        // Returning false tells the owner that all nbPoints sweeps are out.
        if (emis >= prog.nbPoints)
            return false;
    }
    return true;
}

double Tacquisition::prochain(double maintenant, bool rapide) const
{
    if (rapide)
        return maintenant;
    double t;
    double pas = periode;
    if (!enEmission && mode == Tdepart::Seuil) {
        t = instant(kScan);
    } else if (!enEmission) {
        t = tScan + pasFront;
        pas = pasFront;
    } else if (!enAttente.empty()) {
        return maintenant;
    } else {
        t = instant(kDebut + emis);
    }
    if (t <= maintenant)
        return maintenant;
    // Short periods are handled in batches rather than one wake-up each.
    if (pas < 0.002)
        t = std::max(t, maintenant + 0.002);
    return t;
}

std::string Tacquisition::nom() const
{
    std::ostringstream o;
    o << "acquisition " << prog.codes.size() << "x" << prog.nbPoints << " every " << periode * 1e3
      << " ms";
    if (!enEmission)
        o << (mode == Tdepart::Front ? ", waiting for an edge" : ", waiting for the threshold");
    else
        o << ", sent " << emis;
    return o.str();
}
