#include "GammesUI.h"

#include "Voie.h"

void appliqueGamme1A(Tcourbe &I3, bool unAmpere)
{
    const double m = unAmpere ? 1.0 : 0.25;
    I3.NumeroTelvo = unAmpere ? 15 : 14;
    I3.Mini = I3.MiniCapteur = -m;
    I3.Maxi = I3.MaxiCapteur = m;
}

void appliqueGamme6V(Tcourbe &U3, bool sixVolts)
{
    const double ancien = sixVolts ? 25 : 6;
    const double nouveau = sixVolts ? 6 : 25;
    U3.NumeroTelvo = sixVolts ? 11 : 10;
    if (U3.Maxi != ancien) {
        // Zoomed: the display keeps its proportion. The counts now come from
        // the other range, so the conversion scales with the box's range too.
        const double k = nouveau / ancien;
        U3.Mini *= k;
        U3.Maxi *= k;
        U3.MiniCapteur *= k;
        U3.MaxiCapteur *= k;
    } else {
        U3.Maxi = nouveau;
        U3.Mini = U3.positif ? 0 : -nouveau;
        U3.MaxiCapteur = U3.Maxi;
        U3.MiniCapteur = U3.Mini;
    }
}
