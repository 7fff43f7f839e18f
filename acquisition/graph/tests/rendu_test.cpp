// Drawing into images: the pixels that matter, not a golden picture.

#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "Traceur.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const QColor bleu(0, 0, 255);

class RenduTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        g = std::make_unique<Tgraphe>(etat);
    }
    TetatTelvo etat;

    QImage dessine(int l = 1000, int h = 700)
    {
        QImage img(l, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        g->Draw(p, img.rect());
        return img;
    }

    static int compte(const QImage &img, const QColor &c, QRect zone = QRect())
    {
        if (zone.isNull())
            zone = img.rect();
        zone &= img.rect();
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (img.pixelColor(x, y) == c)
                    ++n;
        return n;
    }

    static int differences(const QImage &a, const QImage &b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++n;
        return n;
    }

    std::unique_ptr<Tgraphe> g;
};

TEST_F(RenduTest, AcquisitionConnue)
{
    exemple::prepareVitrine(*g);
    const QImage img = dessine();
    if (const QByteArray chemin = qgetenv("TELVONEX_IMAGE_GRAPHE"); !chemin.isEmpty())
        img.save(QString::fromLocal8Bit(chemin));

    const Tcourbe &t = g->voie(VoieTemps);
    const Tcourbe &u0 = g->voie(0);
    const Trect &C = g->LimiteCourbe;

    // The abscissa axis runs along the bottom of the plotting area, in black.
    EXPECT_GT(compte(img, Qt::black, QRect(0, C.Bottom, 1000, 1)), 900);

    // U0 = 4 sin(2 pi 50 t) passes 3 V rising at t = asin(3/4) / (100 pi).
    const int x = t.XWindow(std::asin(0.75) / (100 * M_PI));
    EXPECT_GT(compte(img, bleu, QRect(x - 1, u0.XWindow(3) - 1, 3, 3)), 0);
    EXPECT_EQ(compte(img, bleu, QRect(x - 1, u0.XWindow(-3) - 1, 3, 3)), 0);
    // ... and is at its top, 4 V, at t = 5 ms.
    EXPECT_GT(compte(img, bleu, QRect(t.XWindow(0.005), u0.XWindow(4) - 1, 1, 3)), 0);

    // The trigger level at 1 V, dash-dot, from 16 pixels left of the area.
    const int ys = u0.XWindow(1.0);
    EXPECT_NEAR(u0.ValeurReal(std::uint16_t(g->valeurSynchro)), 1.0, 0.01);
    const int surLigne = compte(img, bleu, QRect(C.Left - 16, ys, C.Right - C.Left + 16, 1));
    EXPECT_GT(surLigne, (C.Right - C.Left) / 3);
    EXPECT_GT(compte(img, bleu, QRect(C.Left - 16, ys - 8, 14, 7)), 0); // the arrow

    // Grid lines in grey; the two pages lighter than their curves.
    EXPECT_GT(compte(img, QColor(128, 128, 128)), 2000);
    EXPECT_GT(compte(img, QColor(64, 64, 255)), 100);   // newest page of U0
    EXPECT_GT(compte(img, QColor(128, 128, 255)), 100); // the older one
}

TEST_F(RenduTest, LesLignesReduitesDonnentLaMemeImage)
{
    // Many points a column, steep and flat parts, breaks at unplaceable points.
    const int n = 8001;
    std::vector<QPoint> pts(n);
    for (int k = 0; k < n; ++k) {
        const int x = 10 + k * 980 / n;
        const int y = 350 + int(300 * std::sin(k * 0.01) * std::cos(k * 0.0007));
        pts[std::size_t(k)] = (k % 1500 == 700) ? QPoint(-1, -1) : QPoint(x, y);
    }
    QImage complet(1000, 700, QImage::Format_ARGB32_Premultiplied);
    QImage reduit = complet.copy();
    complet.fill(Qt::white);
    reduit.fill(Qt::white);
    {
        QPainter p(&complet);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        std::vector<QPoint> morceau;
        for (const QPoint &q : pts) {
            if (q.x() == -1) {
                p.drawPolyline(morceau.data(), int(morceau.size()));
                morceau.clear();
            } else
                morceau.push_back(q);
        }
        p.drawPolyline(morceau.data(), int(morceau.size()));
    }
    {
        QPainter p(&reduit);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        Ttraceur t;
        t.debut(&p, false);
        for (const QPoint &q : pts)
            t.point(q.x(), q.y());
        t.fin();
    }
    EXPECT_EQ(differences(complet, reduit), 0);
}

