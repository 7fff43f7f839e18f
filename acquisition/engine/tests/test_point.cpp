// Point-by-point and keyboard acquisition: the recording of a point, the
// automatic criterion, the typed values, and the engine's mode commands
// without a box (the tests set the current values a refresh would bring).
#include "BancMoteur.h"
#include "EnregistrementPoint.h"
#include "EtapesClavier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Channels 0 and 1 with sensor ranges of their own, one point recorded at
// 0, the current values moved by the given changes; channel 2 is inactive
// and moves a lot.
struct Deux
{
    TetatTelvo etat;
    Tgraphe g{etat};

    Deux(double etendue0, double etendue1, double delta0, double delta1)
    {
        g.VoieAnaMax = 3;
        const double etendues[] = {etendue0, etendue1};
        const double deltas[] = {delta0, delta1};
        for (int i = 0; i < 2; ++i) {
            Tcourbe &c = g.voie(i);
            c.active = true;
            c.MiniCapteur = 0;
            c.MaxiCapteur = etendues[i];
            c.vecteurAff[0] = 0;
            c.valeurAff = deltas[i];
        }
        g.voie(2).vecteurAff[0] = 0;
        g.voie(2).valeurAff = 1000;
        g.NbreAff = 1;
    }
};

TEST(EnregistrementPoint, EcartSignificatifStrictementAuDessus)
{
    const struct
    {
        double etendue0, etendue1, delta0, delta1;
        int ecart;
        bool enregistre;
    } cas[] = {
        {10, 20, 0.06, 0.1, 1, true},   // 0.6 + 0.5 = 1.1 > 1
        {10, 20, 0.05, 0.1, 1, false},  // exactly 1
        {10, 20, -0.06, -0.1, 1, true}, // a fall counts as much as a rise
        {10, 20, 0.25, 0, 2, true},     // 2.5 > 2
        {10, 20, 0.2, 0, 2, false},     // 2
        {10, 0, 0.06, 5, 1, false},     // an empty range counts for nothing: 0.6
        {0, 20, 3, 0.3, 1, true},       // the other channel alone: 1.5
    };
    for (const auto &c : cas) {
        Deux d(c.etendue0, c.etendue1, c.delta0, c.delta1);
        EXPECT_TRUE(std::isfinite(ecartPoint(d.g)));
        EXPECT_EQ(pointSignificatif(d.g, c.ecart), c.enregistre)
            << c.etendue0 << " " << c.etendue1 << " " << c.delta0 << " " << c.delta1
            << " d=" << ecartPoint(d.g);
    }
    // Nothing recorded yet: the first point is taken whatever the values.
    Deux d(10, 20, 0, 0);
    d.g.NbreAff = 0;
    EXPECT_TRUE(pointSignificatif(d.g, 5));
}

TEST(EnregistrementPoint, UnPointEstLesValeursCourantes)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    g.VoieAnaMax = 10;
    for (int i : {0, 1, 7}) {
        g.voie(i).active = true;
        g.voie(i).ValeurCourante = i + 0.5;
    }
    g.voie(VoieClavier).ValeurCourante = 42;
    g.voie(VoieTemps).active = true;
    g.voie(VoieTemps).vecteurAff[3] = -1;
    g.voieAbscisse = 1;
    g.NbreAff = 3;

    const TpointEnregistre r = enregistrePoint(g);
    EXPECT_EQ(r.issue, TissuePoint::enregistre);
    EXPECT_EQ(g.NbreAff, 4);
    for (int i : {0, 1, 7}) {
        EXPECT_EQ(g.voie(i).vecteurAff[3], i + 0.5) << i;
        EXPECT_EQ(g.voie(i).valeurAff, i + 0.5) << i;
    }
    EXPECT_EQ(g.voie(VoieClavier).vecteurAff[3], 42);
    EXPECT_EQ(g.voie(VoieTemps).vecteurAff[3], -1); // time is no measure here
    EXPECT_EQ(r.traces, (std::vector<int>{0, 7}));  // the abscissa makes no point of its own

    // A channel without a value stops the whole point.
    g.voie(7).ValeurCourante = nan;
    g.voie(0).ValeurCourante = 9;
    const TpointEnregistre e = enregistrePoint(g);
    EXPECT_EQ(e.issue, TissuePoint::erreurVoie);
    EXPECT_EQ(e.voieSansValeur, 7);
    EXPECT_EQ(g.NbreAff, 4);
    EXPECT_EQ(g.voie(0).vecteurAff[4], 0);
}

