#include "Traceur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int LongueurMorceau = 32; // segments of a run of a wide pen
}

// One pass: from the last kept point (the anchor), the directions that keep
// every point seen since within the tolerance form a narrowing cone; a point
// outside it, or one that comes back towards the anchor, ends the segment at
// the point before.
void simplifieLigne(std::vector<QPoint> &points, double tolerance)
{
    const std::size_t n = points.size();
    if (n < 3 || !(tolerance > 0))
        return;
    std::size_t garde = 0; // points[0 .. garde] are the kept ones
    QPoint ancre = points[0];
    bool cone = false;
    double ux = 0, uy = 0;    // direction of the cone's axis
    double bas = 0, haut = 0; // its bounds, in radians around the axis
    double distanceMax = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const QPoint p = points[i];
        const double dx = p.x() - ancre.x(), dy = p.y() - ancre.y();
        const double d = std::hypot(dx, dy);
        bool dedans = true;
        double angle = 0, ecart = 0;
        if (d > tolerance) {
            if (!cone) {
                ux = dx / d;
                uy = dy / d;
            }
            angle = std::atan2(ux * dy - uy * dx, ux * dx + uy * dy);
            ecart = std::asin(tolerance / d);
            dedans = d >= distanceMax - tolerance && (!cone || (bas <= angle && angle <= haut));
        } else {
            dedans = distanceMax <= tolerance;
        }
        if (!dedans) {
            // The segment ends at the point before; this one starts the next.
            ancre = points[i - 1];
            points[++garde] = ancre;
            cone = false;
            distanceMax = 0;
            const double ex = p.x() - ancre.x(), ey = p.y() - ancre.y();
            const double e = std::hypot(ex, ey);
            if (e > tolerance) {
                ux = ex / e;
                uy = ey / e;
                const double s = std::asin(tolerance / e);
                bas = -s;
                haut = s;
                cone = true;
            }
            distanceMax = e;
            continue;
        }
        if (d > tolerance) {
            if (!cone) {
                bas = -ecart;
                haut = ecart;
                cone = true;
            } else {
                bas = std::max(bas, angle - ecart);
                haut = std::min(haut, angle + ecart);
            }
        }
        distanceMax = std::max(distanceMax, d);
    }
    points[++garde] = points[n - 1];
    points.resize(garde + 1);
}

void Ttraceur::debut(QPainter *p, bool morceaux, double tolerance)
{
    painter = p;
    enMorceaux = morceaux;
    tol = tolerance;
    colonne = false;
    points.clear();
}

void Ttraceur::point(int x, int y)
{
    if (x == -1 || y == -1) {
        fin();
        return;
    }
    if (colonne && x == cx) {
        cDernier = y;
        cMin = std::min(cMin, y);
        cMax = std::max(cMax, y);
        return;
    }
    if (colonne)
        fermeColonne();
    colonne = true;
    cx = x;
    cPremier = cMin = cMax = cDernier = y;
}

void Ttraceur::fermeColonne()
{
    auto ajoute = [this](int y) {
        if (points.empty() || points.back() != QPoint(cx, y))
            points.emplace_back(cx, y);
    };
    ajoute(cPremier);
    // The column's vertical span, walked from the end nearer the first point.
    if (cPremier - cMin <= cMax - cPremier) {
        ajoute(cMin);
        ajoute(cMax);
    } else {
        ajoute(cMax);
        ajoute(cMin);
    }
    ajoute(cDernier);
    colonne = false;
}

void Ttraceur::fin()
{
    if (colonne)
        fermeColonne();
    vide();
}

void Ttraceur::vide()
{
    simplifieLigne(points, tol);
    const int n = int(points.size());
    // A lone point is a move without a line: nothing to draw.
    if (n > 1) {
        if (!enMorceaux)
            painter->drawPolyline(points.data(), n);
        else
            for (int debut = 0; debut < n - 1; debut += LongueurMorceau)
                painter->drawPolyline(points.data() + debut,
                                      std::min(LongueurMorceau + 1, n - debut));
    }
    points.clear();
}
