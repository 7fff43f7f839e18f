/*
 * Parses a .gx3 buffer line by line with Tlecteur, which demands CR LF endings and keeps the first
 * failure with a line count. lireFichierGx3 reads a title, then as many lines as it announces.
 * Variable sections must come before any page, and graph records go between GRAPHE VAR and the
 * first page, where they are copied in. Each PAGE COMMENT opens a page that needs exactly one
 * VALEUR VAR block with one number per variable on each row. REPERE records may follow only the
 * rows of the second or a later page. The caller's FichierGx3 is written only when the whole file
 * has been accepted.
 */
#include "LectureGx3.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Bytes 0x80-0x9F of Graduvex's font; 0 where it has no letter.
constexpr char16_t grecs[32] = {
    u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'λ', 0,    u'ν', u'π', u'θ', u'ρ', u'σ', u'τ',
    u'ω', 0,    0,    u'ξ', u'ψ', u'ζ', u'Δ', u'Φ', u'Γ', u'Λ', u'Π', u'Θ', u'Σ', u'Ω', u'Ξ', u'Ψ',
};

class Tlecteur
{
public:
    // Only a reference is kept, so the byte array must outlive the reader.
    explicit Tlecteur(const QByteArray &octets) : octets_(octets) {}

    // Holds the first failure only; later calls to erreur leave it as it is.
    QString raison;

    bool fin() const { return pos_ >= octets_.size(); }
    int numeroLigne() const { return ligne_; }

    // The next line without its CR LF; false (with the reason) when the file
    // ends or a line does not end with CR LF.
    bool ligne(QByteArray &l)
    {
        if (fin())
            return erreur(QStringLiteral("fin du fichier avant la ligne attendue"));
        // E.g. "AB\r\n" at pos_ 0: lf is 3, byte 2 is CR, l becomes "AB" and pos_ moves to 4. The
        // lf == pos_ test also keeps the CR check from reading before the line; a last line
        // without LF is refused.
        const qsizetype lf = octets_.indexOf('\n', pos_);
        if (lf < 0 || lf == pos_ || octets_[lf - 1] != '\r')
            return erreur(QStringLiteral("ligne sans CR LF"));
        l = octets_.mid(pos_, lf - 1 - pos_);
        pos_ = lf + 1;
        ++ligne_;
        return true;
    }

    bool erreur(const QString &texte)
    {
        if (raison.isEmpty())
            raison = QStringLiteral("ligne %1 : %2").arg(ligne_ + 1).arg(texte);
        return false;
    }

private:
    const QByteArray &octets_;
    qsizetype pos_ = 0;
    int ligne_ = 0;
};

// "£3 NOM VAR" / "&2 TRACE": prefix, count, keyword.
struct Titre
{
    char prefixe = 0;
    int compte = 0;
    QByteArray mot;
};

bool litTitre(const QByteArray &l, Titre &t)
{
    if (l.isEmpty() || (l[0] != char(0xA3) && l[0] != '&'))
        return false;
    t.prefixe = l[0];
    const qsizetype blanc = l.indexOf(' ');
    // blanc < 2 refuses a line with no blank (-1) and a blank right after the prefix (1), so the
    // count has at least one digit; "&2 TRACE" gives blanc 2, count 2, keyword "TRACE".
    if (blanc < 2)
        return false;
    const char *debut = l.constData() + 1, *fin = l.constData() + blanc;
    // The whole text between prefix and blank must be consumed, so "3x" is refused.
    const auto r = std::from_chars(debut, fin, t.compte);
    if (r.ec != std::errc() || r.ptr != fin || t.compte < 0)
        return false;
    t.mot = l.mid(blanc + 1);
    return !t.mot.isEmpty();
}

