// Live value displays and the display options: which texts a refresh writes
// in each acquisition mode, the vumeter's cells, the channel boxes' sizes and
// the dialog "Affichage graphique".
#include "AffichageDlg.h"
#include "Catalogue.h"
#include "Graphe.h"
#include "LocaleFixee.h"
#include "PanneauVoies.h"
#include "SynchroDlg.h"
#include "Voltmetres.h"
#include "VumetreForm.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A TelvoNex graph with the given slots active, each showing its slot number.
struct Voies
{
    explicit Voies(std::initializer_list<int> actives)
    {
        g.VoieAnaMax = 10;
        for (int i = 0; i <= 10; ++i)
            g.voie(i).active = false;
        for (int i : actives) {
            g.voie(i).active = true;
            g.voie(i).valeurAff = i;
        }
        synchro.casParticulier = cSynchro;
    }
    // Slot v carries a trigger capsule and triggers.
    void capsuleSynchro(int v)
    {
        g.voie(v).Capsule = &synchro;
        g.VoieSynchro = indiceVoie(v);
    }

    TetatTelvo etat;
    Tgraphe g{etat};
    Tcapsule synchro;
};

// Lines of the font at most `pixels` high and not much less.
void hauteurLigne(const QFont &f, int pixels)
{
    const int h = QFontMetrics(f).height();
    EXPECT_LE(h, pixels);
    EXPECT_GE(h, pixels - pixels / 8 - 1);
}

std::vector<int> ecrites(const TvaleursVoltmetres &v)
{
    std::vector<int> r;
    for (int i = 0; i < NbreAfficheurs; ++i)
        if (v.LabelVoie[std::size_t(i)])
            r.push_back(i);
    return r;
}

TEST(MajVoltmetres, LesValeursSelonLeMode)
{
    const LocaleFixee locale(localeC());
    const struct
    {
        const char *cas;
        TmodeAcq mode;
        TmodeSynchro synchro;
        TetatAcq etat;
        bool frequence, oxymetre;
        std::vector<int> labels, reticules;
    } cas[] = {
        // Slot 1 is the abscissa: its value shows, its reticle is not drawn.
        {"seuil", maTemps, msSeuil, eaTerminee, false, false, {0, 1, 2}, {0, 2}},
        {"manuel avec frequencemetre",
         maTemps,
         msManuel,
         eaTerminee,
         true,
         false,
         {0, 1, 2},
         {0, 1, 2}},
        {"manuel en cours", maTemps, msManuel, eaAttenteResul, true, false, {0, 1, 2}, {0, 2}},
        {"fourche optique", maVortan, msManuel, eaTerminee, false, false, {}, {}},
        {"oxymetre", maPoint, msManuel, eaTerminee, false, true, {}, {}},
        {"point", maPoint, msManuel, eaTerminee, false, false, {0, 1, 2}, {0, 2}},
    };
    for (const auto &c : cas) {
        Voies v{0, 1, 2};
        v.g.voieAbscisse = 1;
        v.g.avecFrequence = c.frequence;
        TetatAcquisition acq;
        acq.modeAcq = c.mode;
        acq.modeSynchro = c.synchro;
        acq.etatAcq = c.etat;
        TcontexteVoltmetres ctx;
        ctx.oxymetreVisible = c.oxymetre;
        const TvaleursVoltmetres r = MajVoltmetres(v.g, acq, ctx);
        EXPECT_EQ(ecrites(r), c.labels) << c.cas;
        EXPECT_EQ(r.reticules, c.reticules) << c.cas;
        for (int i : c.labels) {
            EXPECT_EQ(*r.LabelVoie[std::size_t(i)], v.g.voie(i).AffVoltmetre(0)) << c.cas;
            EXPECT_EQ(r.LabelVumetre[std::size_t(i)], r.LabelVoie[std::size_t(i)]) << c.cas;
        }
    }
}

