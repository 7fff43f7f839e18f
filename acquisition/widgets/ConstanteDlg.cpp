/*
 * Edits a TconstantesPage held by reference. prepare copies its fields into the boxes, and OK runs
 * valide, which copies them back, before accept; "Abandon" leaves the constants as they were. The
 * Graduvex choice is a pair of radio buttons, hidden while the whole-file check box is ticked. The
 * help button only emits aide with this dialog's context.
 */
#include "ConstanteDlg.h"

#include "Nombres.h"
#include "TableauEchange.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The context sent with the aide signal.
constexpr int contexteAide = 18;

} // namespace

TConstanteDlg::TConstanteDlg(TconstantesPage &constantes, QWidget *parent)
    : QDialog(parent), constantes_(constantes)
{
    setWindowTitle(QStringLiteral("Renseignements sur la page courante"));

    // Graduvex's own font where it is installed; a substitute elsewhere.
    const QFont graduvex(QStringLiteral("Graduvex"));
    NomConstEdit = new QLineEdit;
    NomConstEdit->setMaxLength(8);
    UniteConstEdit = new QLineEdit;
    ValeurConstEdit = new QLineEdit;
    for (QLineEdit *e : {NomConstEdit, UniteConstEdit, ValeurConstEdit})
        e->setFont(graduvex);
    auto *constante = new QFormLayout;
    constante->addRow(QStringLiteral("&Symbole"), NomConstEdit);
    constante->addRow(QStringLiteral("&Unité"), UniteConstEdit);
    constante->addRow(QStringLiteral("&Valeur"), ValeurConstEdit);

    auto *commentaire = new QGroupBox(QStringLiteral("&Commentaire"));
    EditComm = new QLineEdit;
    (new QVBoxLayout(commentaire))->addWidget(EditComm);

    NewPageCB = new QGroupBox(QStringLiteral("Données vers &Graduvex"));
    nouveauFichier = new QRadioButton(QStringLiteral("Nouveau &fichier"));
    nouvellePage = new QRadioButton(QStringLiteral("Nouvelle &page"));
    auto *choix = new QVBoxLayout(NewPageCB);
    choix->addWidget(nouveauFichier);
    choix->addWidget(nouvellePage);
    // "New file" is selected until prepare reads the stored choice.
    nouveauFichier->setChecked(true);

    FileRegCB =
        new QCheckBox(QStringLiteral("Considérer toutes les acquisitions comme un fichier"));
    // Ticking the box hides the choice between a new file and a new page.
    connect(FileRegCB, &QCheckBox::toggled, NewPageCB,
            [this](bool coche) { NewPageCB->setVisible(!coche); });

    auto *boutons = new QDialogButtonBox;
    boutons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("&Abandon"), QDialogButtonBox::RejectRole);
    QPushButton *aideBtn = boutons->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    // valide runs before accept, so the constants are written only on OK.
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        valide();
        accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(aideBtn, &QPushButton::clicked, this, [this] { emit aide(contexteAide); });

    auto *tout = new QVBoxLayout(this);
    tout->addLayout(constante);
    tout->addWidget(commentaire);
    tout->addWidget(NewPageCB);
    tout->addWidget(FileRegCB);
    tout->addWidget(boutons);
}

void TConstanteDlg::prepare(bool remanence, int nbrePages)
{
    NomConstEdit->setText(constantes_.nomConstante);
    UniteConstEdit->setText(constantes_.uniteConstante);
    // A NaN value is shown as an empty box.
    ValeurConstEdit->setText(std::isnan(constantes_.valeurConstante)
                                 ? QString()
                                 : formatGeneral(6, constantes_.valeurConstante));
    EditComm->setText(constantes_.commentaire);
    (constantes_.choixGraduvex == 1 ? nouvellePage : nouveauFichier)->setChecked(true);
    const bool offert = remanence && nbrePages >= 2;
    FileRegCB->setVisible(offert);
    // When the option is not offered the box is also unticked, so valide then stores toutFichier
    // as false.
    FileRegCB->setChecked(offert && constantes_.toutFichier);
    // Needed besides the toggled connection, which does not fire when setChecked leaves the state
    // unchanged.
    NewPageCB->setVisible(!FileRegCB->isChecked());
}

void TConstanteDlg::valide()
{
    constantes_.nomConstante = NomConstEdit->text();
    constantes_.uniteConstante = UniteConstEdit->text();
    constantes_.valeurConstante = lireNombre(ValeurConstEdit->text());
    constantes_.commentaire = EditComm->text();
    // Stored as 1 for a new page and 0 for a new file, the values that prepare reads.
    constantes_.choixGraduvex = nouvellePage->isChecked() ? 1 : 0;
    constantes_.toutFichier = FileRegCB->isChecked();
}

bool TConstanteDlg::Execute(bool remanence, int nbrePages)
{
    prepare(remanence, nbrePages);
    return exec() == QDialog::Accepted;
}