// 8001 points fill the vectors: the next one is refused, nothing written
// past them, in both modes; an earlier keyboard row can still be typed again.
TEST(EnregistrementPoint, LeTableauPleinRefuseLePointSuivant)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    g.VoieAnaMax = 3;
    g.voie(0).active = true;
    g.voie(0).ValeurCourante = 1;
    g.NbreAff = IndiceVecteurMax;
    EXPECT_EQ(enregistrePoint(g).issue, TissuePoint::enregistre);
    EXPECT_EQ(g.NbreAff, IndiceVecteurMax + 1);
    EXPECT_EQ(g.voie(0).vecteurAff[IndiceVecteurMax], 1);
    EXPECT_EQ(enregistrePoint(g).issue, TissuePoint::plein);
    EXPECT_EQ(enregistreClavier(g, g.NbreAff).issue, TissuePoint::plein);
    EXPECT_EQ(g.NbreAff, IndiceVecteurMax + 1);

    g.voie(0).ValeurCourante = 2;
    EXPECT_EQ(enregistreClavier(g, 5).issue, TissuePoint::enregistre);
    EXPECT_EQ(g.voie(0).vecteurAff[5], 2);
    EXPECT_EQ(g.NbreAff, IndiceVecteurMax + 1);
}

TEST(EnregistrementPoint, ClavierRetapeUnPointSansEnAjouter)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    g.VoieAnaMax = 3;
    g.voieAbscisse = VoieClavier;
    Tcourbe &x = g.voie(VoieClavier);
    x.active = true;
    g.voie(2).active = true;
    for (double v : {1.0, 2.0, 3.0}) {
        x.ValeurCourante = v;
        g.voie(2).ValeurCourante = 10 * v;
        const TpointEnregistre r = enregistreClavier(g, g.NbreAff);
        EXPECT_EQ(r.traces, std::vector<int>{2});
    }
    ASSERT_EQ(g.NbreAff, 3);
    x.ValeurCourante = 1.5;
    g.voie(2).ValeurCourante = 99;
    EXPECT_EQ(enregistreClavier(g, 0).issue, TissuePoint::enregistre);
    EXPECT_EQ(g.NbreAff, 3);
    EXPECT_EQ(x.vecteurAff[0], 1.5);
    EXPECT_EQ(g.voie(2).vecteurAff[0], 99);
    EXPECT_EQ(x.vecteurAff[1], 2);
    // Past the input row: nothing.
    EXPECT_EQ(enregistreClavier(g, 5).issue, TissuePoint::plein);
}

TEST(EnregistrementPoint, SaisieClavier)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    Tcourbe &v = g.voie(VoieClavier);
    v.nom = "V";
    v.setNomUnite("mL");
    v.Mini = 0;
    v.Maxi = 20;
    v.NbreDecimaleFixe = 0; // whole numbers
    const QString hors = "0mL< V <20mL";
    const struct
    {
        const char *texte;
        double valeur; // NaN: refused
        QString erreur;
    } cas[] = {
        {"12,5", 12.5, {}},
        {"12.5", 12.5, {}},
        {"20", 20, {}},
        {"0", 0, {}},
        {"1e1", 10, {}},
        {"20,01", nan, hors},
        {"-0,1", nan, hors},
        {"25", nan, hors},
        {"abc", nan, "Nombre mal écrit"},
        {"", nan, "Nombre mal écrit"},
    };
    for (const auto &c : cas) {
        const TsaisieClavier s = lisSaisieClavier(QString::fromUtf8(c.texte), v);
        EXPECT_EQ(s.erreur, c.erreur) << c.texte;
        if (!std::isnan(c.valeur)) {
            EXPECT_DOUBLE_EQ(s.valeur, c.valeur) << c.texte;
        }
    }
}

