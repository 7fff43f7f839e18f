/*
 * Shows the help window: a context number picks an HTML page in the installed "help" folder,
 * falling back to that folder's index.html, and the browser displays it or a "not found" line.
 */
#include "AideTelvo.h"

#include "CheminsTelvo.h"

#include <QDir>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TaideTelvo::TaideTelvo(QWidget *parent) : QDialog(parent), texte(new QTextBrowser(this))
{
    setObjectName("AideTelvo");
    setWindowTitle("Aide Telvo");
    texte->setObjectName("AideTexte");
    // Links to outside pages open in the desktop's browser, not in this window.
    texte->setOpenExternalLinks(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(texte);
    resize(640, 520);
}

QString TaideTelvo::pageContexte(int contexte)
{
    const QString dossier = TcheminsTelvo::donnee("help");
    if (dossier.isEmpty())
        return QString();
    const QDir d(dossier);
    // Context 7 gives "contexte7.html" in the help folder.
    const QString page = d.filePath(QStringLiteral("contexte%1.html").arg(contexte));
    if (QFileInfo::exists(page))
        return page;
    const QString index = d.filePath("index.html");
    return QFileInfo::exists(index) ? index : QString();
}

bool TaideTelvo::montreContexte(int contexte)
{
    const QString page = pageContexte(contexte);
    if (page.isEmpty()) {
        texte->setHtml("<p>Aide introuvable.</p>");
        return false;
    }
    // A file URL, rather than the page's text, lets the page's relative links and images resolve
    // inside the help folder.
    texte->setSource(QUrl::fromLocalFile(page));
    return true;
}
