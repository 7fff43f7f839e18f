// The measuring aids drawn over the curves (cursors, reticle, markers) and
// the hit-test of the drawings under the mouse.

#include "Graphe.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// ---------------------------------------------------------------- cursors

void Tgraphe::TraceCurseurs(QPainter &p) const
{
    // Each of cursors 1 and 2 is drawn as a vertical line across the full height of LimiteCourbe
    // and a horizontal line across its full width, in couleurCurseurs[0] and [1]. Slot 0 of
    // curseurs is never read. save/restore hands the painter back with its own pen.
    p.save();
    for (int j = 1; j <= 2; ++j) {
        const QPoint &c = curseurs[std::size_t(j)];
        p.setPen(QPen(couleurCurseurs[j - 1], 1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c.x(), LimiteCourbe.Top, c.x(), LimiteCourbe.Bottom);
        p.drawLine(LimiteCourbe.Left, c.y(), LimiteCourbe.Right, c.y());
    }
    p.restore();
}

// Each cursor coordinate that lies outside the plotting area moves to one third (cursor 1) or two
// thirds (cursor 2) of the area. Coordinates inside are kept. Example: L=40, R=640, c1.x=700 gives
// 40+600/3=240, and an outside c2.x gives 40+2*600/3=440.
void Tgraphe::VerifCurseurs()
{
    const int L = LimiteCourbe.Left, R = LimiteCourbe.Right;
    const int T = LimiteCourbe.Top, B = LimiteCourbe.Bottom;
    QPoint &c1 = curseurs[1];
    QPoint &c2 = curseurs[2];
    if (c1.x() < L || c1.x() > R)
        c1.setX(L + (R - L) / 3);
    if (c2.x() < L || c2.x() > R)
        c2.setX(L + 2 * (R - L) / 3);
    if (c1.y() < T || c1.y() > B)
        c1.setY(T + (B - T) / 3);
    if (c2.y() < T || c2.y() > B)
        c2.setY(T + 2 * (B - T) / 3);
}

TlignesCurseurs Tgraphe::GetCurseurs()
{
    // The ordinate is the first active channel from 0 up to VoieAnaMax that is not the abscissa.
    // When there is none, ic stays 0 and channel 0 is used whatever its state.
    int ic = 0;
    for (int i = 0; i <= std::min<int>(VoieAnaMax, NbreVoies - 1); ++i)
        if (voie(i).active && i != voieAbscisse) {
            ic = i;
            break;
        }
    const Tcourbe &c = voie(ic);
    const Tcourbe &X = voie(voieAbscisse);

    // The horizontal lines follow the curve: the sample at or just after
    // each cursor, else the one found for the cursor before.
    const int n = std::min(NbreAff, IndiceVecteurMax + 1);
    // With 16 points or fewer shown, the horizontal lines stay where the user put them.
    if (n > 16) {
        // k is shared by both cursors. If no crossing is found for cursor 2, it keeps cursor 1's
        // index, and 0 if neither cursor finds one.
        int k = 0;
        for (int j = 1; j <= 2; ++j) {
            const double w = X.XMonde(curseurs[std::size_t(j)].x());
            const Vecteur &v = X.vecteurAff;
            for (int i = 1; i < n; ++i)
                if ((v[std::size_t(i)] - w) * (v[std::size_t(i - 1)] - w) <= 0) {
                    k = i;
                    break;
                }
            curseurs[std::size_t(j)].setY(c.XWindow(c.vecteurAff[std::size_t(k)]));
        }
    }

    // The values are read back from the pixel positions, so they carry the rounding of the
    // mapping.
    const double y1 = c.XMonde(curseurs[1].y()), y2 = c.XMonde(curseurs[2].y());
    const double x1 = X.XMonde(curseurs[1].x()), x2 = X.XMonde(curseurs[2].x());
    const QString delta = QStringLiteral("Δ");
    TlignesCurseurs l;
    l[0] = {c.nom, c.formatUnite(y1)};
    l[1] = {c.nom, c.formatUnite(y2)};
    l[2] = {delta + c.nom, c.formatUnite(y2 - y1)};
    l[3] = {X.nom, X.formatUnite(x1)};
    l[4] = {X.nom, X.formatUnite(x2)};
    l[5] = {delta + X.nom, X.formatUnite(x2 - x1)};
    // Row 6 is filled only for an abscissa in seconds with two distinct cursor abscissae. It stays
    // empty when the quotient is not finite.
    if (X.nomUnite() == QStringLiteral("s") && x1 != x2) {
        const double f = 1 / (x2 - x1);
        const QString texte = std::isfinite(f) ? uniteHertz.formatUnite(f) : QString();
        if (!texte.isEmpty())
            l[6] = {QStringLiteral("1/Δ") + X.nom, texte};
    }
    return l;
}

// ---------------------------------------------------------------- reticle

void Tgraphe::TraceReticule(QPainter &p, int v) const
{
    // An index outside 0..13 draws nothing. So does a channel without a curve.
    if (v < 0 || v >= NbreVoies)
        return;
    const Tcourbe &c = voie(v);
    if (!c.Yvisible)
        return;
    const Tcourbe &X = voie(voieAbscisse);
    const int x = X.XWindow(X.valeurAff);
    const int y = c.XWindow(c.valeurAff);
    // XWindow answering -1 means the value is not placed. No cross is drawn then.
    if (x == -1 || y == -1)
        return;
    p.save();
    p.setPen(QPen(c.couleur, 3, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(c.couleur);
    // The cross is 20 pixels each way, drawn with a 3-pixel pen in the channel's colour.
    p.drawLine(x - 10, y, x + 10, y);
    p.drawLine(x, y - 10, x, y + 10);
    p.restore();
}

// ---------------------------------------------------------------- markers

void Tgraphe::TraceRepere(Trepere &r)
{
    // The method draws through Canvas, so it needs one. Draw sets Canvas before calling it, and so
    // does the overload below.
    if (!Canvas)
        return;
    const Tcourbe &t = voie(VoieTemps);
    // A marker's Valeur is placed on the time channel's scale, not on voieAbscisse.
    const int x = t.XWindow(r.Valeur);
    Canvas->save();
    Canvas->setPen(QPen(couleurCurseurs[3], 1, Qt::DashLine, Qt::FlatCap));
    if (x != -1)
        Canvas->drawLine(x, LimiteCourbe.Top, x, LimiteCourbe.Bottom);
    // The label width is measured with the canvas font before restore, so it matches the text as
    // it is drawn.
    const int w = Canvas->fontMetrics().horizontalAdvance(r.texte);
    Canvas->restore();
    r.gaucheLabel = x - w / 2;
    // The label's top is a quarter of the way down the plotting area.
    r.hautLabel = (3 * LimiteCourbe.Top + LimiteCourbe.Bottom) / 4;
    // Example: w=50 gives labelAuto false and largeurLabel 80. w=120 gives true and 0. w=80
    // exactly gives false and 0.
    r.labelAuto = w > 80;
    r.largeurLabel = w < 80 ? 80 : 0;
}

void Tgraphe::TraceRepere(QPainter &p, Trepere &r)
{
    // Canvas and the font are swapped only for this call. The caller's Canvas and painter state
    // come back afterwards.
    QPainter *ancien = Canvas;
    Canvas = &p;
    p.save();
    p.setFont(fonte);
    TraceRepere(r);
    p.restore();
    Canvas = ancien;
}

// ---------------------------------------------------------------- drawings

namespace {

bool dansCadre(const QRect &cadre, int x, int y)
{
    const Trect c = Trect::depuis(cadre);
    // The edges count as inside. The sign test works whichever way round Left/Right and Top/Bottom
    // are. The 64-bit products cannot overflow int.
    return (x - c.Left) * qint64(x - c.Right) <= 0 && (y - c.Top) * qint64(y - c.Bottom) <= 0;
}

// Which part of a line the press is on: an end, the middle, or none.
TselectDessin partieLigne(const Tdessin &d, int x, int y)
{
    // Widened to 64 bits so that the cross product below cannot overflow.
    const qint64 x1 = d.x1i, y1 = d.y1i, x2 = d.x2i, y2 = d.y2i;
    const double longueur = std::hypot(double(y1 - y2), double(x2 - x1));
    const qint64 L = std::llround(longueur);
    // Both ends on one pixel (a scale change can do it): the line is taken
    // by its middle, within the distance that selects a line.
    if (L == 0)
        return std::llabs(x - x1) + std::llabs(y - y1) < 8 ? sdCentre : sdNone;
    // The distance from the press to the infinite line through both ends is |cross product| /
    // length, rounded down by the integer division.
    const qint64 distance = std::llabs(x * (y1 - y2) + y * (x2 - x1) + y2 * x1 - y1 * x2) / L;
    if (distance >= 8)
        return sdNone;
    // Each zone is a diamond of radius L/3. Later tests override earlier ones, so the centre wins
    // over the ends, and end 2 wins over end 1. Example, line (0,0)-(90,0), tolerance 30: (10,2)
    // gives sdPoint1, (40,0) gives sdCentre, and (200,0) lies on the line but gives sdNone. For L
    // of 1 or 2 the tolerance is 0, so nothing is selected.
    const qint64 tolerance = L / 3;
    TselectDessin pos = sdNone;
    if (std::llabs(x - x1) + std::llabs(y - y1) < tolerance)
        pos = sdPoint1;
    if (std::llabs(x - x2) + std::llabs(y - y2) < tolerance)
        pos = sdPoint2;
    if (std::llabs(x - (x1 + x2) / 2) + std::llabs(y - (y1 + y2) / 2) < tolerance)
        pos = sdCentre;
    return pos;
}

} // namespace

void Tgraphe::GetDessin(int x, int y, Tdessin *&Adessin, TselectDessin &posDessin)
{
    // Both outputs are reset first, so a miss leaves nullptr and sdNone.
    posDessin = sdNone;
    Adessin = nullptr;
    // Drawings are tested in list order, and the first hit wins.
    for (auto &d : Dessins) {
        if (d->isTexte)
            posDessin = dansCadre(d->cadre, x, y) ? sdCadre : sdNone;
        else
            posDessin = partieLigne(*d, x, y);
        if (posDessin != sdNone) {
            Adessin = d.get();
            return;
        }
    }
    // The period label is tested last, and only when it can be shown.
    if (affichagePeriode != aNone && acq.modeAcq == maTemps &&
        dansCadre(DessinPeriode.cadre, x, y)) {
        posDessin = sdCadre;
        Adessin = &DessinPeriode;
    }
}

void Tgraphe::RectangleGr(QPainter &p, const Trect &r)
{
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // QRect's corners are inclusive, so Right-1 and Bottom-1 make the outline cover exactly
    // Left..Right-1 and Top..Bottom-1.
    p.drawRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
    p.restore();
}

void Tgraphe::LineGr(QPainter &p, const Trect &r)
{
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // r holds two end points here, in any order, not a normalised box.
    p.drawLine(r.Left, r.Top, r.Right, r.Bottom);
    p.restore();
}

void Tgraphe::AffecteCentreRect(int x, int y, Trect &r) const
{
    const int w = r.largeur(), h = r.hauteur();
    // The size is kept and the box is pushed back inside the window. Example: Left=0, Right=640,
    // w=100, x=620 gives min(670,640)-100=540, so the box ends at 640. A box wider than the window
    // starts at Left and overflows on the right.
    const int gauche = std::max(std::min(x + w / 2, LimiteFenetre.Right) - w, LimiteFenetre.Left);
    const int haut = std::max(std::min(y + h / 2, LimiteFenetre.Bottom) - h, LimiteFenetre.Top);
    r = {gauche, haut, gauche + w, haut + h};
}
