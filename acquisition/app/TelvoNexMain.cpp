#include "TelvoNexMain.h"

#include "AideTelvo.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "DecodeurTelvo.h"
#include "EchangeTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PuitsGraphe.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TTelvoNexMain::TTelvoNexMain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), args(arguments), lien(new TlienTelvo(this))
{
    setObjectName("TelvoNexMain");
    setWindowTitle("Telvo Nex");
    chem = TcheminsTelvo::calcule();

    // The graph model lives as long as the window; the engine drives the timer.
    // Settings: start values, then the stored ones, in effect from the start.
    regl.configPath = chem.repertoireDocuments;
    {
        QSettings s;
        regl.lit(s);
    }
    etat_.catalogue.charge(); // capsules and sensors, before any recognition
    graphe_ = std::make_unique<Tgraphe>(etat_);
    graphe_->NbreInter = 64;
    graphe_->VoieAnaMax = 3;
    appliqueReglages();
    puits_ = std::make_unique<TpuitsGraphe>(*graphe_);
    decodeur_ = std::make_unique<TdecodeurTelvo>(*puits_, acq);
    commandes_ = std::make_unique<TcommandesTelvo>(*lien, *decodeur_, *graphe_);
    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setInterval(700);
    TimerGBF = new QTimer(this);
    TimerGBF->setObjectName("TimerGBF");
    TimerGBF->setInterval(150);

    creeMenus();
    creeBarres();
    creeCentre();
    lieVoies();
    lieMoteur();
    lieEchange();
    // Nothing acquired yet: the data commands wait for data.
    for (const char *nom : {"FileSaveItem", "EditionItem", "PrintItem"})
        findChild<QAction *>(nom)->setEnabled(false);

    acq.gammeFrequence = 0;

    connect(lien, &TlienTelvo::lienPerdu, this, &TTelvoNexMain::lienPerdu);
    initConfig();

    // Client area 1019 × 855, centred; at least 550 × 380, at most the screen.
    setMinimumSize(550, 380);
    if (QScreen *ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        setMaximumSize(ecran->size());
        resize(std::min(1019, zone.width()), std::min(855, zone.height()));
        move(zone.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(1019, 855);
    }
}

TTelvoNexMain::~TTelvoNexMain()
{
    echange_.reset();
    // The engine goes first: it unhooks itself from the decoders.
    delete moteur_;
    moteur_ = nullptr;
}

void TTelvoNexMain::lieVoies()
{
    for (QGroupBox *gb : findChild<QWidget *>("PanelVoies")->findChildren<QGroupBox *>()) {
        const QVariant tag = gb->property("tag");
        if (!tag.isValid() || tag.toInt() < 0 || tag.toInt() >= 14)
            continue;
        const int i = tag.toInt();
        voies[size_t(i)].GBvoie = gb;
        for (QLabel *l : gb->findChildren<QLabel *>()) {
            l->setFont(QFont("Calibri", 14));
            l->setProperty("tag", i);
            voies[size_t(i)].LabelVoie = l;
        }
    }
    for (QToolButton *b : findChild<QToolBar *>("UIToolBar")->findChildren<QToolButton *>()) {
        const int i = b->property("tag").isValid() ? b->property("tag").toInt() : -1;
        if (i >= 4 && i <= 9)
            voies[size_t(i)].BtnUI = b;
    }
    // In creation order: "Temps" carries tag 10 too, "U3c" comes later and wins.
    for (QToolButton *b : findChild<QWidget *>("PanelMode")->findChildren<QToolButton *>()) {
        const int i = b->property("tag").isValid() ? b->property("tag").toInt() : -1;
        if (i >= 0 && i <= 10)
            voies[size_t(i)].BtnVoie = b;
    }
}

QString TTelvoNexMain::texteStatut(int panneau) const
{
    return statut[panneau]->text();
}

void TTelvoNexMain::setStatut(int panneau, const QString &texte)
{
    statut[panneau & 1]->setText(texte);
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
        return true;
    }
    // Focus back after a transfer to the analysis program.
    if (e->type() == QEvent::WindowActivate && moteur_ && moteur_->Reactiver)
        QTimer::singleShot(0, moteur_, &TmoteurAcq::Reprise);
    return QMainWindow::event(e);
}

void TTelvoNexMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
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
    if (regl.litEtatFenetre(s)) {
        if (regl.etatFenetre == 1)
            showMinimized();
        else if (regl.etatFenetre == 2)
            showMaximized();
    }
}

void TTelvoNexMain::DetecteTelvo()
{
    Timer->stop();
    detectionEnCours = true;
    TdetectionTelvo d(*lien);
    d.statut = [this](const QString &t) { setStatut(1, t); };
    detecte = d.DetecteTelvo(regl.NumeroCom, regl.indexBaud);
    detectionEnCours = false;
    if (detecte.trouve)
        regl.NumeroCom = detecte.NumeroCom;
    acq.estTelvoNex = detecte.estTelvoNex;
    commandes_->hauteFreqPermis = detecte.hauteFreqPermis;
    appliqueDetection();
}

void TTelvoNexMain::appliqueReglages()
{
    graphe_->loupeAuto = regl.loupeAuto;
    graphe_->affichagePeriode = TAffichagePeriode(std::clamp(regl.affichagePeriode, 0, 2));
    graphe_->voieCapteur().tensionRef = regl.tensionRefSpectrine;
}