bool litNombre(const char *debut, const char *fin, double &v)
{
    const std::string_view t(debut, std::size_t(fin - debut));
    // Only these exact spellings are taken as NaN or infinity here; everything else goes to
    // from_chars.
    if (t == "NAN") {
        v = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (t == "INF" || t == "-INF") {
        v = t[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // from_chars does not depend on the locale and must consume the whole field, so "1,5" or "2 "
    // is refused.
    const auto r = std::from_chars(debut, fin, v);
    return r.ec == std::errc() && r.ptr == fin;
}

// n values, each followed by one blank.
bool litRang(const QByteArray &l, qsizetype n, std::vector<double> &rang)
{
    // Every value, the last included, must be followed by one blank: "1.5 2 " with n 2 gives {1.5,
    // 2}, while "1.5 2" fails. An empty line gives no values and passes only when n is 0.
    rang.clear();
    const char *p = l.constData(), *fin = p + l.size();
    while (p < fin) {
        const char *blanc = std::find(p, fin, ' ');
        if (blanc == fin)
            return false; // the last value lacks its blank
        double v = 0;
        if (!litNombre(p, blanc, v))
            return false;
        rang.push_back(v);
        p = blanc + 1;
    }
    return qsizetype(rang.size()) == n;
}

} // namespace

QString depuisCodeGraduvex(const QByteArray &octets)
{
    // One character per byte: a nonzero table entry for 0x80-0x9F, otherwise the code point equal
    // to the byte, e.g. 0xE9 gives U+00E9.
    QString t(octets.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        const char16_t g = o >= 0x80 && o < 0xA0 ? grecs[o - 0x80] : 0;
        t[i] = QChar(g ? g : char16_t(o));
    }
    return t;
}

bool lireFichierGx3(const QByteArray &octets, FichierGx3 &fichier, QString *raison)
{
    // Everything is built in lu and moved out only at the end, so a refused file leaves the
    // caller's FichierGx3 untouched.
    Tlecteur f(octets);
    FichierGx3 lu;
    // Because erreur keeps the first reason, refuse(QString()) after a failed line read keeps the
    // precise reason; a null raison pointer just drops it.
    const auto refuse = [&](const QString &texte) {
        f.erreur(texte);
        if (raison)
            *raison = f.raison;
        return false;
    };
    QByteArray l;
    if (!f.ligne(l))
        return refuse(QString());
    if (l != "QUINTREL GRADUVEX WINDOWS 1.0")
        return refuse(QStringLiteral("première ligne autre que QUINTREL GRADUVEX WINDOWS 1.0"));

    QStringList noms, unites, signifs;
    bool variables = false, graphe = false;
    QList<PageGraduvex::Enregistrement> enregistrementsGraphe;
    PageGraduvex *page = nullptr;
    // Tells a page that has had its VALEUR VAR block from one that has not; checked when the next
    // page opens and at the end.
    bool valeurs = false; // the current page has its rows
    // The n texts that follow a title.
    const auto textes = [&](int n, QStringList &dest) {
        dest.clear();
        for (int i = 0; i < n; ++i) {
            if (!f.ligne(l))
                return false;
            // Reports through f.erreur, which returns false, so the lambda fails like a failed
            // line read.
            if (l.size() > 255)
                return f.erreur(QStringLiteral("texte de plus de 255 octets"));
            dest << depuisCodeGraduvex(l);
        }
        return true;
    };

    while (!f.fin()) {
        if (!f.ligne(l))
            return refuse(QString());
        Titre t;
        if (!litTitre(l, t))
            return refuse(QStringLiteral("titre de section ou d'enregistrement attendu"));
        const QByteArray &mot = t.mot;
        const bool section = t.prefixe == char(0xA3);
        QStringList lignes;
        // Every "... VAR" section except GRAPHE VAR and VALEUR VAR is a variable section; GENRE
        // and PRECISION lines are read and then dropped.
        if (section && mot.endsWith(" VAR") && mot != "GRAPHE VAR" && mot != "VALEUR VAR") {
            if (page)
                return refuse(QStringLiteral("variables après la première page"));
            if (!textes(t.compte, lignes))
                return refuse(QString());
            if (mot == "NOM VAR")
                noms = lignes;
            else if (mot == "UNITE VAR")
                unites = lignes;
            else if (mot == "SIGNIF VAR")
                signifs = lignes;
            else if (mot != "GENRE VAR" && mot != "PRECISION VAR")
                return refuse(
                    QStringLiteral("section inconnue : %1").arg(QString::fromLatin1(mot)));
            // Only sections read after NOM VAR are compared with the names, e.g. three names then
            // a UNITE VAR of two lines is refused.
            if (mot == "NOM VAR")
                variables = true;
            else if (variables && lignes.size() != noms.size())
                return refuse(QStringLiteral("%1 : %2 lignes pour %3 variables")
                                  .arg(QString::fromLatin1(mot))
                                  .arg(lignes.size())
                                  .arg(noms.size()));
        } else if (section && mot == "ACQUISITION") {
            if (!textes(t.compte, lignes))
                return refuse(QString());
            // value(1) gives an empty program name when ACQUISITION has fewer than two lines.
            lu.programme = lignes.value(1);
        } else if (section && mot == "GRAPHE VAR") {
            // GRAPHE VAR only opens the graph records that follow, so it must announce no lines.
            if (t.compte != 0)
                return refuse(QStringLiteral("GRAPHE VAR annonce des lignes"));
            graphe = true;
        } else if (!section && graphe && !page &&
                   (mot == "TRACE" || mot == "COULEUR" || mot == "MOTIF" || mot == "X" ||
                    mot == "Y")) {
            // Graph records are accepted only after GRAPHE VAR and before the first page.
            if (!textes(t.compte, lignes))
                return refuse(QString());
            enregistrementsGraphe.append({QString::fromLatin1(mot), lignes});
        } else if (section && mot == "PAGE COMMENT") {
            if (!variables)
                return refuse(QStringLiteral("page sans section NOM VAR"));
            if (t.compte != 1 || !textes(1, lignes))
                return refuse(QStringLiteral("commentaire de page sur une ligne attendu"));
            // The previous page must have had its rows; the last page is checked after the loop.
            if (page && !valeurs)
                return refuse(QStringLiteral("page sans valeurs"));
            valeurs = false;
            lu.pages.emplace_back();
            // emplace_back may move earlier pages, so page is taken again from back(); no pointer
            // to an earlier page is kept.
            page = &lu.pages.back();
            page->commentaire = lignes[0];
            page->noms = noms;
            // Missing units or meanings become one empty string per variable, so each list has one
            // entry per column.
            page->unites = unites.isEmpty() ? QStringList(noms.size(), QString()) : unites;
            page->signifs = signifs.isEmpty() ? QStringList(noms.size(), QString()) : signifs;
            // The graph's abscissa tells whether the first column is one.
            const auto x =
                std::find_if(enregistrementsGraphe.cbegin(), enregistrementsGraphe.cend(),
                             [](const auto &e) { return e.nom == "X"; });
            // E.g. an X record whose first line is "t" with names {"t", "U"} marks column 0 as the
            // abscissa.
            page->avecAbscisse = x != enregistrementsGraphe.cend() && !x->lignes.isEmpty() &&
                                 !noms.isEmpty() && x->lignes[0] == noms[0];
            if (lu.pages.size() == 1)
                page->enregistrements = enregistrementsGraphe;
        } else if (!section && mot == "VALEUR VAR") {
            // Exactly one VALEUR VAR block per page.
            if (!page || valeurs)
                return refuse(QStringLiteral("valeurs hors d'une page"));
            valeurs = true;
            std::vector<double> rang;
            page->lignes.reserve(std::size_t(t.compte));
            for (int i = 0; i < t.compte; ++i) {
                if (!f.ligne(l))
                    return refuse(QString());
                // Each row must hold exactly as many numbers as there are variables.
                if (!litRang(l, noms.size(), rang))
                    return refuse(QStringLiteral("ligne de valeurs illisible (%1 valeurs suivies "
                                                 "chacune d'un blanc attendues)")
                                      .arg(noms.size()));
                page->lignes.push_back(rang);
            }
        } else if (!section && mot == "REPERE") {
            // Landmarks need a page with its rows, and the first page never takes them.
            if (!page || !valeurs || lu.pages.size() < 2)
                return refuse(QStringLiteral("repères hors d'une page enregistrée"));
            PageGraduvex::Enregistrement e{QStringLiteral("REPERE"), {}};
            for (int i = 0; i < t.compte; ++i) {
                if (!f.ligne(l))
                    return refuse(QString());
                // Layout is number, blank, TAB, text: "2.5 \tpic" has tab 4 and a blank at 3,
                // reads 2.5 and stores "2.5\tpic", converting only the text. tab < 1 refuses a
                // missing TAB or one at the start.
                const qsizetype tab = l.indexOf('\t');
                double v = 0;
                if (tab < 1 || l[tab - 1] != ' ' ||
                    !litNombre(l.constData(), l.constData() + tab - 1, v))
                    return refuse(QStringLiteral("repère illisible (niveau, blanc, tabulation, "
                                                 "texte attendus)"));
                e.lignes << QString::fromLatin1(l.left(tab - 1)) + u'\t' +
                                depuisCodeGraduvex(l.mid(tab + 1));
            }
            page->enregistrements.append(e);
        } else {
            // Anything else, including graph records after the first page or before GRAPHE VAR,
            // refuses the file.
            return refuse(
                QStringLiteral("%1 inattendu : %2")
                    .arg(section ? QStringLiteral("section") : QStringLiteral("enregistrement"),
                         depuisCodeGraduvex(mot)));
        }
    }
    if (lu.pages.empty())
        return refuse(QStringLiteral("aucune page"));
    if (!valeurs)
        return refuse(QStringLiteral("page sans valeurs"));
    fichier = std::move(lu);
    return true;
}
