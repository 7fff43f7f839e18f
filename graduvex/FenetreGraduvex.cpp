/*
 * Main window that shows the pages held by the server object and sends macros to the acquisition
 * program over D-Bus. The server's pagesModifiees signal rebuilds the page list. Selecting a row
 * fills the table and hands that page to the plot widget; both read the server's pages vector
 * directly, so the plot gets a pointer into it. Menu actions build macro strings and send them
 * asynchronously, and each answer comes back through reponseTelvoNex, which the window itself
 * turns into status-bar text.
 */
#include "FenetreGraduvex.h"

#include "ServeurGraduvex.h"
#include "TraceGraduvex.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>

TFenetreGraduvex::TFenetreGraduvex(TServeurGraduvex &serveur, const QDBusConnection &bus,
                                   QWidget *parent)
    : QMainWindow(parent), serveur_(serveur), bus_(bus)
{
    setWindowTitle(QStringLiteral("Graduvex (substitut)"));
    resize(900, 600);

    listePages_ = new QListWidget;
    tableau_ = new QTableWidget;
    // The table only displays server data: its items are rebuilt from the pages on each display,
    // so edits could never reach them.
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trace_ = new TTraceGraduvex;
    auto *droite = new QSplitter(Qt::Vertical);
    droite->addWidget(tableau_);
    droite->addWidget(trace_);
    auto *centre = new QSplitter(Qt::Horizontal);
    centre->addWidget(listePages_);
    centre->addWidget(droite);
    // Index 1 is the right-hand splitter, so extra width goes to the table and plot; the 200/700
    // start sizes add up to the 900-pixel window width.
    centre->setStretchFactor(1, 4);
    centre->setSizes({200, 700});
    setCentralWidget(centre);

    QMenu *fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->addAction(QStringLiteral("&Ouvrir une configuration de TelvoNex…"), this, [this] {
        const QString chemin =
            QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir une configuration"),
                                         QString(), QStringLiteral("Configuration (*.mt2)"));
        // A cancelled dialog returns an empty path, so no macro is sent.
        if (!chemin.isEmpty())
            demandeChargeConfig(chemin);
    });
    fichier->addAction(QStringLiteral("&Enregistrer la configuration de TelvoNex…"), this, [this] {
        const QString chemin =
            QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer la configuration"),
                                         QString(), QStringLiteral("Configuration (*.mt2)"));
        if (!chemin.isEmpty())
            demandeEnregistreConfig(chemin);
    });
    // Kept in a member so actionFocus() can hand the action to other code.
    actionFocus_ =
        fichier->addAction(QStringLiteral("&Activer TelvoNex"), this, [this] { demandeFocus(); });
    fichier->addSeparator();
    fichier->addAction(QStringLiteral("&Quitter"), qApp, &QApplication::quit);

    connect(&serveur_, &TServeurGraduvex::pagesModifiees, this, &TFenetreGraduvex::pagesModifiees);
    connect(&serveur_, &TServeurGraduvex::message, this,
            [this](const QString &t) { statusBar()->showMessage(t); });
    // pagesModifiees blocks this signal while it rebuilds the list, then calls montrePage itself,
    // so the table is filled once per update.
    connect(listePages_, &QListWidget::currentRowChanged, this, &TFenetreGraduvex::montrePage);
    // The error text wins over the flag: a failed call reports "ne répond pas" whatever accepte
    // holds, and only a completed call says accepted or refused.
    connect(this, &TFenetreGraduvex::reponseTelvoNex, this,
            [this](const QString &macro, bool accepte, const QString &erreur) {
                statusBar()->showMessage(
                    !erreur.isEmpty() ? QStringLiteral("TelvoNex ne répond pas : %1").arg(erreur)
                    : accepte         ? QStringLiteral("TelvoNex a accepté %1").arg(macro)
                                      : QStringLiteral("TelvoNex a refusé %1").arg(macro));
            });
    statusBar()->showMessage(QStringLiteral("En attente des données de TelvoNex"));
}

void TFenetreGraduvex::demandeChargeConfig(const QString &chemin)
{
    // The path goes between the parentheses as given, e.g. "/tmp/a.mt2" gives
    // "CONFIG|LOAD(/tmp/a.mt2)".
    envoieMacro(QStringLiteral("CONFIG|LOAD(%1)").arg(chemin));
}

