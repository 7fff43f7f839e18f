/*
 * Paints a line or a block of text on the graph and moves it under the mouse. Positions are kept
 * as world values (x1, y1, x2, y2) and turned into pixels through the abscissa channel and channel
 * NumVoie of the Tgraphe. Draw stores the pixel ends and the text frame. AffectePosition starts
 * from those stored pixel ends, so a drag relies on a Draw done with the current scales. A text
 * uses only the second point, as its anchor.
 */
#include "Dessin.h"

#include "Graphe.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

void Tdessin::Draw(Tgraphe &g)
{
    // Without a canvas nothing is painted, and the stored pixel positions keep their last values.
    QPainter *p = g.Canvas;
    if (!p)
        return;
    p->setPen(pen);
    p->setBrush(isOpaque ? QBrush(couleurFond) : QBrush(Qt::NoBrush));
    const Tcourbe &X = g.voie(g.voieAbscisse);
    // An out-of-range NumVoie falls back to the first or the last channel instead of indexing
    // outside.
    const Tcourbe &V = g.voie(std::clamp(NumVoie, 0, NbreVoies - 1));
    x2i = X.XWindow(x2);
    y2i = V.XWindow(y2);

    if (!isTexte) {
        x1i = X.XWindow(x1);
        y1i = V.XWindow(y1);
        p->drawLine(x1i, y1i, x2i, y2i);
        p->setBrush(Qt::NoBrush);
        return;
    }

    // The anchor stays on the graph.
    const Trect &C = g.LimiteCourbe;
    const Trect &F = g.LimiteFenetre;
    // An anchor off the curve area is brought back one fifth of the way in from the edge it
    // crossed: Left 100, Right 600 and x2i 700 give (2400 + 100) / 5 = 500. The top test uses the
    // window's top, so a text may stand in the margin above the curves.
    if (x2i > C.Right)
        x2i = (4 * C.Right + C.Left) / 5;
    if (x2i < C.Left)
        x2i = (4 * C.Left + C.Right) / 5;
    if (y2i > C.Bottom)
        y2i = (4 * C.Bottom + C.Top) / 5;
    if (y2i < F.Top)
        y2i = (4 * F.Top + F.Bottom) / 5;

    // Text height in pixels is a percentage of the window's mean side: 3 on an 800 × 600 window
    // gives 0.03 × 700 = 21.
    const int h = int(std::lrint(hauteur / 100.0 * ((F.largeur() + F.hauteur()) / 2)));
    g.SetHauteurFonte(h);
    QColor couleurTexte = pen.color();
    if (isIdentification) {
        Texte = QStringList{V.nom + QLatin1Char('=') + V.signif};
        couleurTexte = V.couleur;
        p->setPen(QPen(V.couleur, pen.widthF(), pen.style()));
    }
    // Empty lines are dropped, so they take neither a row nor any width.
    Texte.removeAll(QString());

    int gauche = x2i, droite = x2i, bas = y2i;
    const QFontMetrics fm = p->fontMetrics();
    const int th = fm.height();
    std::vector<QPoint> positions;
    for (int j = 0; j < Texte.size(); ++j) {
        const int w = fm.horizontalAdvance(Texte[j]);
        // Each line is centred on the anchor. It is kept right of the curve area's left edge and
        // at least 2h from the window's left edge, which leaves room for the pattern drawn h to
        // the left of the frame.
        int xl = x2i - w / 2;
        if (xl < C.Left)
            xl = C.Left;
        if (xl < F.Left + 2 * h)
            xl = F.Left + 2 * h;
        const int yl = y2i + j * th;
        gauche = std::min(gauche, xl - 3);
        droite = std::max(droite, xl + w + 3);
        bas = yl + th;
        positions.emplace_back(xl, yl);
    }
    // The frame wraps all lines with 3 pixels on either side; QRect's corners are inclusive, hence
    // the minus one.
    cadre = QRect(QPoint(gauche, y2i), QPoint(droite - 1, bas - 1));

    auto ecrit = [&](bool fond) {
        const QPen crayon = p->pen();
        for (int j = 0; j < Texte.size(); ++j) {
            const QPoint &q = positions[std::size_t(j)];
            if (fond)
                p->fillRect(QRect(q, QSize(fm.horizontalAdvance(Texte[j]), th)), couleurFond);
            p->setPen(couleurTexte);
            p->drawText(q.x(), q.y() + fm.ascent(), Texte[j]);
        }
        p->setPen(crayon);
    };
    // With a frame, the background comes from the frame's filled rectangle. The text is therefore
    // written here without fill, and again after the frame so that it lies on top.
    ecrit(isOpaque && !avecCadre);

    if (isIdentification && g.traceMotif) {
        p->setBrush(V.couleur);
        g.TraceMotifs(cadre.left() - h, (cadre.top() + cadre.bottom()) / 2, V.Motif, h / 2);
    }
    if (avecCadre) {
        p->setBrush(isOpaque ? QBrush(couleurFond) : QBrush(Qt::NoBrush));
        p->drawRect(cadre);
        ecrit(false);
    }
    p->setBrush(Qt::NoBrush);
}

void Tdessin::AffectePosition(const Tgraphe &g, int x, int y, TselectDessin PosDessin, bool shift)
{
    const Tcourbe &X = g.voie(g.voieAbscisse);
    const Tcourbe &V = g.voie(std::clamp(NumVoie, 0, NbreVoies - 1));
    // A line too short to show which end is which is opened out first.
    if (!isTexte && std::abs(x2i - x1i) + std::abs(y2i - y1i) < 3) {
        x2i = x1i + 2;
        y2i = y1i + 2;
    }
    // Shift: the end goes on the horizontal or the vertical through the
    // other end, whichever is nearer.
    auto aligne = [&](int xAutre, int yAutre) {
        if (isTexte || !shift)
            return;
        // The nearer line wins: with the other end at (100, 100) and the pointer at (130, 105),
        // the gaps are 5 vertically and 30 horizontally, so y becomes 100 and the line turns
        // horizontal.
        if (std::abs(y - yAutre) < std::abs(x - xAutre))
            y = yAutre;
        else
            x = xAutre;
    };
    auto point1 = [&] {
        x1i = x;
        y1i = y;
        x1 = X.XMonde(x);
        y1 = V.XMonde(y);
    };
    auto point2 = [&] {
        x2i = x;
        y2i = y;
        x2 = X.XMonde(x);
        y2 = V.XMonde(y);
    };
    switch (PosDessin) {
    // A frame drag moves only the second point, which for a text is its anchor.
    case sdCadre:
        point2();
        break;
    case sdPoint1:
        aligne(x2i, y2i);
        point1();
        break;
    case sdPoint2:
        aligne(x1i, y1i);
        point2();
        break;
    case sdCentre: {
        // Both ends move by the pointer's offset from their midpoint: ends (0, 0) and (10, 20)
        // with the pointer at (15, 10) give dx 10 and dy 0, so (10, 0) and (20, 20). The second
        // end is saved before x and y are overwritten, because point1 and point2 read them.
        const int dx = x - (x1i + x2i) / 2;
        const int dy = y - (y1i + y2i) / 2;
        const int ax2 = x2i + dx, ay2 = y2i + dy;
        x = x1i + dx;
        y = y1i + dy;
        point1();
        x = ax2;
        y = ay2;
        point2();
        break;
    }
    case sdNone:
        break;
    }
}
