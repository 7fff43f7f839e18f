/*
 * Paints a bar gauge by hand. `setRange` and `setValue` clamp the value into the range and ask for
 * a repaint only when it changes. `paintEvent` fills the background, then the highlighted share of
 * the width.
 */
#include "Jauge.h"

#include <QPainter>

#include <algorithm>

Tjauge::Tjauge(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Tjauge::setRange(int a, int b)
{
    mini = a;
    // A reversed range collapses to one point: setRange(10, 5) gives 10…10, and the value is
    // clamped again.
    maxi = std::max(a, b);
    setValue(valeur);
}

void Tjauge::setValue(int v)
{
    v = std::clamp(v, mini, maxi);
    if (v == valeur)
        return;
    valeur = v;
    update();
}

QSize Tjauge::sizeHint() const
{
    return {200, fontMetrics().height()};
}

void Tjauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().base());
    const int etendue = maxi - mini;
    // The 64-bit product cannot overflow. With width 200, range 0…4096 and value 1024, the bar is
    // 50 pixels wide. An empty range draws no bar.
    const int l = etendue > 0 ? int(qint64(r.width()) * (valeur - mini) / etendue) : 0;
    p.fillRect(QRect(r.left(), r.top(), l, r.height()), palette().highlight());
    p.setPen(palette().mid().color());
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
