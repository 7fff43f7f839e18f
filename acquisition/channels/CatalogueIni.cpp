/*
 * Reads and writes INI-style catalogue text and keeps every line it does not understand. Bytes are
 * decoded as UTF-8, or as Windows-1252 when they are not valid UTF-8. The text becomes header
 * lines plus ordered sections, each line keeping its raw text and, when it is a key line, a parsed
 * key and value. The typed readers all go through lit, and the typed writers through ecrit, which
 * updates a key in place or inserts it. texte(), octets() and sauve() rebuild the text with CRLF,
 * encode it (preferring Windows-1252) and write it atomically. Section and key lookups ignore
 * case.
 */
#include "CatalogueIni.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the unassigned bytes.
constexpr char16_t cp1252Haut[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A catalogue is a few kilobytes: more is not a catalogue and is not read further.
constexpr qint64 tailleMaxi = 8 * 1024 * 1024;

} // namespace

// Bytes outside 0x80-0x9F, and the unassigned ones inside that range, map to the code point of the
// same value. Every byte therefore gives one character and decoding never fails; for example, 0xE9
// gives U+00E9.
QString decodeWindows1252(const QByteArray &octets)
{
    QString s;
    s.reserve(octets.size());
    for (char c : octets) {
        auto o = static_cast<unsigned char>(c);
        if (o >= 0x80 && o <= 0x9F && cp1252Haut[o - 0x80] != 0)
            s.append(QChar(cp1252Haut[o - 0x80]));
        else
            s.append(QChar(char16_t(o)));
    }
    return s;
}

// Inverse of decodeWindows1252. Characters below 0x80 or in 0xA0-0xFF are written as the same
// byte, and other characters are looked up in the table. A character with no byte becomes '?' and
// sets *ok to false; ok may be null.
QByteArray encodeWindows1252(const QString &texte, bool *ok)
{
    QByteArray r;
    r.reserve(texte.size());
    bool tout = true;
    for (QChar ch : texte) {
        char16_t u = ch.unicode();
        int octet = -1;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            octet = u;
        } else if (u >= 0x80 && u <= 0x9F) {
            // A code point in 0x80-0x9F is written as the same byte only where the table has no
            // entry for that byte, which is exactly how decodeWindows1252 produced it.
            if (cp1252Haut[u - 0x80] == 0)
                octet = u;
        } else {
            for (int i = 0; i < 32; ++i)
                if (cp1252Haut[i] == u) {
                    octet = 0x80 + i;
                    break;
                }
        }
        if (octet < 0) {
            tout = false;
            octet = '?';
        }
        r.append(char(octet));
    }
    if (ok)
        *ok = tout;
    return r;
}

// Accepts a comma or a point as the decimal separator and then parses in the C locale, so "3,5"
// gives 3.5. NaN signals failure, infinities included; "1,234.5" becomes "1.234.5" and fails.
double lireReelCatalogue(const QString &texte)
{
    QString t = texte.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nan("");
    return v;
}

// The BOM is dropped before decoding. A strict UTF-8 decode is tried first, and any invalid
// sequence, such as a lone byte 0xE9, sends the whole text to Windows-1252.
void TiniCatalogue::setOctets(const QByteArray &octets)
{
    QByteArray b = octets;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(b);
    if (utf8.hasError())
        s = decodeWindows1252(b);
    setTexte(s);
}

// Replaces all content. Lines before the first section header go to entete_, and a repeated header
// opens a second section with the same name. Only a line with '=' after its first character that
// is not a ';' comment gets a key and value. A text ending in a newline splits into an empty last
// element; since texte() ends every line with CRLF, keeping that element would add a blank line on
// each load and save.
void TiniCatalogue::setTexte(const QString &texte)
{
    entete_.clear();
    sections_.clear();
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        QString l = lignes[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            sections_.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        // Blank lines at the end of the text come back on writing; drop them.
        if (t.isEmpty() && i == lignes.size() - 1)
            continue;
        Ligne ligne;
        ligne.brute = l;
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        if (egal > 0 && !t.startsWith(QLatin1Char(';'))) {
            ligne.cle = l.left(egal).trimmed();
            ligne.valeur = l.mid(egal + 1).trimmed();
        }
        (sections_.empty() ? entete_ : sections_.back().lignes).push_back(ligne);
    }
}

// A file longer than tailleMaxi is cut at that size without an error. An open failure empties the
// document and returns false.
bool TiniCatalogue::charge(const QString &fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) {
        setTexte({});
        return false;
    }
    setOctets(f.read(tailleMaxi));
    return true;
}

