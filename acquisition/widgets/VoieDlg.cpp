/*
 * The channel dialogs build their widgets in the constructor, load one channel by index with
 * `charge`, refresh the fields from that channel with `relit`, and write back into the channel
 * from `graphe` on OK or on an immediate action, setting `modif`. `TdialogueVoieAvecSous` builds
 * each sub-dialog on its first request, as a child of the dialog, and passes its own message hooks
 * down through `prepare`. Sub-dialogs open through `ouvreSousDialogue`, whose callback receives
 * the result code. Bounds are checked with `etalonnage::bornesValides`, where an empty string
 * means accepted. Reading from the box is stopped with `lecture->active(false)` before a store
 * that closes the dialog.
 */
#include "VoieDlg.h"

#include "Boites.h"
#include "Catalogue.h"
#include "Etalonnage.h"
#include "EtalonnageDlg.h"
#include "Graphe.h"
#include "ListeCapteursVoltDlg.h"
#include "Nombres.h"
#include "OrdresTelvo.h"
#include "Voie.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a button and adds it to the layout. With autoDefault off, the button does not become the
// dialog's default when it takes the focus, so Enter in a field does not click it.
QPushButton *bouton(const QString &texte, QLayout *l)
{
    auto *b = new QPushButton(texte);
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

// A null capsule gives false, so callers can pass `Capsule` without testing it first.
bool estOxymetre(const Tcapsule *c)
{
    return c && c->casParticulier == cOxymetre;
}

} // namespace

// ---------------------------------------------------------------- sub-dialogs

TdialogueVoieAvecSous::TdialogueVoieAvecSous(Tgraphe &g, TcatalogueTelvo &c, const TaccesBoitier &a,
                                             QWidget *parent)
    : TdialogueVoie(g, a, parent), catalogue(c)
{
}

// The lambdas read this dialog's hooks when a message comes, not when `prepare` runs, so a hook
// set later still applies. With no hook set, errors are dropped and a confirmation is answered
// false.
void TdialogueVoieAvecSous::prepare(TdialogueVoie *d)
{
    d->signaleErreur = [this](const QString &m) {
        if (signaleErreur)
            signaleErreur(m);
    };
    d->demandeConfirmation = [this](const QString &m) {
        return demandeConfirmation && demandeConfirmation(m);
    };
}

// Built on the first call and reused after that. The QPointer turns null if the child is deleted,
// and the next call then builds a new one. The five getters below follow the same pattern.
TZeroDlg *TdialogueVoieAvecSous::zeroDlg()
{
    if (!zero) {
        zero = new TZeroDlg(graphe, acces, this);
        prepare(zero);
    }
    return zero;
}

TEtalonneInterDlg *TdialogueVoieAvecSous::etalonneInterDlg()
{
    if (!etalonneInter) {
        etalonneInter = new TEtalonneInterDlg(graphe, acces, this);
        prepare(etalonneInter);
    }
    return etalonneInter;
}

TEtalonne6VDlg *TdialogueVoieAvecSous::etalonne6VDlg()
{
    if (!etalonne6V) {
        etalonne6V = new TEtalonne6VDlg(graphe, acces, this);
        prepare(etalonne6V);
    }
    return etalonne6V;
}

TspectrineDlg *TdialogueVoieAvecSous::spectrineDlg()
{
    if (!spectrine) {
        spectrine = new TspectrineDlg(graphe, acces, this);
        prepare(spectrine);
    }
    return spectrine;
}

TchromaviewDlg *TdialogueVoieAvecSous::chromaviewDlg()
{
    if (!chromaview) {
        chromaview = new TchromaviewDlg(graphe, acces, this);
        prepare(chromaview);
    }
    return chromaview;
}

// Only returns the current chooser; it is null until `choisitCapteur` has run.
TListeCapteursVoltDlg *TdialogueVoieAvecSous::capteursDlg()
{
    return capteurs;
}

