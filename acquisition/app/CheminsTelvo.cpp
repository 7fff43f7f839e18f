/*
 * Works out where the program's files go and finds its installed data. The documents and data
 * locations each get a "Graduvex/" subfolder, which is created when missing. A named data file is
 * looked up in three places.
 */
#include "CheminsTelvo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString dossier(QStandardPaths::StandardLocation ou)
{
    QString base = QStandardPaths::writableLocation(ou);
    // With no writable location of that kind, the folders go under the home folder.
    if (base.isEmpty())
        base = QDir::homePath();
    const QString chemin = QDir(base).filePath("Graduvex") + '/';
    QDir().mkpath(chemin);
    return chemin;
}

} // namespace

TcheminsTelvo TcheminsTelvo::calcule()
{
    TcheminsTelvo c;
    c.repertoireDocuments = dossier(QStandardPaths::DocumentsLocation);
    c.repertoireAppli = dossier(QStandardPaths::GenericDataLocation);
    c.fichierConfigDefaut = c.repertoireAppli + "TelvoNex";
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "/usr/bin/telvonex" gives
    // "/usr/bin/telvonex.cap", and "telvonex.bin" gives "telvonex.cap".
    c.fichierCapteurs = exe.absoluteDir().filePath(exe.completeBaseName() + ".cap");
    return c;
}

QString TcheminsTelvo::donnee(const QString &nom)
{
    const QDir exe(QCoreApplication::applicationDirPath());
    // The order sets precedence: beside the executable, then "../share/telvonex" relative to it,
    // then the data folder set at build time.
    for (const QString &chemin : {exe.filePath(nom), exe.filePath("../share/telvonex/" + nom),
                                  QStringLiteral(TELVONEX_DATADIR "/") + nom})
        if (QFileInfo::exists(chemin))
            return QDir::cleanPath(chemin);
    return QString();
}
