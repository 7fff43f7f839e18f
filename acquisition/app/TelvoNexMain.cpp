/*
 * Builds the main window from its panels and runs its life around the box. The constructor lays
 * out the menus, the bars and the central splitter, then binds each group of panels through the
 * lie… methods. The first show posts FormActivate once. FormActivate starts the detection as a
 * sequence handed to the engine, and appliqueDetection applies its result: it shows or hides the
 * absent band and the TelvoNex-only controls, then reads the start-up configuration and sets up
 * the engine. A lost link brings the band back, and its Com button runs the detection again.
 * Closing is deferred: closeEvent queues sortie on the engine, which stops the box, closes the
 * link and saves the settings before the window really closes.
 */
#include "TelvoNexMain.h"

#include "AideTelvo.h"
#include "BandeAbsent.h"
#include "BarreBananes.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "DecodeurTelvo.h"
#include "EchangeTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "PanneauBalayage.h"
#include "PanneauGBF.h"
#include "PanneauOxymetre.h"
#include "PanneauVoies.h"
#include "PanneauxMode.h"
#include "ProgrammeTelvo.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter> // owned by the window
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// Every reference member is bound to one of the program's objects, so the window works on the
// program's graph, link and settings directly and keeps no copies of them; the program must
// therefore outlive the window.
TTelvoNexMain::TTelvoNexMain(TprogrammeTelvo &p, QWidget *parent)
    : QMainWindow(parent), graphe(p.graphe), lien(p.lien), decodeur(p.decodeur),
      commandes(p.commandes), echange(p.echange), config(p.config), reglFenetre(p.reglFenetre),
      etat(p.etat), regl(p.etat.reglages), acq(p.etat.acq), sa(p.sortieAnalogique), chem(p.chemins),
      Timer(p.Timer), args(p.arguments)
{
    setObjectName("TelvoNexMain");
    setWindowTitle("Telvo Nex");

    MainMenu = new TmenuPrincipal(this);
    setMenuBar(MainMenu);
    ToolBar = new TbarreOutils(this);
    addToolBar(ToolBar);
    addToolBarBreak();
    UIToolBar = new TbarreBananes(this);
    addToolBar(UIToolBar);
    // creeCentre has to run before the connections below, because it creates Oscillo, TelvoAbsent
    // and the panels that they reach.
    creeCentre();
    StatusBar = new TbarreStatut(this);
    setStatusBar(StatusBar);

    // The graph paints only once at least one channel is acquired. appliqueDetection resets
    // acq.NbreVoie to 0 when a box is found, which stops painting until the engine sets the
    // channels up again.
    Oscillo->peutPeindre = [this] { return acq.NbreVoie > 0; };
    connect(MainMenu->QuitterItem, &QAction::triggered, this, &QWidget::close);
    connect(MainMenu->AideTelvoItem, &QAction::triggered, this, &TTelvoNexMain::AideTelvo);
    connect(TelvoAbsent->ComBtn, &QPushButton::clicked, this, &TTelvoNexMain::ComBtnClick);
    connect(TelvoAbsent->EscapeBtn, &QPushButton::clicked, this, &QWidget::close);
    // Each lie… call connects one group of panels, after every widget exists. The engine's own
    // connections are made later, in lie(TmoteurAcq&).
    lieConfig();
    lieEchange();
    lieAffichage();
    lieSouris();
    lieOptions();
    lieCalcul();
    lieVoies();
    lieSorties();
    connect(&lien, &TlienTelvo::lienPerdu, this, &TTelvoNexMain::lienPerdu);

    // Client area 1019 × 855, centred; at least 550 × 380, at most the screen.
    setMinimumSize(550, 380);
    // screen() can be null, and then the default size is used without centring. Example: with an
    // available area of 1366 × 728 the window becomes 1019 × 728, and its top-left corner is the
    // area's centre minus 509 × 364.
    if (QScreen *ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        setMaximumSize(ecran->size());
        resize(std::min(1019, zone.width()), std::min(855, zone.height()));
        move(zone.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(1019, 855);
    }
}

// The central widget is laid out top to bottom. First comes the absent band. Then comes a row with
// the mode bar beside a splitter: the splitter's first side stacks the warning, the mode bars and
// the graph, and its second side holds the channel panel. The synchro status line sits at the
// bottom.
void TTelvoNexMain::creeCentre()
{
    auto *centre = new QWidget(this);
    centre->setObjectName("PanelCentre");
    auto *vCentre = new QVBoxLayout(centre);
    vCentre->setContentsMargins(2, 2, 2, 2);
    vCentre->setSpacing(2);

    TelvoAbsent = new TbandeAbsent(centre);
    vCentre->addWidget(TelvoAbsent);

    auto *hCorps = new QHBoxLayout;
    // Stretch 1 gives the body row all the height left over by the band and the status line.
    vCentre->addLayout(hCorps, 1);
    PanelMode = new TbarreMode(centre);
    hCorps->addWidget(PanelMode);
    auto *split = new QSplitter(Qt::Horizontal, centre);
    split->setObjectName("PanelSplitGr");
    hCorps->addWidget(split, 1);

    // Graph side: the warning, the bars of the modes, the graph.
    auto *courbe = new QWidget(split);
    courbe->setObjectName("PanelCourbe");
    PanelCourbe = courbe;
    PanelSplitGr = split;
    auto *vCourbe = new QVBoxLayout(courbe);
    vCourbe->setContentsMargins(0, 0, 0, 0);
    vCourbe->setSpacing(2);
    pbSynchroPanel = new QLabel("Pas de déclenchement : vérifier les branchements et changer "
                                "éventuellement la fréquence d'échantillonnage",
                                courbe);
    pbSynchroPanel->setObjectName("pbSynchroPanel");
    pbSynchroPanel->setStyleSheet(
        "background: red; color: white; font-weight: bold; padding: 4px;");
    pbSynchroPanel->setWordWrap(true);
    pbSynchroPanel->hide();
    vCourbe->addWidget(pbSynchroPanel);
    PanelOxymetre = new TpanneauOxymetre(courbe);
    vCourbe->addWidget(PanelOxymetre);
    BalayagePanel = new TpanneauBalayage(courbe);
    vCourbe->addWidget(BalayagePanel);
    PanelGBF = new TpanneauGBF(sa, courbe);
    vCourbe->addWidget(PanelGBF);
    // The arbitrary-waveform panel is reached through the generator panel, but it is re-parented
    // into the graph column and added just after the generator, so it stacks under it. It starts
    // hidden.
    PanelGBF->PanelArbitraire->setParent(courbe);
    PanelGBF->PanelArbitraire->hide();
    vCourbe->addWidget(PanelGBF->PanelArbitraire);
    PanelPoint = new TpanneauPoint(courbe);
    vCourbe->addWidget(PanelPoint);
    CardiaquePanel = new TpanneauCardiaque(courbe);
    vCourbe->addWidget(CardiaquePanel);
    ClavierGB = new TpanneauClavier(courbe);
    vCourbe->addWidget(ClavierGB);
    // Stretch 1 gives the graph the column's spare height, while each bar above it keeps its own
    // height.
    Oscillo = new TOscillo(graphe, courbe);
    Oscillo->setObjectName("Oscillo");
    Oscillo->setMinimumSize(200, 150);
    Oscillo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    vCourbe->addWidget(Oscillo, 1);

    PanelVoies = new TpanneauVoies(split);
    SAGroupBox = PanelVoies->SAGroupBox;
    // After these two calls the graph side is at index 0 and the channels at index 1. The 3:1
    // stretch and the 640/250 starting sizes follow that order.
    split->addWidget(courbe);
    split->addWidget(PanelVoies);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({640, 250});

    StatusBarSynchro = new QLabel("Pendant une acquisition rapide, pas de reconnaissance "
                                  "automatique. Utiliser le bouton Reco.",
                                  centre);
    StatusBarSynchro->setObjectName("StatusBarSynchro");
    StatusBarSynchro->hide();
    vCentre->addWidget(StatusBarSynchro);

    setCentralWidget(centre);
}

// GBvoie and LabelVoie are read with at(), so an index outside the channel panel, a negative one
// included (it converts to a huge size_t), throws std::out_of_range. The mode bar may hold fewer
// buttons; its slot is then null.
TwidgetsVoie TTelvoNexMain::widgetsVoie(int i) const
{
    const auto n = size_t(i);
    return {PanelVoies->GBvoie.at(n), PanelVoies->LabelVoie.at(n), UIToolBar->bouton(i),
            n < PanelMode->BtnVoie.size() ? PanelMode->BtnVoie[n] : nullptr};
}

void TTelvoNexMain::setStatut(int panneau, const QString &texte)
{
    StatusBar->setStatut(panneau, texte);
}

bool TTelvoNexMain::event(QEvent *e)
{
    // A control's long hint goes to the caption; without one the caption
    // shows the box's identification text.
    if (e->type() == QEvent::StatusTip) {
        const QString conseil = static_cast<QStatusTipEvent *>(e)->tip();
        if (!conseil.isEmpty())
            setWindowTitle(conseil);
        else if (!detecte.chaineVersion.isEmpty())
            setWindowTitle(QString::fromLatin1(detecte.chaineVersion));
        else
            setWindowTitle("Telvo Nex");
        // Returning true keeps QMainWindow from also showing the tip in the status bar.
        return true;
    }
    // Focus back after a transfer to the analysis program.
    if (e->type() == QEvent::WindowActivate && moteur && moteur->reactiver())
        QTimer::singleShot(0, moteur, &TmoteurAcq::Reprise);
    // Reprise is posted with a zero-delay timer, so it runs after the activation has been handled.
    // The event itself still reaches QMainWindow.
    return QMainWindow::event(e);
}

void TTelvoNexMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The detection is posted to the event loop rather than run here, so the window is on screen
    // first. A second show before the posted call runs would post it again; that is why
    // FormActivate checks premiereFois itself.
    if (premiereFois)
        QTimer::singleShot(0, this, &TTelvoNexMain::FormActivate);
}

