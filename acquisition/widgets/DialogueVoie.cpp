/*
 * Base class of the channel dialogs. It holds the graph, the box access and a TlectureVoie that
 * repeatedly reads the current channel; each count it gets goes to the virtual montreCompte.
 * Derived dialogs build their controls with the cree* helpers, fill them with chargeIdentite and
 * write them back with stockeIdentite, which skip any control the dialog left null. Reading starts
 * with commenceLecture, pauses while a sub-dialog opened through ouvreSousDialogue is up, and
 * stops in done.
 */
#include "DialogueVoie.h"

#include "BoiteCouleur.h"
#include "Boites.h"
#include "Controles.h"
#include "Graphe.h"
#include "Textes.h"
#include "Voie.h"

#include "Jauge.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TdialogueVoie::TdialogueVoie(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : QDialog(parent), graphe(g), acces(a)
{
    // Defaults to modal message boxes; both can be replaced.
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };
    demandeConfirmation = [this](const QString &m) { return confirmation(m, this); };
    lecture = new TlectureVoie(this, acces);
    // The order is built when the reading asks for it, so it follows any later change of
    // voieCourante.
    lecture->ordre = [this] { return QByteArray(1, char(voie().ZEA())); };
    // Each count (empty when there is no reply) goes to montreCompte, which derived dialogs may
    // override.
    connect(lecture, &TlectureVoie::lu, this, [this](std::optional<int> c) { montreCompte(c); });
}

Tcourbe &TdialogueVoie::voie() const
{
    // The channel is looked up by index on each call; no reference is kept between calls.
    return graphe.voie(voieCourante);
}

void TdialogueVoie::creeIdentite(QFormLayout *f, const QString &nomLibelle, bool motif, bool filtre)
{
    NomEdit = new QLineEdit;
    // A symbol of at most 8 characters, and only those caractereSymbole allows.
    NomEdit->setMaxLength(8);
    filtreCaracteres(NomEdit, caractereSymbole);
    UniteEdit = new QLineEdit;
    UniteEdit->setMaxLength(20);
    CommentEdit = new QLineEdit;
    CommentEdit->setMaxLength(20);
    Couleur = new TboiteCouleur;
    f->addRow(nomLibelle, NomEdit);
    f->addRow(QStringLiteral("&Unité"), UniteEdit);
    f->addRow(QStringLiteral("&Comment."), CommentEdit);
    f->addRow(QStringLiteral("Couleur"), Couleur);
    // The list order must match Tmotif: chargeIdentite selects int(v.Motif), and stockeIdentite
    // casts the index back.
    if (motif) {
        MotifBox = new QComboBox;
        MotifBox->addItems({QStringLiteral("Croix"), QStringLiteral("Croix diag."),
                            QStringLiteral("Cercle"), QStringLiteral("Carré"),
                            QStringLiteral("Losange")});
        f->addRow(QStringLiteral("Motif"), MotifBox);
    }
    if (filtre) {
        Filtre50CB = new QCheckBox(QStringLiteral("Filtrage 50 Hz"));
        f->addRow(Filtre50CB);
    }
}

void TdialogueVoie::creeDecimales(QFormLayout *f, int maxi)
{
    FixeCB = new QCheckBox(QStringLiteral("Format fixe"));
    DecimalesLabel = new QLabel(QStringLiteral("Nombre de décimales"));
    DecimalesSpin = new QSpinBox;
    DecimalesSpin->setRange(0, maxi);
    f->addRow(FixeCB);
    f->addRow(DecimalesLabel, DecimalesSpin);
    // The decimals controls are visible only while "Format fixe" is checked.
    connect(FixeCB, &QCheckBox::toggled, this, [this](bool fixe) {
        DecimalesLabel->setVisible(fixe);
        DecimalesSpin->setVisible(fixe);
    });
}

void TdialogueVoie::creeJauge(QFormLayout *f)
{
    Jauge = new Tjauge;
    // Counts are shown from 0 to 4096; montreCompte bounds them to this range.
    Jauge->setRange(0, 4096);
    ValeurEdit = new QLineEdit;
    ValeurEdit->setReadOnly(true);
    ValeurEdit->setFocusPolicy(Qt::NoFocus);
    f->addRow(Jauge);
    f->addRow(ValeurEdit);
}

