// The awaited steps of the link, through a real QSerialPort on a
// pseudo-terminal. Time is only reported, except the lower bound of the pause
// that must separate two orders.
#include "LienDeTest.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

using namespace std::chrono;

namespace {

QCoro::Task<bool> deuxOrdres(TlienTelvo &lien, QByteArray a, QByteArray b)
{
    const TresultatLien ra = co_await lien.ecrit(a);
    const TresultatLien rb = co_await lien.ecrit(b);
    co_return (ra.TelvoPresent && rb.TelvoPresent);
}

// A sequence that takes its turn, sends two orders and notes when it ran.
QCoro::Task<bool> aSonTour(TlienTelvo &lien, QByteArray a, QByteArray b, QStringList &ordre)
{
    const TlienTelvo::Tjeton jeton = co_await lien.acquiert();
    if (!jeton)
        co_return false;
    ordre << QString::fromLatin1(a);
    co_await lien.ecrit(a);
    co_await lien.ecrit(b);
    co_return true;
}

const QByteArray trame = [] {
    QByteArray t;
    for (int i = 0; i < 32; ++i)
        t += char(0xA0 + i);
    return t;
}();

} // namespace

TEST_F(LienOuvert, LOrdrePartEntierPuisSaPauseRetientLeSuivant)
{
    boite.repond([](char) { return QByteArray(); });
    const QByteArray a("\x69\x00\x40", 3), b("\xde", 1);
    const auto confie = steady_clock::now(); // before `a` can have left
    ASSERT_EQ(attendFin(deuxOrdres(lien, a, b)), true);

    ASSERT_TRUE(attendJusqua([&] { return boite.arrivees().size() >= 2; }, 2000))
        << "the two orders arrive in separate chunks";
    const auto arrivees = boite.arrivees();
    QByteArray tout;
    for (const auto &x : arrivees)
        tout += x.octets;
    EXPECT_EQ(tout, a + b);
    ASSERT_EQ(arrivees.back().octets, b);
    auto ms = [](steady_clock::duration d) { return duration<double, std::milli>(d).count(); };
    std::cout << "[ mesure ] on the box side, "
              << ms(arrivees.back().quand - arrivees.front().quand)
              << " ms between the orders; the first came " << ms(arrivees.front().quand - confie)
              << " ms after it was handed to the link\n";
    // The box's own thread may see `a` late, so the bound is taken from the
    // moment `a` was handed over, which is before it left.
    EXPECT_GE(ms(arrivees.back().quand - confie), 25.0);
}

TEST_F(LienOuvert, LaBoucleDEvenementsTournePendantUnOrdreEtSaPause)
{
    int ticks = 0;
    QTimer horloge;
    horloge.setTimerType(Qt::PreciseTimer);
    QObject::connect(&horloge, &QTimer::timeout, [&] { ++ticks; });
    horloge.start(5);
    int pendant = -1;
    auto compte = [&]() -> QCoro::Task<bool> {
        const int debut = ticks;
        const TresultatLien r = co_await lien.ecrit("m");
        pendant = ticks - debut;
        co_return bool(r);
    };
    ASSERT_EQ(attendFin(compte()), true);
    std::cout << "[ mesure ] 5 ms ticks during one order: " << pendant << "\n";
    // A blocking send lets no tick through until it returns.
    EXPECT_GE(pendant, 2);
    EXPECT_EQ(boite.attend(1), "m");
}

TEST_F(LienOuvert, LaRequetePrendSesOctetsEtLeGestionnaireAucun)
{
    // The reply starts during the pause and comes in over many reads.
    boite.repond([](char c) { return c == 'r' ? trame : QByteArray(); }, microseconds(300));
    QByteArray vuParLeGestionnaire;
    lien.setTriggerAvail([&](const QByteArray &o) { vuParLeGestionnaire += o; });

    const auto r = attendFin(lien.requeteAsync("r", 32, 18));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->octets, trame);
    EXPECT_TRUE(r->TelvoPresent);
    EXPECT_FALSE(r->delaiEcoule);
    EXPECT_TRUE(vuParLeGestionnaire.isEmpty());

    // Once it ended, the stream goes to the handler again.
    boite.ecrit("flux");
    ASSERT_TRUE(attendJusqua([&] { return vuParLeGestionnaire.size() >= 4; }, 2000));
    EXPECT_EQ(vuParLeGestionnaire, "flux");
}

