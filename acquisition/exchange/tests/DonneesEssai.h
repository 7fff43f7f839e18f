/*
 * Stands in for the graph model with fourteen channels in memory, index 13 being the time channel
 * named "t" in seconds, each with 8001 displayed values and sixteen stored-page slots. ajoute()
 * makes a channel active and visible, raises the displayed count and rewrites the time channel to
 * match it. Each override returns a public field, so a test sets the model up by assigning fields
 * directly. Reads go through at(), so a channel, page or row out of range throws std::out_of_range
 * just as the real model does.
 */
#pragma once

// Fourteen channels held in memory, as the graph model shows them to the
// exchange code; reading past the vectors throws like the model does.

#include "DonneesEchange.h"

#include <array>
#include <stdexcept>
#include <vector>

struct TvoieEssai
{
    bool active = false, visible = false, ef0 = false;
    QString nom, unite, signif;
    int couleur = 0, motif = 0;
    // A fixed length of 8001: valeurAff with an index of 8001 or more throws.
    std::vector<double> valeurs = std::vector<double>(8001, 0.0);
    // A slot read before it is filled throws from at() in valeurPage.
    std::array<std::vector<double>, 16> pages; // stored slots 0 … 15, empty until set
};

class TdonneesEssai : public TdonneesEchange
{
public:
    TdonneesEssai()
    {
        voies[13].nom = "t";
        voies[13].unite = "s";
        voies[13].signif = "Durée";
    }

    // Channel v active with the given values (the time channel gets 0, 0.01, …).
    TvoieEssai &ajoute(int v, const QString &nom, const std::vector<double> &valeurs)
    {
        // The values are copied over the start of the fixed 8001-value vector, so the vector keeps
        // its length and the rows after them stay 0.
        TvoieEssai &c = voies[std::size_t(v)];
        c.active = c.visible = true;
        c.nom = nom;
        c.unite = "V";
        std::copy(valeurs.begin(), valeurs.end(), c.valeurs.begin());
        // Only ever rises: adding a shorter channel after a longer one keeps the longer count, so
        // the table also includes the short channel's trailing zeros.
        nbreAff = std::max(nbreAff, int(valeurs.size()));
        for (int i = 0; i < nbreAff; ++i)
            voies[13].valeurs[std::size_t(i)] = i * 0.01;
        return c;
    }

    std::array<TvoieEssai, 14> voies;
    // abscisse 13 makes the time channel the abscissa, and voieAnaMax 10 is the value returned by
    // VoieAnaMax().
    int nbreAff = 0, voieAnaMax = 10, abscisse = 13, dim = 2;
    bool ligne = true, motifs = false, analyseur = false, grille = false, numero = false;
    QList<Trepere> listeReperes;
    int pagesStockees = 0;
    std::array<int, 16> nbreOld{};
    TmodeAcq mode = maTemps;
    double dureeAcq = 1.0;

    TmodeAcq modeAcq() const override { return mode; }
    double duree() const override { return dureeAcq; }
    int NbreAff() const override { return nbreAff; }
    int VoieAnaMax() const override { return voieAnaMax; }
    int voieAbscisse() const override { return abscisse; }
    bool traceLigne() const override { return ligne; }
    bool traceMotif() const override { return motifs; }
    bool AnalyseurLogique() const override { return analyseur; }
    bool quadrillage() const override { return grille; }
    int dimPoint() const override { return dim; }
    QList<Trepere> reperes() const override { return listeReperes; }
    bool sauveNum() const override { return numero; }
    int nbrePages() const override { return pagesStockees; }
    // k runs from 0 to 15; any other value throws.
    int oldNbre(int k) const override { return nbreOld.at(std::size_t(k)); }
    bool active(int v) const override { return voie(v).active; }
    bool Yvisible(int v) const override { return voie(v).visible; }
    QString nom(int v) const override { return voie(v).nom; }
    void setNom(int v, const QString &n) override { voies.at(std::size_t(v)).nom = n; }
    QString nomUnite(int v) const override { return voie(v).unite; }
    QString signif(int v) const override { return voie(v).signif; }
    bool useEF0(int v) const override { return voie(v).ef0; }
    int couleur(int v) const override { return voie(v).couleur; }
    int motif(int v) const override { return voie(v).motif; }
    double valeurAff(int v, int i) const override { return voie(v).valeurs.at(std::size_t(i)); }
    double valeurPage(int v, int k, int i) const override
    {
        return voie(v).pages.at(std::size_t(k)).at(std::size_t(i));
    }
    void numeroteTemps() override
    {
        // Every one of the 8001 time values becomes its row number 0, 1, 2, …, as the numbering
        // column needs.
        for (std::size_t i = 0; i < voies[13].valeurs.size(); ++i)
            voies[13].valeurs[i] = double(i);
    }

private:
    const TvoieEssai &voie(int v) const { return voies.at(std::size_t(v)); }
};
