#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One page of data as the acquisition program hands it over through the
// clipboard: an optional three-line header (program path, title, comment),
// the column names, units and significations, the rows of numbers, then an
// optional constant and '&' records (graph settings, markers).
struct PageGraduvex
{
    bool avecEntete = false; // the three header lines were present
    QString programme;
    QString titre;
    QString commentaire;

    // True when the first column is the abscissa; a table without one ends
    // every line with a TAB.
    bool avecAbscisse = true;
    QStringList noms;
    QStringList unites;
    QStringList signifs;
    std::vector<std::vector<double>> lignes; // cells that do not read are NaN

    bool avecConstante = false;
    QString constanteNom;
    QString constanteUnite;
    double constanteValeur = 0;

    struct Enregistrement
    {
        QString nom;        // "NOMX", "COULEUR", "REPERE" …
        QStringList lignes; // the lines that follow the record line
    };
    QList<Enregistrement> enregistrements;

    int nbreColonnes() const { return int(noms.size()); }
};

// Reads a clipboard table. Line ends may be CR LF or LF. No column names at
// all (empty text, a lone header): nothing.
std::optional<PageGraduvex> lireTableauGraduvex(const QString &texte);

// One number of a cell: '.' as decimal separator, "NAN" allowed; anything
// else that does not read is NaN.
double lireNombreGraduvex(const QString &cellule);
