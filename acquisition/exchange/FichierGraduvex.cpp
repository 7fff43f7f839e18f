/*
 * Builds the bytes of the Graduvex data file from the exchange data. verifie checks the counts
 * against the vectors and slots before anything is written or renamed. contenuFichierGraduvex then
 * writes, in a fixed order, the variable records, the acquisition source, the graph settings, and
 * one value page for the current display followed by each stored page with its markers. Tecrivain
 * accumulates all of it in one QByteArray and ends each line with CR LF. User texts pass through
 * versGraduvex, which gives each character exactly one byte. repareNomsFichier changes the channel
 * names in place so they start with an ASCII letter and differ from each other.
 */
#include "FichierGraduvex.h"

#include "DonneesEchange.h"
#include "NombreEchange.h"
#include "TableauEchange.h"
#include "Windows1252.h"

#include <QList>

#include <charconv>

namespace {

// The most points verifie accepts for the display and for each stored page.
constexpr int nbreValeursMax = 8001; // length of a channel's vectors
// versGraduvex stops at this many bytes. Each character, and each surrogate pair, yields exactly
// one byte, so this also caps the characters.
constexpr qsizetype longueurTexteMax = 255;

// Graduvex's bytes for the Greek letters of its font.
int octetGrec(char16_t c)
{
    switch (c) {
    case u'α':
        return 0x80;
    case u'β':
        return 0x81;
    case u'γ':
        return 0x86;
    case u'δ':
        return 0x83;
    case u'ε':
        return 0x84;
    case u'ζ':
        return 0x95;
    case u'η':
        return 0x87;
    case u'θ':
        return 0x8C;
    case u'κ':
        return 'k';
    case u'λ':
        return 0x88;
    case u'μ':
        // μ takes 0xB5, which is also the Latin-1 code of the micro sign µ. The micro sign reaches
        // the same byte through octetDirect's Latin-1 path.
        return 0xB5;
    case u'ν':
        return 0x8A;
    case u'ξ':
        return 0x93;
    case u'π':
        return 0x8B;
    case u'ρ':
        return 0x8D;
    case u'σ':
        return 0x8E;
    case u'τ':
        return 0x8F;
    case u'φ':
        return 0x85;
    case u'χ':
        return 0x82;
    case u'ψ':
        return 0x94;
    case u'ω':
        return 0x90;
    case u'Γ':
        return 0x98;
    case u'Δ':
        return 0x96;
    case u'Θ':
        return 0x9B;
    case u'Λ':
        return 0x99;
    case u'Ξ':
        return 0x9E;
    case u'Π':
        return 0x9A;
    case u'Σ':
        return 0x9C;
    case u'Φ':
        return 0x97;
    case u'Ψ':
        return 0x9F;
    case u'Ω':
        return 0x9D;
    default:
        // -1 means the font has no byte, so octetDirect falls back to Latin-1.
        return -1;
    }
}

// The byte of one character, or -1 when neither the font nor Latin-1 has it.
int octetDirect(char16_t c)
{
    const int grec = octetGrec(c);
    if (grec >= 0)
        return grec;
    // UTF-16 units up to 0xFF are Latin-1 code points and become their own byte: 'é' (0xE9) gives
    // 0xE9. Anything higher that is not a font Greek letter reports -1.
    return c <= 0xFF ? int(c) : -1;
}

// Typographic quotes, dashes, the minus sign and the modifier circumflex and tilde become the
// ASCII character they look like. Everything else gives -1.
int octetPonctuation(char16_t c)
{
    switch (c) {
    case u'‘':
    case u'’':
    case u'‚':
    case u'‹':
    case u'›':
        return '\'';
    case u'“':
    case u'”':
    case u'„':
        return '"';
    case u'‐':
    case u'‑':
    case u'–':
    case u'—':
    case u'−':
        return '-';
    case u'ˆ':
        return '^';
    case u'˜':
        return '~';
    default:
        return -1;
    }
}

// A character neither the font nor Latin-1 holds.
char octetSubstitut(char16_t c)
{
    const int p = octetPonctuation(c);
    if (p >= 0)
        return char(p);
    // The base letter of a letter with marks (ő, Š, ά, the ohm sign …).
    const QString d = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    // Form D splits a precomposed letter into a base plus combining marks, and a changed first
    // unit shows there was a decomposition. Only the base is encoded, and only if it has a direct
    // byte: 'ő' (U+0151) splits into 'o' and U+030B and gives 'o'; 'ά' gives α and then α's font
    // byte.
    if (!d.isEmpty() && d[0].unicode() != c) {
        const int o = octetDirect(d[0].unicode());
        if (o >= 0)
            return char(o);
    }
    // Reached when there is no punctuation match and no decomposable base with a byte, for example
    // a CJK ideograph.
    return '?';
}

// Appends the lines of the file; every line ends with CR LF.
class Tecrivain
{
public:
    // The whole file as it is built. contenuFichierGraduvex also appends to it directly for the
    // marker values.
    QByteArray octets;

