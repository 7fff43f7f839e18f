/*
 * Works on the sensor list in place. Each add, delete or edit sets modifie_ and rebuilds the list
 * widget from liste_, and Quitter offers to save through the sauve_ callback when something
 * changed. Editing, questions and errors go through replaceable std::function members, whose
 * defaults open TCapteurCfgDlg, a Oui/Non box and an error box.
 */
#include "ChoixCapteursDlg.h"

#include "Boites.h"
#include "CapteurCfgDlg.h"
#include "Catalogue.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TChoixCapteursDlg::TChoixCapteursDlg(TlisteCapteur &liste, std::function<bool()> sauve,
                                     QWidget *parent)
    : QDialog(parent), liste_(liste), sauve_(std::move(sauve))
{
    setWindowTitle(QStringLiteral("Capteurs"));
    // A fresh editor dialog is used each time, and the call returns true only when the user
    // accepts it.
    editeCapteur = [this](TCapteur &c) {
        TCapteurCfgDlg dlg(this);
        return dlg.edite(c);
    };
    demandeConfirmation = [this](const QString &m) { return confirmation(m, this); };
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };

    Liste = new QListWidget;
    AjouterBtn = new QPushButton(QStringLiteral("&Ajouter"));
    SupprimerBtn = new QPushButton(QStringLiteral("&Supprimer"));
    ModifierBtn = new QPushButton(QStringLiteral("&Voir / Modifier"));
    EnregistrerBtn = new QPushButton(QStringLiteral("&Enregistrer"));
    QuitterBtn = new QPushButton(QStringLiteral("&Quitter"));

    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {AjouterBtn, SupprimerBtn, ModifierBtn, EnregistrerBtn})
        boutons->addWidget(b);
    boutons->addStretch();
    boutons->addWidget(QuitterBtn);
    auto *h = new QHBoxLayout(this);
    h->addWidget(Liste, 1);
    h->addLayout(boutons);

    connect(AjouterBtn, &QPushButton::clicked, this, &TChoixCapteursDlg::Ajouter);
    connect(SupprimerBtn, &QPushButton::clicked, this, &TChoixCapteursDlg::Supprimer);
    connect(ModifierBtn, &QPushButton::clicked, this, &TChoixCapteursDlg::Modifier);
    connect(EnregistrerBtn, &QPushButton::clicked, this, &TChoixCapteursDlg::Enregistrer);
    connect(QuitterBtn, &QPushButton::clicked, this, &TChoixCapteursDlg::Quitter);
    connect(Liste, &QListWidget::itemDoubleClicked, this, &TChoixCapteursDlg::Modifier);
    rafraichit();
}

void TChoixCapteursDlg::rafraichit()
{
    Liste->clear();
    for (int i = 0; i < liste_.Count(); ++i)
        Liste->addItem(liste_.Get(i)->nomC);
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);
    // With a single sensor there is nothing to delete.
    SupprimerBtn->setVisible(liste_.Count() > 1);
}

void TChoixCapteursDlg::showEvent(QShowEvent *e)
{
    // Rebuilt on each show, so changes made to the list while the dialog was hidden appear.
    rafraichit();
    QDialog::showEvent(e);
}

void TChoixCapteursDlg::Ajouter()
{
    auto nouveau = std::make_unique<TCapteur>();
    // On a cancelled edit the unique_ptr frees the new sensor and the list stays unchanged.
    if (!editeCapteur || !editeCapteur(*nouveau))
        return;
    liste_.Add(std::move(nouveau));
    modifie_ = true;
    rafraichit();
}

void TChoixCapteursDlg::Supprimer()
{
    TCapteur *c = liste_.Get(Liste->currentRow());
    // The list is never left empty.
    if (!c || liste_.Count() <= 1)
        return;
    if (!demandeConfirmation(QStringLiteral("Suppression de %1").arg(c->nomC)))
        return;
    liste_.Remove(c);
    modifie_ = true;
    rafraichit();
}

void TChoixCapteursDlg::Modifier()
{
    TCapteur *c = liste_.Get(Liste->currentRow());
    if (!c || !editeCapteur || !editeCapteur(*c))
        return;
    modifie_ = true;
    rafraichit();
}

void TChoixCapteursDlg::Enregistrer()
{
    if (sauve_ && sauve_()) {
        modifie_ = false;
        return;
    }
    // Reached when saving fails or no sauve_ was given; modifie_ then stays true.
    signaleErreur(QStringLiteral("Le fichier des capteurs n'a pas pu être enregistré"));
}

void TChoixCapteursDlg::Quitter()
{
    // The question comes only when something changed. "Non" quits without saving, and a failed
    // save still quits after its error box.
    if (modifie_ && demandeConfirmation(QStringLiteral("Sauvegarde des modifications")))
        Enregistrer();
    QDialog::accept();
}

void TChoixCapteursDlg::reject()
{
    // Escape and the window's close button go through the same save question and end with accept,
    // not reject.
    Quitter();
}
