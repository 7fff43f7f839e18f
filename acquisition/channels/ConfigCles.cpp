/*
 * Gives TconfigCles its typed reads and writes on top of its three abstract string methods, and
 * gives TconfigMemoire a map behind those three. Each typed read fetches the text with an empty
 * default and converts it, so a missing key and an unconvertible value both return the caller's
 * default.
 */
#include "ConfigCles.h"

#include <QLocale>

bool TconfigCles::texteVersEntier(const QString &texte, int &valeur)
{
    const QString t = texte.trimmed();
    bool ok = false;
    int v;
    // After "0x" the digits are read as unsigned hexadecimal and cast to int, so "0x10" gives 16
    // and "0xFFFFFFFF" wraps to -1. Anything else is read as signed decimal. The output is written
    // only on success.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = static_cast<int>(t.mid(2).toUInt(&ok, 16));
    else
        v = t.toInt(&ok, 10);
    if (ok)
        valeur = v;
    return ok;
}

bool TconfigCles::texteVersReel(const QString &texte, double &valeur)
{
    bool ok = false;
    // Uses the default locale, the same one reelVersTexte formats with, so a real written here
    // reads back on the same system.
    const double v = QLocale().toDouble(texte.trimmed(), &ok);
    if (ok)
        valeur = v;
    return ok;
}

QString TconfigCles::reelVersTexte(double valeur)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valeur, 'g', 15);
}

int TconfigCles::ReadInteger(const QString &section, const QString &cle, int defaut) const
{
    int v = defaut;
    if (!texteVersEntier(ReadString(section, cle, QString()), v))
        return defaut;
    return v;
}

bool TconfigCles::ReadBool(const QString &section, const QString &cle, bool defaut) const
{
    int v = 0;
    // Booleans go through the integer reader: "2" or "0x1" is true, while "true" is not an integer
    // and gives the default.
    if (!texteVersEntier(ReadString(section, cle, QString()), v))
        return defaut;
    return v != 0;
}

double TconfigCles::ReadFloat(const QString &section, const QString &cle, double defaut) const
{
    double v = defaut;
    if (!texteVersReel(ReadString(section, cle, QString()), v))
        return defaut;
    return v;
}

void TconfigCles::WriteInteger(const QString &section, const QString &cle, int valeur)
{
    WriteString(section, cle, QString::number(valeur));
}

void TconfigCles::WriteBool(const QString &section, const QString &cle, bool valeur)
{
    WriteString(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TconfigCles::WriteFloat(const QString &section, const QString &cle, double valeur)
{
    WriteString(section, cle, reelVersTexte(valeur));
}

QString TconfigMemoire::chemin(const QString &section, const QString &cle)
{
    // Both parts are lower-cased, so "Voie1"/"Gain" and "VOIE1"/"gain" share the entry
    // "voie1/gain".
    return section.toLower() + QLatin1Char('/') + cle.toLower();
}

bool TconfigMemoire::ValueExists(const QString &section, const QString &cle) const
{
    return cles.contains(chemin(section, cle));
}

QString TconfigMemoire::ReadString(const QString &section, const QString &cle,
                                   const QString &defaut) const
{
    return cles.value(chemin(section, cle), defaut);
}

void TconfigMemoire::WriteString(const QString &section, const QString &cle, const QString &valeur)
{
    cles.insert(chemin(section, cle), valeur);
}
