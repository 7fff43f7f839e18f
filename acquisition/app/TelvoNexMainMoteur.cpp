// The main window as the acquisition engine sees it: the engine's commands
// on the panels, the keys it takes, and what it shows.
#include "TelvoNexMain.h"

#include "BarreBananes.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "Boites.h"
#include "ClavierDlg.h"
#include "EchangeTelvo.h"
#include "EtapesClavier.h"
#include "GammesUI.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "PanneauBalayage.h"
#include "PanneauGBF.h"
#include "PanneauVoies.h"
#include "PanneauxMode.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

// The engine is kept in a QPointer, so the window's tests of moteur turn false once the engine is
// destroyed. Then come the engine's hooks, the connections of the bars and panels to its handlers,
// and finally a filter on the application's key presses.
void TTelvoNexMain::lie(TmoteurAcq &m)
{
    moteur = &m;
    // Periods below 5 µs: the box needs its own supply and drops the output.
    m.hauteFreqChange = [this](bool active) {
        // When high frequency turns on, the analog output is unchecked and its panel hidden before
        // the S.A. button is disabled, and panel 1 warns about the supply. When it turns off, the
        // button is only re-enabled and the warning cleared.
        QAction *sa = ToolBar->SABtn;
        if (active) {
            sa->setChecked(false);
            PanelGBF->montre(false);
            majGroupeSortie();
        }
        sa->setEnabled(!active);
        setStatut(1, active ? QStringLiteral("Alimentation externe indispensable") : QString());
    };
    // The engine learns whether the analog output is on by reading the S.A. button's checked
    // state.
    m.sortieAnalogiqueActive = [this] { return ToolBar->SABtn->isChecked(); };
    lieSortiesMoteur(m);

    // Qt calls both slots of EnregistreBtn in the order they were connected, and the ordering in
    // the comment below depends on that.
    connect(ToolBar->EnregistreBtn, &QAction::triggered, &m, &TmoteurAcq::EnregistreBtnClick);
    // Each launch from the button starts a new acquisition for the append
    // protocol of Graduvex (after the engine saw the click).
    connect(ToolBar->EnregistreBtn, &QAction::triggered, this,
            [this] { echange.commandes.nouvelleAcquisition(); });
    connect(ToolBar->StopBtn, &QAction::triggered, &m, &TmoteurAcq::StopBtnClick);
    // The reset from the button is tagged TdemandeRaz::bouton for the engine.
    connect(ToolBar->ResetBtn, &QAction::triggered, &m,
            [&m] { m.ResetBtnClick(TdemandeRaz::bouton); });
    connect(ToolBar->UndoBtn, &QAction::triggered, &m, &TmoteurAcq::UndoBtnClick);
    connect(ToolBar->RecoBtn, &QAction::triggered, &m, &TmoteurAcq::RecoBtnClick);
    connect(PanelMode, &TbarreMode::modeChoisi, this, &TTelvoNexMain::changeMode);
    connect(PanelMode, &TbarreMode::voieChoisie, &m, &TmoteurAcq::VoieAnaBtnClick);
    // The gap field follows the checkbox before the engine is told about the change.
    connect(PanelPoint->PointAutoCB, &QCheckBox::toggled, this, [this, &m](bool coche) {
        PanelPoint->montreEcart(coche);
        m.PointAutoCBClick(coche);
    });
    connect(PanelPoint->EcartSE, &QSpinBox::valueChanged, &m, &TmoteurAcq::EcartSEChange);
    // Keyboard entries reach the step machine only when the engine has one and the mode is
    // maClavier; otherwise they are dropped.
    connect(ClavierGB, &TpanneauClavier::valide, &m, [this, &m](const QString &texte, int ligne) {
        if (TetapesClavier *c = m.clavier(); c && acq.modeAcq == maClavier)
            c->ValideClavier(texte, ligne);
    });

    TpanneauBalayage *b = BalayagePanel;
    connect(b, &TpanneauBalayage::dureeHaut, &m, &TmoteurAcq::DureeSpinUp);
    connect(b, &TpanneauBalayage::dureeBas, &m, &TmoteurAcq::DureeSpinDown);
    connect(b, &TpanneauBalayage::nombreHaut, &m, &TmoteurAcq::NombreSpinUp);
    connect(b, &TpanneauBalayage::nombreBas, &m, &TmoteurAcq::NombreSpinDown);
    connect(b, &TpanneauBalayage::deltatHaut, &m, &TmoteurAcq::DeltatSpinUp);
    connect(b, &TpanneauBalayage::deltatBas, &m, &TmoteurAcq::DeltatSpinDown);
    connect(b, &TpanneauBalayage::dureeSaisie, &m, &TmoteurAcq::DureeEditValide);
    connect(b, &TpanneauBalayage::nombreSaisi, &m, &TmoteurAcq::NbreEditValide);
    // Programmatic changes count too (the engine's own go through appliqueBarre,
    // signals blocked).
    connect(b->MonocoupCB, &QCheckBox::toggled, &m, &TmoteurAcq::MonocoupCBClick);
    connect(b->TriggerBtn, &QPushButton::clicked, &m, &TmoteurAcq::TriggerBtnClick);
    // The cardiac bar shares the duration handlers with the sweep bar but has no count or step
    // buttons.
    TpanneauCardiaque *c = CardiaquePanel;
    connect(c, &TpanneauCardiaque::dureeHaut, &m, &TmoteurAcq::DureeSpinUp);
    connect(c, &TpanneauCardiaque::dureeBas, &m, &TmoteurAcq::DureeSpinDown);
    connect(c, &TpanneauCardiaque::dureeSaisie, &m, &TmoteurAcq::DureeEditValide);

    lieBananes();

    // Keys reach the window before the control that has the focus.
    qApp->installEventFilter(this);
}