void TFenetreGraduvex::demandeEnregistreConfig(const QString &chemin)
{
    envoieMacro(QStringLiteral("CONFIG|SAVE(%1)").arg(chemin));
}

void TFenetreGraduvex::demandeFocus()
{
    envoieMacro(QStringLiteral("FOCUS"));
}

void TFenetreGraduvex::envoieMacro(const QString &macro)
{
    // Asynchronous: the window stays alive while the program works, and a
    // missing program is only a status text.
    QDBusMessage appel = QDBusMessage::createMethodCall(serviceTelvoNex, "/ServeurDDE",
                                                        interfaceTelvoNex, "ExecuteMacro");
    appel << macro;
    // Parenting the watcher to the window deletes it along with the window if the call never
    // finishes.
    auto *attente = new QDBusPendingCallWatcher(bus_.asyncCall(appel), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this,
            [this, macro](QDBusPendingCallWatcher *w) {
                // Typing the reply as bool makes a reply of another signature count as an error,
                // so it is reported as a failure.
                const QDBusPendingReply<bool> reponse = *w;
                // deleteLater, because the watcher is still emitting the signal being handled.
                w->deleteLater();
                if (reponse.isError())
                    emit reponseTelvoNex(macro, false, reponse.error().message());
                else
                    emit reponseTelvoNex(macro, reponse.value(), QString());
            });
}

void TFenetreGraduvex::pagesModifiees(int courante)
{
    const auto &pages = serveur_.pages();
    // clear(), addItem() and setCurrentRow() would otherwise each emit currentRowChanged and
    // redraw the table on intermediate states.
    QSignalBlocker bloque(listePages_);
    listePages_->clear();
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageGraduvex &p = pages[i];
        QString nom = QStringLiteral("Page %1").arg(i + 1);
        // The comment takes precedence over the title, e.g. page index 1 with comment "Essai" and
        // 12 rows is listed as "Page 2 : Essai (12 lignes)".
        const QString titre = !p.commentaire.isEmpty() ? p.commentaire : p.titre;
        if (!titre.isEmpty())
            nom += QStringLiteral(" : ") + titre;
        listePages_->addItem(QStringLiteral("%1 (%2 lignes)").arg(nom).arg(p.lignes.size()));
    }
    // courante may be -1 when there are no pages; montrePage then empties the table and the plot.
    listePages_->setCurrentRow(courante);
    montrePage(courante);
}

void TFenetreGraduvex::montrePage(int index)
{
    const auto &pages = serveur_.pages();
    // An empty or out-of-range index clears the table and detaches the plot with a null page.
    if (index < 0 || size_t(index) >= pages.size()) {
        tableau_->clear();
        tableau_->setRowCount(0);
        tableau_->setColumnCount(0);
        trace_->setPage(nullptr);
        return;
    }
    const PageGraduvex &page = pages[index];
    // clear() drops the old items and header labels before the table is resized for the new page.
    tableau_->clear();
    tableau_->setColumnCount(page.nbreColonnes());
    tableau_->setRowCount(int(page.lignes.size()));
    QStringList entetes;
    for (int c = 0; c < page.nbreColonnes(); ++c) {
        // value() yields an empty string past the end of the units, so such a header is the bare
        // name.
        const QString unite = page.unites.value(c);
        entetes << (unite.isEmpty() ? page.noms[c]
                                    : QStringLiteral("%1 (%2)").arg(page.noms[c], unite));
    }
    tableau_->setHorizontalHeaderLabels(entetes);
    const QLocale locale;
    for (size_t i = 0; i < page.lignes.size(); ++i) {
        const auto &rang = page.lignes[i];
        // A row shorter than the column count leaves its last cells empty; extra values in a
        // longer row are not shown.
        for (int c = 0; c < page.nbreColonnes() && size_t(c) < rang.size(); ++c) {
            const double v = rang[c];
            tableau_->setItem(
                int(i), c,
                new QTableWidgetItem(std::isnan(v) ? QString() : locale.toString(v, 'g', 7)));
        }
    }
    // The pointer refers to an element of the server's vector. In the server code shown, every
    // change to that vector emits pagesModifiees, which brings the display back here with a fresh
    // pointer.
    trace_->setPage(&page);
}
