#pragma once

#include <QCoroTask>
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
// Empty values count as missing. Only the desktop's answer is waited for;
// the settings alone give a task that is already finished.
QCoro::Task<TprogrammeGraduvex> chercheGraduvex();

// The desktop's default application for the MIME type, asked of the xdg-mime
// program given: its desktop entry's command, or nothing when xdg-mime fails,
// names no entry that can be read, or has not answered within delaiMs (it is
// killed then).
QCoro::Task<TprogrammeGraduvex> applicationParDefaut(QString xdgMime, QString typeMime,
                                                     int delaiMs = 3000);

// The command of a desktop entry's Exec line, without its field codes (%f,
// %U …); empty when the line does not split.
TprogrammeGraduvex commandeEntreeBureau(const QString &exec);