// A trigger capsule has no value of its own: cleared on an edge trigger,
// shown in the point modes, left alone while a timed acquisition waits.
TEST(MajVoltmetres, LaCapsuleDeDeclenchementSuitLeMode)
{
    const struct
    {
        TmodeAcq mode;
        TmodeSynchro synchro;
        bool ecrit, vide; // slot 0's label
    } cas[] = {
        {maTemps, msFront, true, true},
        {maTemps, msSeuil, false, false},
        {maClavier, msManuel, true, false},
    };
    for (const auto &c : cas) {
        Voies v{0, 3, VoieCalcIndex};
        v.capsuleSynchro(0);
        TetatAcquisition acq;
        acq.modeAcq = c.mode;
        acq.modeSynchro = c.synchro;
        const TvaleursVoltmetres r = MajVoltmetres(v.g, acq, {});
        ASSERT_EQ(r.LabelVoie[0].has_value(), c.ecrit) << int(c.mode);
        if (c.ecrit) {
            EXPECT_EQ(*r.LabelVoie[0], c.vide ? QString() : v.g.voie(0).AffVoltmetre(0));
        }
        EXPECT_FALSE(r.LabelVumetre[0]) << int(c.mode);
        EXPECT_TRUE(r.LabelVoie[3] && r.LabelVoie[VoieCalcIndex]) << int(c.mode);
    }
}

TEST(CellulesVumetre, LesQuatrePremieresDansLOrdreDesVoies)
{
    const struct
    {
        std::vector<int> actives;
        std::vector<std::pair<int, int>> cellules; // slot, cell
        int nbre;
    } cas[] = {
        {{2}, {{2, 1}}, 1},
        // Two channels stand one above the other in the left column.
        {{0, 5}, {{0, 1}, {5, 3}}, 2},
        {{0, VoieCalcIndex}, {{0, 1}, {VoieCalcIndex, 3}}, 2},
        {{1, 2, VoieCalcIndex}, {{1, 1}, {2, 2}, {VoieCalcIndex, 3}}, 3},
        // The fifth and the calculated channel get none.
        {{0, 1, 2, 3, 7, VoieCalcIndex}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 6},
    };
    for (const auto &c : cas) {
        Voies v{};
        for (int i : c.actives)
            v.g.voie(i).active = true;
        const TcellulesVumetre r = cellulesVumetre(v.g);
        EXPECT_EQ(r.nbreActives, c.nbre);
        std::vector<std::pair<int, int>> donnees;
        for (int i = 0; i < NbreAfficheurs; ++i)
            if (r.cellule[std::size_t(i)])
                donnees.emplace_back(i, r.cellule[std::size_t(i)]);
        EXPECT_EQ(donnees, c.cellules) << c.nbre;
    }
}

// Per channel: the panel height shared by the channels and one more, at
// most 3 * max(2 * width / 15, 11) for captions of up to 15 characters, and
// never more than 110 pixels.
TEST(DispositionVoies, HauteurDesBoites)
{
    Voies v{0, 1};
    const struct
    {
        int largeur, hauteur, NbreVoie, h;
    } cas[] = {
        {120, 700, 0, 0},     // nothing acquired
        {40, 700, 2, 33},     // narrow: 3 * 11
        {120, 700, 2, 48},    // 3 * (240 / 15)
        {600, 700, 2, 110},   // the cap
        {600, 60, 2, 20},     // little room: 60 / 3
        {1000, 9000, 1, 110}, // wide and tall
    };
    for (const auto &c : cas)
        EXPECT_EQ(hauteurVoies(v.g, c.largeur, c.hauteur, c.NbreVoie), c.h)
            << c.largeur << "x" << c.hauteur;

    TpanneauVoies p;
    p.resize(120, 700);
    p.ReglageVoies(v.g, true);
    p.DispositionVoies(v.g, 2);
    EXPECT_EQ(p.GBvoie[0]->height(), 48);
    hauteurLigne(p.LabelVoie[1]->font(), 32);
    hauteurLigne(p.GBvoie[1]->font(), 16);
    EXPECT_EQ(p.GBvoie[VoieCalcIndex]->height(), 30);
}

