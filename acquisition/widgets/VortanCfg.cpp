/*
 * Settings dialog for the optical fork. It loads the step, unit, symbol, fall sign and
 * automatic-stop duration from TreglagesTelvo, and writes them back only once the step is a
 * positive number. While it is open and active it keeps the box in live position mode and polls
 * the count every periode ms. charge fills the fields and enters that mode. entre and sort, both
 * guarded by direct, pair one entry sequence with one end order. event and done leave the mode on
 * deactivation, hiding or closing. Every request goes through callbacks that may be empty and are
 * then skipped.
 */
#include "VortanCfg.h"

#include "Boites.h"
#include "Nombres.h"
#include "OrdresTelvo.h"
#include "ReglagesTelvo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A count at or below compteMini or above compteMaxi gives an empty position text; compteZero
// reads as position 0.
constexpr int compteMini = 16;    // a count up to this is no position
constexpr int compteMaxi = 59999; // nor one above this
constexpr int compteZero = 30000; // the rule where the dialog's reading starts
constexpr double pasDefaut = 0.0018;
} // namespace

const QString TVortanCfg::messagePas =
    QStringLiteral("La taille des traits doit être un nombre positif");

QString textePositionVortan(int compte, double pas, const QString &symbole, const QString &unite)
{
    if (compte <= compteMini || compte > compteMaxi)
        return {};
    // Count 30002 with step 0.0018 gives (30002 − 30000) × 0.0018 = 0.0036, shown as "z=0.0036 m"
    // with symbol z and unit m.
    return symbole + QLatin1Char('=') + formatGeneral(6, (compte - compteZero) * pas) +
           QLatin1Char(' ') + unite;
}

TVortanCfg::TVortanCfg(TreglagesTelvo &r, const TaccesBoitier &a, QWidget *parent)
    : QDialog(parent), reglages(r), acces(a)
{
    setWindowTitle(QStringLiteral("Vortan"));
    // Errors default to afficheErreur over this dialog; the field can be replaced.
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };

    auto *f = new QFormLayout;
    PasEdit = new QLineEdit(this);
    f->addRow(QStringLiteral("Taille des traits"), PasEdit);
    UniteEdit = new QLineEdit(this);
    f->addRow(QStringLiteral("&Unité"), UniteEdit);
    SymboleEdit = new QLineEdit(this);
    SymboleEdit->setMaxLength(longueurSymbole);
    f->addRow(QStringLiteral("&Symbole"), SymboleEdit);
    SensCB = new QCheckBox(QStringLiteral("cote négative en cas de chute"), this);
    f->addRow(SensCB);

    ArretGroupe = new QGroupBox(QStringLiteral("Arrêt automatique"), this);
    auto *g = new QHBoxLayout(ArretGroupe);
    ActifCB = new QCheckBox(QStringLiteral("Actif"), ArretGroupe);
    DureeLabel = new QLabel(QStringLiteral("Durée maxi en s"), ArretGroupe);
    DureeSpin = new QSpinBox(ArretGroupe);
    // Stop duration of 2 … 60 s; in the settings 0 means no automatic stop.
    DureeSpin->setRange(2, 60);
    g->addWidget(ActifCB);
    g->addWidget(DureeLabel);
    g->addWidget(DureeSpin);

    PositionLabel = new QLabel(this);
    PositionLabel->setMinimumWidth(160);

    DefautBtn = new QPushButton(QStringLiteral("&Défaut"), this);
    auto *boutons = new QDialogButtonBox(this);
    boutons->addButton(DefautBtn, QDialogButtonBox::ResetRole);
    boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);

    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(ArretGroupe);
    v->addWidget(PositionLabel);
    v->addWidget(boutons);

    timer.setInterval(periode);
    connect(&timer, &QTimer::timeout, this, &TVortanCfg::tic);
    // Leaving the step field stores step, unit and symbol at once, so the live position uses the
    // new step on the next reading.
    connect(PasEdit, &QLineEdit::editingFinished, this, [this] { stockePas(); });
    connect(ActifCB, &QCheckBox::toggled, this, [this](bool actif) {
        DureeLabel->setVisible(actif);
        DureeSpin->setVisible(actif);
    });
    // Resets only step, unit and symbol in the settings, not the sign or the stop duration, then
    // reloads every field through charge.
    connect(DefautBtn, &QPushButton::clicked, this, [this] {
        reglages.pasVortan = pasDefaut;
        reglages.uniteVortan = QStringLiteral("m");
        reglages.nomVortan = QStringLiteral("z");
        charge();
    });
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TVortanCfg::charge()
{
    modif = false;
    PasEdit->setText(formatGeneral(6, reglages.pasVortan));
    UniteEdit->setText(reglages.uniteVortan);
    SymboleEdit->setText(reglages.nomVortan.left(longueurSymbole));
    SensCB->setChecked(reglages.sensVortan);
    // A positive duration means the stop is on; otherwise the hidden spin box holds its minimum,
    // 2.
    const bool actif = reglages.dureeArretVortan > 0;
    ActifCB->setChecked(actif);
    DureeSpin->setValue(actif ? reglages.dureeArretVortan : DureeSpin->minimum());
    DureeLabel->setVisible(actif);
    DureeSpin->setVisible(actif);
    PositionLabel->clear();
    // Forced false so entre below sends the entry sequence again, even if the box was already
    // live.
    direct = false;
    entre();
}

