#include "TelvoNexMain.h"

#include "AideTelvo.h"
#include "ConfigTelvo.h"
#include "GlobalesMoteur.h"
#include "Graphe.h"
#include "LienTelvo.h"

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

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setInterval(700);
    connect(Timer, &QTimer::timeout, this, &TTelvoNexMain::TimerTimer);
    TimerGBF = new QTimer(this);
    TimerGBF->setObjectName("TimerGBF");
    TimerGBF->setInterval(150);

    graphe_ = std::make_unique<Tgraphe>();
    creeMenus();
    creeBarres();
    creeCentre();
    lieVoies();
    // Nothing acquired yet: the data commands wait for data.
    for (const char *nom : {"FileSaveItem", "EditionItem", "PrintItem"})
        findChild<QAction *>(nom)->setEnabled(false);

    // Settings: start values, then the stored ones.
    regl.configPath = chem.repertoireDocuments;
    QSettings s;
    regl.lit(s);
    radarPosition = regl.radarPosition;
    pasVortan = regl.pasVortan;
    gammeFrequence = 0;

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

TTelvoNexMain::~TTelvoNexMain() = default;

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
    statut[panneau]->setText(texte);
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
    estTelvoNex = detecte.estTelvoNex;
    appliqueDetection();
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
        NbreVoie = 0;
        graphe_->VoieAnaMax = detecte.VoieAnaMax;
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
        LanceReco();
        // Until the capsule recognition re-derives the set-up, idle as with
        // no channel acquired.
        AfficheReglage();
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
    etatAvail = eaNone;
    DesactiveHauteFreq();
    TdetectionTelvo::rendVitesseInitiale(*lien, detecte.estTelvoNex);
    lien->setTriggerAvail(nullptr);
    lien->ferme();

    regl.etatFenetre = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    regl.radarPosition = radarPosition;
    regl.pasVortan = pasVortan;
    QSettings s;
    regl.ecrit(s);
    // Only a set-up read in this run may replace the saved one; a first run
    // leaves one all the same, since nothing of the user's is there to lose.
    if (EcritConfig &&
        (configLue || !QFileInfo::exists(TconfigTelvo::nomConfig(chem.fichierConfigDefaut))))
        EcritConfig(chem.fichierConfigDefaut);
    e->accept();
}

// Engine call points.

void TTelvoNexMain::AfficheReglage()
{
    Timer->stop();
    lien->videEntree();
    if (NbreVoie == 0) {
        Timer->setInterval(700);
        if (lien->TelvoPresent)
            Timer->start();
    }
}

void TTelvoNexMain::MajBoutons() {}

void TTelvoNexMain::TimerTimer()
{
    Timer->stop();
    if (NbreVoie == 0) {
        LanceReco();
        Timer->setInterval(700);
    }
    if (lien->TelvoPresent)
        Timer->start();
}

void TTelvoNexMain::LanceReco()
{
    lien->ecritTelvo("r");
}

void TTelvoNexMain::TriggerAvail(const QByteArray &octets)
{
    if (decodeur)
        decodeur(octets);
}

void TTelvoNexMain::DesactiveHauteFreq() {}
void TTelvoNexMain::EnregistreBtnClick() {}
void TTelvoNexMain::StopBtnClick() {}
void TTelvoNexMain::ResetBtnClick() {}
void TTelvoNexMain::UndoBtnClick() {}
void TTelvoNexMain::RecoBtnClick() {}
void TTelvoNexMain::RegSaveBtnClick() {}
void TTelvoNexMain::RepereBtnClick() {}
