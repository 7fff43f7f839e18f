#pragma once

// The paint box of the graph: paints the graph model through Tgraphe::Draw
// into a picture of its own, so that the curves can be added to it between
// two full repaints (Tgraphe::TraceCourbes, TracePoint).

#include <QImage>
#include <QWidget>

#include <functional>

class Tgraphe;

class TOscillo : public QWidget
{
    Q_OBJECT
public:
    explicit TOscillo(Tgraphe &graphe, QWidget *parent = nullptr);

    // Full repaint at the next paint event.
    void redessine();
    // New points drawn over the current picture, without a full repaint.
    void traceCourbes();
    void tracePoint(int voie);

    // Whether the graph is painted at all (the window has acquired channels).
    std::function<bool()> peutPeindre;

    const QImage &image() const { return picture; }

signals:
    // After a full repaint: the window refreshes what depends on the drawing.
    void peint();
    void doubleClic();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void peintImage();

    Tgraphe &g;
    QImage picture;
    bool aJour = false;
};