void TTelvoNexMain::FormActivate()
{
    if (!premiereFois)
        return;
    premiereFois = false;
    DetecteTelvo();
    QSettings s;
    // The saved state applies only when it could be read: 1 minimizes, 2 maximizes, and any other
    // value keeps the size the constructor set. These values are the ones sortie stores.
    if (regl.litEtatFenetre(s)) {
        if (regl.etatFenetre == 1)
            showMinimized();
        else if (regl.etatFenetre == 2)
            showMaximized();
    }
}

void TTelvoNexMain::DetecteTelvo()
{
    // The detection does not run here. It is handed to the engine, which runs it as a sequence on
    // the link, in turn with its own sequences.
    moteur->aSonTour([this] { return DetecteTelvoAsync(); });
}

QCoro::Task<bool> TTelvoNexMain::DetecteTelvoAsync()
{
    // The timer is stopped for the duration of the probe. detectionEnCours makes lienPerdu ignore
    // any link loss reported while the detection runs.
    Timer.stop();
    detectionEnCours = true;
    TdetectionTelvo d(lien);
    d.statut = [this](const QString &t) { setStatut(1, t); };
    const std::optional<TresultatDetection> r =
        co_await d.DetecteTelvo(regl.NumeroCom, regl.indexBaud);
    // Without a result nothing of the detection is applied, and false ends the sequence.
    if (!r)
        co_return false;
    detecte = *r;
    detectionEnCours = false;
    // The port number is replaced only when a box answered, so a search that finds nothing keeps
    // the one already set.
    if (detecte.trouve)
        regl.NumeroCom = detecte.NumeroCom;
    acq.estTelvoNex = detecte.estTelvoNex;
    commandes.hauteFreqPermis = detecte.hauteFreqPermis;
    if (const auto suite = co_await appliqueDetection(); !suite)
        co_return false;
    // std::exchange clears curseurDetection while testing it, so the wait cursor pushed by
    // ComBtnClick is popped exactly once.
    if (std::exchange(curseurDetection, false))
        QGuiApplication::restoreOverrideCursor();
    emit detectionFinie();
    co_return true;
}

