/*
 * Builds the tab-separated exchange tables and the Graduvex record blocks as text, and repairs
 * channel names for them. texteTableau and lignesAjout write three header lines (names, units,
 * significations) and then one row per point, skipping any row with a NaN among the values
 * checked. blocGraphe, blocReperes, blocConstante and enteteGraduvex return lists of lines, which
 * texteCRLF joins with CR LF. Unlike the Graduvex file writer, these tables include the calculated
 * channel voieCalculeeEchange. verifieNbre throws TerreurTableau before any channel is indexed,
 * and the constants are read from and written to an ini section.
 */
#include "TableauEchange.h"

#include "DonneesEchange.h"
#include "FichierIni.h"
#include "NombreEchange.h"
#include "Unite.h"

#include <QList>

namespace {

// The most display points verifieNbre accepts, and the limit for the last row in lignesAjout.
constexpr int nbreValeursMax = 8001; // length of a channel's vectors

QString nombre(double x)
{
    return nombreEchange(x);
}

QString lettreVoie(const TdonneesEchange &d, int voie)
{
    return d.useEF0(voie) ? QStringLiteral("f") : QStringLiteral("U");
}

// Checks only the display count and the highest analog channel; stored pages are not checked here.
void verifieNbre(const TdonneesEchange &d)
{
    if (d.NbreAff() < 0 || d.NbreAff() > nbreValeursMax)
        throw TerreurTableau("nombre de points hors des vecteurs");
    if (d.VoieAnaMax() < 0 || d.VoieAnaMax() > 10)
        throw TerreurTableau("voie analogique maximale hors du schéma");
}

// Slots 0 to VoieAnaMax, in ascending order.
QList<int> voiesActives(const TdonneesEchange &d)
{
    QList<int> v;
    for (int i = 0; i <= d.VoieAnaMax(); ++i)
        if (d.active(i))
            v << i;
    return v;
}

QList<int> voiesTracees(const TdonneesEchange &d)
{
    QList<int> v;
    for (int i = 0; i <= d.VoieAnaMax(); ++i)
        if (d.Yvisible(i))
            v << i;
    // The calculated channel comes last when it is visible.
    if (d.Yvisible(voieCalculeeEchange))
        v << voieCalculeeEchange;
    return v;
}

// enregistrement(2, "NOMX", {"t", "t"}) gives {"&2 NOMX", "t", "t"}.
QStringList enregistrement(int n, const char *mot, const QStringList &lignes)
{
    return QStringList{u'&' + QString::number(n) + u' ' + QLatin1String(mot)} + lignes;
}

} // namespace

// Accepts an ASCII letter or one of the listed Greek letters as the first character. An empty name
// is invalid.
bool initialeValide(const QString &nom)
{
    static const QString grecques = QStringLiteral("αβγΓδΔεχζηθΘκλΛμνξΞπΠρσΣτφΦφΦψΨωΩ");
    if (nom.isEmpty())
        return false;
    const QChar c = nom[0];
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || grecques.contains(c);
}

// An empty analog name becomes "f" or "U", and one with another initial gets that letter in front.
// For the calculated channel, empty becomes "capteur" and a bad initial gets 'C' in front.
void repareNomsTableau(TdonneesEchange &d)
{
    verifieNbre(d);
    const QList<int> actives = voiesActives(d);
    for (int i : actives) {
        const QString nom = d.nom(i);
        if (nom.isEmpty())
            d.setNom(i, lettreVoie(d, i));
        else if (!initialeValide(nom))
            d.setNom(i, lettreVoie(d, i) + nom);
    }
    const bool calculee = d.active(voieCalculeeEchange);
    if (calculee) {
        const QString nom = d.nom(voieCalculeeEchange);
        if (nom.isEmpty())
            d.setNom(voieCalculeeEchange, QStringLiteral("capteur"));
        else if (!initialeValide(nom))
            d.setNom(voieCalculeeEchange, u'C' + nom);
    }
    // Later comparisons see the names already changed; appending numbers
    // may make a name equal to another one, so again until none are equal.
    // Each pass makes the equal names longer and different from each other,
    // so it ends.
    for (bool change = true; change;) {
        change = false;
        for (qsizetype a = 0; a < actives.size(); ++a)
            for (qsizetype b = a + 1; b < actives.size(); ++b) {
                const int j = actives[a], i = actives[b];
                if (d.nom(j) == d.nom(i)) {
                    d.setNom(j, d.nom(j) + QString::number(j));
                    d.setNom(i, d.nom(i) + QString::number(i));
                    change = true;
                }
            }
        // When the calculated channel equals an active one, it gets 'c' and the other gets its
        // slot number: calculated "U" and slot 3 "U" give "Uc" and "U3".
        if (calculee)
            for (int i : actives)
                if (d.nom(voieCalculeeEchange) == d.nom(i)) {
                    d.setNom(voieCalculeeEchange, d.nom(voieCalculeeEchange) + u'c');
                    d.setNom(i, d.nom(i) + QString::number(i));
                    change = true;
                }
    }
}

