// The channel panels' clicks: the dialog of each input, opened with the live
// reading paused, reading its input through sequences on the link.

#include "TelvoNexMain.h"

#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "EtapesFourche.h"
#include "FrequenceDlg.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "RadarCfg.h"
#include "VoieDlg.h"
#include "VortanCfg.h"

namespace {

// Example: bytes 0x34, 0x12 give 0x1234, or 4660, low byte first. The uint8_t casts stop a byte of
// 0x80 or above from sign-extending. The shift binds tighter than |.
std::optional<int> compteRecu(const QByteArray &r)
{
    // A reply cut short is no count: the zero must not take it.
    if (r.size() != 2)
        return std::nullopt;
    return int(std::uint8_t(r[0])) | int(std::uint8_t(r[1])) << 8;
}

} // namespace

void TTelvoNexMain::lieVoies()
{
    // The sensor index is checked first. Other indices from 0 to 9 open a channel dialog, and any
    // other index is ignored.
    connect(PanelVoies, &TpanneauVoies::voieCliquee, this, [this](int i) {
        if (i == VoieCapteurIndex)
            CapteurClick();
        else if (i >= 0 && i <= 9)
            VoieAnaClick(i);
    });
    // Requests to the box are queued on the engine's turn. With no engine, the request is dropped
    // and reponse is never called.
    accesBoitier.demande = [this](const QByteArray &ordre, TreponseMot reponse) {
        if (moteur)
            moteur->aSonTour([this, ordre, reponse] { return litMot(ordre, reponse); });
    };
    accesBoitier.envoie = [this](const QByteArray &ordre) {
        if (moteur)
            moteur->aSonTour([this, ordre] { return envoieOrdre(ordre); });
    };
    accesBoitier.present = [this] { return lien.TelvoPresent; };
}

QCoro::Task<bool> TTelvoNexMain::litMot(QByteArray ordre, TreponseMot reponse)
{
    // Asks for exactly two reply bytes, waiting up to attenteWord.
    const TresultatLien r =
        co_await lien.requeteAsync(std::move(ordre), 2, TcommandesTelvo::attenteWord);
    // A destroyed link ends the sequence with false, without calling reponse. Otherwise reponse
    // gets the count, or nullopt for a short reply.
    if (r.lienDetruit)
        co_return false;
    reponse(compteRecu(r.octets));
    co_return true;
}

QCoro::Task<bool> TTelvoNexMain::envoieOrdre(QByteArray ordre)
{
    const TresultatLien r = co_await lien.ecrit(std::move(ordre));
    co_return !r.lienDetruit;
}

TTelvoNexDlg *TTelvoNexMain::telvoNexDlg()
{
    // Each dialog is built once on first use and then reused, so its connections are made only
    // once and never stack. The finished handler reads the dialog's own modif flag.
    if (!TelvoNexDlg) {
        TelvoNexDlg = new TTelvoNexDlg(graphe, etat.catalogue, accesBoitier, this);
        connect(TelvoNexDlg, &TdialogueVoie::aide, this, &TTelvoNexMain::montreAide);
        connect(TelvoNexDlg, &QDialog::finished, this,
                [this] { apresDialogueVoie(TelvoNexDlg->modif); });
    }
    return TelvoNexDlg;
}

TUIcfgDlg *TTelvoNexMain::uiCfgDlg()
{
    if (!UIcfgDlg) {
        UIcfgDlg = new TUIcfgDlg(graphe, etat.catalogue, accesBoitier, this);
        connect(UIcfgDlg, &TdialogueVoie::aide, this, &TTelvoNexMain::montreAide);
        connect(UIcfgDlg, &QDialog::finished, this, [this] { apresDialogueVoie(UIcfgDlg->modif); });
    }
    return UIcfgDlg;
}

TCapteurDlg *TTelvoNexMain::capteurDlg()
{
    if (!CapteurDlg) {
        CapteurDlg = new TCapteurDlg(graphe, etat.catalogue, accesBoitier, this);
        connect(CapteurDlg, &QDialog::finished, this,
                [this] { apresDialogueVoie(CapteurDlg->modif); });
    }
    return CapteurDlg;
}

TRadarCfg *TTelvoNexMain::radarCfg()
{
    if (!RadarCfg) {
        RadarCfg = new TRadarCfg(regl, graphe.voie(0), this);
        connect(RadarCfg, &QDialog::finished, this,
                [this](int r) { apresRadarCfg(r == QDialog::Accepted); });
    }
    return RadarCfg;
}

