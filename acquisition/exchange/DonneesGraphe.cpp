/*
 * Implements TdonneesEchange directly over a Tgraphe. Plain queries return its fields, while page
 * counts and per-channel queries are index-checked and throw std::out_of_range on a bad index. The
 * markers and the save-numbering option come from hooks, which give an empty list or false when
 * unset.
 */
#include "DonneesGraphe.h"

#include "Catalogue.h"
#include "Graphe.h"

#include <stdexcept>

namespace {

// Every access is checked: a bad index stops the transfer instead of
// reading past the model.
Tcourbe &courbe(Tgraphe &g, int voie)
{
    // at() throws for a slot past voieTelvo and the null test for an empty slot; either way the
    // transfer ends by exception.
    Tcourbe *c = g.voieTelvo.at(std::size_t(voie)).get();
    if (!c)
        throw std::out_of_range("voie absente");
    return *c;
}

} // namespace

int TdonneesGraphe::NbreAff() const
{
    return graphe_.NbreAff;
}
int TdonneesGraphe::VoieAnaMax() const
{
    return graphe_.VoieAnaMax;
}
int TdonneesGraphe::voieAbscisse() const
{
    return graphe_.voieAbscisse;
}
bool TdonneesGraphe::traceLigne() const
{
    return graphe_.traceLigne;
}
bool TdonneesGraphe::traceMotif() const
{
    return graphe_.traceMotif;
}
bool TdonneesGraphe::AnalyseurLogique() const
{
    return graphe_.AnalyseurLogique;
}
bool TdonneesGraphe::quadrillage() const
{
    return graphe_.quadrillage;
}
TmodeAcq TdonneesGraphe::modeAcq() const
{
    return graphe_.acq.modeAcq;
}
double TdonneesGraphe::duree() const
{
    return graphe_.acq.duree;
}
int TdonneesGraphe::dimPoint() const
{
    return graphe_.dimPoint;
}
QList<TdonneesEchange::Trepere> TdonneesGraphe::reperes() const
{
    return listeReperes ? listeReperes() : QList<Trepere>();
}
int TdonneesGraphe::nbrePages() const
{
    return graphe_.nbrePages;
}
int TdonneesGraphe::oldNbre(int page) const
{
    // Checked like the channels: a page past oldNbre throws.
    return graphe_.oldNbre.at(std::size_t(page));
}
bool TdonneesGraphe::sauveNum() const
{
    return optionSauveNum && optionSauveNum();
}

bool TdonneesGraphe::active(int voie) const
{
    return courbe(graphe_, voie).active;
}
bool TdonneesGraphe::Yvisible(int voie) const
{
    return courbe(graphe_, voie).Yvisible;
}
QString TdonneesGraphe::nom(int voie) const
{
    return courbe(graphe_, voie).nom;
}
void TdonneesGraphe::setNom(int voie, const QString &nom)
{
    courbe(graphe_, voie).nom = nom;
}
QString TdonneesGraphe::nomUnite(int voie) const
{
    return courbe(graphe_, voie).nomUnite();
}
QString TdonneesGraphe::signif(int voie) const
{
    return courbe(graphe_, voie).signif;
}
bool TdonneesGraphe::useEF0(int voie) const
{
    const Tcapsule *capsule = courbe(graphe_, voie).Capsule;
    // A channel without a capsule never uses the frequency input.
    return capsule && capsule->UseEF0;
}
int TdonneesGraphe::couleur(int voie) const
{
    return couleurVersEntier(courbe(graphe_, voie).couleur);
}
int TdonneesGraphe::motif(int voie) const
{
    return int(courbe(graphe_, voie).Motif);
}
double TdonneesGraphe::valeurAff(int voie, int ligne) const
{
    return courbe(graphe_, voie).vecteurAff.at(std::size_t(ligne));
}
double TdonneesGraphe::valeurPage(int voie, int page, int ligne) const
{
    // Both the page and the row are checked with at(); page is used as given.
    return courbe(graphe_, voie).oldVecteur.at(std::size_t(page)).at(std::size_t(ligne));
}
void TdonneesGraphe::numeroteTemps()
{
    Vecteur &v = courbe(graphe_, voieTempsEchange).vecteurAff;
    // Each display value of the time channel becomes its row index, e.g. a 3-row vector becomes 0,
    // 1, 2; other channels are left untouched.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = double(i);
}
