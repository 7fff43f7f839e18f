/*
 * Builds and runs the "Capsule synchro" dialog. The constructor lays out the channel's name,
 * meaning, colour and marker, a mode group and a stack of two pages. `charge` copies one channel
 * of the graph and the given frequency settings into the controls. OK runs `valide`, which writes
 * everything back to that channel, the graph's acquisition state and `reglage`, and in frequency
 * mode does so only when both bounds parse. `voieCourante` and `reglage` are set by `charge` and
 * used by `valide`, so `charge` must run before OK. `modif` is cleared on load and set by `valide`
 * when the channel's use or unit changes.
 */
#include "FrequenceDlg.h"

#include "BoiteCouleur.h"
#include "Boites.h"
#include "Controles.h"
#include "Graphe.h"
#include "Nombres.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// The help context sent with `aide` when the Aide button is clicked.
constexpr int contexteAide = 8;
// These are the page indices in the stack. `montrePage` maps mode 1 to the frequency page and any
// other mode to the timed page.
constexpr int pageTemps = 0;
constexpr int pageFrequence = 1;

} // namespace

TTelvoFrequenceDlg::TTelvoFrequenceDlg(Tgraphe &g, QWidget *parent) : QDialog(parent), graphe(g)
{
    setWindowTitle(QStringLiteral("Capsule synchro"));
    // This is the default error display. It can be replaced, and `borne` shows no message when the
    // function is empty.
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };

    auto *f = new QFormLayout;
    NomEdit = new QLineEdit;
    NomEdit->setMaxLength(8);
    SignifEdit = new QLineEdit;
    SignifEdit->setMaxLength(20);
    Couleur = new TboiteCouleur;
    MotifBox = new QComboBox;
    // The item order must follow the `Tmotif` values, because `charge` casts the channel's marker
    // to an index and `valide` casts it back, clamped to `mLosange`, the last item.
    MotifBox->addItems({QStringLiteral("Croix"), QStringLiteral("Croix diag."),
                        QStringLiteral("Cercle"), QStringLiteral("Carré"),
                        QStringLiteral("Losange")});
    f->addRow(QStringLiteral("&Nom"), NomEdit);
    f->addRow(QStringLiteral("&Signif."), SignifEdit);
    f->addRow(QStringLiteral("Couleur"), Couleur);
    f->addRow(QStringLiteral("Motif"), MotifBox);

    ModeRG = new TgroupeRadio(QStringLiteral("Mode de fonctionnement"), 1);
    ModeRG->setItems({QStringLiteral("Synchro pour acquisition temporelle"),
                      QStringLiteral("Mesure de fréquence")});
    // Clicking a mode only switches the page. Nothing reaches the channel before OK.
    connect(ModeRG, &TgroupeRadio::clique, this, &TTelvoFrequenceDlg::montrePage);

    PageTemps = new QGroupBox(QStringLiteral("Acquisition temporelle"));
    SensRG = new TgroupeRadio(QStringLiteral("Sens"), 2);
    SensRG->setItems({QStringLiteral("&Descendant"), QStringLiteral("&Montant")});
    auto *lt = new QVBoxLayout(PageTemps);
    lt->addWidget(SensRG);
    lt->addStretch();

    PageFrequence = new QGroupBox(QStringLiteral("Mesure de fréquence"));
    UniteRG = new TgroupeRadio(QStringLiteral("Unité"), 2);
    UniteRG->setItems({QStringLiteral("Hz"), QStringLiteral("tours/minute")});
    MaxiEdit = new QLineEdit;
    setConseil(MaxiEdit, QStringLiteral("Affichage|Maximum de l'affichage"));
    MiniEdit = new QLineEdit;
    setConseil(MiniEdit, QStringLiteral("Acquisition|Minimum de la mesure"));
    auto *lf = new QFormLayout(PageFrequence);
    lf->addRow(UniteRG);
    lf->addRow(QStringLiteral("Maxi"), MaxiEdit);
    lf->addRow(QStringLiteral("Mini"), MiniEdit);

    Pages = new QStackedWidget;
    Pages->insertWidget(pageTemps, PageTemps);
    Pages->insertWidget(pageFrequence, PageFrequence);

    auto *boutons = new QDialogButtonBox;
    OkBtn = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    FermerBtn = boutons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    QPushButton *aideBtn = boutons->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    OkBtn->setDefault(true);
    // The dialog closes only when `valide` accepts. When a bound is refused it stays open, with
    // the refused field focused.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (valide())
            accept();
    });
    connect(FermerBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(aideBtn, &QPushButton::clicked, this, [this] { emit aide(contexteAide); });

    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(ModeRG);
    l->addWidget(Pages);
    l->addWidget(boutons);
}

