/*
 * Provides small text and path helpers: stripping and padding blanks, the characters a quantity
 * symbol may hold, folders under the user's standard locations, and French texts for system
 * errors. texteErreurSysteme and raisonFrancaise share the raisonsSysteme table. The first maps an
 * errno value to its French text. The second finds each code's system text inside a message and
 * replaces it with the French one.
 */
#include "Textes.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>

// Every code unit at or below 32 (space, tab, newlines, other control characters) is removed
// wherever it sits, not only at the ends.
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
    // For n > 0 the result always has exactly n characters; n <= 0 gives an empty string.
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
    // mkpath also succeeds on an existing folder, so both a new and an existing folder pass; any
    // failure gives "".
    if (d.isEmpty() || !QDir().mkpath(d))
        return QString();
    return ajouteSeparateur(d);
}

QString dossierGraduvex(TdossierSpecial id)
{
    const QString d = dossierSpecial(id);
    // The subfolder name is appended directly, relying on the trailing '/' that dossierSpecial
    // always adds.
    if (d.isEmpty() || !QDir().mkpath(d + QLatin1String("Graduvex")))
        return QString();
    return d + QLatin1String("Graduvex/");
}

namespace {

// One table row: an errno value and a static UTF-16 literal, which becomes a QString only on a
// match.
struct RaisonSysteme
{
    int code;
    const char16_t *texte;
};

// The reasons a user meets when reading or writing a file or opening a port;
// a text that holds another comes before it.
constexpr RaisonSysteme raisonsSysteme[] = {
    {EACCES, u"Permission refusée"},
    {EPERM, u"Opération non permise"},
    {EROFS, u"Système de fichiers en lecture seule"},
    {ENOSPC, u"Plus de place sur le disque"},
    {EDQUOT, u"Quota de disque dépassé"},
    {EFBIG, u"Fichier trop gros"},
    {ENOENT, u"Fichier ou dossier introuvable"},
    {ENOTDIR, u"Un élément du chemin n'est pas un dossier"},
    {EISDIR, u"C'est un dossier"},
    {EEXIST, u"Le fichier existe déjà"},
    {ENAMETOOLONG, u"Nom de fichier trop long"},
    {ELOOP, u"Trop de niveaux de liens symboliques"},
    {EBUSY, u"Périphérique ou ressource occupé"},
    {ETXTBSY, u"Fichier occupé"},
    {ENFILE, u"Trop de fichiers ouverts dans le système"},
    {EMFILE, u"Trop de fichiers ouverts"},
    {EIO, u"Erreur d'entrée-sortie"},
    {ENXIO, u"Périphérique ou adresse introuvable"},
    {ENODEV, u"Périphérique introuvable"},
};

} // namespace

QString texteErreurSysteme(int code)
{
    for (const RaisonSysteme &r : raisonsSysteme)
        if (r.code == code)
            return QString::fromUtf16(r.texte);
    // Codes outside the table fall back to the text Qt gives for the number.
    return qt_error_string(code);
}

QString raisonFrancaise(const QString &raison)
{
    QString texte = raison;
    // The system's texts are those Qt puts in its messages, in the language of
    // the session; whichever it is, they are replaced.
    for (const RaisonSysteme &r : raisonsSysteme) {
        // Each system text is fetched at call time, so matching follows the session language.
        // Empty texts are skipped, since every string contains the empty string and would
        // otherwise match.
        const QString systeme = qt_error_string(r.code);
        if (!systeme.isEmpty() && texte.contains(systeme))
            texte.replace(systeme, QString::fromUtf16(r.texte));
    }
    return texte;
}
