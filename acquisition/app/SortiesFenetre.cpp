// The main window and the box's outputs: the function generator's panel and
// its loading, the analog output's group (track bar, level following f(t)),
// the stimulation capsule's binary output and its dialog.
#include "TelvoNexMain.h"

#include "BarreOutils.h"
#include "Boites.h"
#include "Catalogue.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "Graphe.h"
#include "GroupeSortie.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "Nombres.h"
#include "OrdresTelvo.h"
#include "Oscillo.h"
#include "PanneauGBF.h"
#include "PanneauVoies.h"
#include "ReglageFenetre.h"
#include "SortieAnalogique.h"
#include "SortieBinDlg.h"
#include "SortieBinaire.h"
#include "Voie.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace {

// majGroupeSortie offers the variable level only when the time-mode duration exceeds dureeVariable
// and the step exceeds this; 20 s at 0.01 s hides the group.
constexpr double deltatVariable = 0.011; // s: the output can follow f(t)
constexpr double dureeVariable = 10;     // s

} // namespace

void TTelvoNexMain::lieSorties()
{
    TpanneauGBF *p = PanelGBF;
    // Each callback checks moteur, which may be unset; a change only flags the generator, while a
    // load waits for the engine's turn.
    p->aFaire = [this] {
        if (moteur)
            moteur->setGenerateurAFaire(true);
    };
    p->chargeMaintenant = [this] {
        if (moteur)
            moteur->aSonTour([this] { return ChargeGBF(); });
    };
    p->erreurExpression = [this](const QString &m) { ::afficheErreur(m, this); };
    connect(p, &TpanneauGBF::disposition, this, [this] {
        DispositionVoies();
        Oscillo->redessine();
    });
    connect(ToolBar->SABtn, &QAction::triggered, this, &TTelvoNexMain::SABtnClick);

    TgroupeSortie *g = SAGroupBox;
    // The edit shows sa.expression() after every attempt, so a refused text gives way to the
    // expression kept.
    g->valideExpression = [this](const QString &texte) {
        const bool ok = sa.setExpression(texte);
        if (!ok)
            ::afficheErreur(sa.messageErreur(), this);
        SAGroupBox->expressionValidee(ok);
        PanelGBF->ExpressionEdit->setText(sa.expression());
    };
    connect(g->VariableCB, &QCheckBox::toggled, this, [this] { DispositionVoies(); });

    // A stimulation capsule's channel box opens the pulse train's dialog
    // through the channels' dispatch (VoieAnaClick).
    commandes.ordreStimulation = [this] { return graphe.sortieBinaire().Ordre(); };
}

void TTelvoNexMain::lieSortiesMoteur(TmoteurAcq &m)
{
    m.chargeGenerateur = [this] { return ChargeGBF(); };
    m.rampeSortie = [this](double t) { return rampeSortie(t); };
    m.suitNiveauSortie = [this] { return suitNiveauSortie(); };
    // The stimulation capsule is set up with the others at the end of a
    // recognition; whatever else was hooked there still runs.
    auto avant = m.finReconnaissance;
    m.finReconnaissance = [this, avant](const TresultatReco &r) {
        stimulationSelonCapsules();
        if (avant)
            avant(r);
    };
}

void TTelvoNexMain::stimulationSelonCapsules()
{
    TsortieBinaire &sb = graphe.sortieBinaire();
    graphe.CapsuleStimul = false;
    // Channels 0 to 3 in order, so a later one decides: stimulation on 1 and a cardiac capsule on
    // 2 leave CapsuleStimul true but the output inactive; with neither, sb.active keeps its value.
    for (int k = 0; k <= 3; ++k) {
        const Tcourbe &v = graphe.voie(k);
        if (!v.active || !v.Capsule)
            continue;
        if (v.Capsule->casParticulier == cStimul) {
            graphe.CapsuleStimul = true;
            sb.active = true;
            sb.setNumeroSB(k);
            acq.modeAcq = maTemps;
        } else if (v.Capsule->casParticulier == cCardiaque) {
            sb.active = false;
        }
    }
}

void TTelvoNexMain::SABtnClick(bool enfonce)
{
    if (!acq.estTelvoNex)
        return;
    // Panel and group follow the button before the engine check, so they update even without an
    // engine.
    PanelGBF->montre(enfonce);
    majGroupeSortie();
    if (!moteur)
        return;
    if (enfonce) {
        // The box plays what the panel shows from now on.
        PanelGBF->MajGBF();
        moteur->aSonTour([this] { return ChargeGBF(); });
    } else {
        moteur->aSonTour([this] { return envoieSortie(ordre::arretSortieAnalogique()); });
    }
}

QCoro::Task<bool> TTelvoNexMain::envoieSortie(QByteArray o)
{
    const TresultatLien r = co_await lien.ecrit(std::move(o));
    co_return !r.lienDetruit;
}

