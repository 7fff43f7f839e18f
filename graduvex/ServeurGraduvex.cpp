/*
 * Handles macros. ExecuteMacro checks a macro and answers at once: clipboard macros are queued to
 * run after the answer, while FILE|LOAD reads its file before answering. Both paths change pages_
 * and courante_, write to the journal, emit message for the status text and emit pagesModifiees
 * with the current page index.
 */
#include "ServeurGraduvex.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

QString nomMode(int mode)
{
    // The int value of the mode selects the name: 0 LOAD, 1 ADD, 2 PLUS.
    static const char *noms[] = {"LOAD", "ADD", "PLUS"};
    return QString::fromLatin1(noms[mode]);
}

} // namespace

TServeurGraduvex::TServeurGraduvex(const QString &journal, QObject *parent)
    : QObject(parent), journal_(journal),
      lecture_([] { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); })
{
}

bool TServeurGraduvex::ExecuteMacro(const QString &macro)
{
    const QString texte = macro.trimmed();
    bool accepte = true;
    // Checked after trimming, so only line breaks inside the macro refuse it; a trailing newline
    // is accepted.
    if (texte.contains(u'\n') || texte.contains(u'\r')) {
        accepte = false;
    } else if (texte.compare(QLatin1String("CLIP|LOAD"), Qt::CaseInsensitive) == 0) {
        // Queued so the caller gets its answer before the clipboard is read; acceptance does not
        // mean a table will be found.
        QMetaObject::invokeMethod(
            this, [this] { litPressePapiers(Mode::Charge); }, Qt::QueuedConnection);
    } else if (texte.compare(QLatin1String("CLIP|ADD"), Qt::CaseInsensitive) == 0) {
        QMetaObject::invokeMethod(
            this, [this] { litPressePapiers(Mode::Ajoute); }, Qt::QueuedConnection);
    } else if (texte.compare(QLatin1String("CLIP|PLUS"), Qt::CaseInsensitive) == 0) {
        QMetaObject::invokeMethod(
            this, [this] { litPressePapiers(Mode::Plus); }, Qt::QueuedConnection);
    } else if (texte.startsWith(QLatin1String("FILE|LOAD("), Qt::CaseInsensitive) &&
               texte.endsWith(u')')) {
        // Strips the 10 characters of "FILE|LOAD(" and the final ")": "FILE|LOAD(/d/a.gx3)" gives
        // "/d/a.gx3". chargeFichier writes its own journal lines, hence the early return.
        return chargeFichier(macro, texte.mid(10, texte.size() - 11));
    } else {
        accepte = false;
    }
    // The journal gets the macro as received, before trimming.
    journal_.macro(macro, accepte);
    if (!accepte)
        emit message(QStringLiteral("Macro refusée : %1").arg(TJournalGraduvex::champ(macro)));
    return accepte;
}

void TServeurGraduvex::litPressePapiers(Mode mode)
{
    const QString nom = nomMode(int(mode));
    std::optional<PageGraduvex> page = lireTableauGraduvex(lecture_());
    if (!page) {
        journal_.erreur(nom, QStringLiteral("pas de tableau dans le presse-papiers"));
        emit message(QStringLiteral("Pas de tableau dans le presse-papiers"));
        return;
    }
    switch (mode) {
    case Mode::Charge:
        pages_.clear();
        pages_.push_back(*page);
        break;
    case Mode::Ajoute:
        pages_.push_back(*page);
        break;
    case Mode::Plus:
        // PLUS with no page yet acts like ADD.
        if (pages_.empty()) {
            pages_.push_back(*page);
        } else {
            auto &lignes = pages_[courante_].lignes;
            lignes.insert(lignes.end(), page->lignes.begin(), page->lignes.end());
        }
        break;
    }
    // Otherwise the new page is the current one, e.g. ADD onto two pages makes courante_ 2,
    // announced as "Page 3".
    if (mode != Mode::Plus || courante_ < 0)
        courante_ = int(pages_.size()) - 1;
    // The journal records the page received, not the merged page, so its row count is what arrived
    // this time.
    journal_.tableau(nom, courante_ + 1, *page);
    emit message(
        QStringLiteral("Page %1 : %2 lignes reçues").arg(courante_ + 1).arg(page->lignes.size()));
    emit pagesModifiees(courante_);
}

// The file is complete on disk: it is read before answering.
bool TServeurGraduvex::chargeFichier(const QString &macro, const QString &chemin)
{
    FichierGx3 fichier;
    QString raison;
    QFile f(chemin);
    // Checked in order (extension, opening, parsing), and the first failure sets the reason; a
    // parse failure without a reason gets a generic one.
    if (!chemin.endsWith(QLatin1String(".gx3"), Qt::CaseInsensitive))
        raison = QStringLiteral("extension autre que .gx3");
    else if (!f.open(QIODevice::ReadOnly))
        raison = QFileInfo::exists(chemin)
                     ? QStringLiteral("fichier illisible : %1").arg(f.errorString())
                     : QStringLiteral("fichier introuvable");
    else if (!lireFichierGx3(f.readAll(), fichier, &raison) && raison.isEmpty())
        raison = QStringLiteral("fichier illisible");
    const bool accepte = raison.isEmpty();
    journal_.macro(macro, accepte);
    journal_.fichier(chemin, accepte ? QStringLiteral("chargé") : raison);
    if (!accepte) {
        emit message(QStringLiteral("%1 : %2").arg(chemin, raison));
        return false;
    }
    // A loaded file replaces every page and shows the first.
    pages_ = std::move(fichier.pages);
    courante_ = 0;
    // After the fichier line, one FILE block per page, numbered from 1.
    for (std::size_t k = 0; k < pages_.size(); ++k)
        journal_.tableau(QStringLiteral("FILE"), int(k) + 1, pages_[k]);
    emit message(QStringLiteral("%1 : %2 pages").arg(chemin).arg(pages_.size()));
    emit pagesModifiees(courante_);
    return true;
}