void TVortanCfg::entre()
{
    // Keeps repeated WindowActivate events from sending the entry sequence twice.
    if (direct)
        return;
    direct = true;
    // Cleared so polling restarts even if a reply from an earlier session never arrived.
    attente = false;
    if (entreeReglage)
        entreeReglage();
    timer.start();
}

void TVortanCfg::sort()
{
    // The timer always stops, but the end order is sent only once per live session.
    timer.stop();
    if (!direct)
        return;
    direct = false;
    if (acces.envoie)
        acces.envoie(ordre::vortanFinReglage());
}

bool TVortanCfg::event(QEvent *e)
{
    switch (e->type()) {
    // Losing focus or hiding leaves live mode; activation re-enters it only while visible.
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        sort();
        break;
    case QEvent::WindowActivate:
        // Back from another window: the position is live again.
        if (isVisible() && !direct)
            entre();
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

void TVortanCfg::done(int r)
{
    // OK with an invalid step keeps the dialog open and live.
    if (r == QDialog::Accepted && !valide())
        return;
    sort();
    QDialog::done(r);
}

void TVortanCfg::tic()
{
    // One reading at a time: a tick is skipped while a reply is pending or when there is no
    // request callback.
    if (attente || !acces.demande)
        return;
    attente = true;
    // The reply may come after the dialog is destroyed; the QPointer then reads null and the reply
    // is dropped.
    const QPointer<TVortanCfg> garde(this);
    acces.demande(ordre::vortanPosition(), [garde](std::optional<int> compte) {
        if (!garde)
            return;
        garde->attente = false;
        // A reply that comes after the dialog left the live mode is stale.
        if (garde->direct)
            garde->montre(compte);
    });
}

void TVortanCfg::montre(std::optional<int> compte)
{
    // No reading becomes count 0, which is below compteMini, so the label empties.
    PositionLabel->setText(textePositionVortan(compte.value_or(0), reglages.pasVortan,
                                               SymboleEdit->text(), UniteEdit->text()));
}

bool TVortanCfg::stockePas()
{
    const double pas = lireNombre(PasEdit->text());
    // NaN, infinity, zero and negative steps are refused, and the field is selected for retyping.
    if (!std::isfinite(pas) || pas <= 0) {
        PasEdit->setFocus();
        PasEdit->selectAll();
        if (signaleErreur)
            signaleErreur(messagePas);
        return false;
    }
    // modif stays true once set, and it is compared before the settings are overwritten.
    modif = modif || pas != reglages.pasVortan || UniteEdit->text() != reglages.uniteVortan ||
            SymboleEdit->text() != reglages.nomVortan;
    reglages.pasVortan = pas;
    reglages.uniteVortan = UniteEdit->text();
    reglages.nomVortan = SymboleEdit->text();
    return true;
}

bool TVortanCfg::valide()
{
    if (!stockePas())
        return false;
    // An unchecked stop is stored as 0.
    const int duree = ActifCB->isChecked() ? DureeSpin->value() : 0;
    modif =
        modif || SensCB->isChecked() != reglages.sensVortan || duree != reglages.dureeArretVortan;
    reglages.sensVortan = SensCB->isChecked();
    reglages.dureeArretVortan = duree;
    return true;
}
