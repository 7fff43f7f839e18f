#include "Textes.h"

#include <QDir>
#include <QStandardPaths>

QString supprimeBlancs(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() > 32)
            r += c;
    return r;
}

QString completeBlancs(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.size() >= n ? s.left(n) : s.leftJustified(n, QLatin1Char(' '));
}

bool caractereSymbole(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    if (u == '#' || u == '$' || u == '%' || u == '\'' || u == 8 || u == 12)
        return true;
    return QStringView(u"αβγΓδΔεχζηθΘκλΛμνξΞπΠρσΣτφΦψΨωΩ").contains(c);
}

QString ajouteSeparateur(const QString &dossier)
{
    if (dossier.isEmpty() || dossier.endsWith(QLatin1Char('/')))
        return dossier;
    return dossier + QLatin1Char('/');
}

QString dossierSpecial(TdossierSpecial id)
{
    const QString d =
        QStandardPaths::writableLocation(id == dsDocuments ? QStandardPaths::DocumentsLocation
                                                           : QStandardPaths::GenericDataLocation);
    if (d.isEmpty() || !QDir().mkpath(d))
        return QString();
    return ajouteSeparateur(d);
}

QString dossierGraduvex(TdossierSpecial id)
{
    const QString d = dossierSpecial(id);
    if (d.isEmpty() || !QDir().mkpath(d + QLatin1String("Graduvex")))
        return QString();
    return d + QLatin1String("Graduvex/");
}
