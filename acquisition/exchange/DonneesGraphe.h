/*
 * Adapts the program's graph model to the exchange code's data interface. It holds a reference to
 * the Tgraphe and each override reads or writes the graph when called, keeping no copy. Two hooks
 * supply what the graph does not carry: the save-numbering option of the window and the list of
 * markers.
 */
#pragma once

#include "DonneesEchange.h"

#include <functional>

class Tgraphe;

// The exchange code's view of the program's graph model.
class TdonneesGraphe : public TdonneesEchange
{
public:
    // Only a reference is stored, so the graph must outlive this object.
    explicit TdonneesGraphe(Tgraphe &graphe) : graphe_(graphe) {}

    // Option "Sauvegarder l'ordre d'acquisition" of the main window.
    std::function<bool()> optionSauveNum;
    // The markers of the graph, in list order.
    std::function<QList<Trepere>()> listeReperes;

    TmodeAcq modeAcq() const override;
    double duree() const override;
    int NbreAff() const override;
    int VoieAnaMax() const override;
    int voieAbscisse() const override;
    bool traceLigne() const override;
    bool traceMotif() const override;
    bool AnalyseurLogique() const override;
    bool quadrillage() const override;
    int dimPoint() const override;
    QList<Trepere> reperes() const override;
    int nbrePages() const override;
    int oldNbre(int page) const override;
    bool sauveNum() const override;

    bool active(int voie) const override;
    bool Yvisible(int voie) const override;
    QString nom(int voie) const override;
    void setNom(int voie, const QString &nom) override;
    QString nomUnite(int voie) const override;
    QString signif(int voie) const override;
    bool useEF0(int voie) const override;
    int couleur(int voie) const override;
    int motif(int voie) const override;
    double valeurAff(int voie, int ligne) const override;
    double valeurPage(int voie, int page, int ligne) const override;
    void numeroteTemps() override;

private:
    Tgraphe &graphe_;
};
