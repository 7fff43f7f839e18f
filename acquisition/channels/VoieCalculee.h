#pragma once

#include "Voie.h"

// The calculated channel (slot 12): a quantity given by an expression of the
// other channels' symbols. The expression is kept here; its evaluation is
// done by the expression engine.
class TvoieCalculee : public Tcourbe
{
public:
    TvoieCalculee();

    // Blanks and control characters are removed; an empty text clears the
    // expression and makes the channel inactive.
    virtual void Setexpression(const QString &texte);
    QString Getexpression() const { return Fexpression; }

    // Display range and prefix from Mini/Maxi (ordered first).
    void setMinMax();

    // Curve of the displayed acquisition over N points, and the live value.
    // Without an expression engine they leave the values as they are.
    virtual void RecopieC(int N);
    virtual void CalcValeur();

    void load(const QString &section, const TFichierIni &fichier) override;
    void store(const QString &section, TFichierIni &fichier) const override;

protected:
    QString Fexpression;
};