void TTelvoFrequenceDlg::charge(int voie, const TreglageFrequence &r)
{
    voieCourante = voie;
    reglage = r;
    const Tcourbe &v = graphe.voie(voie);
    // The channel is a frequency f0 … rather than a voltage U0 ….
    QString nom = v.nom;
    // For example "U1" is shown as "f1", and any name not starting with U is shown unchanged.
    if (nom.startsWith(QLatin1Char('U')))
        nom[0] = QLatin1Char('f');
    NomEdit->setText(nom);
    SignifEdit->setText(v.signif);
    Couleur->setCouleur(v.couleur);
    MotifBox->setCurrentIndex(int(v.Motif));
    UniteRG->setItemIndex(r.FreqTourMin ? 1 : 0);
    MaxiEdit->setText(formatGeneral(6, r.FreqMax));
    MiniEdit->setText(formatGeneral(6, r.FreqMin));
    SensRG->setItemIndex(graphe.montant ? 1 : 0);
    // Outside the timed mode the capsule can only measure a frequency.
    const int mode = graphe.acq.modeAcq == maTemps && v.utilisationEF == fSynchro ? 0 : 1;
    ModeRG->setItemIndex(mode);
    montrePage(mode);
    // Filling the controls is not a change. `modif` only reflects what `valide` sets later.
    modif = false;
}

void TTelvoFrequenceDlg::montrePage(int mode)
{
    Pages->setCurrentIndex(mode == 1 ? pageFrequence : pageTemps);
}

std::optional<double> TTelvoFrequenceDlg::borne(QLineEdit *champ, const QString &nom)
{
    // Only a finite value above zero passes. "0", "-3" or an infinite reading are refused, while
    // "2.5" gives 2.5.
    const double x = lireNombre(champ->text().trimmed());
    if (std::isfinite(x) && x > 0)
        return x;
    if (signaleErreur)
        signaleErreur(nom + QStringLiteral(" doit être un nombre positif"));
    // The focus and selection return to the refused field so it can be retyped at once.
    champ->setFocus();
    champ->selectAll();
    return std::nullopt;
}

bool TTelvoFrequenceDlg::valide()
{
    // Item 1 means frequency. Anything else, including no selection, means synchro.
    const TutilisationEF mode = ModeRG->itemIndex() == 1 ? fFrequence : fSynchro;
    std::optional<double> maxi, mini;
    // Both bounds are checked before anything is written, so a refusal leaves the channel, the
    // graph and `reglage` as they were.
    if (mode == fFrequence) {
        // A bound that is no number would reach the scale, the period
        // order and the saved settings.
        maxi = borne(MaxiEdit, QStringLiteral("Maxi"));
        if (!maxi)
            return false;
        mini = borne(MiniEdit, QStringLiteral("Mini"));
        if (!mini)
            return false;
    }
    Tcourbe &v = graphe.voie(voieCourante);
    v.nom = NomEdit->text();
    v.signif = SignifEdit->text();
    v.couleur = Couleur->couleur();
    // The index is clamped so that no selection (-1) still gives a valid marker.
    v.Motif = Tmotif(qBound(0, MotifBox->currentIndex(), int(mLosange)));
    // This compares before assigning, so `modif` is true only when the use really changes. A unit
    // change further down can raise it again.
    modif = mode != v.utilisationEF;
    v.utilisationEF = mode;
    // The edge is stored in both modes, even though its group sits on the timed page.
    graphe.montant = SensRG->itemIndex() == 1;
    TetatAcquisition &acq = graphe.acq;
    if (mode == fSynchro) {
        acq.modeAcq = maTemps;
        // The capsule pointer is checked first. Synchro switches to edge only for a capsule whose
        // `casParticulier` is `cSynchro`; otherwise `modeSynchro` keeps its value.
        if (v.Capsule && v.Capsule->casParticulier == cSynchro)
            acq.modeSynchro = msFront;
        return true;
    }
    // Frequency mode keeps any acquisition mode up to `maPoint` and brings any later one down to
    // `maPoint`.
    if (acq.modeAcq > maPoint)
        acq.modeAcq = maPoint;
    reglage.FreqTourMin = UniteRG->itemIndex() == 1;
    acq.modeSynchro = msManuel;
    const QString unite = reglage.FreqTourMin ? QStringLiteral("tr/min") : QStringLiteral("Hz");
    // A unit change counts as a modification: going from Hz to tr/min sets `modif` even when the
    // use stayed frequency.
    if (unite != v.nomUnite()) {
        v.setNomUnite(unite);
        modif = true;
    }
    // Both optionals are filled here, because frequency mode has already returned on any refusal.
    reglage.FreqMax = *maxi;
    reglage.FreqMin = *mini;
    // The channel scale is built from `FreqMax` and 0. `FreqMin` is kept only in `reglage`.
    v.setMinMax(reglage.FreqMax, 0);
    return true;
}
