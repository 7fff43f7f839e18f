// A program that records as the user would, for the test that kills it in the
// middle: the whole program on the box named by TELVONEX_PORTS, its recovery
// file in the user's state folder, a manual sweep of 20 s started from the
// toolbar. Each time the recovery file is written it prints the points it
// holds and the sum of input 0's values over them: "ecrit N SOMME".
#include "BarreOutils.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "RepriseAcquisition.h"
#include "Voie.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    p.activeReprise(TrepriseAcquisition::cheminDefaut());
    p.reprise.ecrite = [&p] {
        const int n = p.graphe.NbreAff;
        double somme = 0;
        for (int k = 0; k < n; ++k)
            somme += p.graphe.voie(0).vecteurAff[size_t(k)];
        std::printf("ecrit %d %.17g\n", n, somme);
        std::fflush(stdout);
    };
    bool lance = false;
    QTimer suivi;
    QObject::connect(&suivi, &QTimer::timeout, [&] {
        // Once the capsule is recognised and the manual start armed.
        if (lance || p.etat.acq.NbreVoie != 1 || !w.ToolBar->EnregistreBtn->isEnabled())
            return;
        lance = true;
        p.moteur.DureeEditValide("20");
        QTimer::singleShot(500, [&w] { w.ToolBar->EnregistreBtn->trigger(); });
    });
    suivi.start(50);
    w.show();
    w.DetecteTelvo();
    return app.exec();
}
