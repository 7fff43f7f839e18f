/*
 * Checks that the standard Qt dialogs opened from the window show French texts on an English
 * locale once installeFrancais has run. Before each action, litDialogue arms a 10 ms polling
 * timer, because the action opens a modal dialog and returns only once it closes. The timer
 * records the dialog's title, folder and visible texts, rejects it, and marks the reading
 * finished. Each case then checks the title, the French accept and cancel buttons, and that none
 * of the listed English words appear.
 */
#include "Attente.h"
#include "CheminsTelvo.h"
#include "EtatProgramme.h"
#include "Francais.h"
#include "MenuPrincipal.h"
#include "OptionsDlg.h"
#include "ProgrammeTelvo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Tlu
{
    QString titre, dossier;
    QStringList textes; // buttons and labels, without their '&'
    bool fini = false;
};

// Reads the first modal dialog that shows, then closes it.
void litDialogue(Tlu &lu)
{
    // Parented to the application so it outlives this call; it deletes itself after the first
    // dialog it reads.
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, &lu] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Keeps ticking until a visible modal dialog is active, firing inside that dialog's own
        // event loop.
        if (!d || !d->isVisible())
            return;
        lu.titre = d->windowTitle();
        if (auto *f = qobject_cast<QFileDialog *>(d))
            lu.dossier = f->directory().absolutePath();
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().isEmpty())
                lu.textes << b->text().remove('&');
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                lu.textes << l->text().remove('&');
        // Rejecting ends the dialog's loop, so the action that opened it returns.
        d->reject();
        lu.fini = true;
        t->deleteLater();
    });
    t->start();
}

} // namespace

// On an English desktop, every file dialog of the window and the page set-up
// are French; the data are saved by default in the user's Graduvex folder.
TEST(FrancaisFenetre, LesDialoguesStandardSontEnFrancais)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(installeFrancais(*QCoreApplication::instance()));
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    // Options dialog over the program's settings, used only to open its folder chooser.
    TOptionsDlg options(p.etat.reglages, &w);

    const struct
    {
        const char *titre;
        std::function<void()> ouvre;
        const char *accepte; // the button that accepts, French
    } cas[] = {
        {"Enregistrer les données",
         [&] {
             // Enabled by hand so that the trigger reaches its handler.
             w.MainMenu->FileSaveItem->setEnabled(true);
             w.MainMenu->FileSaveItem->trigger();
         },
         "Enregistrer"},
        {"Ouvrir config.", [&] { w.OpenConfigItemClick(); }, "Ouvrir"},
        {"Enregistrer config.", [&] { w.SaveConfigClick(); }, "Enregistrer"},
        {"Exporter le graphe", [&] { w.ExportGrBtnClick(); }, "Enregistrer"},
        {"Répertoire *.mt2", [&] { options.choisitRepertoire(QDir::homePath()); }, "Choisir"},
        {nullptr, [&] { w.PrintParamClick(); }, "OK"},
    };
    const QStringList anglais = {"Save",   "Open",        "Cancel",         "Look in:",
                                 "Choose", "File name:",  "Files of type:", "Save As",
                                 "Paper",  "Orientation", "Landscape"};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.titre ? c.titre : "Param. imprimante");
        Tlu lu;
        litDialogue(lu);
        c.ouvre();
        ASSERT_TRUE(attendJusqua([&] { return lu.fini; }, 10000));
        // The printer set-up case has no title to check.
        if (c.titre) {
            EXPECT_EQ(lu.titre, QString::fromUtf8(c.titre));
        }
        EXPECT_TRUE(lu.textes.contains(QStringLiteral("Annuler")))
            << lu.textes.join('|').toStdString();
        EXPECT_TRUE(lu.textes.contains(QString::fromUtf8(c.accepte)))
            << lu.textes.join('|').toStdString();
        for (const QString &mot : anglais)
            EXPECT_FALSE(lu.textes.contains(mot)) << mot.toStdString();
    }

    Tlu lu;
    litDialogue(lu);
    // The data save dialog must open in the user's documents folder, not in the working directory.
    w.MainMenu->FileSaveItem->setEnabled(true);
    w.MainMenu->FileSaveItem->trigger();
    ASSERT_TRUE(attendJusqua([&] { return lu.fini; }, 10000));
    EXPECT_EQ(QDir(lu.dossier), QDir(p.chemins.repertoireDocuments));
    EXPECT_NE(QDir(lu.dossier), QDir::current());
}