// ---------------------------------------------------------------- the engine

struct Point : public ::testing::Test
{
    TbancMoteur b;
    TmoteurAcq &m = b.moteur;
    Tgraphe &g = b.graphe;

    void SetUp() override
    {
        b.actives({0, 1});
        b.etat.acq.modeAcq = maPoint;
        m.AfficheReglage();
        ASSERT_TRUE(b.sequencesFinies());
    }
    // What a refresh brings.
    void valeurs(double v0, double v1)
    {
        for (auto [i, v] : {std::pair{0, v0}, std::pair{1, v1}}) {
            g.voie(i).ValeurCourante = v;
            g.voie(i).valeurAff = v;
        }
    }
    void tic()
    {
        m.TimerTimer();
        ASSERT_TRUE(b.sequencesFinies());
    }
};

TEST_F(Point, AcquisitionEnregistreLePointCourantEtDefaireLOublie)
{
    EXPECT_EQ(g.voieAbscisse, 0); // the first active channel, time having two curves
    EXPECT_TRUE(b.vue.panneaux.point);
    EXPECT_TRUE(b.vue.boutons.defaireVisible);
    valeurs(1, 2);
    m.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_EQ(g.voie(1).vecteurAff[0], 2);
    EXPECT_EQ(b.vue.pointsTraces, std::vector<int>{1});
    EXPECT_TRUE(b.vue.boutons.defaire);
    EXPECT_TRUE(b.vue.boutons.raz);

    // The space bar is "Acquisition" too.
    valeurs(3, 4);
    EXPECT_TRUE(m.FormKeyPress(' '));
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.NbreAff, 2);
    EXPECT_TRUE(m.FormKeyDown(46)); // Delete
    EXPECT_EQ(g.NbreAff, 1);

    // A channel without a value: its label says so, nothing is recorded.
    g.voie(1).ValeurCourante = nan;
    m.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_EQ(b.vue.textesVoies[1], "Erreur d'acquisition sur une voie");

    // "RàZ" asks first.
    b.vue.reponse = false;
    m.ResetBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.NbreAff, 1);
    b.vue.reponse = true;
    m.ResetBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.vue.questions, QStringList(2, "Suppression de l'acquisition courante"));
    EXPECT_EQ(g.NbreAff, 0);
}

TEST_F(Point, AcquisitionAutomatique)
{
    m.PointAutoCBClick(true);
    m.EcartSEChange(1);
    // Set up with the box checked: it records from the first tick.
    m.AfficheReglage();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_FALSE(b.vue.boutons.acquisition);
    EXPECT_TRUE(b.vue.boutons.arret);
    valeurs(1, 1);
    tic();
    EXPECT_EQ(g.NbreAff, 1);
    // 0.05 V on a 10 V range: 0.5 %, not enough; then 1.5 % in all.
    valeurs(1.05, 1);
    tic();
    EXPECT_EQ(g.NbreAff, 1);
    valeurs(1.1, 1.05);
    tic();
    EXPECT_EQ(g.NbreAff, 2);

    // "Arrêt" pauses it; unchecking the box too, without clearing the run.
    m.StopBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_FALSE(m.autoEnCours());
    EXPECT_TRUE(b.vue.boutons.acquisition);
    valeurs(3, 3);
    tic();
    EXPECT_EQ(g.NbreAff, 2);
    m.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_TRUE(m.autoEnCours());
    EXPECT_EQ(g.NbreAff, 2); // the tick records, not the button
    m.PointAutoCBClick(false);
    tic();
    EXPECT_EQ(g.NbreAff, 2);
    EXPECT_TRUE(m.autoEnCours());
    m.PointAutoCBClick(true);
    tic();
    EXPECT_EQ(g.NbreAff, 3);

    // A full table ends the automatic recording and says so.
    g.NbreAff = IndiceVecteurMax + 1;
    valeurs(9, 9);
    tic();
    EXPECT_EQ(g.NbreAff, IndiceVecteurMax + 1);
    EXPECT_FALSE(m.autoEnCours());
    EXPECT_EQ(b.vue.statut[1], texteTableauPlein);
}