// Without a box, nothing changes. Only the time, keyboard and point modes map to engine commands
// here; any other mode is ignored.
void TTelvoNexMain::changeMode(TmodeAcq mode)
{
    if (!lien.TelvoPresent)
        return;
    switch (mode) {
    case maTemps:
        moteur->AcqTempsBtnClick();
        break;
    case maClavier:
        moteur->AcqClavierBtnClick();
        break;
    case maPoint:
        moteur->AcqPointBtnClick();
        break;
    default:
        break;
    }
}

// As an application-wide filter it sees every key press first, but it acts only on widgets inside
// this window. Keys for other top-level windows, such as separate dialogs, pass through untouched.
bool TTelvoNexMain::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !moteur)
        return QMainWindow::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->window() != this)
        return QMainWindow::eventFilter(o, e);
    // Typing in a field is not a command (the time-base fields filter their
    // own characters).
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
        qobject_cast<QTableWidget *>(w->parentWidget()))
        return QMainWindow::eventFilter(o, e);
    // Each key goes to the engine with the code it expects: ' ' for Space, 46 for Delete, 3 for
    // Ctrl+Break or Cancel. A key is consumed only when the engine returns true. Auto-repeat is
    // ignored for Space, so holding it down acts once.
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) {
        if (moteur->FormKeyPress(' '))
            return true;
    } else if (k->key() == Qt::Key_Delete) {
        if (moteur->FormKeyDown(46))
            return true;
    } else if (k->key() == Qt::Key_Cancel ||
               (k->key() == Qt::Key_Pause && (k->modifiers() & Qt::ControlModifier))) {
        // Ctrl+Break: "Défaire" in point mode.
        if (moteur->FormKeyDown(3))
            return true;
    }
    // Keys the engine did not take go on to the control that has the focus.
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------- the engine's view

void TTelvoNexMain::appliqueBoutons(const TetatBoutons &b)
{
    // One button state is spread over the toolbar, the menu, the synchro line and both time-base
    // bars. Panel 1 of the status bar is overwritten with b.statut on every call.
    ToolBar->applique(b);
    MainMenu->activeDonnees(b.donnees);
    StatusBarSynchro->setVisible(b.statusBarSynchro);
    BalayagePanel->activeBase(b.baseTemps);
    BalayagePanel->MonocoupCB->setEnabled(b.monocoup);
    CardiaquePanel->activeBase(b.baseTemps);
    setStatut(1, b.statut);
}

void TTelvoNexMain::appliquePanneaux(const TpanneauxMode &p)
{
    PanelMode->appliqueModes(p.boutonsMode, p.modeGras);
    PanelMode->setVisible(p.barreMode);
    PanelVoies->montreCalcul(p.calcul);
    BalayagePanel->setVisible(p.balayage);
    BalayagePanel->setEnabled(p.balayage);
    ClavierGB->setVisible(p.clavier);
    CardiaquePanel->setVisible(p.cardiaque);
    PanelPoint->setVisible(p.point);
    UIToolBar->setEnabled(p.bananes);
    // The progress gauge lives inside the sweep bar, so it shows only when that bar is visible
    // too.
    BalayagePanel->Gauge->setVisible(p.progression);
    ToolBar->RepereBtn->setVisible(p.repere);
    // The analog output group depends on the mode, so it is refreshed after every change of
    // panels.
    majGroupeSortie();
}

void TTelvoNexMain::appliqueBarre(const TbarreBase &b)
{
    BalayagePanel->applique(b);
    CardiaquePanel->DureeCardiaqueEdit->setText(b.duree);
}

void TTelvoNexMain::montrePbSynchro(bool visible)
{
    pbSynchroPanel->setVisible(visible);
}

void TTelvoNexMain::montreDuree(bool visible, const QString &texte)
{
    // A heart-rate recording shows its elapsed time on the cardiac bar.
    if (acq.modeAcq == maCardiaque) {
        // The label's text is cleared whenever it is hidden, so no stale elapsed time remains.
        CardiaquePanel->DureeCardiaqueLabel->setText(visible ? texte : QString());
        CardiaquePanel->DureeCardiaqueLabel->setVisible(visible);
        return;
    }
    BalayagePanel->montreDuree(visible, texte);
}

