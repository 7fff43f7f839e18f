/*
 * Lists the sensors of a `TlisteCapteur`, one per row in list order, so a row number is also the
 * sensor's index. `choisit` runs the dialog modally. On OK or a double click, `applique` copies
 * the sensor at the current row onto the channel through `getCapteurVolt`.
 */
#include "ListeCapteursVoltDlg.h"

#include "Catalogue.h"
#include "Voie.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListeCapteursVoltDlg::TListeCapteursVoltDlg(const TlisteCapteur &liste, QWidget *parent)
    : QDialog(parent), liste_(liste)
{
    setWindowTitle(QStringLiteral("Capteurs"));
    Liste = new QListWidget;
    // The symbols are padded to 5 characters: keep the columns aligned.
    Liste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (int i = 0; i < liste_.Count(); ++i)
        Liste->addItem(ligne(*liste_.Get(i)));
    // The first row is preselected so that OK alone applies a sensor. An empty list leaves no row
    // selected.
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Liste);
    v->addWidget(boutons);
}

QString TListeCapteursVoltDlg::ligne(const TCapteur &c)
{
    // The symbol is cut or padded to exactly 5 characters: "pH" becomes "pH   " and "Pression"
    // becomes "Press".
    QString s = c.nomC.left(5).leftJustified(5, QLatin1Char(' '));
    if (!c.signifC.isEmpty())
        s += QStringLiteral(" : ") + c.signifC;
    if (!c.titreC.isEmpty())
        s += QStringLiteral(" ; ") + c.titreC;
    return s;
}

bool TListeCapteursVoltDlg::applique(Tcourbe &voie) const
{
    // This relies on row i being `Get(i)`, as filled in the constructor. A null from `Get` means
    // there is nothing to apply.
    const TCapteur *c = liste_.Get(Liste->currentRow());
    if (!c)
        return false;
    voie.getCapteurVolt(*c);
    return true;
}

bool TListeCapteursVoltDlg::choisit(Tcourbe &voie)
{
    // The test short-circuits, so on cancel `applique` is never called and the channel is left
    // untouched.
    return exec() == QDialog::Accepted && applique(voie);
}
