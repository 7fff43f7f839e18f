#pragma once

// The live gauge of the channel dialogs: a bar from 0 to the count. Plain
// painting, repainted with the window's next update (a progress bar of the
// style repaints at once and draws gradients, twice a second per dialog).

#include <QWidget>

class Tjauge : public QWidget
{
    Q_OBJECT
public:
    explicit Tjauge(QWidget *parent = nullptr);

    void setRange(int mini, int maxi);
    int minimum() const { return mini; }
    int maximum() const { return maxi; }
    int value() const { return valeur; }
    void setValue(int v);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int mini = 0, maxi = 4096, valeur = 0;
};
