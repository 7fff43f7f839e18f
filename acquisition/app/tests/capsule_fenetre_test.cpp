// A capsule plugged into the running box: the window shows its channel from
// the identification frames, and the next acquisition takes exactly the
// channels shown.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "Catalogue.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "Voie.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Polls the condition, letting the event loop run for up to 20 ms per pass, until it holds or `ms`
// have elapsed. The condition is evaluated once more for the return value, so a condition that
// becomes true exactly at the deadline still counts.
bool attendQue(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Counts the simulator's logged orders whose whole text is "72". The anchors keep longer orders
// that merely start with 72 out of the count.
int identifications(const TsimTelvo &sim)
{
    return int(sim.ordres().filter(QRegularExpression("^72$")).size());
}

} // namespace

TEST(CapsuleFenetre, BrancherEtDebrancherSuiventLesTramesDIdentification)
{
    EXIGE_SIM();
    // The settings are cleared so that state saved by an earlier run cannot change which channels
    // the window shows.
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    QSettings().clear();

    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // This catalogue entry supplies the unit name expected on channel 2. A null result stops the
    // test before it is dereferenced.
    const Tcapsule *capsule = p.etat.catalogue.tableCapsules.get(0, 80);
    ASSERT_NE(capsule, nullptr);
    // Refusing to read and pretending to write the configuration keeps files out of the test, and
    // confirmeSortie lets close() go through without a prompt.
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.confirmeSortie = [](const QString &) { return true; }; // data left unsaved
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendQue([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    // Waiting for the first "72" ensures that the baseline taken after the plug excludes the
    // exchanges made at start-up.
    ASSERT_TRUE(attendQue([&] { return identifications(sim) > 0; }, 3000));

    const Tcourbe &u2 = p.graphe.voie(2);
    EXPECT_FALSE(u2.active);
    EXPECT_EQ(sim.commande("plug 2 80").left(2), "ok");
    const int avant = identifications(sim);
    ASSERT_TRUE(attendQue([&] { return u2.active; }, 5000));
    ASSERT_TRUE(sequencesFinies(p)); // the set-up that follows the recognition
    // At most two further "72" orders may follow the plug.
    EXPECT_LE(identifications(sim) - avant, 2);
    EXPECT_EQ(p.etat.acq.NbreVoie, 2);
    EXPECT_FALSE(capsule->nomUniteC.isEmpty());
    EXPECT_EQ(u2.nomUnite(), capsule->nomUniteC);
    EXPECT_FALSE(u2.nom.isEmpty());
    // The copy matters because QString::replace works in place, so replacing on a temporary leaves
    // channel 0's name untouched. Every "0" is replaced: for example, "A0" is expected to become
    // "A2".
    EXPECT_EQ(u2.nom, QString(p.graphe.voie(0).nom).replace("0", "2"));
    EXPECT_TRUE(w.widgetsVoie(2).GBvoie->isVisible());

    // The next sweep programs inputs 0 and 2, nothing else.
    const int ordresAvant = int(sim.ordres().size());
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendQue(
        [&] { return sim.ordres().mid(ordresAvant).filter(QRegularExpression("^69 ")).size() > 0; },
        5000));
    const QString programme =
        sim.ordres().mid(ordresAvant).filter(QRegularExpression("^69 ")).first();
    const QStringList octets = programme.split(' ');
    // Requiring at least four tokens keeps octets[1] and the last two tokens in range.
    ASSERT_GE(octets.size(), 4);
    EXPECT_EQ(octets[1], "02") << programme.toStdString();
    EXPECT_EQ(octets.mid(octets.size() - 2), (QStringList{"00", "02"})) << programme.toStdString();
    // The result is not checked, so the test goes on to the unplug after 5 s even if the sweep has
    // not ended.
    attendQue([&] { return p.etat.acq.etatAcq == eaTerminee; }, 5000);

    EXPECT_EQ(sim.commande("unplug 2").left(2), "ok");
    ASSERT_TRUE(attendQue([&] { return !u2.active; }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.etat.acq.NbreVoie, 1);
    EXPECT_FALSE(w.widgetsVoie(2).GBvoie->isVisible());
    w.close();
    // Clears the settings the window wrote while it ran.
    QSettings().clear();
}
