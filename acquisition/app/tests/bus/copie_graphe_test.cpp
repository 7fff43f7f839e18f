// "Copier le graphe": another program finds a 640 x 400 image on the X
// clipboard, whatever the size of the window.
#include "Attente.h"
#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "ProgrammeTelvo.h"

#include <QAction>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

QString imageLueAilleurs()
{
    QProcess lecteur;
    lecteur.start(LIT_IMAGE_EXE, QStringList{});
    // The clipboard is served from this event loop while the reader asks.
    if (!attendJusqua([&] { return lecteur.state() == QProcess::NotRunning; }, 20000))
        return QStringLiteral("pas de réponse");
    return QString::fromUtf8(lecteur.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(CopieGraphe, UneImage640x400PourLesAutresProgrammes)
{
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    QSettings().clear();
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.confirmeSortie = [](const QString &) { return true; }; // data left unsaved
    w.premiereFois = false;                                  // no box
    exemple::remplit(p.graphe, 8001);
    p.etat.acq.NbreVoie = 4;
    w.show();
    for (const QSize taille : {QSize(1000, 800), QSize(560, 390)}) {
        w.resize(taille);
        p.Timer.start();
        w.MainMenu->CopyGrItem->trigger();
        EXPECT_EQ(imageLueAilleurs(), "640x400 #ffffff") << taille.width();
        // Without a box the engine's timer stays off.
        EXPECT_FALSE(p.Timer.isActive());
    }
    w.close();
    QSettings().clear();
}