TEST_F(LienOuvert, UnBoitierMuetOuUneReponseCourteFinitSurLAttenteEnTicks)
{
    boite.repond([](char c) { return c == 'a' ? QByteArray("\x01", 1) : QByteArray(); });
    const struct
    {
        const char *ordre;
        QByteArray attendu;
    } cas[] = {{"x", {}}, {"a", QByteArray("\x01", 1)}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ordre);
        QElapsedTimer t;
        t.start();
        // Started before the request's own wait, which begins after the pause.
        const TattenteTicks avant(3);
        const auto r = attendFin(lien.requeteAsync(c.ordre, 2, 3));
        ASSERT_TRUE(r);
        std::cout << "[ mesure ] request of 3 ticks (+25 ms) ended after " << t.elapsed()
                  << " ms\n";
        EXPECT_EQ(r->octets, c.attendu);
        EXPECT_TRUE(r->delaiEcoule);
        EXPECT_TRUE(r->TelvoPresent);
        EXPECT_TRUE(avant.expiree());
    }
}

TEST_F(LienOuvert, LesSequencesPrennentLeLienChacuneASonTourDansLOrdreDArrivee)
{
    boite.repond([](char) { return QByteArray(); });
    QStringList ordre;
    // Started together: the first takes the link, the others wait at once.
    auto a = aSonTour(lien, "A1", "A2", ordre);
    auto b = aSonTour(lien, "B1", "B2", ordre);
    auto c = aSonTour(lien, "C1", "C2", ordre);
    EXPECT_EQ(ordre, QStringList({"A1"}));
    EXPECT_TRUE(lien.estOccupe());
    EXPECT_FALSE(lien.essaieAcquerir()) << "a tick is skipped while a sequence runs";
    auto tous = [&]() -> QCoro::Task<bool> {
        const bool ra = co_await a;
        const bool rb = co_await b;
        const bool rc = co_await c;
        co_return (ra && rb && rc);
    };
    ASSERT_EQ(attendFin(tous()), true);
    EXPECT_EQ(ordre, QStringList({"A1", "B1", "C1"}));
    ASSERT_TRUE(attendJusqua([&] { return boite.arrivees().size() >= 6; }, 2000));
    QByteArray tout;
    for (const auto &x : boite.arrivees())
        tout += x.octets;
    EXPECT_EQ(tout, "A1A2B1B2C1C2");

    EXPECT_FALSE(lien.estOccupe());
    TlienTelvo::Tjeton jeton = lien.essaieAcquerir();
    EXPECT_TRUE(jeton);
    jeton.libere();
    EXPECT_FALSE(lien.estOccupe());
}