// The new points drawn over the picture give the picture of a full Draw.
// (With remanence pages the new pieces of a curve lie over the pages of the
// channels drawn after it, where a full Draw puts those pages on top.)
TEST_F(RenduTest, AjouterDesPointsEgaleUnTraceComplet)
{
    exemple::prepareVitrine(*g);
    etat.reglages.remanence = false;
    // Points arrive: 4000 shown, then 4200.
    g->NbreCourant = 4000;
    g->CourantVersAff();
    QImage partiel(1000, 700, QImage::Format_ARGB32_Premultiplied);
    partiel.fill(Qt::white);
    QPainter p(&partiel);
    g->Draw(p, partiel.rect());
    g->NbreCourant = 4200;
    g->CourantVersAff();
    g->TraceCourbes(p);
    p.end();

    EXPECT_EQ(differences(partiel, dessine()), 0);
}

TEST_F(RenduTest, DesReglagesDegeneresTracentEncore)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    exemple::remplit(*g, 8001);

    // Stacked view with nothing to stack.
    for (int i = 0; i < 4; ++i)
        g->voie(i).active = false;
    g->AnalyseurLogique = true;
    g->NbreCourbe = 0;
    dessine();

    // Zero ranges, NaN points, a graduation step tiny beside the values.
    g->AnalyseurLogique = false;
    g->quadrillage = true;
    for (int i = 0; i < 4; ++i)
        g->voie(i).active = true;
    g->voie(0).setMinMax(3, 3);
    g->voie(1).vecteurAff.fill(NaN);
    g->voie(2).setMinMax(1e6, 1e6 + 1e-3);
    g->voie(2).vecteurAff.fill(1e6 + 5e-4);
    g->voie(VoieTemps).Mini = g->voie(VoieTemps).Maxi = 0.01;
    dessine();
    g->AnalyseurLogique = true;
    dessine(200, 120);
    dessine(3, 3);
    SUCCEED();
}

TEST_F(RenduTest, SansPointsPasDeCourbe)
{
    exemple::remplit(*g, 100);
    g->NbreAff = 0;
    g->affichagePeriode = aPeriode;
    const QImage img = dessine();
    EXPECT_GT(compte(img, Qt::black, QRect(0, g->LimiteCourbe.Bottom, 1000, 1)), 900);
    EXPECT_EQ(compte(img, QColor(255, 0, 0)), 0);   // U1 draws nothing
    EXPECT_EQ(compte(img, QColor(255, 255, 0)), 0); // no period label
}

TEST_F(RenduTest, LibelleDeLaPeriode)
{
    g->affichagePeriode = aPeriode;
    exemple::remplit(*g, 8001, 0.04, 1.0); // U0: 50 Hz over 40 ms
    QImage img = dessine();
    EXPECT_EQ(g->DessinPeriode.Texte.value(0), "T=20 ms");
    EXPECT_GT(compte(img, QColor(255, 255, 0)), 50); // yellow background
    EXPECT_EQ(g->voie(0).indexZero2 - g->voie(0).indexZero1, 4000);

    g->affichagePeriode = aFrequence;
    dessine();
    EXPECT_EQ(g->DessinPeriode.Texte.value(0), "f=50 Hz");

    // One crossing only, at the very end: no period, nothing read past the points.
    g->DessinPeriode.Texte = QStringList{"période"};
    for (int k = 0; k < 8001; ++k)
        g->voie(0).vecteurAff[std::size_t(k)] = k < 7998 ? -1 : 1;
    img = dessine();
    EXPECT_EQ(g->DessinPeriode.Texte.value(0), "période");
    EXPECT_EQ(compte(img, QColor(255, 255, 0)), 0);
}

TEST_F(RenduTest, TailleDesMarqueurs)
{
    exemple::remplit(*g, 10);
    dessine();
    QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (int d : {0, 5}) {
        g->dimPoint = d;
        img.fill(Qt::white);
        QPainter p(&img);
        g->voie(0).valeurAff = 0;
        g->voie(VoieTemps).valeurAff = 0.02;
        g->voie(0).Motif = mCarre;
        g->TracePoint(p, 0);
        p.end();
        int gauche = 1000, droite = -1, haut = 700, bas = -1;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x)
                if (img.pixelColor(x, y) == bleu) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        EXPECT_EQ(droite - gauche + 1, 2 * d + 1) << d;
        EXPECT_EQ(bas - haut + 1, 2 * d + 1) << d;
    }
}

} // namespace
