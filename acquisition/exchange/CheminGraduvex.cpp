/*
 * Works out how to start Graduvex. It reads a path from the Graduvex user settings, else asks
 * xdg-mime for the default application of the .gx3 MIME type, else falls back to the bare command.
 * When xdg-mime answers, the named desktop entry's Exec line is read and split into a program and
 * arguments, with field codes dropped. The xdg-mime query is a coroutine with a timeout, so the
 * caller's event loop keeps running while the desktop answers.
 */
#include "CheminGraduvex.h"

#include <QCoroSignal>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

#include <chrono>

namespace {

// Native-format user settings of the organisation "Graduvex"; a missing key reads as an empty
// string after trimming, which the caller treats as absent.
QString valeurReglage(const char *cle)
{
    QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Graduvex"));
    return reglages.value(QLatin1String(cle)).toString().trimmed();
}

// The Exec line of the desktop entry named; empty when it cannot be read.
QString execEntree(const QString &entree)
{
    // locate gives an empty path when no applications directory holds the entry, and the test
    // below then returns before reading.
    const QString chemin = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entree);
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream texte(&f);
    bool dansEntree = false;
    while (!texte.atEnd()) {
        const QString ligne = texte.readLine().trimmed();
        // Every group header resets the state, so Exec= is taken only inside the [Desktop Entry]
        // group, not from a later group such as a desktop action.
        if (ligne.startsWith(u'['))
            dansEntree = ligne == QLatin1String("[Desktop Entry]");
        else if (dansEntree && ligne.startsWith(QLatin1String("Exec=")))
            return ligne.mid(5).trimmed();
    }
    return {};
}

} // namespace

QCoro::Task<TprogrammeGraduvex> applicationParDefaut(QString xdgMime, QString typeMime, int delaiMs)
{
    using std::chrono::milliseconds;
    QProcess requete;
    requete.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), typeMime});
    // With a timeout, qCoro yields an empty optional when finished is not emitted within delaiMs.
    const auto fin = co_await qCoro(&requete, &QProcess::finished, milliseconds(delaiMs));
    if (!fin || requete.exitStatus() != QProcess::NormalExit || requete.exitCode() != 0) {
        // Reaped here too, so that leaving does not wait for it.
        if (requete.state() != QProcess::NotRunning) {
            requete.kill();
            co_await qCoro(&requete, &QProcess::finished, milliseconds(1000));
        }
        co_return TprogrammeGraduvex{};
    }
    const QString entree = QString::fromLocal8Bit(requete.readAllStandardOutput()).trimmed();
    if (entree.isEmpty())
        co_return TprogrammeGraduvex{};
    // Only the first line of the answer names the entry, e.g. "app.desktop\nother" gives
    // "app.desktop"; an unreadable entry gives an empty Exec line and so an empty program.
    co_return commandeEntreeBureau(execEntree(entree.section(u'\n', 0, 0)));
}

TprogrammeGraduvex commandeEntreeBureau(const QString &exec)
{
    QStringList mots;
    // E.g. "app --new %U" splits into app, --new, %U; %U is dropped, giving programme "app" and
    // arguments ["--new"]. A lone "%%" is kept and becomes "%".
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

QCoro::Task<TprogrammeGraduvex> chercheGraduvex()
{
    // Keys are tried in this order; an empty or whitespace-only value falls through to the next
    // one.
    for (const char *cle : {"Graduvex/Path", "Path"}) {
        const QString chemin = valeurReglage(cle);
        if (!chemin.isEmpty())
            co_return TprogrammeGraduvex{chemin, {}};
    }
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Only the extension is matched, so no file of that name needs to exist; an unknown extension
    // gives the default MIME type, which skips the desktop query.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("telvonex.gx3"),
                                                           QMimeDatabase::MatchExtension);
    if (!xdgMime.isEmpty() && type.isValid() && !type.isDefault()) {
        const TprogrammeGraduvex parDefaut = co_await applicationParDefaut(xdgMime, type.name());
        if (!parDefaut.programme.isEmpty())
            co_return parDefaut;
    }
    co_return TprogrammeGraduvex{QStringLiteral("graduvex"), {}};
}
