#pragma once

#include <QString>
#include <QStringList>

// How to start the analysis program Graduvex.
struct TprogrammeGraduvex
{
    QString programme;     // a path, or a bare command looked for on the PATH
    QStringList arguments; // from a desktop entry's command line
};

// First found wins: the settings of Graduvex (organisation "Graduvex", key
// "Graduvex/Path", then "Path"), the desktop's default application for
// ".gx3" files when xdg-mime is there, else the bare command "graduvex".
// Empty values count as missing.
TprogrammeGraduvex chercheGraduvex();

// The command of a desktop entry's Exec line, without its field codes (%f,
// %U …); empty when the line does not split.
TprogrammeGraduvex commandeEntreeBureau(const QString &exec);
