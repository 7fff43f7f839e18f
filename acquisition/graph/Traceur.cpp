#include "Traceur.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int LongueurMorceau = 32; // segments of a run of a wide pen
}

void Ttraceur::debut(QPainter *p, bool morceaux)
{
    painter = p;
    enMorceaux = morceaux;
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
