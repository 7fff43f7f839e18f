/*
 * Edits one calculated channel (symbol, unit, colour, marker, display bounds, format and
 * expression) and offers a help box listing the expression syntax. edite loads the fields with
 * FormActivate, runs the dialog and returns modif, the flag set by user edits. Activer stores
 * every field into the channel through ActiveBtnClick and closes only when the expression is
 * accepted. Désactiver, Escape and closing all go through reject, which switches the channel off.
 * The bounds are also written live by valideBornes, and voie points at the channel only while
 * edite runs.
 */
#include "VoieCalcDlg.h"

#include "BoiteCouleur.h"
#include "Boites.h"
#include "Controles.h"
#include "Nombres.h"
#include "Textes.h"
#include "VoieCalculee.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- Syntaxe

QStringList TSyntaxeDlg::lignes()
{
    // The empty entries become blank lines between the groups once joined with newlines.
    return {
        QString(),
        QStringLiteral("    opérateurs : + , - , * , / , ^ , MOD, DIV"),
        QString(),
        QStringLiteral("    COS, SIN, SINH, COSH, TAN, COTAN, ARCTAN, ARG,"),
        QString(),
        QStringLiteral("    EXP, LN, LOG, LOG2, LOGN,"),
        QString(),
        QStringLiteral("    SQRT, SQR, POWER, INTPOWER,"),
        QString(),
        QStringLiteral("    MIN, MAX, ABS, TRUNC, INT, CEIL, FLOOR, "),
        QString(),
        QStringLiteral("    HEAV : heav(x) =1 si x=>0 et =0 sinon"),
        QStringLiteral("    SIGN  : sign(x) = 1 pour x>1, 0 pour x=0, -1 pour x<0"),
        QStringLiteral("    ZERO : zero(x) = 0 for pour x=0, 1 sinon"),
        QStringLiteral("    PH : ph(x) = x - 2*pi*round(x/2/pi)"),
        QStringLiteral("    RND rnd(x) = valeur aléatoire entre 0 et x"),
        QStringLiteral("    RANDOM : random(X) = valeur aléatoire entre 0 et 1"),
    };
}

TSyntaxeDlg::TSyntaxeDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Syntaxe"));
    Texte = new QLabel(lignes().join(u'\n'), this);
    Texte->setTextFormat(Qt::PlainText);
    // Selectable so the user can copy the function names.
    Texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FermerBtn = new QPushButton(QStringLiteral("&Fermer"), this);
    connect(FermerBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Texte);
    v->addWidget(FermerBtn, 0, Qt::AlignHCenter);
}

// ---------------------------------------------------------------- Grandeur calculée

