/*
 * Paints the graph area white, then hands the whole rectangle to the attached painter, or else
 * draws a grey frame inset 40, 10, 10 and 30 pixels.
 */
#include "Oscillo.h"

#include <QPainter>

TOscillo::TOscillo(QWidget *parent) : QWidget(parent)
{
    setObjectName("Oscillo");
    setFont(QFont("Calibri"));
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TOscillo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (peintre) {
        peintre(p, rect());
        return;
    }
    p.setPen(QColor(200, 200, 200));
    p.drawRect(rect().adjusted(40, 10, -10, -30));
}
