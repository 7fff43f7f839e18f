#include "ServeurDDE.h"

#include <QFileInfo>
#include <QRegularExpression>

bool TserveurDDE::publie(QDBusConnection bus)
{
    return bus.isConnected() && bus.registerObject(QLatin1String(cheminObjet), this,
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
    const qsizetype point = chemin.lastIndexOf(u'.');
    const qsizetype barre = chemin.lastIndexOf(u'/');
    const QString base = point > barre ? chemin.left(point) : chemin;
    return base + QStringLiteral(".mt2");
}

bool TserveurDDE::ExecuteMacro(const QString &macro)
{
    static const QRegularExpression finLigne(QStringLiteral("\r\n|\r|\n"));
    QStringList lignes = macro.split(finLigne);
    // A final line break ends the last line, it does not open another one.
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    ServeurDDEExecuteMacro(lignes);
    return true;
}

void TserveurDDE::ServeurDDEExecuteMacro(const QStringList &Msg)
{
    if (Msg.size() != 1)
        return;
    const QString &ligne = Msg.first();
    const QString commande = commandeMacro(ligne);
    const QString argument = argumentMacro(ligne);
    auto est = [&](const char *mot) {
        return commande.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0;
    };
    try {
        if (est("CONFIG|LOAD") || est("FILE|LOAD")) {
            const QString fichier = extensionConfig(argument);
            if (!argument.isEmpty() && QFileInfo(fichier).isFile())
                emit chargeConfig(fichier);
        } else if (est("CONFIG|SAVE") || est("FILE|SAVE")) {
            // No name: there is no sensible place to write.
            if (!argument.isEmpty())
                emit sauveConfig(extensionConfig(argument));
        } else if (est("FOCUS") || est("GETDATA")) {
            emit focus();
        }
    } catch (...) {
        // Graduvex is not told, nor is the user.
    }
}

QString cheminConfigPressePapiers(const QString &texte, const QString &repertoireDocuments)
{
    if (texte.isEmpty())
        return {};
    if (texte.contains(u'/'))
        return texte;
    QString dossier = repertoireDocuments;
    if (!dossier.isEmpty() && !dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier + texte;
}