TvoieCalcDlg::TvoieCalcDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Grandeur calculée"));
    signaleRefus = [this](const QString &m) { afficheErreur(m, this); };
    // Escape counts as OK; only the Aide button opens the syntax help, once the box has closed.
    erreurSyntaxe = [this] {
        QMessageBox b(QMessageBox::Critical, QApplication::applicationDisplayName(),
                      QStringLiteral("Erreur de syntaxe"), QMessageBox::NoButton, this);
        QPushButton *ok = b.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QPushButton *aide = b.addButton(QStringLiteral("Aide"), QMessageBox::HelpRole);
        b.setDefaultButton(ok);
        b.setEscapeButton(ok);
        b.exec();
        if (b.clickedButton() == aide)
            montreSyntaxe();
    };

    auto *grandeur = new QGroupBox(QStringLiteral("Grandeur"), this);
    auto *fg = new QFormLayout(grandeur);
    SymboleEdit = new QLineEdit(grandeur);
    SymboleEdit->setMaxLength(8);
    // Limits the symbol to the characters caractereSymbole accepts.
    filtreCaracteres(SymboleEdit, caractereSymbole);
    UniteEdit = new QLineEdit(grandeur);
    UniteEdit->setMaxLength(20);
    SignifEdit = new QLineEdit(grandeur);
    CouleurCB = new TboiteCouleur(grandeur);
    MotifCB = new QComboBox(grandeur);
    MotifCB->addItems({QStringLiteral("Croix"), QStringLiteral("Croix diag."),
                       QStringLiteral("Cercle"), QStringLiteral("Carré"),
                       QStringLiteral("Losange")});
    fg->addRow(QStringLiteral("&Symbole"), SymboleEdit);
    fg->addRow(QStringLiteral("&Unité"), UniteEdit);
    fg->addRow(QStringLiteral("&Signif."), SignifEdit);
    fg->addRow(QStringLiteral("Couleur"), CouleurCB);
    fg->addRow(QStringLiteral("Motif"), MotifCB);

    AffichageGB = new QGroupBox(QStringLiteral("Affichage"), this);
    auto *fa = new QFormLayout(AffichageGB);
    MiniEdit = new QLineEdit(AffichageGB);
    MaxiEdit = new QLineEdit(AffichageGB);
    FixeCB = new QCheckBox(QStringLiteral("Format fixe"), AffichageGB);
    DecimalesLabel = new QLabel(QStringLiteral("Nombre de décimales"), AffichageGB);
    DecimalesSpin = new QSpinBox(AffichageGB);
    // Matches the qBound in FormActivate, which clamps the stored decimals to 0 to 4.
    DecimalesSpin->setRange(0, 4);
    fa->addRow(QStringLiteral("Minimum"), MiniEdit);
    fa->addRow(QStringLiteral("Maximum"), MaxiEdit);
    fa->addRow(FixeCB);
    fa->addRow(DecimalesLabel, DecimalesSpin);

    ExpressionGB = new QGroupBox(QStringLiteral("Expression"), this);
    auto *ve = new QVBoxLayout(ExpressionGB);
    auto *he = new QHBoxLayout;
    ExpressionLabel = new QLabel(ExpressionGB);
    ExpressionEdit = new QLineEdit(ExpressionGB);
    SyntaxeBtn = new QToolButton(ExpressionGB);
    SyntaxeBtn->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    SyntaxeBtn->setToolTip(QStringLiteral("Syntaxe"));
    he->addWidget(ExpressionLabel);
    he->addWidget(ExpressionEdit, 1);
    he->addWidget(SyntaxeBtn);
    ve->addLayout(he);
    AideLabel = new QLabel(ExpressionGB);
    ve->addWidget(AideLabel);
    ExplicationLabel = new QLabel(
        QStringList{QStringLiteral("Expression en fonction des tensions mesurées, "),
                    QStringLiteral("Par ex. si V1 est le symbole d'une tension mesurée"),
                    QStringLiteral("aux bornes de 15.2 ") + QChar(0x9D) +
                        QStringLiteral(" et V2 la tension aux bornes"),
                    QStringLiteral("d'un dipôle en série, V2*V1/15.2 donne la puissance."),
                    QStringLiteral("Remarque 15.2 et non 15,2")}
            .join(u'\n'),
        ExpressionGB);
    ExplicationLabel->setTextFormat(Qt::PlainText);
    ve->addWidget(ExplicationLabel);

    auto *voies = new QGroupBox(QStringLiteral("Voies disponibles"), this);
    auto *vv = new QVBoxLayout(voies);
    VoiesLB = new QListWidget(voies);
    VoiesLB->setFocusPolicy(Qt::NoFocus); // the expression keeps the focus
    vv->addWidget(VoiesLB);

    ActiveBtn = new QPushButton(QStringLiteral("&Activer"), this);
    DesactiveBtn = new QPushButton(QStringLiteral("&Désactiver"), this);
    // Enter in a bound validates the bounds, not the dialog.
    ActiveBtn->setAutoDefault(false);
    DesactiveBtn->setAutoDefault(false);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(grandeur);
    gauche->addWidget(AffichageGB);
    auto *haut = new QHBoxLayout;
    haut->addLayout(gauche);
    haut->addWidget(voies);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ActiveBtn);
    boutons->addWidget(DesactiveBtn);
    auto *v = new QVBoxLayout(this);
    v->addLayout(haut);
    v->addWidget(ExpressionGB);
    v->addLayout(boutons);

    const auto modifie = [this] { modif = true; };
    // Only textEdited is caught, so the setText calls in FormActivate leave modif false.
    connect(SymboleEdit, &QLineEdit::textEdited, this, [this] {
        modif = true;
        majLibelles();
    });
    connect(UniteEdit, &QLineEdit::textEdited, this, [this] {
        modif = true;
        majLibelles();
    });
    connect(ExpressionEdit, &QLineEdit::textEdited, this, modifie);
    connect(MiniEdit, &QLineEdit::textEdited, this, modifie);
    connect(MaxiEdit, &QLineEdit::textEdited, this, modifie);
    connect(CouleurCB, &QComboBox::activated, this, modifie);
    connect(MotifCB, &QComboBox::activated, this, modifie);
    // Return in either bound stores both bounds at once; the event filter adds arrow moves and the
    // focus-out of the minimum.
    connect(MiniEdit, &QLineEdit::returnPressed, this, &TvoieCalcDlg::valideBornes);
    connect(MaxiEdit, &QLineEdit::returnPressed, this, &TvoieCalcDlg::valideBornes);
    MiniEdit->installEventFilter(this);
    MaxiEdit->installEventFilter(this);
    // The decimals are shown only in fixed format.
    connect(FixeCB, &QCheckBox::toggled, this, [this](bool fixe) {
        DecimalesLabel->setVisible(fixe);
        DecimalesSpin->setVisible(fixe);
    });
    // Clicking an available channel inserts its text into the expression.
    connect(VoiesLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { insereSymbole(i->text()); });
    connect(SyntaxeBtn, &QToolButton::clicked, this, &TvoieCalcDlg::montreSyntaxe);
    // The dialog stays open while the expression is refused.
    connect(ActiveBtn, &QPushButton::clicked, this, [this] {
        if (ActiveBtnClick())
            accept();
    });
    // Désactiver goes through the reject override, so it switches the channel off just as Escape
    // does.
    connect(DesactiveBtn, &QPushButton::clicked, this, &TvoieCalcDlg::reject);
}