void TTelvoNexMain::montreAbsent(bool absent)
{
    TelvoAbsent->setVisible(absent);
    PanelVoies->setEnabled(!absent);
}

// The result is applied in a fixed order. First come the band, the engine's presence flag and the
// status text. Then come the TelvoNex-only controls. Only for a found box do the configuration
// read and the engine's set-up follow, and a failed set-up stops the sequence with false.
QCoro::Task<bool> TTelvoNexMain::appliqueDetection()
{
    const bool trouve = detecte.trouve;
    montreAbsent(!trouve);
    moteur->setBoitePresente(trouve);
    setStatut(1, detecte.statut);
    if (trouve) {
        moteur->boiteRetrouvee();
        setWindowTitle(detecte.caption);
        // From here on, what the link reports as available goes to the decoder's TriggerAvail.
        // sortie clears this hook before it closes the port.
        lien.setTriggerAvail([&d = decodeur](const QByteArray &b) { d.TriggerAvail(b); });
        acq.NbreVoie = 0;
        graphe.VoieAnaMax = indiceVoie(detecte.VoieAnaMax);
    } else {
        // With no box, the keyboard bar is hidden and the focus goes to the band, so its buttons
        // take the keyboard.
        ClavierGB->hide();
        TelvoAbsent->setFocus();
    }
    // nex is false whenever no box was found, so the TelvoNex controls left over from a previous
    // detection are hidden after a failed one.
    const bool nex = trouve && detecte.estTelvoNex;
    ToolBar->SABtn->setVisible(nex);
    // The analog output is a TelvoNex's: its panels do nothing on another box.
    PanelGBF->estTelvoNex = nex;
    if (!nex)
        PanelGBF->montre(false);
    UIToolBar->setVisible(nex);
    if (!nex)
        PanelMode->cacheBananes();
    PanelVoies->GBvoie[VoieCapteurIndex]->setVisible(nex);
    if (trouve) {
        LitConfigDemarrage();
        // Armed with what is known; the capsule recognition then re-derives
        // the set-up from the identification frame asked for next.
        if (const auto suite = co_await moteur->AfficheReglageAsync(); !suite)
            co_return false;
        moteur->RecoApresDetection();
        // If the set-up left no channel, panel 1 shows the detection's status text again.
        if (acq.NbreVoie == 0)
            setStatut(1, detecte.statut);
    }
    co_return true;
}

