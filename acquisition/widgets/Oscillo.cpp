#include "Oscillo.h"

#include "Graphe.h"

#include <QPainter>

TOscillo::TOscillo(Tgraphe &graphe, QWidget *parent) : QWidget(parent), g(graphe)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TOscillo::redessine()
{
    aJour = false;
    update();
}

void TOscillo::peintImage()
{
    const qreal ratio = devicePixelRatioF();
    if (picture.size() != size() * ratio)
        picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(QPalette::Base));
    aJour = true;
    g.compteCourbes();
    if (g.NbreCourbe == 0 || (peutPeindre && !peutPeindre()))
        return;
    if (!g.traceLigne && !g.traceMotif) {
        if (g.acq.modeAcq == maTemps || g.acq.modeAcq == maVortan || g.acq.modeAcq == maRadar)
            g.traceLigne = true;
        else
            g.traceMotif = true;
    }
    QPainter p(&picture);
    g.Draw(p, rect());
}

void TOscillo::traceCourbes()
{
    if (!aJour || picture.isNull()) {
        redessine();
        return;
    }
    QPainter p(&picture);
    g.TraceCourbes(p);
    update();
}

void TOscillo::tracePoint(int voie)
{
    if (!aJour || picture.isNull()) {
        redessine();
        return;
    }
    QPainter p(&picture);
    g.TracePoint(p, voie);
    update();
}

void TOscillo::paintEvent(QPaintEvent *)
{
    const bool complet = !aJour;
    if (complet)
        peintImage();
    QPainter p(this);
    p.drawImage(0, 0, picture);
    if (complet)
        emit peint();
}

void TOscillo::resizeEvent(QResizeEvent *e)
{
    if (picture.size() != size() * devicePixelRatioF())
        aJour = false;
    QWidget::resizeEvent(e);
}

void TOscillo::mouseDoubleClickEvent(QMouseEvent *e)
{
    QWidget::mouseDoubleClickEvent(e);
    emit doubleClic();
}
