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

// Sweeps follow one another with their launches, drains and drawings: the
// event loop never stops for long. The figure is printed.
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
    QElapsedTimer depuis;
    QTimer horloge;
    horloge.setTimerType(Qt::PreciseTimer);
    QObject::connect(&horloge, &QTimer::timeout, [&] {
        if (depuis.isValid())
            plusLong = std::max(plusLong, depuis.nsecsElapsed() / 1e6);
        depuis.start();
    });
    horloge.start(5);
    QElapsedTimer duree;
    duree.start();
    attendJusqua([&] { return duree.elapsed() >= 10000; }, 11000);
    horloge.stop();

    const qsizetype lancements = sim.ordres().count("6E") - avant;
    std::cout << "[ mesure ] " << lancements
              << " sweeps in 10 s; longest gap between two 5 ms timer events: " << plusLong
              << " ms\n";
    EXPECT_GE(lancements, 10);
    EXPECT_LT(plusLong, 60);
    QSettings().clear();
}
