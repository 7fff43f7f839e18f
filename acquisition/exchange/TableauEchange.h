#pragma once

// The tab-separated tables handed to Graduvex, a spreadsheet or the
// clipboard, built line by line from the displayed acquisition.

#include "EtatTelvo.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <stdexcept>

class TFichierIni;
class TdonneesEchange;

// What the constants dialog collects about the current page.
struct TconstantesPage
{
    QString nomConstante;
    QString uniteConstante;
    double valeurConstante = std::nan(""); // NaN: no constant
    QString commentaire;
    int choixGraduvex = 0;    // 0 "Nouveau fichier", 1 "Nouvelle page"
    bool toutFichier = false; // "Considérer toutes les acquisitions comme un fichier"

    bool avecConstante() const { return !nomConstante.isEmpty() && !std::isnan(valeurConstante); }
};

// Section [Constante] of a configuration file: keys Nom, Unité and Comm.
void litConstantes(const TFichierIni &fichier, TconstantesPage &constantes);
void ecritConstantes(TFichierIni &fichier, const TconstantesPage &constantes);

// The data cannot make a complete table (counts beyond the vectors, a
// channel that does not answer): nothing must be sent.
class TerreurTableau : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Names usable as Graduvex variables: an ASCII letter or one of these Greek
// letters first.
bool initialeValide(const QString &nom);

// Repairs the names of the active channels (and of the calculated channel)
// on the channels themselves: no empty name, a letter first, no two equal
// (numbers appended pass after pass until none are).
void repareNomsTableau(TdonneesEchange &d);

// Abscissa column of the table: a channel, the numbering column, or none.
constexpr int abscisseNumero = -1;
constexpr int abscisseAucune = -2;
int abscisseTableau(TmodeAcq mode, bool sauveNum);

// Names, units, significations, then one line per row whose values are all
// numbers, each line ended by CR LF. The numbering column overwrites the time
// channel's display values.
QString texteTableau(TdonneesEchange &d, TmodeAcq mode);
// An empty line, the name, the unit and the value; nothing without a constant.
QStringList blocConstante(const TconstantesPage &c);
// Program path, title ("Acquisition par TelvoNex", empty for a new page),
// comment.
QStringList enteteGraduvex(const TconstantesPage &c, const QString &programme);
// The '&' records of the graph settings for a new Graduvex file.
QStringList blocGraphe(const TdonneesEchange &d);
// '&' K " REPERE" and one line per marker; nothing without markers.
QStringList blocReperes(const TdonneesEchange &d);
// Rows debut … fin of a long timed acquisition, behind three header lines.
QStringList lignesAjout(const TdonneesEchange &d, int debut, int fin);

// Every line ended by CR LF.
QString texteCRLF(const QStringList &lignes);