void TvoieCalcDlg::majLibelles()
{
    AffichageGB->setTitle(QStringLiteral("Affichage") + UniteEdit->text() + QStringLiteral(")"));
    ExpressionLabel->setText(SymboleEdit->text() + QStringLiteral("="));
}

void TvoieCalcDlg::FormActivate(TvoieCalculee &v, const QStringList &disponibles)
{
    voie = &v;
    // Kept so the end of the edit can judge whether the channel's state changed.
    etaitActive = v.active;
    modif = false;
    SymboleEdit->setText(v.nom);
    UniteEdit->setText(v.nomUnite());
    SignifEdit->setText(v.signif);
    AideLabel->setText(v.Aide);
    CouleurCB->setCouleur(v.couleur);
    MotifCB->setCurrentIndex(int(v.Motif));
    MiniEdit->setText(formatGeneral(6, v.Mini));
    MaxiEdit->setText(formatGeneral(6, v.Maxi));
    ExpressionEdit->setText(v.Getexpression());
    // A negative count means free format; the spin box still gets the nearest value in 0 to 4, so
    // ticking Format fixe starts from it.
    const bool fixe = v.NbreDecimaleFixe >= 0;
    FixeCB->setChecked(fixe);
    DecimalesSpin->setValue(qBound(0, v.NbreDecimaleFixe, 4));
    DecimalesLabel->setVisible(fixe);
    DecimalesSpin->setVisible(fixe);
    AffichageGB->setTitle(QStringLiteral("Affichage"));
    ExpressionLabel->setText(v.nom + QStringLiteral("="));
    VoiesLB->clear();
    VoiesLB->addItems(disponibles);
    ExpressionEdit->setFocus();
}

bool TvoieCalcDlg::edite(TvoieCalculee &v, const QStringList &disponibles)
{
    FormActivate(v, disponibles);
    // The exec result is not used; modif alone tells the caller that something changed, including
    // a switch-off.
    exec();
    // Cleared so that late signals, such as the minimum losing focus as the dialog closes, change
    // nothing.
    voie = nullptr;
    return modif;
}

