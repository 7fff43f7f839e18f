#pragma once

#include "TableauGraduvex.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Reads a Graduvex data file (.gx3) as the acquisition program writes it:
// the line "QUINTREL GRADUVEX WINDOWS 1.0", then sections opened by '£'
// (byte 0xA3) and records opened by '&', each with the count of the lines
// that follow it and a keyword: the variables (NOM, GENRE, UNITE, PRECISION,
// SIGNIF VAR), ACQUISITION, GRAPHE VAR with its records (TRACE, COULEUR,
// MOTIF, X, Y), then one PAGE COMMENT per page with its VALEUR VAR rows and
// an optional REPERE record. Every line ends with CR LF; the texts are in
// Graduvex's code (its font's bytes for the Greek letters).
//
// Strict: it checks what it is given rather than guess. Anything out of
// place makes the whole file refused, with the reason in *raison.
struct FichierGx3
{
    QString programme; // the second line of ACQUISITION
    std::vector<PageGraduvex> pages;
};

bool lireFichierGx3(const QByteArray &octets, FichierGx3 &fichier, QString *raison);

// A text of the file: the Greek letters of Graduvex's font, Latin-1 for the
// other bytes.
QString depuisCodeGraduvex(const QByteArray &octets);
