// The engine between acquisitions: the refresh of the current values, the
// mode and abscissa buttons, the point bar.
#include "MoteurAcq.h"

#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Graphe.h"
#include "Voie.h"

#include <algorithm>
#include <optional>

QCoro::Task<bool> TmoteurAcq::WMAcqPointAttenteAsync()
{
    if (SA_afaire && chargeGenerateur) {
        if (const auto suite = co_await chargeGenerateur(); !suite)
            co_return false;
    }
    if (acq.NbreVoie == 0)
        co_return true;
    const TmodeAcq mode = acq.modeAcq;
    if (mode == maClavier || mode == maPoint || (mode == maTemps && graphe.avecFrequence)) {
        Tcourbe &s = graphe.voie(std::clamp<int>(graphe.VoieSynchro, 0, VoieTemps));
        if (s.isFrequence())
            s.ValeurCourante = decodeur.ValeurFrequence;
    }
    // Inputs 0 … 3: what the identification frame brought.
    for (int i = 0; i <= 3; ++i)
        graphe.voie(i).valeurAff = graphe.voie(i).ValeurCourante;
    // Shown at once, without waiting for the banana inputs' readings.
    vue.majVoltmetres();
    if (acq.estTelvoNex) {
        // The first readings after this get the long waits.
        commandes.compteurZEA = 0;
        for (int i = 4; i <= std::min<int>(graphe.VoieAnaMax, VoieCapteurIndex); ++i) {
            if (!graphe.voie(i).active)
                continue;
            const std::optional<uint16_t> brut =
                co_await commandes.GetZEA(ordre::zea(graphe.voie(i).ZEA()));
            if (!brut)
                co_return false;
            Tcourbe &c = graphe.voie(i);
            c.ValeurCourante = c.ValeurReal(*brut);
            c.valeurAff = c.ValeurCourante;
        }
    }
    calculVoieCalculee();
    vue.majVoltmetres();
    activeTimer();
    co_return true;
}

// ---------------------------------------------------------------- mode buttons

void TmoteurAcq::AcqTempsBtnClick()
{
    aSonTour([this] { return changeModeAsync(maTemps); });
}

void TmoteurAcq::AcqClavierBtnClick()
{
    aSonTour([this] { return changeModeAsync(maClavier); });
}

void TmoteurAcq::AcqPointBtnClick()
{
    aSonTour([this] { return changeModeAsync(maPoint); });
}

QCoro::Task<bool> TmoteurAcq::changeModeAsync(TmodeAcq mode)
{
    // "Clavier" opens its dialog again in keyboard mode; the others do
    // nothing in their own mode.
    if (mode == acq.modeAcq && mode != maClavier)
        co_return true;
    if (mode != acq.modeAcq) {
        if (const auto suite = co_await SuspendReglagesAsync(); !suite)
            co_return false;
    }
    switch (mode) {
    case maClavier:
        if (vue.editeClavier()) {
            acq.modeAcq = maClavier;
            EffaceDonnees();
            graphe.voieAbscisse = VoieClavier;
        }
        break;
    case maTemps:
        acq.modeAcq = maTemps;
        // An abscissa chosen in point mode does not follow into time.
        graphe.voieAbscisse = VoieTemps;
        EffaceDonnees();
        break;
    default:
        acq.modeAcq = mode;
        EffaceDonnees();
        break;
    }
    co_return co_await AfficheReglageAsync();
}

void TmoteurAcq::VoieAnaBtnClick(int c)
{
    if (c < 0 || c > VoieCapteurIndex)
        return;
    aSonTour([this, c]() -> QCoro::Task<bool> {
        switch (acq.modeAcq) {
        case maClavier:
        case maTemps:
            // The main ordinate: the scale drawn on the left.
            if (c != graphe.voieYprinc) {
                graphe.voieYprinc = indiceVoie(c);
                vue.repeint();
            }
            break;
        case maPoint:
            if (c != graphe.voieAbscisse) {
                graphe.voieAbscisse = indiceVoie(c);
                return AfficheReglageAsync();
            }
            break;
        default:
            break;
        }
        return fait();
    });
}

// ---------------------------------------------------------------- point bar

void TmoteurAcq::PointAutoCBClick(bool coche)
{
    // Unchecked, the recording pauses: AutoEnCours is kept for when it is
    // checked again.
    pointAuto = coche;
    if (acq.modeAcq == maPoint)
        MajBoutons();
}

void TmoteurAcq::EcartSEChange(int valeur)
{
    ecartSignificatif = std::clamp(valeur, 1, 5);
}