void TvoieCalcDlg::valideBornes()
{
    if (!voie)
        return;
    const double mini = lireNombre(MiniEdit->text());
    const double maxi = lireNombre(MaxiEdit->text());
    // A bound that does not read leaves both as they were.
    if (std::isnan(mini) || std::isnan(maxi))
        return;
    // Written straight into the channel, so Désactiver does not undo them.
    voie->Mini = mini;
    voie->Maxi = maxi;
}

void TvoieCalcDlg::insereSymbole(const QString &symbole)
{
    // Through the clipboard, which keeps the symbol for another paste.
    QApplication::clipboard()->setText(symbole);
    ExpressionEdit->paste();
    const QString t = ExpressionEdit->text();
    const int c = ExpressionEdit->cursorPosition();
    // Steps past a closing bracket, operator or comma right after the inserted symbol: in max(,V2)
    // with the cursor after the bracket, pasting V1 leaves the cursor before V2.
    if (c < t.size() && QStringLiteral(")*+,-/").contains(t[c]))
        ExpressionEdit->setCursorPosition(c + 1);
    ExpressionEdit->setFocus();
    modif = true;
}

bool TvoieCalcDlg::ActiveBtnClick()
{
    // Without a channel the dialog simply closes.
    if (!voie)
        return true;
    TvoieCalculee &v = *voie;
    // Activating an inactive channel counts as a change in itself.
    modif = modif || !etaitActive;
    const QString expression = ExpressionEdit->text();
    // A blank expression, spaces only, leaves the channel inactive.
    v.active = !supprimeBlancs(expression).isEmpty();
    v.nom = SymboleEdit->text();
    v.setNomUnite(UniteEdit->text());
    v.signif = SignifEdit->text();
    // An unreadable maximum becomes 10 and an unreadable minimum becomes minus the maximum: both
    // blank give -10 to 10, and a maximum of 5 alone gives -5 to 5.
    double maxi = lireNombre(MaxiEdit->text());
    if (std::isnan(maxi))
        maxi = 10;
    double mini = lireNombre(MiniEdit->text());
    if (std::isnan(mini))
        mini = -maxi;
    v.Maxi = maxi;
    v.Mini = mini;
    v.setMinMax();
    v.NbreDecimaleFixe = FixeCB->isChecked() ? DecimalesSpin->value() : -1;
    v.couleur = CouleurCB->couleur();
    // Clamped to the markers mCroix to mLosange.
    v.Motif = Tmotif(std::clamp(MotifCB->currentIndex(), int(mCroix), int(mLosange)));
    // An empty text switches the channel off without a word.
    const QString refus = v.Setexpression(expression);
    // Every other field is already stored, even when the expression is refused.
    if (refus.isEmpty())
        return true;
    // The refusal text is shown first, then the syntax-error box with its help button.
    if (signaleRefus)
        signaleRefus(refus);
    if (erreurSyntaxe)
        erreurSyntaxe();
    ExpressionEdit->setFocus();
    return false;
}

void TvoieCalcDlg::DesactiveBtnClick()
{
    if (voie) {
        // modif then says only whether an active channel was switched off, replacing any earlier
        // edit flag; cancelling on an inactive channel reports no change.
        modif = etaitActive;
        voie->active = false;
    }
}

void TvoieCalcDlg::reject()
{
    DesactiveBtnClick();
    QDialog::reject();
}

void TvoieCalcDlg::montreSyntaxe()
{
    TSyntaxeDlg d(this);
    d.exec();
}

bool TvoieCalcDlg::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent *>(e)->key();
        // Down in the minimum and Up in the maximum move between the two bounds, and the key is
        // consumed.
        if (o == MiniEdit && touche == Qt::Key_Down) {
            MaxiEdit->setFocus();
            return true;
        }
        if (o == MaxiEdit && touche == Qt::Key_Up) {
            MiniEdit->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && o == MiniEdit) {
        // Leaving the minimum validates both bounds; the maximum is validated by Return or by
        // Activer.
        valideBornes();
    }
    // All other events keep their normal handling.
    return QDialog::eventFilter(o, e);
}
