#pragma once

// Texts and lines drawn on the graph, held in world coordinates (abscissa
// value, value of channel NumVoie) so that they follow the scales.

#include <QColor>
#include <QPen>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

class Tgraphe;
enum TselectDessin : int;

class Tdessin
{
public:
    // Paints on the graph's canvas with the mapping of its last scale computation.
    void Draw(Tgraphe &g);
    // Moves the part PosDessin to the pixel (x, y) and keeps its world
    // position; with `shift` a line end snaps to the horizontal or vertical
    // through the other end.
    void AffectePosition(const Tgraphe &g, int x, int y, TselectDessin PosDessin, bool shift);

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int x1i = 0, y1i = 0, x2i = 0, y2i = 0;
    QRect cadre;
    int hauteur = 3; // percent of the mean side of the surface
    bool avecCadre = false;
    QPen pen{QColor(0, 0, 255)};
    bool isIdentification = false;
    bool isTexte = true;
    bool isOpaque = false;
    QColor couleurFond{Qt::black};
    QStringList Texte;
    int NumVoie = 0;
};

using TlisteDessin = std::vector<std::unique_ptr<Tdessin>>;
