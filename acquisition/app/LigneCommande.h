#pragma once

// What the program prints for --version and --help, without a display.

#include <QString>
#include <QStringList>

QString texteVersion();
// The usage, the options, the exit codes of the run without a window and
// where the program finds its catalogue and help (a QCoreApplication must
// exist for those).
QString texteAide();

// The first of --version / --help / --sans-fenetre among the options (the
// arguments after the program's name), or an empty text.
QString optionPrincipale(const QStringList &arguments);
