// The window's sequences on the link against the paced simulator: what comes
// during a launch waits until it is done, and closing the window or ending
// the program in the middle of one ends cleanly (the sanitizer suite runs
// these too).
#include "Attente.h"
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "ServeurDDE.h"
#include "SimTelvo.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

struct SequencesFenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }

    // Launches begun (the output ramp set back to 0) and ended (the values
    // cleared after the launch order of a threshold sweep).
    struct Tlancements
    {
        int debuts = 0, fins = 0;
        bool enCours() const { return debuts > fins; }
    };
    static std::shared_ptr<Tlancements> compteLancements(TmoteurAcq &m)
    {
        auto l = std::make_shared<Tlancements>();
        m.rampeSortie = [l](double t) -> QCoro::Task<bool> {
            if (t == 0)
                ++l->debuts;
            co_return true;
        };
        m.effaceValeurs = [l] { ++l->fins; };
        return l;
    }

    // In a launch, the last order the box received starting with `ordre`.
    static bool dansLeLancement(const TsimTelvo &sim, const Tlancements &l, const QString &ordre)
    {
        const QStringList o = sim.ordres();
        return l.enCours() && !o.isEmpty() && o.last().startsWith(ordre);
    }

    // Every launch's orders in a row: stop, trigger, program, start.
    static void lancementsEntiers(const QStringList &o)
    {
        for (qsizetype i = 0; i < o.size(); ++i) {
            if (o[i] != "6D" || i + 3 >= o.size())
                continue;
            SCOPED_TRACE(o.mid(i, 4).join(" | ").toStdString());
            EXPECT_TRUE(o[i + 1].startsWith("6C "));
            EXPECT_TRUE(o[i + 2].startsWith("69 "));
            EXPECT_EQ(o[i + 3], "6E");
        }
    }
};

} // namespace

// A macro and the space bar that come while a launch drains the box are
// handled once it is done: nothing comes between its orders.
TEST_F(SequencesFenetre, MacroEtBarreDEspaceAttendentLaFinDuLancement)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    TserveurDDE serveur;
    p.lieServeur(serveur);
    const auto lancements = compteLancements(p.moteur);
    // When each was handled: whether a launch was under way, how many had ended.
    Tlancements aLaMacro{-1, -1}, aLaBarre{-1, -1};
    QTemporaryDir dossier;
    w.EcritConfig = [&](const QString &nom) {
        aLaMacro = *lancements;
        return w.EcritConfigFichier(nom);
    };
    const auto nouvelle = p.moteur.nouvelleAcquisition;
    p.moteur.nouvelleAcquisition = [&, nouvelle] {
        aLaBarre = *lancements;
        if (nouvelle)
            nouvelle();
    };
    // Threshold sweeps, one after the other; with pages kept "RàZ" is on and
    // the space bar erases and starts again.
    ASSERT_NO_FATAL_FAILURE(balaye(p, msSeuil, 100, 0.001));
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.nbrePages >= 2; }, 10000));
    ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->ResetBtn->isEnabled(); }, 5000));
    aLaBarre = {-1, -1};

    ASSERT_TRUE(attendJusqua([&] { return dansLeLancement(sim, *lancements, "6D"); }, 10000));
    const int finis = lancements->fins;
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(" + dossier.filePath("pendant") + ")"));
    QTest::keyClick(&w, Qt::Key_Space);
    ASSERT_TRUE(attendJusqua([&] { return aLaMacro.fins >= 0 && aLaBarre.fins >= 0; }, 5000));

    EXPECT_TRUE(QFile::exists(dossier.filePath("pendant.mt2")));
    EXPECT_FALSE(aLaMacro.enCours());
    EXPECT_FALSE(aLaBarre.enCours());
    EXPECT_EQ(aLaMacro.fins, finis + 1);
    EXPECT_EQ(aLaBarre.fins, finis + 1);
    // The space bar's own launch follows.
    ASSERT_TRUE(attendJusqua([&] { return lancements->fins >= finis + 2; }, 5000));
    lancementsEntiers(sim.ordres());
}

// Closing the window in the middle of a launch: the launch ends, then the
// exit's stop order, and the window closes.
TEST_F(SequencesFenetre, FermerPendantUnLancement)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    const auto lancements = compteLancements(p.moteur);
    ASSERT_NO_FATAL_FAILURE(balaye(p, msSeuil, 100, 0.001));
    ASSERT_TRUE(attendJusqua([&] { return dansLeLancement(sim, *lancements, "6D"); }, 10000));
    const int finis = lancements->fins;

    ASSERT_TRUE(ferme(p));
    EXPECT_EQ(lancements->fins, finis + 1);
    EXPECT_FALSE(p.lien.TelvoPresent);
    const QStringList o = sim.ordres();
    lancementsEntiers(o);
    ASSERT_GE(o.size(), 2);
    EXPECT_EQ(o.mid(o.size() - 2), (QStringList{"6E", "6D"})); // stopped at the exit
    EXPECT_EQ(QSettings().value("COM/num").toString(), "1");
}

// The program ended in the middle of a launch, in its drain or while it sends
// its orders: the window and the engine go before the link, and every
// sequence ends there, touching nothing that is gone.
TEST_F(SequencesFenetre, FinDuProgrammePendantUnLancement)
{
    const struct
    {
        const char *moment;
        const char *dernierOrdre; // the last order the box received
    } cas[] = {{"in the drain", "6D"}, {"among the orders", "6C"}};
    EXIGE_SIM();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.moment);
        TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:5:1500c"});
        ASSERT_TRUE(sim.pret());
        TportsTelvo ports(sim.lien());
        auto p = std::make_unique<TprogrammeTelvo>();
        ASSERT_NO_FATAL_FAILURE(prepareSurBoite(*p));
        const auto lancements = compteLancements(p->moteur);
        ASSERT_NO_FATAL_FAILURE(balaye(*p, msSeuil, 100, 0.001));
        ASSERT_TRUE(
            attendJusqua([&] { return dansLeLancement(sim, *lancements, c.dernierOrdre); }, 10000));
        p.reset();
        // The launch stopped there: it never reached its end.
        EXPECT_TRUE(lancements->enCours());
        // Whatever was queued for the program runs now, or never.
        int tours = 0;
        QTimer::singleShot(0, [&] { ++tours; });
        QTimer::singleShot(100, [&] { ++tours; });
        EXPECT_TRUE(attendJusqua([&] { return tours == 2; }, 2000));
    }
}
