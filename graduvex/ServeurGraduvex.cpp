#include "ServeurGraduvex.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

QString nomMode(int mode)
{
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
    if (texte.contains(u'\n') || texte.contains(u'\r')) {
        accepte = false;
    } else if (texte.compare(QLatin1String("CLIP|LOAD"), Qt::CaseInsensitive) == 0) {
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
        const QString chemin = texte.mid(10, texte.size() - 11);
        QMetaObject::invokeMethod(
            this, [this, chemin] { chargeFichier(chemin); }, Qt::QueuedConnection);
    } else {
        accepte = false;
    }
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
        if (pages_.empty()) {
            pages_.push_back(*page);
        } else {
            auto &lignes = pages_[courante_].lignes;
            lignes.insert(lignes.end(), page->lignes.begin(), page->lignes.end());
        }
        break;
    }
    if (mode != Mode::Plus || courante_ < 0)
        courante_ = int(pages_.size()) - 1;
    journal_.tableau(nom, courante_ + 1, *page);
    emit message(
        QStringLiteral("Page %1 : %2 lignes reçues").arg(courante_ + 1).arg(page->lignes.size()));
    emit pagesModifiees(courante_);
}

void TServeurGraduvex::chargeFichier(const QString &chemin)
{
    // The data file format is not read yet: say so rather than pretend.
    const QString etat = QFileInfo(chemin).isFile() ? QStringLiteral("format non reconnu")
                                                    : QStringLiteral("fichier introuvable");
    journal_.fichier(chemin, etat);
    emit message(QStringLiteral("%1 : %2").arg(chemin, etat));
}