void TdialogueVoie::chargeIdentite(const Tcourbe &v)
{
    // creeIdentite creates NomEdit, UniteEdit, CommentEdit and Couleur together, so testing
    // NomEdit alone covers all four.
    if (NomEdit) {
        NomEdit->setText(v.nom);
        UniteEdit->setText(v.nomUnite());
        CommentEdit->setText(v.signif);
        Couleur->setCouleur(v.couleur);
    }
    if (MotifBox)
        MotifBox->setCurrentIndex(int(v.Motif));
    if (Filtre50CB)
        Filtre50CB->setChecked(v.filtrage50Hz);
    if (FixeCB) {
        // A negative NbreDecimaleFixe means automatic. Example: -1 unchecks the box, and the spin,
        // hidden, shows 0.
        const bool fixe = v.NbreDecimaleFixe >= 0;
        FixeCB->setChecked(fixe);
        DecimalesSpin->setValue(qBound(0, v.NbreDecimaleFixe, DecimalesSpin->maximum()));
        DecimalesLabel->setVisible(fixe);
        DecimalesSpin->setVisible(fixe);
    }
}

int TdialogueVoie::decimales() const
{
    return FixeCB && FixeCB->isChecked() ? DecimalesSpin->value() : -1;
}

void TdialogueVoie::stockeIdentite(Tcourbe &v) const
{
    if (NomEdit) {
        v.nom = NomEdit->text();
        // Compared before setNomUnite, after which the two would always match.
        const bool autreUnite = UniteEdit->text() != v.nomUnite();
        v.setNomUnite(UniteEdit->text());
        v.signif = CommentEdit->text();
        v.couleur = Couleur->couleur();
        // Min and max are recomputed only when the unit actually changed.
        if (autreUnite)
            v.CalculMinMax(graphe.reglages.milliPermis);
    }
    if (MotifBox)
        v.Motif = Tmotif(qBound(0, MotifBox->currentIndex(), int(mLosange)));
    if (Filtre50CB)
        v.filtrage50Hz = Filtre50CB->isChecked();
    if (FixeCB)
        v.NbreDecimaleFixe = decimales();
}

void TdialogueVoie::montreCompte(std::optional<int> compte)
{
    // No reply counts as 0.
    const int r = compte.value_or(0);
    Tcourbe &v = voie();
    if (Jauge)
        Jauge->setValue(qBound(0, r, 4096));
    // The converted value is kept in valeurAff even in dialogs that show no value field.
    v.valeurAff = v.ValeurReal(std::uint16_t(r));
    if (ValeurEdit) {
        // A steady input repaints nothing.
        const QString t =
            v.AffVoltmetre(graphe.acq.gammeFrequence) + QLatin1Char(' ') + v.nomUniteAff;
        if (t != ValeurEdit->text())
            ValeurEdit->setText(t);
    }
}

void TdialogueVoie::ouvreSousDialogue(QDialog *d, std::function<void(int)> fin)
{
    // The reading pauses while the other dialog is up.
    lecture->active(false);
    // One call back per opening.
    auto *lien = new QMetaObject::Connection;
    *lien = connect(d, &QDialog::finished, this, [this, lien, fin](int r) {
        disconnect(*lien);
        delete lien;
        if (fin)
            fin(r);
        // Reading resumes only if this dialog is still shown; if it was closed meanwhile, the
        // reading stays off.
        if (isVisible())
            lecture->active(true);
    });
    // open() returns at once; the result comes only through `fin`.
    d->open();
}

void TdialogueVoie::refuse(QWidget *champ, const QString &message)
{
    if (champ) {
        champ->setFocus();
        // The whole text is selected so that retyping replaces the wrong value.
        if (auto *e = qobject_cast<QLineEdit *>(champ))
            e->selectAll();
    }
    // With signaleErreur emptied, only the focus moves.
    if (signaleErreur)
        signaleErreur(message);
}

void TdialogueVoie::commenceLecture()
{
    lecture->active(true);
}

// Every ending goes through done (accept, reject and Escape), so reading never outlives the
// dialog.
void TdialogueVoie::done(int r)
{
    lecture->active(false);
    QDialog::done(r);
}
