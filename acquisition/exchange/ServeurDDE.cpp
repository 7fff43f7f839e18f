/*
 * Receives macros over D-Bus and turns them into signals. ExecuteMacro splits the text into lines,
 * and ServeurDDEExecuteMacro parses a single line into a command and an argument, then builds the
 * ".mt2" path. A load is stored in chargeDemandee_ and emitted later from the event loop by
 * chargeEnAttente; appelPrevu_ keeps just one queued call at a time. A save calls chargeEnAttente
 * first, so any pending load is emitted before sauveConfig. cheminConfigPressePapiers turns
 * clipboard text into a load path.
 */
#include "ServeurDDE.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <dbus/dbus.h>

#include <limits>
#include <utility>

bool TserveurDDE::publie(QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    // The internal pointer is the libdbus connection, and its received-size limit is raised to the
    // largest long. This is skipped when the pointer is null.
    if (auto *connexion = static_cast<DBusConnection *>(bus.internalPointer()))
        dbus_connection_set_max_received_size(connexion, std::numeric_limits<long>::max());
    // Only Q_SCRIPTABLE slots are exported, so ExecuteMacro is the only method callable on the
    // bus.
    return bus.registerObject(QLatin1String(cheminObjet), this,
                              QDBusConnection::ExportScriptableSlots);
}

QString TserveurDDE::argumentMacro(const QString &ligne)
{
    const qsizetype ouvre = ligne.indexOf(u'(');
    const qsizetype ferme = ligne.indexOf(u')');
    // Without '(' this keeps what comes before ')', as the macro reader
    // always did.
    if (ferme < 0 || ouvre >= ferme)
        return {};
    return ligne.mid(ouvre + 1, ferme - ouvre - 1);
}

QString TserveurDDE::commandeMacro(const QString &ligne)
{
    const qsizetype ouvre = ligne.indexOf(u'(');
    return ouvre < 0 ? ligne : ligne.left(ouvre);
}

QString TserveurDDE::extensionConfig(const QString &chemin)
{
    // A dot counts as an extension only when it comes after the last '/'. "x.cfg" gives "x.mt2";
    // "/a.b/c" gives "/a.b/c.mt2"; "/tmp/.x" gives "/tmp/.mt2".
    const qsizetype point = chemin.lastIndexOf(u'.');
    const qsizetype barre = chemin.lastIndexOf(u'/');
    const QString base = point > barre ? chemin.left(point) : chemin;
    return base + QStringLiteral(".mt2");
}

bool TserveurDDE::ExecuteMacro(const QString &macro)
{
    // The macro is refused before it is split or parsed.
    if (macro.size() > longueurMacroMaxi)
        return false;
    static const QRegularExpression finLigne(QStringLiteral("\r\n|\r|\n"));
    QStringList lignes = macro.split(finLigne);
    // A final line break ends the last line, it does not open another one.
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    ServeurDDEExecuteMacro(lignes);
    // Returns true even when the macro was ignored or did nothing.
    return true;
}

void TserveurDDE::ServeurDDEExecuteMacro(const QStringList &Msg)
{
    if (Msg.size() != 1)
        return;
    const QString &ligne = Msg.first();
    const QString commande = commandeMacro(ligne);
    const QString argument = argumentMacro(ligne);
    // Commands are compared case-insensitively, so "config|load" also matches.
    auto est = [&](const char *mot) {
        return commande.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0;
    };
    try {
        // No file name ("", "/", "/tmp/.x"): there is no sensible place.
        const QString fichier = extensionConfig(argument);
        // nomme is false for an empty argument, or when the file part is only ".mt2" (as with
        // "/tmp/.x").
        const bool nomme = !argument.isEmpty() &&
                           QStringView(fichier).mid(fichier.lastIndexOf(u'/') + 1) != u".mt2";
        if (est("CONFIG|LOAD") || est("FILE|LOAD")) {
            if (nomme && QFileInfo(fichier).isFile()) {
                chargeDemandee_ = fichier;
                // Only one queued call is scheduled. Further loads before it runs just overwrite
                // chargeDemandee_, so only the last one is emitted.
                if (!appelPrevu_) {
                    appelPrevu_ = true;
                    QMetaObject::invokeMethod(this, &TserveurDDE::chargeEnAttente,
                                              Qt::QueuedConnection);
                }
            }
        } else if (est("CONFIG|SAVE") || est("FILE|SAVE")) {
            if (nomme) {
                // Saved as the macros before it left the set-up.
                chargeEnAttente();
                emit sauveConfig(fichier);
            }
        } else if (est("FOCUS") || est("GETDATA")) {
            emit focus();
        }
    } catch (...) {
        // Graduvex is not told, nor is the user.
    }
}

void TserveurDDE::chargeEnAttente()
{
    // The flag is cleared first, so a load asked for during the emission schedules a fresh call.
    appelPrevu_ = false;
    if (chargeDemandee_.isEmpty())
        return;
    // The pending name is cleared before the emission, so a later save does not emit the same load
    // again.
    const QString fichier = std::exchange(chargeDemandee_, QString());
    try {
        emit chargeConfig(fichier);
    } catch (...) {
        // As for the macro itself: nobody to tell.
    }
}

QString cheminConfigPressePapiers(const QString &texte, const QString &repertoireDocuments)
{
    if (texte.isEmpty())
        return {};
    // Text containing any '/' is used unchanged. A bare name is joined to the folder with a single
    // '/': "a.mt2" with "/home/u/Docs" gives "/home/u/Docs/a.mt2".
    if (texte.contains(u'/'))
        return texte;
    QString dossier = repertoireDocuments;
    if (!dossier.isEmpty() && !dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier + texte;
}