TEST_F(LienOuvert, LaVidangeEcouteEtPrendCeQuiEstArrive)
{
    // A box that keeps streaming until told to stop.
    std::atomic<bool> arret{false};
    std::thread flux([&] {
        while (!arret) {
            boite.ecrit("s");
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    int vus = 0;
    lien.setTriggerAvail([&](const QByteArray &o) { vus += int(o.size()); });
    int vusPendant = -1;
    auto vidange = [&]() -> QCoro::Task<std::pair<QByteArray, QByteArray>> {
        const int avant = vus;
        const TresultatLien pendantFlux = co_await lien.ecoute(20);
        vusPendant = vus - avant;
        arret = true;
        flux.join();
        lien.videEntree();
        const TresultatLien apres = co_await lien.ecoute(20);
        co_return std::pair(pendantFlux.octets, apres.octets);
    };
    const auto r = attendFin(vidange());
    if (flux.joinable()) {
        arret = true;
        flux.join();
    }
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->first.isEmpty());
    EXPECT_EQ(r->first.count('s'), r->first.size());
    EXPECT_EQ(vusPendant, 0);
    EXPECT_TRUE(r->second.isEmpty());
}

TEST_F(LienOuvert, LaVitesseChangeApresLeDepartDeLOrdre)
{
    auto vitesse = [&]() -> QCoro::Task<bool> {
        co_await lien.ecrit(QByteArray("\xdf\x00", 2));
        const TresultatLien r = co_await lien.changeVitesseAsync(9600);
        co_return bool(r);
    };
    ASSERT_EQ(attendFin(vitesse()), true);
    EXPECT_EQ(boite.attend(2), QByteArray("\xdf\x00", 2));
    EXPECT_EQ(boite.vitesseEsclave(), 9600);
    EXPECT_EQ(lien.vitesse(), 9600);
}

TEST(Sequences, EnLAbsenceDuBoitierLesEtapesFinissentAussitotSansRienEnvoyer)
{
    TpseudoTerminal boite;
    PortsEnv env(boite.chemin());
    TlienTelvo lien;
    ASSERT_TRUE(lien.ouvre(1, 115200));
    boite.ecrit("abc");
    const auto e = attendFin(lien.ecrit("r"), 0);
    const auto l = attendFin(lien.requeteAsync("r", 32, 100000), 0);
    const auto p = attendFin(lien.pause(3600000), 0);
    ASSERT_TRUE(e && l && p) << "nothing to wait for";
    EXPECT_FALSE(e->TelvoPresent || l->TelvoPresent || p->TelvoPresent);
    EXPECT_TRUE(l->octets.isEmpty());
    EXPECT_TRUE(boite.lit().isEmpty()); // nothing comes within the read's time
    ASSERT_EQ(attendFin(lien.changeVitesseAsync(9600), 0).has_value(), true);
    EXPECT_EQ(lien.vitesse(), 9600);
}

// Every kind of await ends at once, reporting the link absent, when the box is
// unplugged or the port closed; the waits are long enough that only that ends
// them.
TEST(Sequences, UnLienPerduFinitLAttenteEnCours)
{
    using Tetape = std::function<QCoro::Task<TresultatLien>(TlienTelvo &)>;
    const struct
    {
        const char *nom;
        Tetape etape;
    } etapes[] = {
        {"lit", [](TlienTelvo &l) { return l.lit(32, 100000); }},
        {"requete", [](TlienTelvo &l) { return l.requeteAsync("r", 32, 100000); }},
        {"pause", [](TlienTelvo &l) { return l.pause(3600000); }},
        {"ecoute", [](TlienTelvo &l) { return l.ecoute(3600000); }},
    };
    for (const bool debranche : {true, false})
        for (const auto &e : etapes) {
            SCOPED_TRACE(std::string(e.nom) + (debranche ? " unplugged" : " closed"));
            TpseudoTerminal boite;
            PortsEnv env(boite.chemin());
            TlienTelvo lien;
            ASSERT_TRUE(lien.ouvre(1, 115200));
            lien.TelvoPresent = true;
            QSignalSpy perdu(&lien, &TlienTelvo::lienPerdu);
            auto fin = std::make_shared<std::optional<TresultatLien>>();
            recueille(e.etape(lien), fin);
            ASSERT_FALSE(fin->has_value()) << "under way";
            if (debranche)
                boite.coupe();
            else
                lien.ferme();
            ASSERT_TRUE(attendJusqua([&] { return fin->has_value(); }, 20000));
            EXPECT_FALSE((*fin)->TelvoPresent);
            EXPECT_FALSE((*fin)->lienDetruit);
            EXPECT_FALSE((*fin)->delaiEcoule);
            EXPECT_FALSE(lien.TelvoPresent);
            EXPECT_EQ(perdu.count(), debranche ? 1 : 0);
            // What the sequence does next ends at once too.
            const auto suite = attendFin(lien.ecrit("r"), 0);
            ASSERT_TRUE(suite);
            EXPECT_FALSE(suite->TelvoPresent);
        }
}

// Closing the window destroys the link in the middle of sequences, maybe with
// their resumption already queued: each one ends inside the destructor, told
// the link is gone, even one that goes on without looking. Run under ASan.
TEST(Sequences, UnLienDetruitFinitToutesLesAttentesEnCours)
{
    for (const bool fermeAvant : {false, true}) {
        SCOPED_TRACE(fermeAvant ? "closed, then destroyed" : "destroyed");
        TpseudoTerminal boite;
        boite.repond([](char) { return QByteArray(); });
        PortsEnv env(boite.chemin());
        auto *fenetre = new QObject;
        auto *lien = new TlienTelvo(fenetre);
        ASSERT_TRUE(lien->ouvre(1, 115200));
        lien->TelvoPresent = true;

        std::vector<TresultatLien> vus;
        bool finA = false, finB = false, finC = false, jetonB = true;
        auto insouciante = [&](TlienTelvo &l) -> QCoro::Task<> {
            const TlienTelvo::Tjeton jeton = co_await l.acquiert();
            vus.push_back(co_await l.lit(32, 100000));
            vus.push_back(co_await l.ecrit("r"));
            vus.push_back(co_await l.requeteAsync("r", 2, 100000));
            vus.push_back(co_await l.pause(3600000));
            vus.push_back(co_await l.ecoute(3600000));
            vus.push_back(co_await l.changeVitesseAsync(9600));
            finA = true;
        };
        auto sonTour = [&](TlienTelvo &l) -> QCoro::Task<> {
            const TlienTelvo::Tjeton jeton = co_await l.acquiert();
            jetonB = bool(jeton);
            finB = true;
        };
        auto sansTour = [&](TlienTelvo &l) -> QCoro::Task<> {
            vus.push_back(co_await l.pause(3600000));
            finC = true;
        };
        insouciante(*lien);
        sonTour(*lien);
        sansTour(*lien);
        ASSERT_FALSE(finA || finB || finC);
        if (fermeAvant)
            lien->ferme(); // resumptions queued, not run yet
        delete fenetre;
        EXPECT_TRUE(finA && finB && finC);
        EXPECT_FALSE(jetonB);
        ASSERT_EQ(vus.size(), 7u);
        for (const TresultatLien &r : vus) {
            EXPECT_TRUE(r.lienDetruit);
            EXPECT_FALSE(r.TelvoPresent);
        }
        // Nothing left for the dead link runs later.
        int tours = 0;
        QTimer::singleShot(0, [&] { ++tours; });
        QTimer::singleShot(5, [&] { ++tours; });
        ASSERT_TRUE(attendJusqua([&] { return tours == 2; }, 2000));
    }
}
