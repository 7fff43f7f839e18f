#include "TableauGraduvex.h"

#include <QLocale>
#include <cmath>

namespace {

// The cells of a line; a final TAB closes the last cell rather than opening
// an empty one.
QStringList cellules(const QString &ligne)
{
    QStringList c = ligne.split(u'\t');
    if (c.size() > 1 && c.last().isEmpty())
        c.removeLast();
    return c;
}

QStringList ajuste(QStringList c, qsizetype n)
{
    while (c.size() < n)
        c.append(QString());
    return c.mid(0, n);
}

} // namespace

double lireNombreGraduvex(const QString &cellule)
{
    const QString t = cellule.trimmed();
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : NAN;
}

std::optional<PageGraduvex> lireTableauGraduvex(const QString &texte)
{
    QString normal = texte;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    QStringList lignes = normal.split(u'\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();

    PageGraduvex page;
    qsizetype i = 0;
    // The names line always holds a TAB (between columns, or after the
    // only one); the program path that heads a transfer never does.
    if (!lignes.isEmpty() && !lignes[0].contains(u'\t')) {
        page.avecEntete = true;
        page.programme = lignes.value(0);
        page.titre = lignes.value(1);
        page.commentaire = lignes.value(2);
        i = 3;
    }
    if (i >= lignes.size() || lignes[i].isEmpty() || lignes[i].startsWith(u'&'))
        return std::nullopt;

    page.avecAbscisse = !lignes[i].endsWith(u'\t');
    page.noms = cellules(lignes[i++]);
    const qsizetype n = page.noms.size();
    page.unites = ajuste(i < lignes.size() ? cellules(lignes[i]) : QStringList(), n);
    ++i;
    page.signifs = ajuste(i < lignes.size() ? cellules(lignes[i]) : QStringList(), n);
    ++i;

    for (; i < lignes.size() && !lignes[i].isEmpty() && !lignes[i].startsWith(u'&'); ++i) {
        std::vector<double> rang;
        for (const QString &c : cellules(lignes[i]))
            rang.push_back(lireNombreGraduvex(c));
        page.lignes.push_back(std::move(rang));
    }

    // Constant block: an empty line, then name, unit and value.
    if (i + 3 < lignes.size() && lignes[i].isEmpty() && !lignes[i + 1].startsWith(u'&') &&
        !lignes[i + 2].startsWith(u'&') && !lignes[i + 3].startsWith(u'&')) {
        page.avecConstante = true;
        page.constanteNom = lignes[i + 1];
        page.constanteUnite = lignes[i + 2];
        page.constanteValeur = lireNombreGraduvex(lignes[i + 3]);
        i += 4;
    }

    // Records: '&', a count, a blank, a name, then that many lines.
    for (; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        if (!l.startsWith(u'&'))
            continue;
        const qsizetype blanc = l.indexOf(u' ');
        bool ok = false;
        const int compte = blanc > 1 ? l.mid(1, blanc - 1).toInt(&ok) : 0;
        if (!ok || compte < 0)
            continue;
        PageGraduvex::Enregistrement e;
        e.nom = l.mid(blanc + 1).trimmed();
        const qsizetype fin = std::min(lignes.size(), i + 1 + qsizetype(compte));
        e.lignes = lignes.mid(i + 1, fin - i - 1);
        page.enregistrements.append(e);
        i = fin - 1;
    }
    return page;
}