    // Keywords, the first line, "Externe" and the program's path.
    void ligne1252(const QString &texte) { fin(octets += versWindows1252(texte)); }
    // A user's or a channel's text.
    void texte(const QString &t) { fin(octets += versGraduvex(t)); }
    // A decimal integer on its own line.
    void entier(int n) { fin(octets += QByteArray::number(n)); }
    // '£' (0xA3) or '&', the count, then the keyword (it starts with a blank).
    void titre(char prefixe, qsizetype compte, const char *mot)
    {
        // titre('&', 3, " TRACE") writes "&3 TRACE" followed by CR LF.
        octets += prefixe;
        octets += QByteArray::number(compte);
        fin(octets += mot);
    }

    // The rows of one page: every value followed by a blank. Written straight
    // into the buffer, sized for the longest numbers first.
    template <typename Valeur> void rangs(int nbre, int colonnes, Valeur valeur)
    {
        // Grows the buffer for the worst case, in which each value takes tailleNombreEchange bytes
        // plus its blank and each row ends with CR LF. For example, 10 rows of 3 columns reserve
        // 10 × (3 × 25 + 2) = 770 bytes.
        const qsizetype debut = octets.size();
        octets.resize(debut +
                      qsizetype(nbre) * (qsizetype(colonnes) * (tailleNombreEchange + 1) + 2));
        // The pointer is taken after the resize, because the resize may move the data.
        char *p = octets.data() + debut;
        for (int r = 0; r < nbre; ++r) {
            for (int c = 0; c < colonnes; ++c) {
                // valeur is called column by column within each row, with c from 0 to colonnes−1
                // and r from 0 to nbre−1.
                p = ecritNombreEchange(p, valeur(c, r));
                *p++ = ' ';
            }
            *p++ = '\r';
            *p++ = '\n';
        }
        // Trims the buffer back to the bytes actually written.
        octets.resize(p - octets.constData());
    }

private:
    // Takes the result of += so each writer appends its text and the line end in one expression.
    static void fin(QByteArray &o) { o += "\r\n"; }
};

// Throws TerreurTableau unless these ranges hold: display points 0–8001, highest analog channel
// 0–10, stored pages 0–15, and each stored page (numbered 1 to nbrePages) 0–8001 points.
void verifie(const TdonneesEchange &d)
{
    if (d.NbreAff() < 0 || d.NbreAff() > nbreValeursMax)
        throw TerreurTableau("nombre de points hors des vecteurs");
    if (d.VoieAnaMax() < 0 || d.VoieAnaMax() > 10)
        throw TerreurTableau("voie analogique maximale hors du schéma");
    if (d.nbrePages() < 0 || d.nbrePages() > 15)
        throw TerreurTableau("nombre de pages hors des emplacements");
    for (int k = 1; k <= d.nbrePages(); ++k)
        if (d.oldNbre(k) < 0 || d.oldNbre(k) > nbreValeursMax)
            throw TerreurTableau("nombre de points d'une page hors des vecteurs");
}

// "f" for a channel on the frequency input (useEF0), "U" otherwise. This letter is the prefix for
// names that need one.
QString lettreVoie(const TdonneesEchange &d, int voie)
{
    return d.useEF0(voie) ? QStringLiteral("f") : QStringLiteral("U");
}

// True only when the name starts with an unaccented ASCII letter. An empty name is false, so it
// becomes the bare channel letter.
bool lettreAscii(const QString &nom)
{
    if (nom.isEmpty())
        return false;
    const QChar c = nom[0];
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// Converts one character per iteration until the text ends or 255 bytes are reached. The reserve
// is already the largest size possible.
QByteArray versGraduvex(QStringView texte)
{
    QByteArray octets;
    octets.reserve(std::min(texte.size(), longueurTexteMax));
    for (qsizetype i = 0; i < texte.size() && octets.size() < longueurTexteMax; ++i) {
        const char16_t c = texte[i].unicode();
        // A proper high/low surrogate pair is one character outside the BMP. It takes a single
        // '?', and the extra ++i skips the low unit.
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            // One character beyond the basic plane: one byte for it.
            octets += '?';
            ++i;
            continue;
        }
        const int o = octetDirect(c);
        // Exactly one byte is appended per iteration, either the direct byte or the substitute.
        octets += o >= 0 ? char(o) : octetSubstitut(c);
    }
    return octets;
}

// verifie runs first, so VoieAnaMax lies within 0–10 before any channel is read. Active channels
// are collected in ascending slot order.
void repareNomsFichier(TdonneesEchange &d)
{
    verifie(d);
    QList<int> actives;
    for (int i = 0; i <= d.VoieAnaMax(); ++i)
        if (d.active(i))
            actives << i;
    for (int i : actives) {
        const QString nom = d.nom(i);
        // "" becomes "U" and "2x" becomes "U2x" (or "f…" on the frequency input).
        if (!lettreAscii(nom))
            d.setNom(i, lettreVoie(d, i) + nom);
    }
    // Appending numbers may make a name equal to another one: again until
    // none are equal. Each pass makes the equal names longer and different
    // from each other, so it ends.
    for (bool change = true; change;) {
        // Each pass compares every pair once in slot order, and a rename affects the later
        // comparisons of the same pass. For example, slots 0, 1, 2 named "U", "U", "U1": (0,1)
        // gives "U0" and "U1"; then (1,2) finds "U1" twice and gives "U11" and "U12". The next
        // pass finds nothing equal and stops.
        change = false;
        for (qsizetype a = 0; a < actives.size(); ++a)
            for (qsizetype b = a + 1; b < actives.size(); ++b) {
                const int j = actives[a], i = actives[b];
                if (d.nom(j) == d.nom(i)) {
                    d.setNom(j, d.nom(j) + QString::number(j));
                    d.setNom(i, d.nom(i) + QString::number(i));
                    change = true;
                }
            }
    }
}

QByteArray contenuFichierGraduvex(TdonneesEchange &d, const QString &commentaire,
                                  const QString &programme)
{
    verifie(d);
    // The abscissa is the keyboard channel, the time channel, the numbering column, or none,
    // depending on the mode and sauveNum.
    const int abscisse = abscisseTableau(d.modeAcq(), d.sauveNum());
    const bool num = abscisse == abscisseNumero;
    const bool avecAbscisse = abscisse != abscisseAucune;
    QList<int> actives, tracees;
    for (int i = 0; i <= d.VoieAnaMax(); ++i) {
        if (d.active(i))
            actives << i;
        if (d.Yvisible(i))
            tracees << i;
    }
    if (num)
        d.numeroteTemps();
    // n counts the file's variables: the active channels plus one for the abscissa column. m
    // counts the plotted analog channels.
    const qsizetype n = actives.size() + (avecAbscisse ? 1 : 0);
    const qsizetype m = tracees.size();

    Tecrivain f;
    f.ligne1252(QStringLiteral("QUINTREL GRADUVEX WINDOWS 1.0"));
    // Each call writes a "£n" record followed by n lines: the abscissa's text first when there is
    // an abscissa, then each active channel in slot order.
    const auto variables = [&](const char *mot, const QString &premiere, auto texte) {
        f.titre(char(0xA3), n, mot);
        if (avecAbscisse)
            f.texte(premiere);
        for (int v : actives)
            f.texte(texte(v));
    };
    variables(" NOM VAR",
              num            ? QStringLiteral("num")
              : avecAbscisse ? d.nom(abscisse)
                             : QString(),
              [&](int v) { return d.nom(v); });
    // Every variable gets kind "0" and precision "4".
    variables(" GENRE VAR", QStringLiteral("0"), [](int) { return QStringLiteral("0"); });
    variables(" UNITE VAR", num || !avecAbscisse ? QString() : d.nomUnite(abscisse),
              [&](int v) { return d.nomUnite(v); });
    variables(" PRECISION VAR", QStringLiteral("4"), [](int) { return QStringLiteral("4"); });
    variables(" SIGNIF VAR",
              num            ? QStringLiteral("index d'acquisition")
              : avecAbscisse ? d.signif(abscisse)
                             : QString(),
              [&](int v) { return d.signif(v); });
    // The count 2 covers the two lines that follow: "Externe" and the program's path.
    f.titre(char(0xA3), 2, " ACQUISITION");
    f.ligne1252(QStringLiteral("Externe"));
    f.ligne1252(programme);

    // GRAPHE VAR has no lines of its own; the '&' records after it each hold m lines, one per
    // plotted channel.
    f.titre(char(0xA3), 0, " GRAPHE VAR");
    // 3 means both line and markers, 2 the line only, 1 anything else. The same code is used for
    // every curve.
    const int trace = d.traceLigne() && d.traceMotif() ? 3 : d.traceLigne() ? 2 : 1;
    f.titre('&', m, " TRACE");
    for (qsizetype k = 0; k < m; ++k)
        f.entier(trace);
    f.titre('&', m, " COULEUR");
    for (int v : tracees)
        f.entier(d.couleur(v));
    f.titre('&', m, " MOTIF");
    for (int v : tracees)
        f.entier(d.motif(v));
    f.titre('&', m, " X");
    // Every curve uses the name of the abscissa channel given by voieAbscisse, repeated m times.
    const QString nomX = d.nom(d.voieAbscisse());
    for (qsizetype k = 0; k < m; ++k)
        f.texte(nomX);
    f.titre('&', m, " Y");
    for (int v : tracees)
        f.texte(d.nom(v));

    // The numbering column counts the rows of every page.
    const int colonnes = int(n);
    // Page 0 reads the display values; page k ≥ 1 reads stored page k. Column 0 is the abscissa
    // when there is one, and the other columns shift by one into actives. In numbering mode column
    // 0 is the row index itself (0, 1, 2 …).
    const auto page = [&](int k, int nbre) {
        f.titre('&', nbre, " VALEUR VAR");
        f.rangs(nbre, colonnes, [&](int c, int r) {
            int v;
            if (avecAbscisse) {
                if (c == 0 && num)
                    return double(r);
                v = c == 0 ? abscisse : actives[c - 1];
            } else {
                v = actives[c];
            }
            return k == 0 ? d.valeurAff(v, r) : d.valeurPage(v, k, r);
        });
    };
    // The current acquisition comes first and carries the user's comment; each stored page gets an
    // empty comment.
    f.titre(char(0xA3), 1, " PAGE COMMENT");
    f.texte(commentaire);
    page(0, d.NbreAff());

    const QList<TdonneesEchange::Trepere> reperes = d.reperes();
    // The markers are written after each stored page. With no stored pages, no REPERE record
    // appears at all.
    for (int k = 1; k <= d.nbrePages(); ++k) {
        f.titre(char(0xA3), 1, " PAGE COMMENT");
        f.texte(QString());
        page(k, d.oldNbre(k));
        if (reperes.isEmpty())
            continue;
        f.titre('&', reperes.size(), " REPERE");
        for (const auto &r : reperes) {
            // Each marker line is the value in exchange format, a blank and a TAB, then the label
            // through versGraduvex. For example, 1.5 with "pic" gives "1.5 \tpic" and CR LF.
            char buf[tailleNombreEchange];
            f.octets.append(buf, ecritNombreEchange(buf, r.valeur) - buf);
            f.octets += " \t";
            f.texte(r.label);
        }
    }
    return f.octets;
}