void TTelvoNexMain::montreAbsent(bool absent)
{
    TelvoAbsent->setVisible(absent);
    findChild<QWidget *>("PanelVoies")->setEnabled(!absent);
}

void TTelvoNexMain::appliqueDetection()
{
    const bool trouve = detecte.trouve;
    montreAbsent(!trouve);
    setStatut(1, detecte.statut);
    if (trouve) {
        setWindowTitle(detecte.caption);
        lien->setTriggerAvail([this](const QByteArray &b) { TriggerAvail(b); });
        acq.NbreVoie = 0;
        graphe_->VoieAnaMax = indiceVoie(detecte.VoieAnaMax);
    } else {
        for (const char *nom : {"ResetBtn", "RecoBtn", "EnregistreBtn", "StopBtn", "RegSaveBtn",
                                "FileSaveItem", "EditionItem", "PrintItem"})
            findChild<QAction *>(nom)->setEnabled(false);
        findChild<QAction *>("UndoBtn")->setVisible(false);
        findChild<QWidget *>("ClavierGB")->hide();
        TelvoAbsent->setFocus();
    }
    const bool nex = trouve && detecte.estTelvoNex;
    findChild<QAction *>("SABtn")->setVisible(nex);
    findChild<QToolBar *>("UIToolBar")->setVisible(nex);
    if (!nex)
        for (int i = 4; i <= 9; ++i)
            voies[size_t(i)].BtnVoie->hide();
    findChild<QWidget *>("GBvoie10")->setVisible(nex);
    if (trouve) {
        LitConfigDemarrage();
        // Armed with what is known; the capsule recognition then re-derives
        // the set-up from the identification frame asked for here.
        AfficheReglage();
        moteur_->testEnCours = true;
        moteur_->RecoBtnClick();
        if (acq.NbreVoie == 0)
            setStatut(1, detecte.statut);
    }
}

void TTelvoNexMain::LitConfigDemarrage()
{
    configLue = true;
    if (!LitConfig)
        return;
    // The detection re-derives the set-up once this is done.
    lectureDemarrage = true;
    bool lu = false;
    if (!args.isEmpty()) {
        const QString nom = args.join(' ');
        if (QFileInfo::exists(nom))
            lu = LitConfig(nom);
    }
    if (!lu)
        LitConfig(chem.fichierConfigDefaut);
    lectureDemarrage = false;
}

void TTelvoNexMain::lienPerdu()
{
    if (detectionEnCours)
        return;
    Timer->stop();
    montreAbsent(true);
}

void TTelvoNexMain::ComBtnClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    DetecteTelvo();
    QGuiApplication::restoreOverrideCursor();
}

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
    if (!aide)
        aide = new TaideTelvo(this);
    aide->montreContexte(3);
    aide->show();
    aide->raise();
}

void TTelvoNexMain::closeEvent(QCloseEvent *e)
{
    Timer->stop();
    TimerGBF->stop();
    if (findChild<QAction *>("StopBtn")->isEnabled())
        StopBtnClick();
    Timer->stop();
    decodeur_->etatAvail = eaNone;
    DesactiveHauteFreq();
    TdetectionTelvo::rendVitesseInitiale(*lien, detecte.estTelvoNex);
    lien->setTriggerAvail(nullptr);
    lien->ferme();

    regl.etatFenetre = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    QSettings s;
    regl.ecrit(s);
    // Only a set-up read in this run may replace the saved one; a first run
    // leaves one all the same, since nothing of the user's is there to lose.
    if (EcritConfig &&
        (configLue || !QFileInfo::exists(TconfigTelvo::nomConfig(chem.fichierConfigDefaut))))
        EcritConfig(chem.fichierConfigDefaut);
    e->accept();
}

// Engine call points: the commands go to the engine.

void TTelvoNexMain::AfficheReglage()
{
    moteur_->AfficheReglage();
}

void TTelvoNexMain::MajBoutons()
{
    moteur_->MajBoutons();
}

void TTelvoNexMain::TimerTimer()
{
    moteur_->TimerTimer();
}

void TTelvoNexMain::LanceReco()
{
    moteur_->LanceReco();
}

void TTelvoNexMain::TriggerAvail(const QByteArray &octets)
{
    decodeur_->TriggerAvail(octets);
}

void TTelvoNexMain::DesactiveHauteFreq()
{
    commandes_->DesactiveHauteFreq();
}

void TTelvoNexMain::EnregistreBtnClick()
{
    moteur_->EnregistreBtnClick();
}

void TTelvoNexMain::StopBtnClick()
{
    moteur_->StopBtnClick();
}

void TTelvoNexMain::ResetBtnClick()
{
    moteur_->ResetBtnClick(TdemandeRaz::bouton);
}

void TTelvoNexMain::UndoBtnClick()
{
    moteur_->UndoBtnClick();
}

void TTelvoNexMain::RecoBtnClick()
{
    moteur_->RecoBtnClick();
}

void TTelvoNexMain::TriggerBtnClick()
{
    moteur_->TriggerBtnClick();
}

void TTelvoNexMain::RepereBtnClick() {}
