#pragma once

#include <QWidget>

struct PageGraduvex;

// A plain plot of one page: every column against the abscissa column (or
// against the row number when the page has none), on common scales fitted
// to the data.
class TTraceGraduvex : public QWidget
{
    Q_OBJECT

public:
    explicit TTraceGraduvex(QWidget *parent = nullptr);

    // The page must outlive the display, or be replaced before it dies.
    void setPage(const PageGraduvex *page);

    void dessine(QPainter &p, const QRect &zone) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const PageGraduvex *page_ = nullptr;
};
