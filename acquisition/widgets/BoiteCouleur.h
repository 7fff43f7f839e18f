#pragma once

// A colour box: the sixteen standard colours with their swatch, the colour
// it was given when it is none of them, and "Autre…" for any other.

#include <QColor>
#include <QComboBox>

class TboiteCouleur : public QComboBox
{
    Q_OBJECT
public:
    explicit TboiteCouleur(QWidget *parent = nullptr);

    QColor couleur() const;
    void setCouleur(const QColor &c);

private:
    void choisit(int index);
    int indexAutre() const { return count() - 1; }
    QColor precedente;
};
