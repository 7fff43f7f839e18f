#pragma once

#include <QString>

// Where the program's files live. The "Graduvex" folders under the
// documents and data folders are created when missing.
struct TcheminsTelvo
{
    QString repertoireDocuments; // ends with '/'
    QString repertoireAppli;     // ends with '/'
    QString fichierConfigDefaut; // no extension: the configuration adds ".mt2"
    QString fichierCapteurs;     // the executable's path with ".cap"

    static TcheminsTelvo calcule(); // and creates the folders
    // An installed data file or folder (share/telvonex/…), looked for beside
    // the executable first, then in the installed data folder.
    static QString donnee(const QString &nom);
};
