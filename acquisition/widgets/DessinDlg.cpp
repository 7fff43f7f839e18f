/*
 * Two property dialogs for drawings, one for text and one for lines, built the same way. Each
 * edite call loads the drawing into the controls (FormActivate), runs the dialog modally, and
 * writes the controls back (OKBtnClick) only when OK is pressed. DessinLoc points at the drawing
 * only while exec runs. Both dialogs get their OK and Abandon buttons from boutons.
 */
#include "DessinDlg.h"

#include "BoiteCouleur.h"
#include "Dessin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The value the help button emits through aide.
constexpr int contexteAide = 17;
// The most characters Memo may hold; longer input is cut back to this length.
constexpr int longueurMax = 255;

// The pen styles of the line dialog, in the order of its list.
const Qt::PenStyle stylesLigne[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                    Qt::DashDotDotLine};

// ok and abandon receive the new buttons, which accept and reject `d`.
QDialogButtonBox *boutons(QDialog *d, QPushButton *&ok, QPushButton *&abandon)
{
    auto *b = new QDialogButtonBox;
    ok = b->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    abandon = b->addButton(QStringLiteral("&Abandon"), QDialogButtonBox::RejectRole);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

} // namespace

// ---------------------------------------------------------------- "Texte"

TLectureTexteDlg::TLectureTexteDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("LectureTexteDlg");
    setWindowTitle(QStringLiteral("Texte"));

    CadreCB = new QCheckBox(QStringLiteral("&Cadre"));
    OpaqueCB = new QCheckBox(QStringLiteral("Fond opaque"));
    CouleurFondCB = new TboiteCouleur;
    // The background colour stays hidden until "Fond opaque" is checked.
    CouleurFondCB->setVisible(false);
    connect(OpaqueCB, &QCheckBox::toggled, CouleurFondCB, &QWidget::setVisible);
    auto *fond = new QHBoxLayout;
    fond->addWidget(OpaqueCB);
    fond->addWidget(CouleurFondCB);
    fond->addStretch();

    TailleSE = new QSpinBox;
    // Height in percent of the graph, from 1 to 20. Since QSpinBox clamps, a stored hauteur
    // outside this range comes back clamped after OK.
    TailleSE->setRange(1, 20);
    CouleurCB = new TboiteCouleur;
    auto *options = new QFormLayout;
    options->addRow(QStringLiteral("Taille (en % du graphe) :"), TailleSE);
    options->addRow(QStringLiteral("Couleur du texte et des lignes"), CouleurCB);

    Memo = new QPlainTextEdit;
    Memo->setObjectName("Memo");
    // setPlainText emits textChanged again, but by then the length is at most longueurMax, so the
    // second call returns at once. Example: pasting 300 characters keeps the first 255.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo->toPlainText();
        if (t.size() <= longueurMax)
            return;
        Memo->setPlainText(t.left(longueurMax));
        // setPlainText puts the cursor back at the start, so it is moved to the end, where typing
        // was going on.
        Memo->moveCursor(QTextCursor::End);
    });

    QDialogButtonBox *b = boutons(this, OKBtn, CancelBtn);
    QPushButton *aideBtn = b->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    connect(aideBtn, &QPushButton::clicked, this, [this] { emit aide(contexteAide); });

    auto *v = new QVBoxLayout(this);
    v->addWidget(CadreCB);
    v->addLayout(fond);
    v->addLayout(options);
    v->addWidget(Memo);
    v->addWidget(b);
}

void TLectureTexteDlg::FormActivate(const Tdessin &d)
{
    // Lines are joined by '\n' here and split on it in OKBtnClick. An empty Texte therefore comes
    // back as one empty line.
    Memo->setPlainText(d.Texte.join(QLatin1Char('\n')));
    CadreCB->setChecked(d.avecCadre);
    CouleurCB->setCouleur(d.pen.color());
    TailleSE->setValue(d.hauteur);
    CouleurFondCB->setCouleur(d.couleurFond);
    OpaqueCB->setChecked(d.isOpaque);
    // Set directly, because setChecked does not emit toggled when the state is already the same.
    CouleurFondCB->setVisible(d.isOpaque);
}

void TLectureTexteDlg::OKBtnClick(Tdessin &d) const
{
    d.Texte = Memo->toPlainText().split(QLatin1Char('\n'));
    d.avecCadre = CadreCB->isChecked();
    d.pen.setColor(CouleurCB->couleur());
    d.hauteur = TailleSE->value();
    // Rebuilding the colour from rgb() stores it fully opaque, whatever alpha the box gave.
    d.couleurFond = QColor(CouleurFondCB->couleur().rgb());
    d.isOpaque = OpaqueCB->isChecked();
}

// The drawing is written only on Accepted; Abandon or closing leaves it as it was.
bool TLectureTexteDlg::edite(Tdessin &d)
{
    DessinLoc = &d;
    FormActivate(d);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        OKBtnClick(d);
    DessinLoc = nullptr;
    return ok;
}

// ---------------------------------------------------------------- "Tracé de lignes"

TOptionLigneDlg::TOptionLigneDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("OptionLigneDlg");
    setWindowTitle(QStringLiteral("Tracé de lignes"));
    CouleurCB = new TboiteCouleur;
    StyleCB = new QComboBox;
    StyleCB->addItems({QStringLiteral("Plein"), QStringLiteral("Tirets"),
                       QStringLiteral("Pointillés"), QStringLiteral("Tiret point"),
                       QStringLiteral("Mixte")});
    QDialogButtonBox *b = boutons(this, OKBtn, CancelBtn);
    auto *v = new QVBoxLayout(this);
    v->addWidget(CouleurCB);
    v->addWidget(StyleCB);
    v->addWidget(b);
}

void TOptionLigneDlg::FormActivate(const Tdessin &d)
{
    CouleurCB->setCouleur(d.pen.color());
    int i = 0;
    // An unknown pen style, such as one not in stylesLigne, leaves index 0, "Plein".
    for (int k = 0; k < int(std::size(stylesLigne)); ++k)
        if (stylesLigne[k] == d.pen.style())
            i = k;
    StyleCB->setCurrentIndex(i);
}

void TOptionLigneDlg::OKBtnClick(Tdessin &d) const
{
    d.pen.setColor(CouleurCB->couleur());
    // The clamp turns an index of -1 (no selection) into Plein, and keeps any index inside the
    // five styles.
    d.pen.setStyle(stylesLigne[std::clamp(StyleCB->currentIndex(), 0, 4)]);
}

bool TOptionLigneDlg::edite(Tdessin &d)
{
    DessinLoc = &d;
    FormActivate(d);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        OKBtnClick(d);
    DessinLoc = nullptr;
    return ok;
}