// configLue is set even when no reader is hooked. This is what lets sortie overwrite the default
// configuration at exit.
void TTelvoNexMain::LitConfigDemarrage()
{
    configLue = true;
    if (!LitConfig)
        return;
    // The detection re-derives the set-up once this is done.
    lectureDemarrage = true;
    bool lu = false;
    // The arguments are joined with spaces to rebuild one file name: the arguments "Mes" and
    // "essai.cfg" give "Mes essai.cfg". If that file is missing or its read returns false, the
    // default configuration file is read instead.
    if (!args.isEmpty()) {
        const QString nom = args.join(' ');
        if (QFileInfo::exists(nom))
            lu = LitConfig(nom);
    }
    if (!lu)
        LitConfig(chem.fichierConfigDefaut);
    lectureDemarrage = false;
}

// While a detection runs, link losses are ignored. Otherwise the timer stops, the engine is told,
// and the band returns with the channel panel disabled.
void TTelvoNexMain::lienPerdu()
{
    if (detectionEnCours)
        return;
    Timer.stop();
    if (moteur)
        moteur->perteLien();
    montreAbsent(true);
}

void TTelvoNexMain::ComBtnClick()
{
    // However many clicks there are, the override cursor is pushed only once, which matches the
    // single restore in DetecteTelvoAsync.
    if (!curseurDetection)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    curseurDetection = true;
    DetecteTelvo();
}

