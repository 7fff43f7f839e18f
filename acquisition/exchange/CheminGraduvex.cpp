#include "CheminGraduvex.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString valeurReglage(const char *cle)
{
    QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Graduvex"));
    return reglages.value(QLatin1String(cle)).toString().trimmed();
}

// The Exec line of the default application for the ".gx3" type; empty when
// the type or the application is unknown.
QString execParDefaut()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("telvonex.gx3"),
                                                           QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return {};
    QProcess requete;
    requete.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!requete.waitForFinished(3000) || requete.exitCode() != 0) {
        requete.kill();
        requete.waitForFinished();
        return {};
    }
    const QString entree = QString::fromLocal8Bit(requete.readAllStandardOutput()).trimmed();
    if (entree.isEmpty())
        return {};
    const QString chemin =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entree.section(u'\n', 0, 0));
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream texte(&f);
    bool dansEntree = false;
    while (!texte.atEnd()) {
        const QString ligne = texte.readLine().trimmed();
        if (ligne.startsWith(u'['))
            dansEntree = ligne == QLatin1String("[Desktop Entry]");
        else if (dansEntree && ligne.startsWith(QLatin1String("Exec=")))
            return ligne.mid(5).trimmed();
    }
    return {};
}

} // namespace

TprogrammeGraduvex commandeEntreeBureau(const QString &exec)
{
    QStringList mots;
    for (QString mot : QProcess::splitCommand(exec)) {
        // Field codes stand alone; "%%" is a literal '%'.
        if (mot.size() == 2 && mot[0] == u'%' && mot[1] != u'%')
            continue;
        mot.replace(QLatin1String("%%"), QLatin1String("%"));
        mots << mot;
    }
    if (mots.isEmpty())
        return {};
    TprogrammeGraduvex p;
    p.programme = mots.takeFirst();
    p.arguments = mots;
    return p;
}

TprogrammeGraduvex chercheGraduvex()
{
    for (const char *cle : {"Graduvex/Path", "Path"}) {
        const QString chemin = valeurReglage(cle);
        if (!chemin.isEmpty())
            return {chemin, {}};
    }
    const TprogrammeGraduvex parDefaut = commandeEntreeBureau(execParDefaut());
    if (!parDefaut.programme.isEmpty())
        return parDefaut;
    return {QStringLiteral("graduvex"), {}};
}
