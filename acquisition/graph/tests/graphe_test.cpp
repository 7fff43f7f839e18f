/*
 * Unit tests of the graph model: the fourteen channel slots a new Tgraphe holds, numbering of
 * same-named channels, axis steps, the world-to-pixel mapping, layout by calculeEchelles, the ring
 * of remanence pages, the time origin at the trigger, the trigger threshold, publication of
 * acquired points into displayed ones, the radar filter, axis dragging and the calculated channel.
 * Each test gets a fresh TetatTelvo and a Tgraphe built on it, and steers the graph partly through
 * that state (etat.acq, etat.reglages). Tests that need data call exemple::remplit, which fills
 * the current vectors and publishes them through CourantVersAff.
 */
#include "EtatTelvo.h"
#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "SortieBinaire.h"
#include "VoieCalculee.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Fed to setDelta, XWindow and setSeuilSynchro to check what they do with a value that is not a
// number.
const double NaN = std::numeric_limits<double>::quiet_NaN();

class GrapheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the C locale, number formatting does not depend on the machine, so string checks
        // such as FormatAxe's "100" or the cursor texts hold everywhere.
        QLocale::setDefault(QLocale::c());
        // etat is declared before g, so g is destroyed first; the graph is given etat at
        // construction and the tests read and change it afterwards.
        g = std::make_unique<Tgraphe>(etat);
    }
    TetatTelvo etat;
    std::unique_ptr<Tgraphe> g;
};

