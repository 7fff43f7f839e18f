#pragma once

// Lines through many points. Consecutive points that fall in the same pixel
// column are reduced to the column's first, lowest, highest and last point:
// the same pixels with far fewer segments. A point at -1 breaks the line.

#include <QPoint>

#include <vector>

class QPainter;

class Ttraceur
{
public:
    // `morceaux`: draw in short runs (wide antialiased pens are much faster so).
    void debut(QPainter *p, bool morceaux);
    void point(int x, int y);
    void fin();

private:
    void fermeColonne();
    void vide();

    QPainter *painter = nullptr;
    bool enMorceaux = false;
    bool colonne = false;
    int cx = 0, cPremier = 0, cMin = 0, cMax = 0, cDernier = 0;
    std::vector<QPoint> points;
};
