// Lines simplified within a tolerance, as they are drawn on a page.

#include "Traceur.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double distanceSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// How far the farthest original point is from the simplified line.
double ecartMax(const std::vector<QPoint> &original, const std::vector<QPoint> &simple)
{
    double pire = 0;
    for (const QPoint &p : original) {
        double d = 1e300;
        for (std::size_t k = 0; k + 1 < simple.size(); ++k)
            d = std::min(d, distanceSegment(p, simple[k], simple[k + 1]));
        pire = std::max(pire, d);
    }
    return pire;
}

TEST(SimplifieLigne, ResteDansLaToleranceEtGardeLesExtremites)
{
    std::vector<QPoint> sinus, carre, pic, retour;
    // A sine on a 1200 dpi page: ~1.6 pixels between points.
    for (int k = 0; k < 8001; ++k)
        sinus.emplace_back(k * 13000 / 8001, 4500 + int(std::lrint(3000 * std::sin(k * 0.0016))));
    for (int k = 0; k < 2000; ++k)
        carre.emplace_back(k, (k / 500) % 2 ? 100 : 900);
    // A spike, and a line that comes back over itself.
    pic = {{0, 100}, {1, 100}, {2, 100}, {3, 5}, {3, 100}, {4, 100}, {5, 100}};
    retour = {{0, 0}, {50, 0}, {100, 0}, {60, 0}, {20, 0}};
    const struct
    {
        const char *nom;
        std::vector<QPoint> points;
        std::size_t auPlus; // points left
    } cas[] = {
        {"sinus", sinus, 800},
        {"carre", carre, 10},
        {"pic", pic, 5},
        {"retour", retour, 3},
    };
    for (const auto &c : cas) {
        std::vector<QPoint> s = c.points;
        simplifieLigne(s, 1);
        EXPECT_LE(s.size(), c.auPlus) << c.nom;
        ASSERT_GE(s.size(), 2u) << c.nom;
        EXPECT_EQ(s.front(), c.points.front()) << c.nom;
        EXPECT_EQ(s.back(), c.points.back()) << c.nom;
        EXPECT_LE(ecartMax(c.points, s), 1.5) << c.nom;
        // The kept points are points of the line, in their order.
        auto suite = c.points.cbegin();
        for (const QPoint &p : s) {
            suite = std::find(suite, c.points.cend(), p);
            ASSERT_NE(suite, c.points.cend()) << c.nom;
        }
    }
}

TEST(SimplifieLigne, SansToleranceChaquePointEstGarde)
{
    std::vector<QPoint> p{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    simplifieLigne(p, 0);
    EXPECT_EQ(p.size(), 4u);
}

} // namespace
