/*
 * Tests drive the main window of a TprogrammeTelvo whose configuration reads and writes are
 * replaced by lambdas, so each test decides their outcome. The first test applies a series of
 * acquisition states, each on top of the one before. After each state it closes the window in
 * three ways and records the questions asked through confirmeSortie. The second test fills the
 * graph, counts pure red pixels in a grab of the oscilloscope, then opens a configuration and
 * expects the data and the red pixels to be gone.
 */
#include "Attente.h"
#include "BandeAbsent.h"
#include "CheminsTelvo.h"
#include "EchangeTelvo.h"
#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "Oscillo.h"
#include "ProgrammeTelvo.h"

#include <QAction>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

// Quitting asks first while the displayed acquisition went nowhere: neither
// saved, copied nor handed to Graduvex since it last changed; the window
// stays on "Non". Whatever closes it: "Quitter", the close button, the red
// band's "&Abandon".
TEST(SortieFenetre, QuitterSansAvoirEnregistreDemande)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    QStringList questions;
    bool reponse = false;
    // Each question is recorded and answered with reponse, which stays false ("Non") until the
    // final close.
    w.confirmeSortie = [&](const QString &q) {
        questions << q;
        return reponse;
    };
    const QString fichier = QDir(p.chemins.repertoireDocuments).filePath("mesures.txt");
    // The save action gets this path without a dialog, so "enregistrée" writes mesures.txt, which
    // is checked once all cases have run.
    p.echange.commandes.choisitFichier = [&] { return fichier; };
    // The action is enabled first because a disabled QAction ignores trigger().
    auto declenche = [](QAction *a) {
        a->setEnabled(true);
        a->trigger();
    };

    // The cases run in order and build on each other: "un point de moins" trims the acquisition
    // copied just before, so it counts as changed again.
    const struct
    {
        const char *quoi;
        std::function<void()> avant;
        bool demande;
    } cas[] = {
        {"rien d'acquis", [&] { p.graphe.NbreAff = 0; }, false},
        {"une acquisition", [&] { exemple::remplit(p.graphe, 100); }, true},
        {"enregistrée", [&] { declenche(w.MainMenu->FileSaveItem); }, false},
        {"une autre", [&] { exemple::remplit(p.graphe, 100, 0.04, 1.0); }, true},
        {"copiée", [&] { declenche(w.MainMenu->ClipSaveItem); }, false},
        {"un point de moins", [&] { --p.graphe.NbreAff; }, true},
    };
    const std::function<void()> fermetures[] = {
        [&] { w.MainMenu->QuitterItem->trigger(); },
        [&] { w.close(); },
        [&] { w.TelvoAbsent->EscapeBtn->click(); },
    };
    w.show();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.quoi);
        c.avant();
        for (const auto &ferme : fermetures) {
            questions.clear();
            ferme();
            if (c.demande) {
                EXPECT_EQ(questions, QStringList{TTelvoNexMain::texteSortie});
                EXPECT_TRUE(w.isVisible());
            } else {
                EXPECT_TRUE(questions.isEmpty());
                // Without a question the window hides, possibly after pending work, so the test
                // waits up to 10 s and shows it again for the next way of closing.
                ASSERT_TRUE(attendJusqua([&] { return w.isHidden(); }, 10000));
                w.show();
            }
        }
    }
    EXPECT_TRUE(QFile::exists(fichier));

    // "Oui": it closes all the same.
    reponse = true;
    questions.clear();
    // The state left by "un point de moins" still asks once; answering yes lets the close go
    // through.
    w.close();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(attendJusqua([&] { return w.isHidden(); }, 10000));
}

// Once the data are forgotten (here by "Ouvrir config."), the graph no
// longer draws them.
TEST(DonneesFenetre, LeGrapheMontreCeQueContiennentLesDonnees)
{
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.confirmeSortie = [](const QString &) { return true; };
    const QString config = QDir(p.chemins.repertoireDocuments).filePath("essai.mt2");
    // A real file is written so that OpenConfigItemClick, through choixFichierConfig, has a
    // configuration to open.
    ASSERT_TRUE(w.EcritConfigFichier(config));
    w.choixFichierConfig = [&](bool) { return config; };
    w.show();
    exemple::remplit(p.graphe, 400);
    p.etat.acq.NbreVoie = 4;
    // Pixels of U0's colour, as the graph shows now.
    auto pointsRouges = [&] {
        // Only exact (255, 0, 0) pixels count, so more than 50 means the curve itself is drawn.
        const QImage img = w.Oscillo->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    w.Oscillo->redessine();
    ASSERT_GT(pointsRouges(), 50);

    w.OpenConfigItemClick();
    // Opening the configuration empties the displayed data; the test waits because this may finish
    // later.
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == 0; }, 10000));
    EXPECT_FALSE(w.MainMenu->EditionItem->isEnabled());
    EXPECT_EQ(pointsRouges(), 0);
}