TEST(Vumetre, DeuxVoiesLUneSousLAutre)
{
    Voies v{0, 3};
    TVumetreForm f(v.g, [](int i) { return QStringLiteral("Voie %1").arg(i); });
    f.show();
    EXPECT_EQ(f.size(), QSize(638, 379));
    QLabel *a = f.LabelVumetre(0);
    QLabel *b = f.LabelVumetre(3);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(f.GBVumetre(3)->title(), "Voie 3");
    const QRect ra = f.GBVumetre(0)->geometry(), rb = f.GBVumetre(3)->geometry();
    EXPECT_EQ(rb.left(), ra.left());
    EXPECT_GT(rb.top(), ra.bottom() - 1);
    EXPECT_GT(rb.width(), 600); // the whole width
    // Value lines 2 h/3 high, h the smaller of the cell height and 3 * width/8.
    const int h = std::min(ra.height(), 3 * std::max(ra.width() / 8, 11));
    hauteurLigne(b->font(), (h / 3) * 2);
    hauteurLigne(f.GBVumetre(0)->font(), (h / 6) * 2);

    // Five channels: four cells, the fifth without one.
    for (int i : {1, 2, 7})
        v.g.voie(i).active = true;
    f.Disposition();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(f.GroupBox[std::size_t(k)]->isVisible()) << k;
        EXPECT_EQ(f.GroupBox[std::size_t(k)]->title(), QStringLiteral("Voie %1").arg(k)) << k;
    }
    EXPECT_EQ(f.LabelVumetre(7), nullptr);
    EXPECT_EQ(f.LabelVumetre(3), f.Label[3]);
}

TEST(AffichageDlg, ChargeEtRange)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    TAffichageDlg d(g);
    EXPECT_EQ(d.windowTitle(), "Affichage graphique");
    EXPECT_EQ(d.TraceRG->items(), (QStringList{"Automatique", "Ligne", "Motif", "Ligne et motif"}));
    EXPECT_EQ(d.PeriodeRG->items(), (QStringList{"Période", "Fréquence", "Aucune"}));
    EXPECT_EQ(d.AnalyseurRG->items(),
              (QStringList{"courbes superposées", "courbes séparées (\"empilées\")"}));
    EXPECT_EQ(d.RemanenceCB->statusTip(), "Garder les traces des précédentes acquisitions");
    EXPECT_EQ(d.DimPointSE->maximum(), 5);

    g.affichagePeriode = aFrequence;
    g.modeTrace = mtMotif;
    g.dimPoint = 4;
    g.quadrillage = true;
    etat.reglages.remanence = false;
    d.FormActivate();
    EXPECT_EQ(d.PeriodeRG->itemIndex(), 1);
    EXPECT_EQ(d.TraceRG->itemIndex(), 2);
    EXPECT_EQ(d.DimPointSE->value(), 4);
    EXPECT_TRUE(d.GrilleCB->isChecked());

    d.TraceRG->setItemIndex(3);
    d.AnalyseurRG->setItemIndex(1);
    d.RemanenceCB->setChecked(true);
    d.LoupeCB->setChecked(true);
    d.DimPointSE->setValue(0);
    d.CancelBtn->click(); // nothing stored
    EXPECT_EQ(g.modeTrace, mtMotif);
    d.FormActivate();
    d.TraceRG->setItemIndex(3);
    d.AnalyseurRG->setItemIndex(1);
    d.RemanenceCB->setChecked(true);
    d.LoupeCB->setChecked(true);
    d.DimPointSE->setValue(0);
    d.OKBtnClick();
    EXPECT_EQ(g.modeTrace, mtMotifLigne);
    EXPECT_TRUE(g.AnalyseurLogique);
    EXPECT_TRUE(etat.reglages.remanence);
    EXPECT_TRUE(g.loupeAuto);
    EXPECT_EQ(g.dimPoint, 0);
    EXPECT_EQ(g.affichagePeriode, aFrequence);
}

} // namespace