TEST_F(Point, BoutonsDeModeEtAbscisse)
{
    valeurs(1, 2);
    m.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    // "Point" in point mode keeps the data.
    m.AcqPointBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.NbreAff, 1);
    // An abscissa button sets the abscissa here, and the set-up follows.
    m.VoieAnaBtnClick(1);
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.voieAbscisse, 1);

    // "Temps": back to time as abscissa, the data erased.
    m.AcqTempsBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.etat.acq.modeAcq, maTemps);
    EXPECT_EQ(g.voieAbscisse, VoieTemps);
    EXPECT_EQ(g.NbreAff, 0);
    EXPECT_FALSE(b.vue.boutons.defaireVisible);
    // There an abscissa button chooses the main ordinate.
    m.VoieAnaBtnClick(1);
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(g.voieYprinc, 1);
    EXPECT_EQ(g.voieAbscisse, VoieTemps);

    // "Clavier" abandoned: the mode stays; accepted: the keyboard variable
    // is the abscissa and the grid is laid out.
    m.AcqClavierBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.vue.dialoguesClavier, 1);
    EXPECT_EQ(b.etat.acq.modeAcq, maTemps);
    b.vue.choixClavier = [] { return true; };
    m.AcqClavierBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.etat.acq.modeAcq, maClavier);
    EXPECT_EQ(g.voieAbscisse, VoieClavier);
    EXPECT_TRUE(g.voie(VoieClavier).active);
    EXPECT_TRUE(b.vue.panneaux.clavier);
    EXPECT_GE(b.vue.dispositionsClavier, 1);
    EXPECT_EQ(b.vue.boutons.statut, statuts::clavier);
}

TEST_F(Point, ClavierValideLaSaisie)
{
    b.vue.choixClavier = [] { return true; };
    Tcourbe &x = g.voie(VoieClavier);
    x.nom = "V";
    x.setNomUnite("mL");
    x.Mini = 0;
    x.Maxi = 20;
    x.NbreDecimaleFixe = 0;
    m.AcqClavierBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    ASSERT_EQ(b.etat.acq.modeAcq, maClavier);
    TetapesClavier &c = *m.clavier();

    valeurs(1, 2);
    EXPECT_TRUE(c.ValideClavier("12,5", 2));
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_EQ(x.vecteurAff[0], 12.5);
    EXPECT_EQ(g.voie(0).vecteurAff[0], 1);
    EXPECT_EQ(b.vue.pointsTraces, (std::vector<int>{0, 1}));
    EXPECT_TRUE(b.vue.boutons.defaire);

    const int lignes = b.vue.lignesClavier;
    EXPECT_FALSE(c.ValideClavier("25", 3));
    EXPECT_FALSE(c.ValideClavier("abc", 3));
    EXPECT_EQ(b.vue.erreurs, (QStringList{"0mL< V <20mL", "Nombre mal écrit"}));
    EXPECT_TRUE(std::isnan(x.ValeurCourante));
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_GT(b.vue.lignesClavier, lignes); // the input row is prepared again

    // The first row typed again: its abscissa replaced, its channels measured
    // again, no point added.
    valeurs(5, 6);
    const int repeints = b.vue.repeints;
    EXPECT_TRUE(c.ValideClavier("3", 2));
    EXPECT_EQ(g.NbreAff, 1);
    EXPECT_EQ(x.vecteurAff[0], 3);
    EXPECT_EQ(g.voie(1).vecteurAff[0], 6);
    EXPECT_GT(b.vue.repeints, repeints);

    // A channel without a value: said on the first panel of the status bar.
    g.voie(0).ValeurCourante = nan;
    EXPECT_FALSE(c.ValideClavier("4", 3));
    EXPECT_EQ(b.vue.statut[0], "Erreur d'acquisition sur une voie");
    EXPECT_EQ(g.NbreAff, 1);
}

} // namespace
