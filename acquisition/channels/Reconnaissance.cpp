/*
 * Turns the identification bytes of a frame into catalogue capsules on four curves. For each
 * input, applique looks the capsule up through cherche, keeps a radar only on input 1, and
 * refreshes the measured value. It changes the active state only when two frames in a row agree,
 * and loads a new capsule's settings into the curve. It then counts the active channels, and
 * suiteReconnaissance picks the next step from that result.
 */
#include "Reconnaissance.h"

#include "Voie.h"

const QString messageRadarEntree = QStringLiteral("Brancher le radar sur l'entrée 1");

const Tcapsule *TreconnaissanceCapsules::cherche(int gamme, int code) const
{
    // Codes 0 and those above 255 have no capsule.
    if (code < 1 || code > 255)
        return nullptr;
    // A generation byte above 1 is read as 1, as in the catalogue.
    const int g = gamme > 1 ? 1 : (gamme < 0 ? 0 : gamme);
    if (const Tcapsule *c = table_.get(g, code))
        return c;
    return table_.get(1 - g, code);
}

TresultatReco TreconnaissanceCapsules::applique(const TtrameReco &trame,
                                                const std::array<Tcourbe *, 4> &voies)
{
    TresultatReco r;
    // Cleared on every curve first, then set again below only for the active channels that have a
    // capsule.
    for (Tcourbe *v : voies)
        v->useEF0 = false;

    for (int k = 0; k < 4; ++k) {
        Tcourbe &v = *voies[size_t(k)];
        // The generation fallback runs before the radar check: a radar turned
        // away from input 1-3 must not come back as the other generation's capsule.
        const Tcapsule *capsule =
            cherche(trame.gammeCapsule[size_t(k)], trame.recoCapsule[size_t(k)]);
        if (capsule && capsule->casParticulier == cRadar) {
            if (k == 0) {
                r.RadarDetecte = true;
            } else {
                capsule = nullptr;
                // The input last warned about is remembered, so the message comes once per move
                // rather than at every frame.
                if (k != oldVoieRadar) {
                    r.message = messageRadarEntree;
                    oldVoieRadar = k;
                }
            }
        }
        v.Capsule = capsule;

        if (capsule && capsule->casParticulier != cRadar && capsule->casParticulier != cSynchro) {
            // With UseBis, input k reads measurement k + 4. The value is clamped to 0..65535 so
            // that it fits the uint16 cast.
            const int entree = k + (v.UseBis ? 4 : 0);
            v.ValeurHard = qBound(0, trame.MesureEA[size_t(entree)], 65535);
            v.ValeurCourante = v.ValeurReal(std::uint16_t(v.ValeurHard));
        }

        // The channel activates after the same capsule is seen on two frames in a row, and
        // deactivates after two frames with none. A frame that differs from the previous one
        // leaves active unchanged.
        if (capsule && capsule == v.capsulePrecedente) {
            r.ModifReconnaissance |= !v.active;
            v.active = true;
        } else if (!capsule && !v.capsulePrecedente) {
            r.ModifReconnaissance |= v.active;
            v.active = false;
        }
        v.capsulePrecedente = capsule;

        // Settings are loaded only once per capsule change (checked against oldCapsule) and only
        // on an active channel.
        if (v.active && capsule && capsule != v.oldCapsule) {
            r.ModifReconnaissance = true;
            r.capsuleNouvelle[size_t(k)] = true;
            v.oldCapsule = capsule;
            v.utilisationEF = fSynchro;
            v.setNomUnite(capsule->nomUniteC);
            v.NbreDecimaleFixe = capsule->nbreDecimaleC;
            v.nom = capsule->nomC;
            // Two identical capsules: both symbols get their input number ("T0", "T1").
            for (int j = 0; j < k; ++j)
                if (voies[size_t(j)]->Capsule == capsule) {
                    voies[size_t(j)]->nom = capsule->nomC + QString::number(j);
                    v.nom = capsule->nomC + QString::number(k);
                }
            v.signif = capsule->SignifC;
            v.titre = capsule->titreC;
            v.capteur = capsule->capteurC;
            v.setMinMax(capsule->valeur1024, capsule->Valeur0);
            // When no configuration is loaded, the second-measurement choices are reset for the
            // new capsule.
            if (!v.configCharge) {
                v.UseBis = false;
                v.calibreBis = false;
            }
            v.EtalonnageFait = false;
            v.ValeurCourante = v.ValeurReal(std::uint16_t(v.ValeurHard));
            v.valeurAff = v.ValeurCourante;
        }
    }

    for (Tcourbe *v : voies)
        if (v->active && v->Capsule) {
            v->useEF0 = v->Capsule->UseEF0;
            ++r.NbreVoie;
        }
    return r;
}

TsuiteReco suiteReconnaissance(bool ModifReconnaissance, bool testEnCours, int NbreVoie)
{
    // Any change, a running test or no active channel leads back to the settings display.
    // Otherwise current values are shown.
    if (ModifReconnaissance || testEnCours || NbreVoie == 0)
        return srAfficheReglage;
    return srValeursCourantes;
}
