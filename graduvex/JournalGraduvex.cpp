/*
 * Writes the event journal. Each public method builds one block of tab-separated lines, passing
 * every field through champ so that it cannot break the layout. ajoute then appends the block to
 * the file in a single write, opening and closing the file each time. With an empty path nothing
 * is written, and a file that cannot be opened drops the block without any report.
 */
#include "JournalGraduvex.h"

#include "TableauGraduvex.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace {

// Only the kind in the first field is written as given; every other field has its TABs and line
// breaks replaced.
QString ligne(const QString &genre, const QStringList &champs)
{
    QStringList c{genre};
    for (const QString &x : champs)
        c.append(TJournalGraduvex::champ(x));
    return c.join(u'\t');
}

} // namespace

QString TJournalGraduvex::nombre(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    // Infinities come out as "inf" or "-inf", and finite values in the shortest exact form, e.g.
    // 0.1 gives "0.1" rather than its full binary expansion.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString TJournalGraduvex::champ(QString texte)
{
    // Each TAB, CR or LF becomes one blank, e.g. "a\tb" gives "a b". The text is a copy, so the
    // caller's string is not changed.
    for (QChar &c : texte)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return texte;
}

void TJournalGraduvex::macro(const QString &texte, bool accepte)
{
    ajoute({ligne("macro", {texte}), ligne("reponse", {accepte ? "1" : "0"})});
}

void TJournalGraduvex::tableau(const QString &mode, int numeroPage, const PageGraduvex &page)
{
    QStringList l;
    // LIGNES is the row count of the page passed in, which for PLUS is only the rows received this
    // time; the caller gives the 1-based page number.
    l << ligne("tableau", {mode, QString::number(numeroPage), QString::number(page.lignes.size()),
                           QString::number(page.nbreColonnes())});
    if (page.avecEntete)
        l << ligne("entete", {page.programme, page.titre, page.commentaire});
    l << ligne("abscisse", {page.avecAbscisse ? "1" : "0"});
    // These three lines always appear; for a page without units the unites line has only its kind
    // field.
    l << ligne("noms", page.noms) << ligne("unites", page.unites) << ligne("signifs", page.signifs);
    for (const auto &rang : page.lignes) {
        QStringList valeurs;
        for (double v : rang)
            valeurs << nombre(v);
        l << ligne("ligne", valeurs);
    }
    if (page.avecConstante)
        l << ligne("constante",
                   {page.constanteNom, page.constanteUnite, nombre(page.constanteValeur)});
    // Each record becomes one line: its name, then one field per text line.
    for (const auto &e : page.enregistrements)
        l << ligne("enregistrement", QStringList{e.nom} + e.lignes);
    // The closing fin line lets a reader find the end of a block; erreur blocks end the same way.
    l << ligne("fin", {mode});
    ajoute(l);
}

void TJournalGraduvex::erreur(const QString &mode, const QString &message)
{
    ajoute({ligne("erreur", {mode, message}), ligne("fin", {mode})});
}

void TJournalGraduvex::fichier(const QString &chemin, const QString &etat)
{
    ajoute({ligne("fichier", {chemin, etat})});
}

void TJournalGraduvex::ajoute(const QStringList &lignes)
{
    // No journal path means no journal, and the file is never touched.
    if (!actif())
        return;
    // The QFile closes when it goes out of scope, which flushes the block before the method
    // returns; append mode keeps earlier blocks.
    QFile f(chemin_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Lines are joined with LF and the block ends with LF, so the next block starts on a fresh
    // line.
    f.write((lignes.join(u'\n') + u'\n').toUtf8());
}

QString TJournalGraduvex::texteAide()
{
    return QStringLiteral(
        "Journal (--journal FICHIER) : ajouté à la fin du fichier, UTF-8, une ligne\n"
        "par événement, champs séparés par une tabulation, le premier champ donnant\n"
        "le genre de la ligne :\n"
        "  macro     TEXTE                 macro reçue (sauts de ligne remplacés par des blancs)\n"
        "  reponse   1|0                   réponse rendue à l'appelant\n"
        "  tableau   MODE PAGE LIGNES COLONNES\n"
        "                                  tableau lu dans le presse-papiers (MODE = LOAD,\n"
        "                                  ADD ou PLUS) ou page d'un fichier chargé (MODE =\n"
        "                                  FILE) ; PAGE numérotée à partir de 1 ;\n"
        "                                  LIGNES = lignes de nombres reçues cette fois\n"
        "  entete    PROGRAMME TITRE COMMENTAIRE   (quand l'en-tête de trois lignes est là)\n"
        "  abscisse  1|0                   la première colonne est l'abscisse\n"
        "  noms      NOM...                une cellule par colonne\n"
        "  unites    UNITE...\n"
        "  signifs   SIGNIFICATION...\n"
        "  ligne     NOMBRE...             une ligne du tableau, nombres relus (nan sinon)\n"
        "  constante NOM UNITE VALEUR\n"
        "  enregistrement NOM LIGNE...     enregistrement '&' (NOMX, COULEUR, REPERE …)\n"
        "  erreur    MODE MESSAGE          rien de lisible dans le presse-papiers\n"
        "  fin       MODE                  dernière ligne d'un tableau ou d'une erreur\n"
        "  fichier   CHEMIN ETAT           FILE|LOAD reçu (ETAT : chargé, suivi d'un tableau\n"
        "                                  FILE par page, ou la raison du refus)\n");
}
