/*
 * Edits the keyboard variable. edite fills four fields from a Tcourbe with FormActivate, runs the
 * dialog modally centred on its parent, and on OK writes the fields back with OKBtnClick.
 */
#include "ClavierDlg.h"

#include "Nombres.h"
#include "Voie.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TclavierDlg::TclavierDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("ClavierDlg");
    setWindowTitle("Acquisition clavier");
    auto *v = new QVBoxLayout(this);
    auto *groupe = new QGroupBox("Grandeur  physique", this);
    auto *f = new QFormLayout(groupe);
    const auto ligne = [&](const char *nom, const QString &texte, int longueur) {
        auto *e = new QLineEdit(groupe);
        e->setObjectName(nom);
        // A length of 0 leaves the field unlimited, as for Mini and Maxi.
        if (longueur > 0)
            e->setMaxLength(longueur);
        f->addRow(texte, e);
        return e;
    };
    EditNom = ligne("EditNom", "&Symbole", 8);
    EditUnite = ligne("EditUnite", "&Unité", 20);
    EditMin = ligne("EditMin", "Mini", 0);
    EditMax = ligne("EditMax", "Maxi", 0);
    v->addWidget(groupe);
    auto *h = new QHBoxLayout;
    h->addStretch();
    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    AbandonBtn = new QPushButton("&Abandon", this);
    AbandonBtn->setObjectName("AbandonBtn");
    h->addWidget(OKBtn);
    h->addWidget(AbandonBtn);
    v->addLayout(h);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbandonBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TclavierDlg::edite(Tcourbe &variable)
{
    FormActivate(variable);
    if (QWidget *p = parentWidget())
        move(p->geometry().center() - rect().center());
    // "Abandon" returns here and leaves the variable untouched.
    if (exec() != QDialog::Accepted)
        return false;
    OKBtnClick(variable);
    return true;
}

void TclavierDlg::FormActivate(const Tcourbe &variable)
{
    EditNom->setText(variable.nom);
    EditUnite->setText(variable.nomUnite());
    // Bounds are shown with 7 significant digits.
    EditMin->setText(formatGeneral(7, variable.Mini));
    EditMax->setText(formatGeneral(7, variable.Maxi));
    EditNom->setFocus();
}

void TclavierDlg::OKBtnClick(Tcourbe &variable) const
{
    variable.nom = EditNom->text();
    variable.setNomUnite(EditUnite->text());
    // OK always marks the variable active.
    variable.active = true;
    double mini = lireNombre(EditMin->text());
    double maxi = lireNombre(EditMax->text());
    // Unreadable bounds fall back to 0 and 5, so empty Mini and Maxi give the range 0 to 5.
    if (std::isnan(mini))
        mini = 0;
    if (std::isnan(maxi))
        maxi = 5;
    // Both bounds go through ordonne, after the defaults are applied, before they are stored.
    ordonne(mini, maxi);
    variable.Mini = mini;
    variable.Maxi = maxi;
}
