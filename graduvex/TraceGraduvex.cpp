/*
 * Draws one page as line plots. dessine first scans every row to fit one x range (the abscissa
 * column, or the row index) and one y range shared by all other columns. It then frames a plot
 * area that leaves room for number labels and a legend, and traces each column as a polyline that
 * breaks wherever a point is not finite. paintEvent hands its whole rect to dessine, so dessine
 * can paint into any painter and rectangle. With no page, or a page without column names, only the
 * white fill is drawn.
 */
#include "TraceGraduvex.h"

#include "TableauGraduvex.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace {

// Running minimum and maximum of the finite values added; it starts inverted (+inf, -inf) so the
// first finite value sets both bounds.
struct Etendue
{
    double mini = std::numeric_limits<double>::infinity();
    double maxi = -std::numeric_limits<double>::infinity();
    void ajoute(double v)
    {
        if (std::isfinite(v)) {
            mini = std::min(mini, v);
            maxi = std::max(maxi, v);
        }
    }
    // True while no finite value has been added, because +inf <= -inf is false.
    bool vide() const { return !(mini <= maxi); }
    // A flat range still needs some height to be drawn.
    void elargit()
    {
        // No finite data gives 0..1; a flat range such as all values 5 becomes 4.5..5.5, so px and
        // py below never divide by zero.
        if (vide()) {
            mini = 0;
            maxi = 1;
        } else if (maxi - mini < 1e-300 + std::fabs(maxi) * 1e-12) {
            mini -= 0.5;
            maxi += 0.5;
        }
    }
};

// Columns take these colours in turn after the abscissa; the ninth plotted column wraps back to
// red.
const QColor couleurs[] = {
    Qt::red,  Qt::blue,     QColor(0, 140, 0), Qt::magenta, QColor(200, 120, 0),
    Qt::cyan, Qt::darkGray, Qt::black};

} // namespace

TTraceGraduvex::TTraceGraduvex(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 150);
    setAutoFillBackground(false);
}

void TTraceGraduvex::setPage(const PageGraduvex *page)
{
    page_ = page;
    update();
}

void TTraceGraduvex::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    dessine(p, rect());
}

void TTraceGraduvex::dessine(QPainter &p, const QRect &zone) const
{
    p.fillRect(zone, Qt::white);
    if (!page_ || page_->noms.isEmpty())
        return;
    const PageGraduvex &page = *page_;
    // Index of the first plotted column: with an abscissa, column 0 is x and is not drawn as a
    // curve.
    const int premiere = page.avecAbscisse ? 1 : 0;
    // An empty row gives NaN as x, which later breaks the curve there; without an abscissa x is
    // the row index 0..n-1.
    const auto abscisse = [&](size_t i) {
        const auto &rang = page.lignes[i];
        return page.avecAbscisse ? (rang.empty() ? NAN : rang[0]) : double(i);
    };

    Etendue ex, ey;
    for (size_t i = 0; i < page.lignes.size(); ++i) {
        ex.ajoute(abscisse(i));
        for (size_t c = premiere; c < page.lignes[i].size(); ++c)
            ey.ajoute(page.lignes[i][c]);
    }
    ex.elargit();
    ey.elargit();

    const QFontMetrics fm = p.fontMetrics();
    // The left margin fits a wide number label plus 8 pixels, the top one line for the legend, the
    // bottom two lines for the x labels and the axis name.
    const QRect cadre = zone.adjusted(fm.horizontalAdvance("-0.00000e+00") + 8, fm.height() + 8,
                                      -12, -2 * fm.height() - 8);
    // In a zone too small for a usable frame, only the white fill stays.
    if (cadre.width() < 10 || cadre.height() < 10)
        return;
    const auto px = [&](double x) {
        // Maps ex.mini..ex.maxi onto the frame's left edge to left+width.
        return cadre.left() + (x - ex.mini) / (ex.maxi - ex.mini) * cadre.width();
    };
    const auto py = [&](double y) {
        // Screen y grows downward, hence the subtraction: with ey 0..10, height 100 and bottom
        // 200, y = 5 lands at 150.
        return cadre.bottom() - (y - ey.mini) / (ey.maxi - ey.mini) * cadre.height();
    };

    p.setPen(Qt::black);
    p.drawRect(cadre);
    const auto texte = [](double v) { return QString::number(v, 'g', 4); };
    p.drawText(QRect(zone.left(), cadre.top() - fm.height() / 2, cadre.left() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, texte(ey.maxi));
    p.drawText(QRect(zone.left(), cadre.bottom() - fm.height() / 2, cadre.left() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, texte(ey.mini));
    p.drawText(QRect(cadre.left(), cadre.bottom() + 4, cadre.width(), fm.height()), Qt::AlignLeft,
               texte(ex.mini));
    p.drawText(QRect(cadre.left(), cadre.bottom() + 4, cadre.width(), fm.height()), Qt::AlignRight,
               texte(ex.maxi));
    p.drawText(QRect(cadre.left(), cadre.bottom() + 4, cadre.width(), fm.height()),
               Qt::AlignHCenter,
               page.avecAbscisse ? page.noms.value(0) : QStringLiteral("n° de ligne"));

    p.setRenderHint(QPainter::Antialiasing);
    // One pixel of slack so 1.5-wide lines along the frame edge keep their full width.
    p.setClipRect(cadre.adjusted(-1, -1, 1, 1));
    int legende = cadre.left() + 4;
    for (int c = premiere; c < page.nbreColonnes(); ++c) {
        const QColor couleur = couleurs[(c - premiere) % std::size(couleurs)];
        QPainterPath chemin;
        // Pen lifted: a non-finite point ends the current stroke, and the next finite point opens
        // a new subpath with moveTo.
        bool leve = true;
        for (size_t i = 0; i < page.lignes.size(); ++i) {
            const auto &rang = page.lignes[i];
            const double x = abscisse(i);
            // Cells missing from a short row count as NaN, so ragged table rows plot without
            // reading past the row.
            const double y = size_t(c) < rang.size() ? rang[c] : NAN;
            if (!std::isfinite(x) || !std::isfinite(y)) {
                leve = true;
                continue;
            }
            const QPointF point(px(x), py(y));
            if (leve)
                chemin.moveTo(point);
            else
                chemin.lineTo(point);
            leve = false;
        }
        p.setPen(QPen(couleur, 1.5));
        p.drawPath(chemin);
        // The legend sits above the frame, outside the clip rectangle, so clipping is lifted for
        // it and restored for the next curve.
        p.setClipping(false);
        p.drawText(legende, cadre.top() - 4, page.noms[c]);
        p.setClipping(true);
        // Legend entries run left to right, each shifted by its text width plus 12 pixels.
        legende += fm.horizontalAdvance(page.noms[c]) + 12;
    }
}