QCoro::Task<bool> TTelvoNexMain::ChargeGBF()
{
    // Nothing to load unless a TelvoNex has the S.A. button down.
    if (!acq.estTelvoNex || !ToolBar->SABtn->isChecked())
        co_return true;
    // The tick is held during the load and restarted only if it was running and the box was there;
    // when absent it stays stopped.
    const bool marche = Timer.isActive();
    Timer.stop();
    const TchargeGBF r = co_await sa.ProgrammeGBF(lien);
    if (r == TchargeGBF::detruit)
        co_return false;
    if (r == TchargeGBF::absent) {
        // The box went (or was never there): the settings stay to load when
        // a detection finds it again, and the loop stays stopped.
        PanelGBF->chargementManque();
        co_return true;
    }
    // Only a completed load of a non-continuous signal needs the start order.
    if (r == TchargeGBF::fait && sa.signal != sContinu) {
        const TresultatLien w = co_await lien.ecrit(ordre::lanceGenerateur());
        if (w.lienDetruit)
            co_return false;
    }
    // An unconfirmed load is reported but counted as done, so the pending flag is cleared below.
    if (r == TchargeGBF::sansReponse)
        setStatut(1, QStringLiteral("Le générateur n'a pas confirmé son chargement"));
    PanelGBF->chargementFait();
    if (marche)
        Timer.start();
    moteur->setGenerateurAFaire(false);
    co_return true;
}

void TTelvoNexMain::majGroupeSortie()
{
    const bool sa = ToolBar->SABtn->isChecked();
    bool visible = false, variable = false;
    // Visible only with a TelvoNex present and S.A. up: keyboard and point modes always, time mode
    // only for long, slow acquisitions.
    if (acq.estTelvoNex && lien.TelvoPresent) {
        switch (acq.modeAcq) {
        case maClavier:
        case maPoint:
            visible = !sa;
            break;
        case maTemps:
            visible = variable = !sa && acq.duree > dureeVariable && acq.deltat > deltatVariable;
            break;
        default:
            break;
        }
    }
    // Taken before setVisible: equal values mean the visibility flips, e.g. hidden and now
    // visible, and only then are the channels laid out again.
    const bool change = visible == SAGroupBox->isHidden();
    SAGroupBox->setVisible(visible);
    SAGroupBox->montreVariable(variable);
    if (change)
        DispositionVoies();
}

QCoro::Task<bool> TTelvoNexMain::rampeSortie(double t)
{
    // Only while the group follows f(t); false when the level could not be set.
    if (!acq.estTelvoNex || !SAGroupBox->rampe())
        co_return true;
    const std::optional<double> v = co_await sa.setSATime(lien, t);
    if (!v)
        co_return false;
    SAGroupBox->montreTension(*v);
    co_return true;
}

QCoro::Task<bool> TTelvoNexMain::suitNiveauSortie()
{
    // While a recording drives the output through f(t), the bar keeps still.
    if (!acq.estTelvoNex || SAGroupBox->isHidden() ||
        (SAGroupBox->rampe() && acq.etatAcq == eaAttenteResul))
        co_return true;
    const int position = SAGroupBox->SATrackBar->value();
    // Sent only when the bar moved from the level last set, so a tick does not resend it.
    if (position == sa.valeurCouranteInt)
        co_return true;
    const std::optional<double> v = co_await sa.setSATrack(lien, position);
    if (!v)
        co_return false;
    SAGroupBox->montreTension(*v);
    co_return true;
}

void TTelvoNexMain::SortieBinaireClick()
{
    {
        // Scoped so the dialog is gone before the order; a hook may show it instead of exec().
        TSortieBinDlg d(graphe.sortieBinaire(), acq.duree, this);
        d.aide = [this] { montreAide(9); };
        if (montreDialogueStimulation)
            montreDialogueStimulation(d);
        else
            d.exec();
    }
    if (!graphe.sortieBinaire().active && moteur)
        moteur->aSonTour([this] { return envoieSortie(ordre::stimulationInactive()); });
}

void TTelvoNexMain::sortiesVersReglage()
{
    TreglageFenetre &r = reglFenetre;
    const TpanneauGBF *p = PanelGBF;
    r.amplitudeSA = p->AmplitudeEdit->text();
    r.offsetSA = p->OffsetEdit->text();
    r.expressionSA = sa.expression();
    r.signalSA = p->signalChoisi();
    // Both flags false means hertz, as reglageVersSorties reads them back.
    r.kiloHz = p->unite() == ukHz;
    r.milliHz = p->unite() == umHz;
    r.frequenceSA = p->texteFrequence();
    r.SAactive = ToolBar->SABtn->isChecked();
}

void TTelvoNexMain::reglageVersSorties()
{
    const TreglageFenetre &r = reglFenetre;
    const bool avant = ToolBar->SABtn->isChecked();
    {
        // Signals blocked so setChecked runs no click; the click is replayed explicitly at the
        // end.
        const QSignalBlocker b(ToolBar->SABtn);
        ToolBar->SABtn->setChecked(r.SAactive);
    }
    // Without a TelvoNex only the button's state is restored.
    if (!acq.estTelvoNex)
        return;
    TpanneauGBF *p = PanelGBF;
    p->AmplitudeEdit->setText(r.amplitudeSA);
    p->OffsetEdit->setText(r.offsetSA);
    if (!r.expressionArbitraire.isEmpty()) {
        sa.setExpression(r.expressionArbitraire);
        p->ExpressionEdit->setText(r.expressionArbitraire);
        SAGroupBox->VariableEdit->setText(r.expressionArbitraire);
    }
    p->choisitSignal(r.signalSA);
    p->setUnite(r.milliHz ? umHz : r.kiloHz ? ukHz : uHz);
    const double f = lireNombre(r.frequenceSA);
    // A frequency that does not parse leaves the display as it was; a decimal comma becomes a
    // point.
    if (!std::isnan(f))
        p->LCD10k->display(formatFixe(5, 2, f).replace(',', '.'));
    p->depuisTextes();
    // As if "S.A." were clicked: shown and loaded, or stopped when it goes up.
    if (r.SAactive || avant)
        SABtnClick(r.SAactive);
}