// A minimized window has to be shown normal first; show, raise and activateWindow then bring it to
// the front.
void TTelvoNexMain::Restaure()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TTelvoNexMain::WMConfigPressePapier()
{
    const QString texte = QGuiApplication::clipboard()->text();
    if (ChargeConfigPressePapier)
        ChargeConfigPressePapier(texte);
}

void TTelvoNexMain::AideTelvo()
{
    montreAide(3);
}

void TTelvoNexMain::montreAide(int contexte)
{
    // The help window is created on first use and then kept. Because it is a QPointer, it reads
    // null again if the window is destroyed, and the next call creates a new one.
    if (!aide)
        aide = new TaideTelvo(this);
    aide->montreContexte(contexte);
    aide->show();
    aide->raise();
}

// Every close is refused until sortie has finished. The first request sets sortieEnCours and
// queues sortie on the engine; requests made while it runs are ignored. If sortie completes within
// aSonTour, dansFermeture stops it from posting another close, and this call accepts at once.
// Otherwise sortie posts a close later, which arrives with sortieFaite set and is accepted.
// Without an engine the window closes directly.
void TTelvoNexMain::closeEvent(QCloseEvent *e)
{
    // The exit's orders take their turn on the link; the window closes once
    // they are done (at once when nothing has to be awaited).
    if (!sortieFaite && moteur) {
        e->ignore();
        if (sortieEnCours)
            return;
        // A refused confirmation leaves sortieEnCours false, so the next close asks again.
        if (echange.commandes.donneesNonRemises() &&
            !(confirmeSortie ? confirmeSortie(texteSortie) : confirmation(texteSortie)))
            return;
        sortieEnCours = true;
        dansFermeture = true;
        moteur->aSonTour([this] { return sortie(); });
        dansFermeture = false;
        if (!sortieFaite)
            return;
    }
    // Both flags are reset on accept, so a window shown again would go through the whole exit
    // anew.
    sortieFaite = sortieEnCours = false;
    e->accept();
}

// The exit as a sequence on the link. A running acquisition is stopped, the heart-beat stream and
// the high-frequency mode are switched off, and the speed is set back before the port closes; any
// step that returns false ends the sequence at that point. Then the window state, the display
// options and the settings are saved.
QCoro::Task<bool> TTelvoNexMain::sortie()
{
    Timer.stop();
    if (ToolBar->StopBtn->isEnabled()) {
        if (const auto suite = co_await moteur->StopBtnClickAsync(); !suite)
            co_return false;
    }
    Timer.stop();
    decodeur.etatAvail = eaNone;
    // A heart-beat stream left running would go on after the port closes.
    if (const auto suite = co_await commandes.StopCardiaque(); !suite)
        co_return false;
    if (const auto suite = co_await commandes.DesactiveHauteFreq(); !suite)
        co_return false;
    if (const auto suite = co_await TdetectionTelvo::rendVitesseInitiale(lien, detecte.estTelvoNex);
        !suite)
        co_return false;
    // The decoder hook is cleared before the port closes.
    lien.setTriggerAvail(nullptr);
    lien.ferme();

    // The window state is stored as 1 for minimized, 2 for maximized and 0 otherwise, which
    // FormActivate reads back at the next start.
    regl.etatFenetre = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // The graph's display options are the stored ones.
    regl.loupeAuto = graphe.loupeAuto;
    regl.affichagePeriode = int(graphe.affichagePeriode);
    QSettings s;
    regl.ecrit(s);
    // Only a set-up read in this run may replace the saved one; a first run
    // leaves one all the same, since nothing of the user's is there to lose.
    if (EcritConfig &&
        (configLue || !QFileInfo::exists(TconfigTelvo::nomConfig(chem.fichierConfigDefaut))))
        EcritConfig(chem.fichierConfigDefaut);
    if (sortieNormale)
        sortieNormale();
    sortieFaite = true;
    // When sortie runs outside closeEvent, it posts a queued close, which closeEvent accepts
    // because sortieFaite is now true.
    if (!dansFermeture)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    co_return true;
}