// Key lines are rebuilt as "cle=valeur", losing their original spacing, while other lines come
// back raw. Every line, the last included, ends in CRLF.
QString TiniCatalogue::texte() const
{
    QString s;
    auto ajoute = [&s](const std::vector<Ligne> &lignes) {
        for (const Ligne &l : lignes) {
            if (l.cle.isEmpty())
                s += l.brute;
            else
                s += l.cle + QLatin1Char('=') + l.valeur;
            s += QLatin1String("\r\n");
        }
    };
    ajoute(entete_);
    for (const Section &sec : sections_) {
        s += QLatin1Char('[') + sec.nom + QLatin1String("]\r\n");
        ajoute(sec.lignes);
    }
    return s;
}

QByteArray TiniCatalogue::octets() const
{
    const QString s = texte();
    bool ok = false;
    QByteArray b = encodeWindows1252(s, &ok);
    // Uses Windows-1252 when every character fits, otherwise the whole text as UTF-8, which
    // setOctets tries first when reading back.
    return ok ? b : s.toUtf8();
}

bool TiniCatalogue::sauve(const QString &fichier) const
{
    // QSaveFile replaces the target only on commit, so a short write cancels and leaves the
    // previous file whole.
    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray b = octets();
    if (f.write(b) != b.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

const TiniCatalogue::Section *TiniCatalogue::trouve(const QString &section) const
{
    // Ignores case, and with duplicate section names the first one wins for both reading and
    // writing.
    for (const Section &s : sections_)
        if (s.nom.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

TiniCatalogue::Section *TiniCatalogue::trouve(const QString &section)
{
    // Reuses the const search; the object itself is non-const here.
    return const_cast<Section *>(std::as_const(*this).trouve(section));
}

bool TiniCatalogue::sectionExiste(const QString &section) const
{
    return trouve(section) != nullptr;
}

bool TiniCatalogue::cleExiste(const QString &section, const QString &cle) const
{
    if (const Section *s = trouve(section))
        for (const Ligne &l : s->lignes)
            if (!l.cle.isEmpty() && l.cle.compare(cle, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString TiniCatalogue::lit(const QString &section, const QString &cle, const QString &defaut) const
{
    if (const Section *s = trouve(section))
        for (const Ligne &l : s->lignes)
            if (!l.cle.isEmpty() && l.cle.compare(cle, Qt::CaseInsensitive) == 0)
                return l.valeur;
    return defaut;
}

int TiniCatalogue::litEntier(const QString &section, const QString &cle, int defaut) const
{
    bool ok = false;
    // A missing key reads as an empty string, which toInt rejects, so defaut comes back; text such
    // as "abc" gives defaut too.
    const int v = lit(section, cle).toInt(&ok);
    return ok ? v : defaut;
}

bool TiniCatalogue::litBooleen(const QString &section, const QString &cle, bool defaut) const
{
    // Any non-zero integer is true ("2" gives true), and non-numeric text gives defaut.
    return litEntier(section, cle, defaut ? 1 : 0) != 0;
}

double TiniCatalogue::litReel(const QString &section, const QString &cle, double defaut) const
{
    const double v = lireReelCatalogue(lit(section, cle));
    return std::isnan(v) ? defaut : v;
}

void TiniCatalogue::ecrit(const QString &section, const QString &cle, const QString &valeur)
{
    // A value never spans lines in this format.
    QString v = valeur;
    // Keeps a value containing line breaks from splitting into lines that would read back as other
    // keys.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section *s = trouve(section);
    if (!s) {
        // A new section is appended after all the others.
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Ligne &l : s->lignes)
        if (!l.cle.isEmpty() && l.cle.compare(cle, Qt::CaseInsensitive) == 0) {
            // The first matching key keeps its own spelling; only its value changes.
            l.valeur = v.trimmed();
            return;
        }
    // New keys go after the last key of the section, before trailing blank lines.
    auto pos = s->lignes.end();
    // Walks back over blank raw lines only. A comment line stops the walk, so the new key goes
    // after it.
    while (pos != s->lignes.begin() && std::prev(pos)->cle.isEmpty() &&
           std::prev(pos)->brute.trimmed().isEmpty())
        --pos;
    s->lignes.insert(pos, Ligne{cle, v.trimmed(), {}});
}

void TiniCatalogue::ecritEntier(const QString &section, const QString &cle, int valeur)
{
    ecrit(section, cle, QString::number(valeur));
}

void TiniCatalogue::ecritBooleen(const QString &section, const QString &cle, bool valeur)
{
    ecrit(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TiniCatalogue::ecritReel(const QString &section, const QString &cle, double valeur)
{
    // Uses 15 significant digits and the system decimal point, for example "2,5" under a comma
    // locale, which lireReelCatalogue reads back as 2.5.
    QString t = QString::number(valeur, 'g', 15);
    const QString sep = QLocale::system().decimalPoint();
    if (sep != QLatin1String("."))
        t.replace(QLatin1Char('.'), sep);
    ecrit(section, cle, t);
}