// Every slot after construction, checked against a table indexed by slot: name, unit, box number,
// sensor and display range (equal at first) and colour. All start inactive, with the cross marker,
// no offset and no UseBis.
TEST_F(GrapheTest, QuatorzeEmplacements)
{
    struct Slot
    {
        const char *nom, *unite;
        int numero;
        double mini, maxi;
        QColor couleur;
    };
    const QColor bleu(0, 0, 255), rouge(255, 0, 0), vert(0, 128, 0), noir(0, 0, 0);
    // Slots 7 to 9 reuse the names U1 to U3 with a ±25 V range. Box numbers 11, 12 and 13 each
    // appear twice.
    const Slot table[NbreVoies] = {
        {"U0", "V", 0, -5, 5, bleu},        {"U1", "V", 1, -5, 5, rouge},
        {"U2", "V", 2, -5, 5, vert},        {"U3", "V", 3, -5, 5, noir},
        {"I1", "A", 12, -0.25, 0.25, bleu}, {"I2", "A", 13, -0.25, 0.25, rouge},
        {"I3", "A", 14, -0.25, 0.25, vert}, {"U1", "V", 8, -25, 25, bleu},
        {"U2", "V", 9, -25, 25, rouge},     {"U3", "V", 10, -25, 25, vert},
        {"Y", "", 11, -5, 5, noir},         {"X", "", 11, -5, 5, noir},
        {"X", "", 12, -5, 5, noir},         {"t", "s", 13, -5, 5, noir},
    };
    for (int i = 0; i < NbreVoies; ++i) {
        const Tcourbe &c = g->voie(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(c.nom, table[i].nom);
        EXPECT_EQ(c.nomUnite(), table[i].unite);
        EXPECT_EQ(c.NumeroTelvo, table[i].numero);
        EXPECT_EQ(c.MiniCapteur, table[i].mini);
        EXPECT_EQ(c.MaxiCapteur, table[i].maxi);
        EXPECT_EQ(c.Mini, table[i].mini);
        EXPECT_EQ(c.Maxi, table[i].maxi);
        EXPECT_EQ(c.couleur, table[i].couleur);
        EXPECT_FALSE(c.active);
        EXPECT_EQ(c.Motif, mCroix);
        EXPECT_EQ(c.offset, 0);
        EXPECT_FALSE(c.UseBis);
    }
    EXPECT_EQ(g->voie(4).capteur, "Ampéremètre");
    EXPECT_EQ(g->voie(8).capteur, "Voltmètre");
    EXPECT_EQ(g->voie(13).signif, "Durée");
    EXPECT_EQ(g->voie(4).nomUniteAff, "mA");
    // The slots are of different kinds: slot 10 is a sensor channel and slot 12 a calculated one.
    EXPECT_NE(dynamic_cast<TvoieCapteur *>(&g->voie(10)), nullptr);
    EXPECT_NE(dynamic_cast<TvoieCalculee *>(&g->voie(12)), nullptr);
    EXPECT_EQ(g->voieAbscisse, VoieTemps);
    EXPECT_EQ(etat.acq.modeAcq, maTemps);
    EXPECT_EQ(etat.acq.modeSynchro, msManuel);
    EXPECT_TRUE(g->traceLigne);
    EXPECT_FALSE(g->traceMotif);
    EXPECT_EQ(g->DessinPeriode.Texte, QStringList{"période"});
    EXPECT_EQ(g->sortieBinaire().nom, "SB");
}

// numeroteHomonymes appends slot + 1 to each active channel whose name another active channel
// within VoieAnaMax shares. For example, slots 0 and 7 named "U" become U1 and U8. A name that is
// unique ("V", "T0") is kept.
TEST_F(GrapheTest, LesVoiesActivesDeMemeNomSontNumerotees)
{
    struct Cas
    {
        int anaMax;
        std::vector<std::pair<int, const char *>> actives; // slot, name
        std::vector<const char *> attendus;                // names afterwards, same order
    };
    // In the last case slot 7 lies past the box's inputs, so slot 0's "U" has no homonym and stays
    // as it is.
    const Cas cas[] = {
        {10, {{0, "U"}, {7, "U"}}, {"U1", "U8"}},
        {10, {{0, "U"}, {2, "U"}, {9, "U"}}, {"U1", "U3", "U10"}},
        {10, {{0, "T0"}, {1, "T1"}}, {"T0", "T1"}},
        {10, {{0, "U"}, {1, "V"}, {2, "U"}}, {"U1", "V", "U3"}},
        // Beyond the box's inputs nothing is looked at.
        {3, {{0, "U"}, {7, "U"}}, {"U", "U"}},
    };
    for (const Cas &c : cas) {
        TetatTelvo e;
        Tgraphe gr(e);
        gr.VoieAnaMax = indiceVoie(c.anaMax);
        for (const auto &[i, nom] : c.actives) {
            gr.voie(i).active = true;
            gr.voie(i).nom = nom;
        }
        // An inactive channel of the same name is left alone.
        gr.voie(5).nom = "U";
        gr.numeroteHomonymes();
        for (size_t k = 0; k < c.actives.size(); ++k)
            EXPECT_EQ(gr.voie(c.actives[k].first).nom, QString(c.attendus[k]))
                << "slot " << c.actives[k].first;
        EXPECT_EQ(gr.voie(5).nom, QString("U"));
        // Once numbered, a second pass changes nothing.
        gr.numeroteHomonymes();
        EXPECT_EQ(gr.voie(c.actives[0].first).nom, QString(c.attendus[0]));
    }
}

// With bounds 0..5, the first argument picks a step of 1 (true) or 2 (false). With -3.3..7.1 the
// step is 2, and the first graduation is -2, the first multiple of 2 at or above -3.3.
TEST_F(GrapheTest, PasDesGraduations)
{
    Tcourbe &u = g->voie(0);
    u.setDelta(true, 0, 5);
    EXPECT_DOUBLE_EQ(u.deltaAxe, 1);
    EXPECT_DOUBLE_EQ(u.pointDebut, 0);
    u.setDelta(false, 0, 5);
    EXPECT_DOUBLE_EQ(u.deltaAxe, 2);
    u.setDelta(true, -3.3, 7.1);
    EXPECT_DOUBLE_EQ(u.deltaAxe, 2);
    EXPECT_DOUBLE_EQ(u.pointDebut, -2);

    // An ampere channel is graduated in mA: a step of 0.1 A with exponent 1e-3 prints as "100",
    // and the axis is named I1/mA.
    Tcourbe &i = g->voie(4); // -0.25 .. 0.25 A
    i.setDelta(true, -0.25, 0.25);
    EXPECT_DOUBLE_EQ(i.deltaAxe, 0.1);
    EXPECT_DOUBLE_EQ(i.exposant, 1e-3);
    EXPECT_EQ(i.NbreChiffre, 3);
    EXPECT_EQ(i.FormatAxe(0.1 / i.exposant), "100");
    EXPECT_EQ(i.NomAxe(i.exposant), "I1/mA");

    // For the unit "tr/min" the exponent stays 1 both for a huge range and for a tiny one.
    Tcourbe n(0, "n", "tr/min", QString(), 0);
    n.setDelta(true, 0, 30000);
    EXPECT_EQ(n.exposant, 1);
    n.setDelta(true, 0, 0.003);
    EXPECT_EQ(n.exposant, 1);

    // No range, no number: a usable step, no crash.
    for (auto [mini, maxi] : {std::pair{2.0, 2.0}, {0.0, 0.0}, {NaN, NaN}, {-1e308, 1e308}}) {
        // Each of these gives a positive finite step and 3 or 4 digits: an empty range, a zero
        // range, NaN and a range near the double limits.
        u.setDelta(true, mini, maxi);
        EXPECT_GT(u.deltaAxe, 0) << mini;
        EXPECT_TRUE(std::isfinite(u.deltaAxe));
        EXPECT_GE(u.NbreChiffre, 3);
        EXPECT_LE(u.NbreChiffre, 4);
    }
}

TEST_F(GrapheTest, MondeVersPixel)
{
    Tcourbe &c = g->voie(0);
    // The pixel is a * value + b, so here the pixel equals the value before rounding.
    c.a = 1;
    c.b = 0;
    EXPECT_EQ(c.XWindow(2.5), 2); // halves to even
    EXPECT_EQ(c.XWindow(3.5), 4);
    EXPECT_EQ(c.XWindow(-2.5), -2);
    // XWindow returns -1 for NaN, for infinities and for results far outside any window.
    EXPECT_EQ(c.XWindow(NaN), -1);
    EXPECT_EQ(c.XWindow(1e12), -1);
    EXPECT_EQ(c.XWindow(-1e12), -1);
    EXPECT_EQ(c.XWindow(std::numeric_limits<double>::infinity()), -1);
    // With a = -2 and b = 100, 10 maps to -20 + 100 = 80. XMonde inverts it: (80 - 100) / -2 = 10.
    c.a = -2;
    c.b = 100;
    EXPECT_EQ(c.XWindow(10), 80);
    EXPECT_DOUBLE_EQ(c.XMonde(80), 10);
}

// chercheMinmax scans the first n displayed points and widens by the margin. A constant 1 gives
// 0.8 .. 1.2, and the result is clamped to the sensor range: 4.9 + 0.2 becomes 5, and -6 becomes
// -5.
TEST_F(GrapheTest, EtendueDesPointsAffiches)
{
    Tcourbe &c = g->voie(0); // sensor range -5 .. 5: margin 0.2
    c.vecteurAff.fill(1.0);
    double mini, maxi;
    c.chercheMinmax(100, mini, maxi);
    EXPECT_DOUBLE_EQ(mini, 0.8);
    EXPECT_DOUBLE_EQ(maxi, 1.2);
    c.vecteurAff[3] = 4.9;
    c.vecteurAff[4] = -6;
    c.chercheMinmax(100, mini, maxi);
    EXPECT_DOUBLE_EQ(maxi, 5);
    EXPECT_DOUBLE_EQ(mini, -5);
    // With n = 1 only point 0 (value 1) is seen, so the outliers at 3 and 4 no longer count.
    c.chercheMinmax(1, mini, maxi);
    EXPECT_DOUBLE_EQ(maxi, 1.2);
}

// Layout of a 1000×700 window with 16×10 characters and a margin of 5. The curve area spans
// 45..1000 across and 21..679 down. Time 0..0.04 s fills that width, and U0's 5 V and -5 V land on
// its top and bottom.
TEST_F(GrapheTest, EchellesDesBandes)
{
    exemple::remplit(*g, 101);
    g->LimiteFenetre = {0, 0, 1000, 700};
    g->HautCarac = 16;
    g->LargCarac = 10;
    g->Marge = 5;
    g->calculeEchelles();
    EXPECT_EQ(g->NbreCourbe, 4);
    EXPECT_TRUE(g->avecAxeX && g->avecAxeY && g->grandAxeX && g->grandAxeY);
    EXPECT_EQ(g->LimiteCourbe.Left, 45);
    EXPECT_EQ(g->LimiteCourbe.Top, 21);
    EXPECT_EQ(g->LimiteCourbe.Bottom, 679);
    const Tcourbe &t = g->voie(VoieTemps);
    EXPECT_EQ(t.XWindow(0), 45);
    EXPECT_EQ(t.XWindow(0.04), 1000);
    const Tcourbe &u = g->voie(0);
    EXPECT_EQ(u.XWindow(5), 21);
    EXPECT_EQ(u.XWindow(-5), 679);

    // Stacked view: four bands one under the other.
    g->AnalyseurLogique = true;
    // In the stacked view each channel gets its own band: U0's band starts 5 pixels below the
    // area, and the bands do not overlap.
    g->calculeEchelles();
    EXPECT_EQ(g->voie(0).courbeTop, g->LimiteCourbe.Top + 5);
    EXPECT_LT(g->voie(0).courbeBottom, g->voie(1).courbeTop);
    EXPECT_LE(g->voie(3).courbeBottom, g->LimiteCourbe.Bottom);

    // A positive quantity gets a little room below 0 in its band.
    Tcourbe &p = g->voie(1);
    // For a positive channel ranged 0..10, the band's bottom is at -10/25 = -0.4, which leaves 4%
    // of the range below zero.
    p.setMinMax(0, 10);
    p.positif = true;
    p.vecteurAff.fill(5);
    g->calculeEchelles();
    EXPECT_LT(p.XWindow(0), p.courbeBottom);
    EXPECT_EQ(p.XWindow(-10.0 / 25), p.courbeBottom);
}

// A zero range (U0 at 2..2, time at 0..0) must still give a finite, nonzero a and a finite b.
// Value 2 must land inside the band, and time 0 must map to a real pixel rather than -1.
TEST_F(GrapheTest, UneEtendueNulleGardeLaCorrespondanceUtilisable)
{
    g->VoieAnaMax = 10;
    Tcourbe &c = g->voie(0);
    c.active = true;
    c.setMinMax(2, 2);
    c.vecteurAff.fill(2);
    Tcourbe &t = g->voie(VoieTemps);
    t.Mini = t.Maxi = 0;
    g->NbreAff = 10;
    g->LimiteFenetre = {0, 0, 400, 300};
    g->HautCarac = 16;
    g->LargCarac = 10;
    g->Marge = 5;
    g->calculeEchelles();
    for (const Tcourbe *v : {&c, &t}) {
        EXPECT_TRUE(std::isfinite(v->a) && v->a != 0);
        EXPECT_TRUE(std::isfinite(v->b));
    }
    const int y = c.XWindow(2);
    EXPECT_GE(y, c.courbeTop);
    EXPECT_LE(y, c.courbeBottom);
    EXPECT_NE(t.XWindow(0), -1);
}

TEST_F(GrapheTest, AnneauDesPagesDeRemanence)
{
    exemple::remplit(*g, 50);
    // remplit set NbreInter to 50 points; 60 marks the acquisition as not complete, so sauvePage
    // keeps nothing.
    g->NbreInter = 60; // interrupted: nothing stored
    g->sauvePage();
    EXPECT_EQ(g->premierePage, 0);
    EXPECT_EQ(g->nbrePages, 0);

    g->NbreInter = 50;
    // At most 15 pages are kept. After 16 saves slot 1 holds the 16th and slot 15 the 15th, and
    // oldNbre records each page's point count.
    for (int n = 1; n <= 16; ++n) {
        g->voie(0).vecteurAff[0] = n;
        g->sauvePage();
        EXPECT_EQ(g->nbrePages, std::min(n, 15));
    }
    EXPECT_EQ(g->premierePage, 1); // the 16th went to slot 1 again
    EXPECT_EQ(g->voie(0).oldVecteur[1][0], 16);
    EXPECT_EQ(g->voie(0).oldVecteur[15][0], 15);
    EXPECT_EQ(g->oldNbre[1], 50);
    // effaceDonnees empties both the displayed points and the page ring.
    g->effaceDonnees();
    EXPECT_EQ(g->NbreAff, 0);
    EXPECT_EQ(g->nbrePages, 0);
    EXPECT_EQ(g->premierePage, 0);
}

// Samples are 1 ms apart over 0..0.1 s, and valueSynchro 2048 stands for 0 V on channel 0.
TEST_F(GrapheTest, OrigineDesTempsAuDeclenchement)
{
    etat.acq.deltat = 0.001;
    g->NbreInter = 100;
    g->NbreAff = 101;
    Tcourbe &v = g->voie(0);
    Tcourbe &t = g->voie(VoieTemps);
    for (int k = 0; k <= 100; ++k)
        t.vecteurAff[std::size_t(k)] = k * etat.acq.deltat;
    g->preTrig = true;
    g->montant = true;
    g->valeurSynchro = 2048; // 0 V

    // No crossing in the first quarter: the origin stays at the first sample.
    v.vecteurAff.fill(1);
    // With pre-trigger and no rising crossing, the times are left as they are.
    g->setOrigineTemps();
    EXPECT_EQ(t.vecteurAff[0], 0);
    EXPECT_DOUBLE_EQ(t.vecteurAff[100], 0.1);
    EXPECT_DOUBLE_EQ(t.Maxi, 0.1);

    // Rising through 0 V at sample 10.
    for (int k = 0; k <= 100; ++k)
        v.vecteurAff[std::size_t(k)] = k < 10 ? -1 : 1;
    // The crossing at sample 10 becomes time 0: every time shifts by -10 ms, and Mini follows.
    g->setOrigineTemps();
    EXPECT_DOUBLE_EQ(t.vecteurAff[10], 0);
    EXPECT_DOUBLE_EQ(t.vecteurAff[0], -0.01);
    EXPECT_DOUBLE_EQ(t.Mini, -0.01);

    // Without pre-trigger: the first sample's time follows the zero crossing.
    g->preTrig = false;
    for (int k = 0; k <= 100; ++k)
        t.vecteurAff[std::size_t(k)] = k * etat.acq.deltat;
    v.vecteurAff[0] = -0.5;
    v.vecteurAff[1] = 0.5; // crosses at t = 0.0005
    // Without pre-trigger the crossing is interpolated between samples 0 and 1. From -0.5 to 0.5
    // it falls at +0.5 ms, which is after the first sample, so nothing moves.
    g->setOrigineTemps();
    EXPECT_DOUBLE_EQ(t.vecteurAff[0], 0); // tz > 0: unchanged
    v.vecteurAff[0] = 0.5;
    v.vecteurAff[1] = 1.5; // crosses at t = -0.0005
    // From 0.5 to 1.5 the line extrapolates back to a crossing at -0.5 ms, and all times shift by
    // +0.5 ms.
    g->setOrigineTemps();
    EXPECT_DOUBLE_EQ(t.vecteurAff[0], 0.0005);
    EXPECT_DOUBLE_EQ(t.vecteurAff[100], 0.1005);
}

// setSeuilSynchro converts volts to a box code: 0 V gives 2048. -100 and 100 are held at 96 and
// 4000, and NaN gives the low bound.
TEST_F(GrapheTest, SeuilDeDeclenchementEtCodeDeVoie)
{
    g->VoieSynchro = 0;
    g->setSeuilSynchro(0);
    EXPECT_EQ(g->valeurSynchro, 2048);
    g->setSeuilSynchro(-100);
    EXPECT_EQ(g->valeurSynchro, 96);
    g->setSeuilSynchro(100);
    EXPECT_EQ(g->valeurSynchro, 4000);
    g->setSeuilSynchro(NaN);
    EXPECT_EQ(g->valeurSynchro, 96);

    // With no active channel the code is 0. With channels 0 and 2 active and VoieSynchro 3 it is
    // 2.
    EXPECT_EQ(g->VoieSynchroChar(), 0);
    g->voie(0).active = true;
    g->voie(2).active = true;
    g->VoieSynchro = 3;
    EXPECT_EQ(g->VoieSynchroChar(), 2);
}

TEST_F(GrapheTest, PublicationDesPoints)
{
    exemple::remplit(*g, 200);
    EXPECT_EQ(g->NbreAff, 200);
    EXPECT_EQ(g->voie(2).vecteurAff[150], g->voie(2).vecteurCourant[150]);
    // A count beyond the vectors is cut to IndiceVecteurMax + 1 displayed points.
    g->NbreCourant = 100000; // beyond the vectors
    g->CourantVersAff();
    EXPECT_EQ(g->NbreAff, IndiceVecteurMax + 1);

    // Stimulation channel shown as the pulse train times its mean.
    g->CapsuleStimul = true;
    g->VoieSynchro = 1;
    g->NbreCourant = 0;
    g->voie(1).valeurAff = 7;
    g->CourantVersAff(); // no point: the mean is not taken
    EXPECT_EQ(g->voie(1).valeurAff, 7);
    g->NbreCourant = 4;
    Tcourbe &t = g->voie(VoieTemps);
    for (int k = 0; k < 4; ++k) {
        // Four points at 1.5, 21.5, 41.5 and 61.5 ticks with value 2. The test expects displayed
        // points 0 and 1 at 2, point 2 at 0, and valeurAff set to the mean, 2.
        t.vecteurCourant[std::size_t(k)] = (1.5 + 20 * k) * TsortieBinaire::Tick;
        g->voie(1).vecteurCourant[std::size_t(k)] = 2;
    }
    g->CourantVersAff();
    EXPECT_EQ(g->voie(1).valeurAff, 2);
    EXPECT_EQ(g->voie(1).vecteurAff[0], 2);
    EXPECT_EQ(g->voie(1).vecteurAff[1], 2);
    EXPECT_EQ(g->voie(1).vecteurAff[2], 0);
    g->CapsuleStimul = false;

    // Optical fork: time from the first record; the axis follows the last one.
    etat.acq.modeAcq = maVortan;
    // In the optical fork mode, records timed 100..109 are shown from 0 to 9. Maxi and MaxiCapteur
    // both become 9, replacing the earlier 5.
    for (int k = 0; k < 10; ++k)
        t.vecteurCourant[std::size_t(k)] = 100 + k;
    t.Maxi = 5;
    g->NbreCourant = 10;
    g->CourantVersAff();
    EXPECT_EQ(t.vecteurAff[0], 0);
    EXPECT_EQ(t.vecteurAff[9], 9);
    EXPECT_EQ(t.Maxi, 9);
    EXPECT_EQ(t.MaxiCapteur, 9);
}

TEST_F(GrapheTest, FiltreDesPicsDuRadar)
{
    etat.acq.modeAcq = maRadar;
    etat.reglages.radarPosition = false; // threshold 0.000125
    Tcourbe &r = g->voie(0);
    // Too few points for the filter: nothing read outside the data.
    r.vecteurCourant[0] = 1;
    r.vecteurCourant[1] = 0;
    // Counts of 0, 1 and 2 copy the points unchanged.
    for (int n : {0, 1, 2}) {
        g->NbreCourant = n;
        g->CourantVersAff();
    }
    EXPECT_EQ(r.vecteurAff[0], 1);
    EXPECT_EQ(r.vecteurAff[1], 0);
    const double v[6] = {0.001, 0.002, 0.009, 0.004, 0.005, 0.010};
    for (int k = 0; k < 6; ++k)
        r.vecteurCourant[std::size_t(k)] = v[k];
    g->NbreCourant = 6;
    g->CourantVersAff();
    // 0.009 lies far from its neighbours 0.002 and 0.004 and is replaced by their mean, 0.003. The
    // last point becomes 0.005 + (0.005 - 0.004) = 0.006.
    EXPECT_DOUBLE_EQ(r.vecteurAff[2], 0.003); // the spike is smoothed
    EXPECT_DOUBLE_EQ(r.vecteurAff[5], 0.006); // last point: previous + slope
    EXPECT_DOUBLE_EQ(r.vecteurAff[0], 0.001);
    etat.reglages.radarPosition = true;
}

TEST_F(GrapheTest, GlissementsDesAxes)
{
    exemple::remplit(*g, 10);
    g->LimiteFenetre = {0, 0, 1000, 700};
    g->HautCarac = 16;
    g->LargCarac = 10;
    g->Marge = 5;
    g->calculeEchelles();
    Tcourbe &u = g->voie(0);
    const int zero = u.XWindow(0);
    // Near the zero line (3 pixels off) at x = 20 counts as grabbing it. x = 20 is over channel
    // 0's axis; x = 200 is over no axis.
    EXPECT_TRUE(g->isZeroY(20, zero + 3, 0));
    EXPECT_EQ(g->isAxeY(20, 300), 0);
    EXPECT_EQ(g->isAxeY(200, 300), VoieAucune);
    EXPECT_FALSE(g->changeEchelleY(zero - 100, zero - 95, 0)); // too short
    EXPECT_FALSE(g->changeEchelleY(zero + 50, zero - 50, 0));  // crosses the zero
    // The value grabbed 200 pixels above zero is dropped 100 pixels above. The scale doubles, so
    // the top value halves from 5 V to about 2.5 V.
    EXPECT_TRUE(g->changeEchelleY(zero - 200, zero - 100, 0));
    EXPECT_NEAR(u.Maxi, 2.5, 0.05); // the grabbed value follows the mouse
    // A move of 8 pixels is refused; a move of 20 shifts channel 0's zero by exactly 20 pixels.
    EXPECT_FALSE(g->changeZeroY(zero + 8, zero, 0));
    EXPECT_TRUE(g->changeZeroY(zero + 20, zero, 0));
    EXPECT_EQ(u.XWindow(0), zero + 20);
}

} // namespace

