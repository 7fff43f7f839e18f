#pragma once

// The window "Vumètre": up to four live values in big cells, always on top.

#include "Voltmetres.h"

#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class Tgraphe;

class TVumetreForm : public QWidget
{
    Q_OBJECT
public:
    // `titreVoie`: the caption of a slot's box on the channel panel, which
    // its cell repeats.
    TVumetreForm(const Tgraphe &g, std::function<QString(int)> titreVoie,
                 QWidget *parent = nullptr);

    // Cells given to the active channels, their layout, captions, colours
    // and fonts.
    void Disposition();
    // The cell label of a slot, null when the slot has no cell.
    QLabel *LabelVumetre(int voie) const;
    QGroupBox *GBVumetre(int voie) const;

    std::array<QGroupBox *, 4> GroupBox{}; // cells 1 … 4
    std::array<QLabel *, 4> Label{};

signals:
    // The window was closed or hidden: the tool button goes up.
    void cache();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void tailles(int cellule, int h);

    const Tgraphe &g;
    std::function<QString(int)> titreVoie;
    TcellulesVumetre cellules;
};
