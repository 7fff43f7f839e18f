/*
 * Builds the updater's window, which also serves as the view through which TProcedureMaj reports.
 * The constructor lays out the picture, log list, buttons and progress bar and resolves the
 * firmware file path. It then creates the procedure with this window as both its view and its
 * parent, wires the buttons to it and starts it. The view methods only change widgets;
 * limiteRafraichissement holds back repaints of the list and bar during rapid changes. Either way
 * of closing tells the procedure to quit before the window goes.
 */
#include "FrmMain.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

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
    // Moving the origin to the centre and turning by −90° writes the name from bottom to top,
    // centred on the strip.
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
    // Title and close button only; with SetFixedSize below, the window keeps the size its layout
    // asks for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedWidth(107);
    Image2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Image2->setScaledContents(true);
    Image2->setPixmap(imageDecorative(QSize(107, 210)));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Wide enough for the instructions at the font in use (large fonts and
    // scaled screens included); a longer line, such as a file path, wraps.
    List1->setWordWrap(true);
    List1->setTextElideMode(Qt::ElideNone);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setResizeMode(QListView::Adjust);
    const QFontMetrics fm = List1->fontMetrics();
    int largeur = 0;
    // The widest instruction line sets the width, so the instructions fit without wrapping.
    for (const QString &ligne : TProcedureMaj::lignesConsignes())
        largeur = std::max(largeur, fm.horizontalAdvance(ligne));
    // Frame on both sides, spacing and a margin: with a 1-pixel frame and spacing 0 this comes to
    // 14.
    const int bord = 2 * List1->frameWidth() + 4 * List1->spacing() + 12;
    // Never under 283 pixels, and room for a vertical scroll bar is always kept in the width.
    List1->setMinimumWidth(
        std::max(283, largeur + bord + List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    // Room for about ten lines, never under 160 pixels.
    List1->setMinimumHeight(std::max(160, 10 * fm.lineSpacing() + bord));

    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setFixedWidth(31);
    ProgBar->setOrientation(Qt::Vertical);
    ProgBar->setTextVisible(false);
    ProgBar->setRange(0, 100);
    ProgBar->setValue(0);
    ProgBar->setStyleSheet(QStringLiteral(
        "QProgressBar { background-color: rgb(255,192,192); border: 1px solid gray; }"
        "QProgressBar::chunk { background-color: rgb(128,128,255); }"));

    // "Lancer" takes the place of "Connection".
    Command1 = new QPushButton(QStringLiteral("Connection"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    CmdLancer = new QPushButton(QStringLiteral("Lancer"), this);
    CmdLancer->setObjectName(QStringLiteral("CmdLancer"));
    CmdLancer->hide();
    CmdQuitter = new QPushButton(QStringLiteral("QUITTER"), this);
    CmdQuitter->setObjectName(QStringLiteral("CmdQuitter"));
    for (QPushButton *b : {Command1, CmdLancer, CmdQuitter})
        b->setMinimumWidth(109);
    auto *place = new QGridLayout;
    place->addWidget(Command1, 0, 0);
    // Both buttons share cell (0, 0), so whichever one majBoutons shows sits in the same place.
    place->addWidget(CmdLancer, 0, 0);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addLayout(place);
    boutons->addSpacing(17);
    boutons->addWidget(CmdQuitter);
    boutons->addStretch();
    auto *milieu = new QVBoxLayout;
    milieu->addWidget(List1, 1);
    milieu->addLayout(boutons);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 4, 3, 4);
    l->setSpacing(3);
    l->addWidget(Image2);
    l->addLayout(milieu, 1);
    l->addWidget(ProgBar);
    // The window takes the layout's size hint and cannot be resized.
    l->setSizeConstraint(QLayout::SetFixedSize);

    rafraichissement = new QTimer(this);
    rafraichissement->setSingleShot(true);
    rafraichissement->setInterval(40);
    // Single shot: painting comes back 40 ms after the first held change, and the widgets then
    // show their latest state.
    connect(rafraichissement, &QTimer::timeout, this, [this] {
        List1->setUpdatesEnabled(true);
        ProgBar->setUpdatesEnabled(true);
    });

    const QString repertoire = QCoreApplication::applicationDirPath();
    // An empty argument means the file beside the executable; a given path is made absolute first.
    const QString chemin = fichierMaj.isEmpty()
                               ? QDir(repertoire).filePath(QString::fromLatin1(nomFichierMaj))
                               : QFileInfo(fichierMaj).absoluteFilePath();
    // Parented to the window, so the procedure goes with it.
    proc = new TProcedureMaj(*this, chemin, repertoire, this);

    connect(Command1, &QPushButton::clicked, proc, &TProcedureMaj::Connection);
    connect(CmdLancer, &QPushButton::clicked, proc, &TProcedureMaj::Lancer);
    connect(CmdQuitter, &QPushButton::clicked, this, &FrmMain::quitter);

    // Started last, once the widgets and connections that its view calls need are in place.
    proc->Demarre();
}

FrmMain::~FrmMain() = default;

void FrmMain::limiteRafraichissement()
{
    // While the timer runs, updates are already off; later calls add nothing, so painting resumes
    // at most 40 ms after the first held change.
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
    // An empty list is left as is; takeItem hands over the item, which must then be deleted here.
    if (List1->count() > 0)
        delete List1->takeItem(List1->count() - 1);
}

void FrmMain::remplaceDerniereLigne(const QString &ligne)
{
    limiteRafraichissement();
    // On an empty list the line is added instead.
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
    // Modal: returns only once the user presses Ok.
    QMessageBox::critical(this, QStringLiteral("Erreur Fichier"), texte, QMessageBox::Ok);
}

void FrmMain::quitter()
{
    proc->Quitter();
    // close() leads to closeEvent, which quits the application.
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