// Deleting through the QPointer is harmless when it is null. The new chooser reads the catalogue's
// sensor list as it is now.
void TdialogueVoieAvecSous::choisitCapteur(std::function<void()> fin)
{
    // Built again each time: the sensor list may have been edited meanwhile.
    delete capteurs;
    capteurs = new TListeCapteursVoltDlg(catalogue.listeCapteurs, this);
    // `fin` runs only if the chooser was accepted, still exists and `applique` accepted the
    // channel.
    ouvreSousDialogue(capteurs, [this, fin](int r) {
        // This dialog's channel: the one whose panel was clicked.
        if (r == QDialog::Accepted && capteurs && capteurs->applique(voie()) && fin)
            fin();
    });
}

// ---------------------------------------------------------------- TCapsuleCfgDlg

TCapsuleCfgDlg::TCapsuleCfgDlg(Tgraphe &g, TcatalogueTelvo &c, QWidget *parent)
    : QDialog(parent), graphe(g), catalogue(c)
{
    // The error hook shows a box over this dialog by default; `TTelvoNexDlg::capsuleDlg` replaces
    // it. Tab 0 is "&Options" and tab 1 "Etalonnage"; `valide` switches to index 1 on a refusal.
    setWindowTitle(QStringLiteral("Configuration des capsules"));
    signaleErreur = [this](const QString &m) { afficheErreur(m, this); };
    Pages = new QTabWidget;
    auto *options = new QWidget;
    auto *fo = new QFormLayout(options);
    TitreEdit = new QLineEdit;
    CapteurEdit = new QLineEdit;
    fo->addRow(QStringLiteral("Titre"), TitreEdit);
    fo->addRow(QStringLiteral("Capteur"), CapteurEdit);
    Pages->addTab(options, QStringLiteral("&Options"));
    auto *echelle = new QWidget;
    auto *fe = new QFormLayout(echelle);
    MiniEdit = new QLineEdit;
    MaxiEdit = new QLineEdit;
    fe->addRow(QStringLiteral("Mini"), MiniEdit);
    fe->addRow(QStringLiteral("Maxi"), MaxiEdit);
    Pages->addTab(echelle, QStringLiteral("Etalonnage"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Pages);
    auto *h = new QHBoxLayout;
    OkBtn = bouton(QStringLiteral("OK"), h);
    AnnulerBtn = bouton(QStringLiteral("Annuler"), h);
    v->addLayout(h);
    // OK goes through `valide`, which calls `accept` only when the scale passes.
    connect(OkBtn, &QPushButton::clicked, this, &TCapsuleCfgDlg::valide);
    connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Without a capsule, the texts are empty and the scale shows 0 and 1.
void TCapsuleCfgDlg::charge(int v)
{
    voie = v;
    const Tcapsule *c = graphe.voie(v).Capsule;
    TitreEdit->setText(c ? c->titreC : QString());
    CapteurEdit->setText(c ? c->capteurC : QString());
    MiniEdit->setText(formatGeneral(6, c ? c->Valeur0 : 0));
    MaxiEdit->setText(formatGeneral(6, c ? c->valeur1024 : 1));
    Pages->setCurrentIndex(0);
}

// Reads both bounds as numbers; `lireNombre` can give non-finite values, as the tests below show.
bool TCapsuleCfgDlg::valide()
{
    const double bas = lireNombre(MiniEdit->text());
    const double haut = lireNombre(MaxiEdit->text());
    const QString refus = etalonnage::bornesValides(bas, haut);
    if (!refus.isEmpty()) {
        Pages->setCurrentIndex(1);
        // Picks the field that gets the focus. If Mini holds no number, for example Mini "abc" and
        // Maxi "5", Mini is chosen; in every other case Maxi is chosen.
        QLineEdit *champ = std::isfinite(bas) && std::isfinite(haut) ? MaxiEdit
                           : std::isfinite(bas)                      ? MaxiEdit
                                                                     : MiniEdit;
        champ->setFocus();
        champ->selectAll();
        if (signaleErreur)
            signaleErreur(refus);
        return false;
    }
    Tcourbe &v = graphe.voie(voie);
    // Held in memory for every channel with this capsule; the file stays.
    if (Tcapsule *c = catalogue.tableCapsules.modifiable(v.Capsule)) {
        c->capteurC = CapteurEdit->text();
        c->titreC = TitreEdit->text();
        c->Valeur0 = bas;
        c->valeur1024 = haut;
    }
    // The high bound comes first, as in every `setMinMax` call in this file.
    v.setMinMax(haut, bas);
    v.capteur = CapteurEdit->text();
    v.titre = TitreEdit->text();
    accept();
    return true;
}

// ---------------------------------------------------------------- TTelvoNexDlg

TTelvoNexDlg::TTelvoNexDlg(Tgraphe &g, TcatalogueTelvo &c, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoieAvecSous(g, c, a, parent)
{
    // Layout: identity and decimals, the two calibre radios, the gauge, then the action buttons
    // and the OK row.
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    creeIdentite(f, QStringLiteral("&Nom"), true, true);
    creeDecimales(f, 4);
    v->addLayout(f);
    CalibreGB = new QGroupBox(QStringLiteral("&Calibre"));
    auto *cal = new QVBoxLayout(CalibreGB);
    Calibre1 = new QRadioButton;
    Calibre2 = new QRadioButton;
    cal->addWidget(Calibre1);
    cal->addWidget(Calibre2);
    v->addWidget(CalibreGB);
    auto *fj = new QFormLayout;
    creeJauge(fj);
    v->addLayout(fj);
    auto *h1 = new QHBoxLayout;
    ZeroBtn = bouton(QStringLiteral("&Zéro"), h1);
    CapsuleBtn = bouton(QStringLiteral("Modifier la capsule"), h1);
    EtalonnageBtn = bouton(QString(), h1);
    v->addLayout(h1);
    auto *h2 = new QHBoxLayout;
    OkBtn = bouton(QStringLiteral("OK"), h2);
    FermerBtn = bouton(QStringLiteral("&Fermer"), h2);
    AideBtn = bouton(QStringLiteral("Aide"), h2);
    v->addLayout(h2);

    connect(Calibre1, &QRadioButton::clicked, this, [this] { choisitCalibre(false); });
    connect(Calibre2, &QRadioButton::clicked, this, [this] { choisitCalibre(true); });
    // The decimals go straight into the channel, but only while fixed decimals are checked.
    connect(DecimalesSpin, &QSpinBox::valueChanged, this, [this](int n) {
        if (FixeCB->isChecked())
            voie().NbreDecimaleFixe = n;
    });
    connect(OkBtn, &QPushButton::clicked, this, &TTelvoNexDlg::valide);
    connect(FermerBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(AideBtn, &QPushButton::clicked, this, [this] { emit aide(7); });
    connect(EtalonnageBtn, &QPushButton::clicked, this, &TTelvoNexDlg::clicEtalonnage);
    // The zero dialog gets no callback; its result is not used here.
    connect(ZeroBtn, &QPushButton::clicked, this, [this] {
        TZeroDlg *z = zeroDlg();
        z->charge(voieCourante);
        ouvreSousDialogue(z, {});
    });
    // `modif` is set before the editor opens, so it holds even on Annuler. An accepted edit
    // changes the channel, so the fields are read again.
    connect(CapsuleBtn, &QPushButton::clicked, this, [this] {
        TCapsuleCfgDlg *d = capsuleDlg();
        d->charge(voieCourante);
        modif = true;
        ouvreSousDialogue(d, [this](int r) {
            if (r == QDialog::Accepted)
                relit();
        });
    });
}

// The capsule editor is a plain QDialog, so `prepare` does not apply; only its errors are
// forwarded to this dialog's hook.
TCapsuleCfgDlg *TTelvoNexDlg::capsuleDlg()
{
    if (!capsule) {
        capsule = new TCapsuleCfgDlg(graphe, catalogue, this);
        capsule->signaleErreur = [this](const QString &m) {
            if (signaleErreur)
                signaleErreur(m);
        };
    }
    return capsule;
}

// `voieCourante` must be set before `relit` and `voie()` use it. The capsule button shows only for
// channels 0 to 3. The calibre order is sent only for a double-calibre capsule when a send
// function exists, and reading starts last.
void TTelvoNexDlg::charge(int v)
{
    voieCourante = v;
    modif = false;
    ZeroBtn->setVisible(graphe.reglages.zeroCapsule);
    CapsuleBtn->setVisible(v >= 0 && v <= 3);
    relit();
    const Tcourbe &c = voie();
    setWindowTitle(c.GBcaption());
    // The box reads the calibre the channel uses.
    if (c.Capsule && c.Capsule->DoubleCalibre && acces.envoie)
        acces.envoie(ordre::calibre(c.ZRBIT(), c.CodeFront()));
    commenceLecture();
}

void TTelvoNexDlg::relit()
{
    const Tcourbe &c = voie();
    chargeIdentite(c);
    const Tcapsule *cap = c.Capsule;
    const bool oxymetre = estOxymetre(cap);
    // The calibre group shows for a double calibre, a double-calibre sensor or an oxymeter, and
    // never without a capsule.
    CalibreGB->setVisible(cap && (cap->DoubleCalibre || cap->doubleCalibreCapteur || oxymetre));
    // For the oxymeter, the second radio is checked unless the channel's unit is "%".
    if (oxymetre) {
        Calibre1->setText(QStringLiteral("Concentration en %"));
        Calibre2->setText(QStringLiteral("Concentration en mg/L"));
        (c.nomUnite() != QLatin1String("%") ? Calibre2 : Calibre1)->setChecked(true);
    } else if (cap) {
        Calibre1->setText(cap->capteurC);
        Calibre2->setText(cap->capteurCBis);
        (c.UseBis || c.calibreBis ? Calibre2 : Calibre1)->setChecked(true);
    }
    // The calibration button shows for a capsule in volts or one that carries a calibration.
    EtalonnageBtn->setVisible(cap && (cap->nomUniteC == QLatin1String("V") || cap->Etalonnage));
    EtalonnageBtn->setText(texteEtalonnage());
}

// The order of the tests matters: a capsule in volts always gives the sensor text, even when a
// calibration is done.
QString TTelvoNexDlg::texteEtalonnage() const
{
    const Tcourbe &c = voie();
    if (c.Capsule && c.Capsule->nomUniteC == QLatin1String("V"))
        return QStringLiteral("Utilisation d'un capteur");
    if (c.EtalonnageFait)
        return QStringLiteral("Mesure directe");
    return QStringLiteral("Etalonnage interactif");
}

// Applies a calibre at once. Without a capsule, nothing changes.
void TTelvoNexDlg::choisitCalibre(bool second)
{
    Tcourbe &c = voie();
    const Tcapsule *cap = c.Capsule;
    if (!cap)
        return;
    if (estOxymetre(cap)) {
        // mg/L uses a 0 to 15 scale. The "%" branch sets 0 to `echelleOxygene`, then sets Maxi to
        // 21 whatever that scale is.
        if (second) {
            c.setNomUnite(QStringLiteral("mg/L"));
            c.setMinMax(15, 0);
            c.nomUniteAff = QStringLiteral("mg/L");
        } else {
            c.setNomUnite(QStringLiteral("%"));
            c.setMinMax(echelleOxygene, 0);
            c.nomUniteAff = QStringLiteral("%");
            c.Maxi = 21;
        }
        UniteEdit->setText(c.nomUnite());
        c.CalculMinMax(graphe.reglages.milliPermis);
    } else {
        // A double calibre clears the calibration and switches `UseBis`; a double-calibre sensor
        // switches `calibreBis` instead. In both cases the texts and scale come from the chosen
        // half of the capsule.
        if (cap->DoubleCalibre) {
            c.EtalonnageFait = false;
            c.UseBis = second;
        } else if (cap->doubleCalibreCapteur) {
            c.calibreBis = second;
        }
        c.signif = second ? cap->SignifCBis : cap->SignifC;
        c.titre = second ? cap->titreCBis : cap->titreC;
        c.capteur = second ? cap->capteurCBis : cap->capteurC;
        if (second)
            c.setMinMax(cap->valeur1024Bis, cap->valeur0Bis);
        else
            c.setMinMax(cap->valeur1024, cap->Valeur0);
        CommentEdit->setText(c.signif);
    }
    // The orders of the acquisition read another input.
    modif = true;
    EtalonnageBtn->setText(texteEtalonnage());
}

// Reading stops before the store. For a capsule that is not an oxymeter, the meaning, title and
// sensor are then taken again from the capsule, following the calibre flags, after
// `stockeIdentite`. OK always accepts and sets `modif`.
void TTelvoNexDlg::valide()
{
    lecture->active(false);
    Tcourbe &c = voie();
    stockeIdentite(c);
    const Tcapsule *cap = c.Capsule;
    if (cap && !estOxymetre(cap)) {
        const bool bis = c.UseBis || c.calibreBis;
        c.signif = bis ? cap->SignifCBis : cap->SignifC;
        c.titre = bis ? cap->titreCBis : cap->titreC;
        c.capteur = bis ? cap->capteurCBis : cap->capteurC;
    }
    // Name, unit and colour show in the panels and on the axes.
    modif = true;
    accept();
}

// Has three cases: a capsule in volts opens the sensor chooser, a finished calibration can be
// deleted, and otherwise the interactive calibration opens.
void TTelvoNexDlg::clicEtalonnage()
{
    Tcourbe &c = voie();
    if (c.Capsule && c.Capsule->nomUniteC == QLatin1String("V")) {
        choisitCapteur([this] {
            relit();
            modif = true;
        });
        return;
    }
    if (c.EtalonnageFait) {
        // Deletes only with a capsule and a confirmed question; the unit then returns to the
        // capsule's. The button text is refreshed either way.
        if (c.Capsule && demandeConfirmation && demandeConfirmation(etalonnage::suppression)) {
            etalonnage::supprime(c, *c.Capsule);
            c.setNomUnite(c.Capsule->nomUniteC);
            UniteEdit->setText(c.nomUnite());
            modif = true;
        }
        EtalonnageBtn->setText(texteEtalonnage());
        return;
    }
    // The name and unit are written first, so the calibration dialog loaded next reads them from
    // the channel.
    c.nom = NomEdit->text();
    c.setNomUnite(UniteEdit->text());
    TEtalonneInterDlg *d = etalonneInterDlg();
    d->charge(voieCourante);
    modif = true;
    // The result is ignored; the comment and button text are refreshed whether or not the
    // calibration was accepted.
    ouvreSousDialogue(d, [this](int) {
        CommentEdit->setText(voie().signif);
        EtalonnageBtn->setText(texteEtalonnage());
    });
}

// ---------------------------------------------------------------- TUIcfgDlg

TUIcfgDlg::TUIcfgDlg(Tgraphe &g, TcatalogueTelvo &c, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoieAvecSous(g, c, a, parent)
{
    // Layout: identity, the positive check, Maxi, decimals and gauge, then the buttons, the zero
    // group and the OK row.
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    creeIdentite(f, QStringLiteral("&Symbole"), false, false);
    PositifCB = new QCheckBox(QStringLiteral("valeurs positives"));
    MaxiEdit = new QLineEdit;
    f->addRow(PositifCB);
    f->addRow(QStringLiteral("Maxi"), MaxiEdit);
    creeDecimales(f, 4);
    creeJauge(f);
    v->addLayout(f);
    auto *h1 = new QHBoxLayout;
    VoltmetreBtn = bouton(QStringLiteral("&Voltmètre"), h1);
    VoltmetreBtn->setToolTip(QStringLiteral("Retour à la mesure directe"));
    CapteursBtn = bouton(QStringLiteral("&Capteurs"), h1);
    CapteursBtn->setToolTip(QStringLiteral("Capteurs prédéfinis"));
    EtalonnageBtn = bouton(QStringLiteral("Etalonnage"), h1);
    v->addLayout(h1);
    ZeroGB = new QGroupBox(QStringLiteral("Zéro"));
    auto *z = new QVBoxLayout(ZeroGB);
    ZeroLabel = new QLabel(etalonnage::consigneZero(QString()));
    z->addWidget(ZeroLabel);
    auto *hz = new QHBoxLayout;
    FaireZeroBtn = bouton(QStringLiteral("Faire le zéro"), hz);
    ZeroConstructeurBtn = bouton(QStringLiteral("Zéro constructeur"), hz);
    z->addLayout(hz);
    v->addWidget(ZeroGB);
    auto *h2 = new QHBoxLayout;
    OkBtn = bouton(QStringLiteral("OK"), h2);
    FermerBtn = bouton(QStringLiteral("&Fermer"), h2);
    AideBtn = bouton(QStringLiteral("Aide"), h2);
    v->addLayout(h2);

    connect(VoltmetreBtn, &QPushButton::clicked, this, &TUIcfgDlg::voltmetre);
    connect(CapteursBtn, &QPushButton::clicked, this, [this] {
        choisitCapteur([this] {
            relit();
            modif = true;
        });
    });
    // The button stays disabled until the single reading answers, so a second click cannot start
    // another one. An empty count means no measure came.
    connect(FaireZeroBtn, &QPushButton::clicked, this, [this] {
        FaireZeroBtn->setEnabled(false);
        lecture->litUneFois([this](std::optional<int> c) {
            FaireZeroBtn->setEnabled(true);
            faitZero(c);
        });
    });
    connect(ZeroConstructeurBtn, &QPushButton::clicked, this, [this] { voie().offset = 0; });
    // An accepted calibration changes the channel's range, so Min and Max are worked out again and
    // Maxi is shown.
    connect(EtalonnageBtn, &QPushButton::clicked, this, [this] {
        TEtalonne6VDlg *d = etalonne6VDlg();
        d->charge(voieCourante);
        ouvreSousDialogue(d, [this](int r) {
            if (r != QDialog::Accepted)
                return;
            voie().CalculMinMax(graphe.reglages.milliPermis);
            MaxiEdit->setText(formatGeneral(6, voie().Maxi));
            modif = true;
        });
    });
    connect(OkBtn, &QPushButton::clicked, this, &TUIcfgDlg::valide);
    connect(FermerBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(AideBtn, &QPushButton::clicked, this, [this] { emit aide(16); });
}

// The title suffix comes from `noms` for channels 4 to 9; for example v = 7 gives "U1", and any
// other index gives nothing. Voltmeter and sensors show only for box numbers 8 to 11.
void TUIcfgDlg::charge(int v)
{
    static const char *const noms[] = {"I1", "I2", "I3", "U1", "U2", "U3"};
    voieCourante = v;
    modif = false;
    setWindowTitle(QStringLiteral("Entrées fiches bananes TelvoNex : ") +
                   QLatin1String(v >= 4 && v <= 9 ? noms[v - 4] : ""));
    const int n = voie().NumeroTelvo;
    VoltmetreBtn->setVisible(n >= 8 && n <= 11);
    CapteursBtn->setVisible(n >= 8 && n <= 11);
    FaireZeroBtn->setEnabled(true);
    relit();
    commenceLecture();
}

void TUIcfgDlg::relit()
{
    const Tcourbe &c = voie();
    chargeIdentite(c);
    PositifCB->setChecked(c.positif);
    MaxiEdit->setText(formatGeneral(6, c.Maxi));
}

// Restores direct measure. Current inputs get ±0.25 A, box number 11 gets ±6 V, and 8 to 10 get
// ±25 V. For example, box number 9 gives "V", scale -25 to 25, Maxi 25, and Mini 0 when positive
// values are checked, otherwise -25.
void TUIcfgDlg::voltmetre()
{
    Tcourbe &c = voie();
    const bool tension = c.NumeroTelvo >= 8 && c.NumeroTelvo <= 11;
    const double k = !tension ? 0.25 : c.NumeroTelvo == 11 ? 6 : 25;
    c.setNomUnite(tension ? QStringLiteral("V") : QStringLiteral("A"));
    c.capteur = tension ? QStringLiteral("Voltmètre") : QStringLiteral("Ampéremètre");
    c.setMinMax(k, -k);
    c.Maxi = k;
    c.Mini = PositifCB->isChecked() ? 0 : -c.Maxi;
    relit();
    modif = true;
}

// A refused zero, for example with no count, reports `zeroSansMesure` against the zero button.
void TUIcfgDlg::faitZero(std::optional<int> compte)
{
    if (!etalonnage::faitZero(voie(), compte))
        refuse(FaireZeroBtn, etalonnage::zeroSansMesure);
}

// Mini comes from Maxi: 0 when positive values are checked, otherwise minus Maxi. For example,
// Maxi "10" unchecked gives -10 to 10. Nothing is stored when the bounds are refused.
bool TUIcfgDlg::valide()
{
    const double maxi = lireNombre(MaxiEdit->text());
    const bool positif = PositifCB->isChecked();
    const double mini = positif ? 0 : -maxi;
    const QString refus = etalonnage::bornesValides(mini, maxi);
    if (!refus.isEmpty()) {
        refuse(MaxiEdit, refus);
        return false;
    }
    lecture->active(false);
    Tcourbe &c = voie();
    stockeIdentite(c);
    c.Maxi = maxi;
    c.positif = positif;
    c.Mini = mini;
    modif = true;
    accept();
    return true;
}

// ---------------------------------------------------------------- TCapteurDlg

TCapteurDlg::TCapteurDlg(Tgraphe &g, TcatalogueTelvo &c, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoieAvecSous(g, c, a, parent)
{
    // This dialog always works on the sensor channel `VoieCapteurIndex`.
    setWindowTitle(QStringLiteral("Capteur sur entrée 6V"));
    voieCourante = VoieCapteurIndex;
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    creeIdentite(f, QStringLiteral("&Symbole"), true, true);
    MiniEdit = new QLineEdit;
    MaxiEdit = new QLineEdit;
    f->addRow(QStringLiteral("Minimum"), MiniEdit);
    f->addRow(QStringLiteral("Maximum"), MaxiEdit);
    AideLabel = new QLabel;
    AideLabel->setWordWrap(true);
    f->addRow(QStringLiteral("Aide"), AideLabel);
    creeDecimales(f, 3);
    creeJauge(f);
    v->addLayout(f);
    auto *h1 = new QHBoxLayout;
    CapteursBtn = bouton(QStringLiteral("&Capteurs"), h1);
    EtalonnageBtn = bouton(QStringLiteral("Etalonnage interactif"), h1);
    ZeroBtn = bouton(QStringLiteral("&Zéro"), h1);
    v->addLayout(h1);
    auto *h2 = new QHBoxLayout;
    ActiverBtn = bouton(QStringLiteral("&Activer"), h2);
    DesactiverBtn = bouton(QStringLiteral("&Désactiver"), h2);
    v->addLayout(h2);

    connect(ActiverBtn, &QPushButton::clicked, this, &TCapteurDlg::active);
    // Désactiver stops reading, switches the channel off and closes with reject, while still
    // setting `modif`.
    connect(DesactiverBtn, &QPushButton::clicked, this, [this] {
        lecture->active(false);
        voie().active = false;
        modif = true;
        reject();
    });
    connect(CapteursBtn, &QPushButton::clicked, this, [this] {
        choisitCapteur([this] {
            relit();
            modif = true;
        });
    });
    // The name and unit are copied into the channel before the calibration reads it. `modif` is
    // set before the dialog opens, whatever its result.
    connect(EtalonnageBtn, &QPushButton::clicked, this, [this] {
        Tcourbe &c = voie();
        c.nom = NomEdit->text();
        c.setNomUnite(UniteEdit->text());
        TEtalonne6VDlg *d = etalonne6VDlg();
        d->charge(VoieCapteurIndex);
        modif = true;
        ouvreSousDialogue(d, [this](int r) {
            if (r != QDialog::Accepted)
                return;
            // A calibrated line replaces an absorbance.
            voie().isSpectrine = false;
            voie().isChromaview = false;
            relit();
        });
    });
    connect(ZeroBtn, &QPushButton::clicked, this, &TCapteurDlg::clicZero);
}

// Resets `modif`, loads the sensor channel and starts reading.
void TCapteurDlg::charge()
{
    voieCourante = VoieCapteurIndex;
    modif = false;
    relit();
    commenceLecture();
}

void TCapteurDlg::relit()
{
    const Tcourbe &c = voie();
    chargeIdentite(c);
    MiniEdit->setText(formatGeneral(6, c.Mini));
    MaxiEdit->setText(formatGeneral(6, c.Maxi));
    AideLabel->setText(c.Aide);
}

// On a refusal, Maxi gets the focus when Mini is a number, otherwise Mini. On success, the channel
// is switched on and its bounds, display scale and Min/Max calculation are all set from the two
// fields.
bool TCapteurDlg::active()
{
    const double mini = lireNombre(MiniEdit->text());
    const double maxi = lireNombre(MaxiEdit->text());
    const QString refus = etalonnage::bornesValides(mini, maxi);
    if (!refus.isEmpty()) {
        refuse(std::isfinite(mini) ? MaxiEdit : MiniEdit, refus);
        return false;
    }
    lecture->active(false);
    Tcourbe &c = voie();
    c.active = true;
    stockeIdentite(c);
    c.Maxi = maxi;
    c.Mini = mini;
    c.setMinMax(maxi, mini);
    c.CalculMinMax(graphe.reglages.milliPermis);
    modif = true;
    accept();
    return true;
}

// A colorimeter channel opens its reference dialog instead of the zero dialog.
void TCapteurDlg::clicZero()
{
    Tcourbe &c = voie();
    if (c.isSpectrine || c.isChromaview) {
        TreferenceColorimetreDlg *d =
            c.isSpectrine ? static_cast<TreferenceColorimetreDlg *>(spectrineDlg())
                          : static_cast<TreferenceColorimetreDlg *>(chromaviewDlg());
        // The colorimeter kind is captured before opening, so the callback updates the same flag.
        // Rejecting clears that flag, and the absorbance scale 0 to 3 with no unit is set in both
        // cases.
        const bool spectrine = c.isSpectrine;
        d->charge();
        ouvreSousDialogue(d, [this, spectrine](int r) {
            Tcourbe &v = voie();
            (spectrine ? v.isSpectrine : v.isChromaview) = r == QDialog::Accepted;
            // The absorbance scale.
            v.setNomUnite(QString());
            v.setMinMax(3, 0);
            modif = true;
            relit();
        });
        return;
    }
    // Any other sensor opens the plain zero dialog on the sensor channel, with no callback.
    TZeroDlg *z = zeroDlg();
    z->charge(VoieCapteurIndex);
    ouvreSousDialogue(z, {});
}
