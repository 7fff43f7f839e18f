#pragma once

#include <QWidget>

#include <functional>

// The graph's paint box. The graph layer attaches its painting; until then
// it shows a blank plotting area.
class TOscillo : public QWidget
{
    Q_OBJECT
public:
    explicit TOscillo(QWidget *parent = nullptr);
    std::function<void(QPainter &, const QRect &)> peintre;

protected:
    void paintEvent(QPaintEvent *e) override;
};