// Keyboard mode uses the keyboard channel, point mode uses the numbering column or nothing, and
// every other mode uses the time channel.
int abscisseTableau(TmodeAcq mode, bool sauveNum)
{
    switch (mode) {
    case maClavier:
        return voieClavierEchange;
    case maPoint:
        return sauveNum ? abscisseNumero : abscisseAucune;
    default:
        return voieTempsEchange;
    }
}

QString texteTableau(TdonneesEchange &d, TmodeAcq mode)
{
    verifieNbre(d);
    const int abscisse = abscisseTableau(mode, d.sauveNum());
    QList<int> colonnes = voiesActives(d);
    if (d.active(voieCalculeeEchange))
        colonnes << voieCalculeeEchange;
    // This rewrites the time channel's display values in d.
    if (abscisse == abscisseNumero)
        d.numeroteTemps();

    // With an abscissa every cell after the first starts with a TAB; without
    // one every cell ends with a TAB.
    const bool avecAbscisse = abscisse != abscisseAucune;
    QString texte;
    auto ligne = [&](const QString &premiere, auto cellule) {
        if (avecAbscisse) {
            texte += premiere;
            for (int v : colonnes)
                texte += u'\t' + cellule(v);
        } else {
            for (int v : colonnes)
                texte += cellule(v) + u'\t';
        }
        texte += QLatin1StringView("\r\n");
    };
    const bool num = abscisse == abscisseNumero;
    // The first cell of the name line is "num" in numbering mode or the abscissa's name otherwise.
    // In numbering mode the unit and signification cells are empty.
    ligne(num            ? QStringLiteral("num")
          : avecAbscisse ? d.nom(abscisse)
                         : QString(),
          [&](int v) { return d.nom(v); });
    ligne(num || !avecAbscisse ? QString() : d.nomUnite(abscisse),
          [&](int v) { return d.nomUnite(v); });
    ligne(num || !avecAbscisse ? QString() : d.signif(abscisse),
          [&](int v) { return d.signif(v); });

    // The rows are plain ASCII: written into one buffer, without a string
    // per value, then added at once.
    const int source = num ? voieTempsEchange : abscisse;
    std::vector<int> voies;
    if (avecAbscisse)
        voies.push_back(source);
    voies.insert(voies.end(), colonnes.cbegin(), colonnes.cend());
    std::vector<double> valeurs(voies.size());
    // Worst-case width of a row: each value up to tailleNombreEchange bytes plus one TAB, plus CR
    // LF. Four columns give 4 × 25 + 2 = 102 bytes per row.
    const qsizetype largeur = qsizetype(voies.size()) * (tailleNombreEchange + 1) + 2;
    QByteArray rangs(qsizetype(d.NbreAff()) * largeur, Qt::Uninitialized);
    char *p = rangs.data();
    for (int r = 0; r < d.NbreAff(); ++r) {
        bool complete = true;
        for (std::size_t k = 0; k < voies.size(); ++k) {
            valeurs[k] = d.valeurAff(voies[k], r);
            complete = complete && !std::isnan(valeurs[k]);
        }
        // A row with any NaN, abscissa included, is skipped entirely and nothing is written for
        // it.
        if (!complete)
            continue;
        for (std::size_t k = 0; k < valeurs.size(); ++k) {
            if (avecAbscisse && k > 0)
                *p++ = '\t';
            p = ecritNombreEchange(p, valeurs[k]);
            if (!avecAbscisse)
                *p++ = '\t';
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    // Only the bytes written are taken; the rest of the buffer is dropped.
    texte += QLatin1StringView(rangs.constData(), p - rangs.constData());
    return texte;
}

// An empty line, then the name, the unit and the value. The list is empty when there is no
// constant.
QStringList blocConstante(const TconstantesPage &c)
{
    if (!c.avecConstante())
        return {};
    return {QString(), c.nomConstante, c.uniteConstante, nombre(c.valeurConstante)};
}

// The second line is empty when choixGraduvex is 1.
QStringList enteteGraduvex(const TconstantesPage &c, const QString &programme)
{
    return {programme,
            c.choixGraduvex == 1 ? QString() : QStringLiteral("Acquisition par TelvoNex"),
            c.commentaire};
}

QStringList blocGraphe(const TdonneesEchange &d)
{
    const QList<int> tracees = voiesTracees(d);
    const int m = int(tracees.size());
    QStringList nomX, nomY, couleurs, motifs, traits;
    const QString ligne = d.traceLigne() && d.traceMotif() ? QStringLiteral("3")
                          : d.traceLigne()                 ? QStringLiteral("2")
                                                           : QStringLiteral("1");
    for (int v : tracees) {
        nomX << d.nom(d.voieAbscisse());
        nomY << d.nom(v);
        couleurs << QString::number(d.couleur(v));
        motifs << QString::number(d.motif(v));
        traits << ligne;
    }
    // The records always come in this order: NOMX, NOMY, AnalLogique when present, DIMPOINT,
    // GRILLE, COULEUR, MOTIF, LIGNE.
    QStringList l = enregistrement(m, "NOMX", nomX) + enregistrement(m, "NOMY", nomY);
    if (d.AnalyseurLogique())
        l += enregistrement(1, "AnalLogique", {QStringLiteral("1")});
    l += enregistrement(1, "DIMPOINT", {QString::number(d.dimPoint())});
    l += enregistrement(1, "GRILLE", {d.quadrillage() ? QStringLiteral("1") : QStringLiteral("0")});
    l += enregistrement(m, "COULEUR", couleurs);
    l += enregistrement(m, "MOTIF", motifs);
    l += enregistrement(m, "LIGNE", traits);
    return l;
}

QStringList blocReperes(const TdonneesEchange &d)
{
    const QList<TdonneesEchange::Trepere> reperes = d.reperes();
    QStringList l;
    for (const auto &r : reperes)
        l << nombre(r.valeur) + u'\t' + r.label;
    // With no markers there is no record at all, not "&0 REPERE".
    if (l.isEmpty())
        return {};
    return enregistrement(int(l.size()), "REPERE", l);
}

QStringList lignesAjout(const TdonneesEchange &d, int debut, int fin)
{
    verifieNbre(d);
    // Rows debut to fin inclusive, with fin below 8001. Debut 10 and fin 12 give at most three
    // data rows after the three header lines.
    if (debut < 0 || fin >= nbreValeursMax)
        throw TerreurTableau("lignes hors des vecteurs");
    const QList<int> actives = voiesActives(d);
    const bool calculee = d.active(voieCalculeeEchange);
    // Each header line has the time column first; each active channel is followed by a TAB, and
    // the calculated channel comes last with no TAB after it.
    auto entete = [&](auto texte) {
        QString l = texte(voieTempsEchange) + u'\t';
        for (int v : actives)
            l += texte(v) + u'\t';
        if (calculee)
            l += texte(voieCalculeeEchange);
        return l;
    };
    QStringList lignes;
    lignes << entete([&](int v) { return d.nom(v); });
    lignes << entete([&](int v) { return d.nomUnite(v); });
    lignes << entete([&](int v) { return d.signif(v); });
    for (int r = debut; r <= fin; ++r) {
        QString l = nombre(d.valeurAff(voieTempsEchange, r)) + u'\t';
        bool complete = true;
        for (int v : actives) {
            const double x = d.valeurAff(v, r);
            complete = complete && !std::isnan(x);
            l += nombre(x) + u'\t';
        }
        // Only the active channels decide whether a row is dropped; the time and calculated values
        // are not checked for NaN.
        if (!complete)
            continue;
        if (calculee)
            l += nombre(d.valeurAff(voieCalculeeEchange, r));
        lignes << l;
    }
    return lignes;
}

QString texteCRLF(const QStringList &lignes)
{
    QString t;
    for (const QString &l : lignes)
        t += l + QStringLiteral("\r\n");
    return t;
}

void litConstantes(const TFichierIni &fichier, TconstantesPage &constantes)
{
    const QString section = QStringLiteral("Constante");
    // The name and unit are cut to their maximum lengths; the comment is not cut. ecritConstantes
    // writes the same three keys unchanged.
    constantes.nomConstante =
        fichier.litChaine(section, QStringLiteral("Nom")).left(longueurSymboleMaxi);
    constantes.uniteConstante =
        fichier.litChaine(section, QStringLiteral("Unité")).left(longueurUniteMaxi);
    constantes.commentaire = fichier.litChaine(section, QStringLiteral("Comm"));
}

void ecritConstantes(TFichierIni &fichier, const TconstantesPage &constantes)
{
    const QString section = QStringLiteral("Constante");
    fichier.ecritChaine(section, QStringLiteral("Nom"), constantes.nomConstante);
    fichier.ecritChaine(section, QStringLiteral("Unité"), constantes.uniteConstante);
    fichier.ecritChaine(section, QStringLiteral("Comm"), constantes.commentaire);
}