void TTelvoNexMain::setProgression(int valeur, int maximum)
{
    BalayagePanel->setProgression(valeur, maximum);
}

void TTelvoNexMain::repeint()
{
    Oscillo->redessine();
}

void TTelvoNexMain::repeintImmediat()
{
    // repaint() draws the widget before it returns, unlike a scheduled update, so the graph is
    // drawn before the engine carries on.
    Oscillo->redessine();
    Oscillo->repaint();
}

void TTelvoNexMain::traceCourbes()
{
    Oscillo->traceCourbes();
}

void TTelvoNexMain::majVoltmetres()
{
    MajVoltmetres();
}

void TTelvoNexMain::majVoltmetresTous()
{
    MajVoltmetresTous();
}

void TTelvoNexMain::ReglageVoies()
{
    const bool nex = acq.estTelvoNex;
    {
        // The blocker keeps the magnifier button, set here from the graph's flag, from signalling
        // a toggle; it is released at the end of this block.
        const QSignalBlocker bloque(ToolBar->LoupeBtn);
        ToolBar->LoupeBtn->setChecked(graphe.loupeAuto);
    }
    // The sensor input is read through U3 in its 6 V range.
    QCheckBox *six = UIToolBar->u3_6v_cb;
    // On a TelvoNex with the sensor channel active, the 6 V box is forced on with its signals
    // blocked, so its click handler does not run, and the range is applied to channel 9 directly.
    if (nex && graphe.voie(VoieCapteurIndex).active && !six->isChecked()) {
        const QSignalBlocker bloque(six);
        six->setChecked(true);
        appliqueGamme6V(graphe.voie(9), true);
    }
    montreBoutonsBananes();
    // The keyboard bar is titled after the keyboard channel: a channel named "X" gives
    // "X=Clavier".
    ClavierGB->setTitle(graphe.voie(VoieClavier).nom + QStringLiteral("=Clavier"));
    PanelVoies->ReglageVoies(graphe, nex);
    PanelMode->ReglageVoies(graphe, nex, acq.NbreVoie);
    DispositionVoies();
}

void TTelvoNexMain::curseurNormal()
{
    unsetCursor();
}

void TTelvoNexMain::afficheErreur(const QString &message)
{
    ::afficheErreur(message, this);
}

void TTelvoNexMain::afficheAvis(const QString &message)
{
    ::afficheAvis(message, this);
}

bool TTelvoNexMain::confirmation(const QString &message)
{
    return ::confirmation(message, this);
}

TSynchroDlg *TTelvoNexMain::dialogueSynchro()
{
    if (!SynchroDlg) {
        SynchroDlg = new TSynchroDlg(this);
        // Before conversion, the channel index is clamped to 0…13 and the raw value to 0…65535.
        // For v = 20 and brut = 70000, the text uses channel 13 and the value 65535.
        SynchroDlg->texteSeuil = [this](int v, int brut) {
            const Tcourbe &c = graphe.voie(std::clamp(v, 0, 13));
            return c.formatUnite(c.ValeurReal(uint16_t(std::clamp(brut, 0, 0xFFFF))));
        };
    }
    return SynchroDlg;
}

bool TTelvoNexMain::choisitSynchro(TreglageSynchro &r, const QList<TvoieSynchro> &voies)
{
    TSynchroDlg *d = dialogueSynchro();
    // True only when the dialog was accepted and it reports a change.
    return d->edite(r, voies) && d->modif;
}

void TTelvoNexMain::tracePoint(int voie)
{
    Oscillo->tracePoint(voie);
}

void TTelvoNexMain::texteVoie(int voie, const QString &texte)
{
    // Indices outside the channel panel and empty slots are ignored, so a text for a channel with
    // no label is dropped.
    if (voie < 0 || std::size_t(voie) >= PanelVoies->LabelVoie.size())
        return;
    if (QLabel *l = PanelVoies->LabelVoie[std::size_t(voie)])
        l->setText(texte);
}

TclavierDlg *TTelvoNexMain::dialogueClavier()
{
    // The keyboard dialog is created on first use. As a QPointer it reads null again if destroyed,
    // and the next call then creates a new one.
    if (!ClavierDlg)
        ClavierDlg = new TclavierDlg(this);
    return ClavierDlg;
}

bool TTelvoNexMain::editeClavier()
{
    return dialogueClavier()->edite(graphe.voie(VoieClavier));
}

void TTelvoNexMain::dispositionClavier()
{
    ClavierGB->disposition(graphe);
}

void TTelvoNexMain::PrepareLigneClavier()
{
    ClavierGB->PrepareLigneClavier(graphe);
}