void TTelvoNexMain::apresRadarCfg(bool ok)
{
    if (!moteur)
        return;
    // Settings are restored whether the dialog was accepted or not. Only acceptance re-applies the
    // channels and repaints.
    if (ok) {
        // The last good value was in the other unit.
        if (RadarCfg->modif)
            decodeur.radar.reinitialise();
        ReglageVoies();
        repeint();
    }
    moteur->RestaureReglages();
}

TVortanCfg *TTelvoNexMain::vortanCfg()
{
    if (!VortanCfg) {
        VortanCfg = new TVortanCfg(regl, accesBoitier, this);
        // On the engine's turn, sends the mode order and then the setting order, spaced by
        // ecartOrdres.
        VortanCfg->entreeReglage = [this] {
            if (moteur)
                moteur->aSonTour([this] {
                    return ordresEspaces(lien, ordre::vortanMode(), TetapesFourche::ecartOrdres,
                                         ordre::vortanReglage());
                });
        };
        // The box leaves the live position for the fork mode again.
        connect(VortanCfg, &QDialog::finished, this, [this] {
            if (moteur)
                moteur->AfficheReglage();
        });
    }
    return VortanCfg;
}

void TTelvoNexMain::VoieAnaClick(int i)
{
    if (!moteur || i < 0 || i > 9)
        return;
    const Tcourbe &v = graphe.voie(i);
    const QString autreDialogue = QStringLiteral("Réglage de cette voie non disponible");
    // The order of checks matters. Vortan and radar modes take any channel, Vortan does nothing
    // while results are pending, and channels 4 to 9 open the UI dialog even when inactive. Only
    // after that do the capsule cases and the inactive check apply.
    if (acq.modeAcq == maVortan) {
        if (acq.etatAcq != eaAttenteResul && acq.etatAcq != eaMajResul) {
            TVortanCfg *d = vortanCfg();
            ouvreDialogueVoie(d, [d] { d->charge(); });
        }
        return;
    }
    if (acq.modeAcq == maRadar) {
        TRadarCfg *d = radarCfg();
        ouvreDialogueVoie(d, [d] { d->charge(); });
        return;
    }
    if (i >= 4) {
        TUIcfgDlg *d = uiCfgDlg();
        ouvreDialogueVoie(d, [d, i] { d->charge(i); });
        return;
    }
    if (v.Capsule && v.Capsule->casParticulier == cStimul) {
        if (v.active)
            SortieBinaireClick();
        return;
    }
    if (v.Capsule && v.Capsule->casParticulier == cSynchro) {
        if (!v.active)
            return;
        TTelvoFrequenceDlg *d = telvoFrequenceDlg();
        ouvreDialogueVoie(d, [this, d, i] {
            const TmesureFrequence &m = moteur->mesureFrequence();
            // The frequency limits are read inside the load step, so after the live reading is
            // suspended.
            d->charge(i, {etat.reglages.FreqMin, etat.reglages.FreqMax, m.FreqTourMin});
        });
        return;
    }
    if (!v.active)
        return;
    TTelvoNexDlg *d = telvoNexDlg();
    ouvreDialogueVoie(d, [this, d, i] {
        d->echelleOxygene = acq.echelleOxymetre;
        d->charge(i);
    });
}

void TTelvoNexMain::CapteurClick()
{
    if (!moteur || acq.modeAcq == maVortan)
        return;
    TCapteurDlg *d = capteurDlg();
    ouvreDialogueVoie(d, [d] { d->charge(); });
}

// A visible dialog ignores the click. moteur must be non-null, which every caller checks. QPointer
// lets the queued step see a dialog deleted before its turn.
void TTelvoNexMain::ouvreDialogueVoie(QDialog *d, std::function<void()> charge)
{
    if (d->isVisible())
        return;
    moteur->aSonTour(
        [this, d = QPointer<QDialog>(d), charge] { return ouvreDialogueVoieAsync(d, charge); });
}

QCoro::Task<bool> TTelvoNexMain::ouvreDialogueVoieAsync(QPointer<QDialog> d,
                                                        std::function<void()> charge)
{
    // If suspension fails, nothing is loaded or opened. A dialog gone by then gets its settings
    // restored at once.
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    if (!d) {
        moteur->RestaureReglages();
        co_return true;
    }
    charge();
    // Not modal in the event loop: the dialog's readings take their turns on
    // the link once this sequence ends.
    d->open();
    co_return true;
}

// A changed setting is shown live, while an unchanged one brings back the saved settings. The
// channels are re-applied either way.
void TTelvoNexMain::apresDialogueVoie(bool modif)
{
    if (!moteur)
        return;
    if (modif)
        moteur->AfficheReglage();
    else
        moteur->RestaureReglages();
    ReglageVoies();
}
