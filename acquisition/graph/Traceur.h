#pragma once

// Lines through many points. Consecutive points that fall in the same pixel
// column are reduced to the column's first, lowest, highest and last point:
// the same pixels with far fewer segments. A point at -1 breaks the line.
// On a page (printer, PDF, SVG), where pixels are tiny and every point costs
// bytes, runs of points that stay within a tolerance of a straight segment
// are drawn as that segment.

#include <QPoint>

#include <vector>

class QPainter;

// Drops the points of `points` that lie within about `tolerance` of the
// segment joining the points kept around them (at most 1.5 times it, past
// a segment's end); the first and last points stay. A run that turns back
// on itself keeps its turning point.
void simplifieLigne(std::vector<QPoint> &points, double tolerance);

class Ttraceur
{
public:
    // `morceaux`: draw in short runs (wide antialiased pens are much faster so).
    // `tolerance`: in pixels; 0 keeps every column's points.
    void debut(QPainter *p, bool morceaux, double tolerance = 0);
    void point(int x, int y);
    void fin();

private:
    void fermeColonne();
    void vide();

    QPainter *painter = nullptr;
    bool enMorceaux = false;
    double tol = 0;
    bool colonne = false;
    int cx = 0, cPremier = 0, cMin = 0, cMax = 0, cDernier = 0;
    std::vector<QPoint> points;
};