// The calculated channel reads the graph's own channels, up to the box's last
// input only.
TEST_F(GrapheTest, LaVoieCalculeeLitLesVoiesDuGraphe)
{
    // The box has inputs up to slot 3, so slot 7 is out of reach of expressions.
    g->VoieAnaMax = 3;
    g->voie(0).active = true;
    g->voie(0).nom = "U";
    g->voie(0).ValeurCourante = 3;
    TvoieCalculee &c = g->voieCalculee();
    c.active = true; // as "Activer" of its dialog
    // An empty string means the expression was accepted; CalcValeur then gives 3 × 2 = 6.
    EXPECT_EQ(c.Setexpression("U * 2"), QString());
    EXPECT_EQ(c.CalcValeur(), QString());
    EXPECT_DOUBLE_EQ(c.ValeurCourante, 6);

    g->voie(7).active = true; // beyond the last input of a Micro Telvo II
    g->voie(7).nom = "V";
    // Set again so that the refusal below is seen to turn the channel off.
    c.active = true;
    EXPECT_EQ(c.Setexpression("V+1"), TvoieCalculee::MessageErreur());
    EXPECT_FALSE(c.active);
}

// The acquired points become the displayed ones: the calculated curve follows
// them, and an expression whose channel is gone is refused once, through the
// graph's hook.
TEST_F(GrapheTest, CourbeCalculeeALaPublication)
{
    // A holds -1, 0, 1 and B holds -2, 0, 2, so B/A gives 2, NaN (0/0) and 2.
    g->VoieAnaMax = 3;
    for (int i : {0, 1}) {
        g->voie(i).active = true;
        g->voie(i).nom = i == 0 ? "A" : "B";
        for (int k = 0; k < 3; ++k)
            g->voie(i).vecteurCourant[std::size_t(k)] = (i + 1) * (k - 1);
    }
    QStringList refus;
    // The hook collects each refusal message that CourantVersAff reports.
    g->refusCalcul = [&](const QString &m) { refus << m; };
    TvoieCalculee &c = g->voieCalculee();
    c.active = true;
    ASSERT_EQ(c.Setexpression("B/A"), QString());
    g->NbreCourant = 3;
    g->CourantVersAff();
    EXPECT_DOUBLE_EQ(c.vecteurAff[0], 2);
    EXPECT_TRUE(std::isnan(c.vecteurAff[1])); // 0/0
    EXPECT_DOUBLE_EQ(c.vecteurAff[2], 2);
    EXPECT_TRUE(refus.isEmpty());

    // With B inactive the expression no longer resolves at the next publication. The channel is
    // refused and turned off, and its displayed points are copied from the 7s it keeps.
    g->voie(1).active = false;
    c.vecteurCourant.fill(7); // what a refused channel keeps
    g->CourantVersAff();
    EXPECT_EQ(refus, QStringList{TvoieCalculee::MessageErreur()});
    EXPECT_FALSE(c.active);
    EXPECT_EQ(c.vecteurAff[0], 7); // never computed from a stale value
    // The channel is now inactive, so a second publication reports nothing more.
    g->CourantVersAff();
    EXPECT_EQ(refus.size(), 1);
}
