#include "VoieCalculee.h"

#include "FichierIni.h"

#include <algorithm>
#include <cmath>

TvoieCalculee::TvoieCalculee() : Tcourbe(12, QStringLiteral("X"), QString(), QString(), 12) {}

void TvoieCalculee::Setexpression(const QString &texte)
{
    QString t;
    for (const QChar c : texte)
        if (c.unicode() > ' ')
            t.append(c);
    Fexpression = t;
    if (t.isEmpty())
        active = false;
}

void TvoieCalculee::setMinMax()
{
    if (Maxi < Mini)
        std::swap(Mini, Maxi);
    const double m = std::max(std::fabs(Maxi), std::fabs(Mini));
    choisitPrefixe(m, true, 2);
    MaxiCapteur = Maxi;
    MiniCapteur = Mini;
}

void TvoieCalculee::RecopieC(int) {}

void TvoieCalculee::CalcValeur() {}

void TvoieCalculee::load(const QString &section, const TFichierIni &f)
{
    Tcourbe::load(section, f);
    Setexpression(f.litChaine(section, QStringLiteral("Expression"), QString()));
    nom = f.litChaine(section, QStringLiteral("Symb"), QStringLiteral("X"));
    setMinMax();
}

void TvoieCalculee::store(const QString &section, TFichierIni &f) const
{
    Tcourbe::store(section, f);
    f.ecritChaine(section, QStringLiteral("Expression"), Fexpression);
    f.ecritChaine(section, QStringLiteral("Symb"), nom);
}
