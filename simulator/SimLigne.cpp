#include "SimLigne.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

void Tligne::setHorloge(double t, int vitesseBoitier)
{
    maintenant = t;
    vitesse = vitesseBoitier > 0 ? vitesseBoitier : 115200;
}

void Tligne::emet(const std::vector<uint8_t> &octets)
{
    if (muet || octets.empty())
        return;
    if (sortie.empty())
        libreSortie = std::max(libreSortie, maintenant);
    if (nbParasites > 0) {
        sortie.insert(sortie.end(), size_t(nbParasites), valeurParasite);
        nbParasites = 0;
    }
    for (uint8_t o : octets) {
        if (nbPerdus > 0) {
            --nbPerdus;
            continue;
        }
        sortie.push_back(o);
    }
}

bool Tligne::ecrit(int fd)
{
    plein = false;
    if (sortie.empty() || fd < 0)
        return true;
    size_t dus = sortie.size();
    if (!rapide) {
        // A byte goes to the terminal when its transmission starts: a reply
        // leaves in the same wake-up as the order that caused it.
        double d = dureeOctet();
        double n = std::floor((maintenant - libreSortie) / d + 1e-9) + 1;
        dus = n <= 0 ? 0 : std::min(sortie.size(), size_t(n));
    }
    while (dus > 0) {
        uint8_t bloc[4096];
        size_t n = std::min(dus, sizeof bloc);
        std::copy(sortie.begin(), sortie.begin() + long(n), bloc);
        ssize_t fait = ::write(fd, bloc, n);
        if (fait < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                plein = true;
                return false;
            }
            if (errno == EINTR)
                continue;
            sortie.clear(); // the terminal is gone
            return true;
        }
        sortie.erase(sortie.begin(), sortie.begin() + fait);
        dus -= size_t(fait);
        if (!rapide)
            libreSortie += double(fait) * dureeOctet();
    }
    return true;
}

double Tligne::prochaineSortie() const
{
    if (sortie.empty() || plein)
        return INFINITY;
    if (rapide)
        return maintenant;
    double d = dureeOctet();
    // Wake for the next byte, or for a batch of about a millisecond when
    // many are waiting (one wake-up per byte would be wasteful).
    size_t lot = std::clamp<size_t>(size_t(0.001 / d), 1, sortie.size());
    return libreSortie + double(lot - 1) * d;
}

void Tligne::recoit(const uint8_t *octets, size_t n, int vitesseClient)
{
    double d = rapide ? 0.0 : 10.0 / (vitesseClient > 0 ? vitesseClient : vitesse);
    for (size_t i = 0; i < n; ++i) {
        libreEntree = std::max(libreEntree, maintenant) + d;
        entree.push_back({octets[i], libreEntree, vitesseClient});
    }
}

Tligne::Toctet Tligne::prend()
{
    Toctet o = entree.front();
    entree.pop_front();
    return o;
}

double Tligne::prochaineEntree() const
{
    if (entree.empty())
        return INFINITY;
    // A few milliseconds of bytes per wake-up; the last byte of the batch,
    // usually the end of an order, is read on time.
    size_t i = 0;
    while (i + 1 < entree.size() && entree[i + 1].dispo <= entree.front().dispo + 0.003)
        ++i;
    return entree[i].dispo;
}

void Tligne::vide()
{
    sortie.clear();
    entree.clear();
    plein = false;
}
