// The window's event loop during repeated sweeps on the paced simulator,
// through the whole program. Run alone: a processor taken by other tests
// would stall the loop too.
#include "Attente.h"
#include "AttenteFenetre.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

// Sweeps follow one another with their launches, drains and drawings while
// the event loop goes on: a 5 ms timer keeps firing in the middle of the
// sweeps, not only between them. The longest gap is printed (a figure of the
// machine's load as much as of the program, so it is not asserted).
TEST(BoucleFenetre, LaBoucleDEvenementsTourneDurantLesBalayages)
{
    EXIGE_SIM();
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    QSettings().clear();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    ASSERT_NO_FATAL_FAILURE(balaye(p, msRelaxe, 200, 0.001));
    const qsizetype avant = sim.ordres().count("6E");

    double plusLong = 0;
    int pendantBalayage = 0; // timer events while a sweep was running
    QElapsedTimer depuis;
    QTimer horloge;
    horloge.setTimerType(Qt::PreciseTimer);
    QObject::connect(&horloge, &QTimer::timeout, [&] {
        if (depuis.isValid())
            plusLong = std::max(plusLong, depuis.nsecsElapsed() / 1e6);
        depuis.start();
        if (p.etat.acq.etatAcq == eaAttenteResul || p.etat.acq.etatAcq == eaMajResul)
            ++pendantBalayage;
    });
    horloge.start(5);
    QElapsedTimer duree;
    duree.start();
    attendJusqua([&] { return duree.elapsed() >= 10000; }, 11000);
    horloge.stop();

    const qsizetype lancements = sim.ordres().count("6E") - avant;
    std::cout << "[ mesure ] " << lancements
              << " sweeps in 10 s; longest gap between two 5 ms timer events: " << plusLong
              << " ms; " << pendantBalayage << " timer events during the sweeps\n";
    EXPECT_GE(lancements, 10);
    // A sweep run in one handler (a blocking read, a nested loop) would let at
    // most one event through per sweep.
    EXPECT_GE(pendantBalayage, 2 * lancements);
    QSettings().clear();
}
