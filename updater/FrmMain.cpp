#include "FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace majtelvonex {

namespace {

QPixmap imageDecorative(QSize taille)
{
    QPixmap image(taille);
    QPainter p(&image);
    QLinearGradient degrade(0, 0, 0, taille.height());
    degrade.setColorAt(0, QColor(40, 60, 140));
    degrade.setColorAt(1, QColor(128, 128, 255));
    p.fillRect(image.rect(), degrade);
    p.setPen(Qt::white);
    QFont police = p.font();
    police.setBold(true);
    police.setPointSize(16);
    p.setFont(police);
    p.translate(taille.width() / 2, taille.height() / 2);
    p.rotate(-90);
    p.drawText(QRect(-taille.height() / 2, -20, taille.height(), 40), Qt::AlignCenter,
               QStringLiteral("TelvoNEX"));
    return image;
}

} // namespace

FrmMain::FrmMain(const QString &fichierMaj, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Mise à jour Interface : TelvoNEX V1.0"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(434, 214);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 107, 210);
    Image2->setScaledContents(true);
    Image2->setPixmap(imageDecorative(Image2->size()));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(110, 4, 283, 160);
    List1->setUniformItemSizes(true);

    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setGeometry(400, 4, 31, 203);
    ProgBar->setOrientation(Qt::Vertical);
    ProgBar->setTextVisible(false);
    ProgBar->setRange(0, 100);
    ProgBar->setValue(0);
    ProgBar->setStyleSheet(QStringLiteral(
        "QProgressBar { background-color: rgb(255,192,192); border: 1px solid gray; }"
        "QProgressBar::chunk { background-color: rgb(128,128,255); }"));

    Command1 = new QPushButton(QStringLiteral("Connection"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(132, 182, 109, 23);
    CmdLancer = new QPushButton(QStringLiteral("Lancer"), this);
    CmdLancer->setObjectName(QStringLiteral("CmdLancer"));
    CmdLancer->setGeometry(132, 182, 109, 23);
    CmdLancer->hide();
    CmdQuitter = new QPushButton(QStringLiteral("QUITTER"), this);
    CmdQuitter->setObjectName(QStringLiteral("CmdQuitter"));
    CmdQuitter->setGeometry(258, 182, 109, 23);

    rafraichissement = new QTimer(this);
    rafraichissement->setSingleShot(true);
    rafraichissement->setInterval(40);
    connect(rafraichissement, &QTimer::timeout, this, [this] {
        List1->setUpdatesEnabled(true);
        ProgBar->setUpdatesEnabled(true);
    });

    const QString repertoire = QCoreApplication::applicationDirPath();
    const QString chemin = fichierMaj.isEmpty()
                               ? QDir(repertoire).filePath(QString::fromLatin1(nomFichierMaj))
                               : QFileInfo(fichierMaj).absoluteFilePath();
    proc = new TProcedureMaj(*this, chemin, repertoire, this);

    connect(Command1, &QPushButton::clicked, proc, &TProcedureMaj::Connection);
    connect(CmdLancer, &QPushButton::clicked, proc, &TProcedureMaj::Lancer);
    connect(CmdQuitter, &QPushButton::clicked, this, &FrmMain::quitter);

    proc->Demarre();
}

FrmMain::~FrmMain() = default;

void FrmMain::limiteRafraichissement()
{
    if (rafraichissement->isActive())
        return;
    List1->setUpdatesEnabled(false);
    ProgBar->setUpdatesEnabled(false);
    rafraichissement->start();
}

void FrmMain::effaceListe()
{
    List1->clear();
}

void FrmMain::ajouteLigne(const QString &ligne)
{
    List1->addItem(ligne);
    List1->scrollToBottom();
}

void FrmMain::retireDerniereLigne()
{
    limiteRafraichissement();
    if (List1->count() > 0)
        delete List1->takeItem(List1->count() - 1);
}

void FrmMain::remplaceDerniereLigne(const QString &ligne)
{
    limiteRafraichissement();
    if (List1->count() == 0)
        List1->addItem(ligne);
    else
        List1->item(List1->count() - 1)->setText(ligne);
}

void FrmMain::progressionMax(int maximum)
{
    ProgBar->setMaximum(maximum);
}

void FrmMain::progression(int valeur)
{
    limiteRafraichissement();
    ProgBar->setValue(valeur);
}

void FrmMain::majBoutons(const TEtatBoutons &etat)
{
    Command1->setVisible(etat.connectionVisible);
    Command1->setEnabled(etat.connectionActif);
    CmdLancer->setVisible(etat.lancerVisible);
    CmdLancer->setEnabled(etat.lancerActif);
}

void FrmMain::erreurFichier(const QString &texte)
{
    QMessageBox::critical(this, QStringLiteral("Erreur Fichier"), texte, QMessageBox::Ok);
}

void FrmMain::quitter()
{
    proc->Quitter();
    close();
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Ends any wait at once; the event loops unwind and the program ends.
    proc->Quitter();
    QCoreApplication::quit();
    event->accept();
}

} // namespace majtelvonex
