/*
 * Builds the about box and, on demand, fills in the version text of the detected box. The
 * constructor sets the fixed labels and the application icon, or a standard computer icon when
 * none is set. It also sets two default hooks: ouvreUrl opens addresses with QDesktopServices and
 * message shows errors with afficheErreur. FormActivate must be called after construction to set
 * the version text and show or hide the update notice. MajBtnClick tries pageMiseAJour through
 * ouvreUrl and falls back to message.
 */
#include "TelvoNexAbout.h"

#include "Boites.h"
#include "ExpressionTelvo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

const QUrl TTelvoNexAbout::pageMiseAJour(QStringLiteral("https://www.telvonex.fr/mises-a-jour/"));

TTelvoNexAbout::TTelvoNexAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName("TelvoNexAbout");
    setWindowTitle(QStringLiteral("A propos"));
    ouvreUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    message = [this](const QString &texte) { afficheErreur(texte, this); };

    ProductName = new QLabel(QStringLiteral("Acquisition par TelvoNex pour Graduvex"), this);
    ProductName->setObjectName("ProductName");
    QFont gras = ProductName->font();
    gras.setBold(true);
    ProductName->setFont(gras);
    Version = new QLabel(QStringLiteral("Version 3.01 ; 15/07/2016"), this);
    Version->setObjectName("Version");
    // Qt's version is the one loaded at run time, as qVersion reports it.
    Bibliotheques = new QLabel(
        QStringLiteral("Qt %1 ; muParser %2")
            .arg(QString::fromLatin1(qVersion()), TexpressionTelvo::versionBibliotheque()),
        this);
    Bibliotheques->setObjectName("Bibliotheques");
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    const QIcon icone = QApplication::windowIcon().isNull()
                            ? style()->standardIcon(QStyle::SP_ComputerIcon)
                            : QApplication::windowIcon();
    ProgramIcon->setPixmap(icone.pixmap(48, 48));
    ROMLabel = new QLabel(this);
    ROMLabel->setObjectName("ROMLabel");
    ROM1 = new QLabel(QStringLiteral("Faire une mise à jour de la ROM "), this);
    ROM1->setObjectName("ROM1");
    ROM2 = new QLabel(this);
    ROM2->setObjectName("ROM2");
    // Both update-notice lines are drawn in red.
    for (QLabel *l : {ROM1, ROM2})
        l->setStyleSheet(QStringLiteral("color: red;"));

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    MajBtn = new QPushButton(QStringLiteral("Version à jour"), this);
    MajBtn->setObjectName("MajBtn");

    auto *l = new QVBoxLayout(this);
    auto *haut = new QHBoxLayout;
    haut->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto *textes = new QVBoxLayout;
    for (QLabel *t : {ProductName, Version, Bibliotheques, ROMLabel, ROM1, ROM2})
        textes->addWidget(t);
    haut->addLayout(textes, 1);
    l->addLayout(haut);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(MajBtn);
    l->addLayout(boutons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(MajBtn, &QPushButton::clicked, this, &TTelvoNexAbout::MajBtnClick);
}

void TTelvoNexAbout::FormActivate(const QString &chaineVersion, bool faireMaj, bool estTelvoNex)
{
    ROMLabel->setText(chaineVersion);
    ROM2->setText(estTelvoNex ? QStringLiteral("majtelvonex") : QStringLiteral("mtelvo2"));
    // Until FormActivate runs, the notice is visible with ROM2 still empty.
    ROM1->setVisible(faireMaj);
    ROM2->setVisible(faireMaj);
}

void TTelvoNexAbout::MajBtnClick()
{
    // An unset hook counts as a failure and leads to the message; with no message hook, nothing is
    // shown.
    if (ouvreUrl && ouvreUrl(pageMiseAJour))
        return;
    if (message)
        message(QStringLiteral("Impossible d'accéder à ") + pageMiseAJour.toString());
}
