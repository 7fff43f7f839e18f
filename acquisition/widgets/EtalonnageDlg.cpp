/*
 * Calibration dialogs of a channel, all built on TdialogueVoie: zero, two-point calibration,
 * calibration around 0 V, and the reference voltage of the two colorimeters. Each charge method
 * sets voieCourante, resets the controls and starts the live reading. Counts then reach the gauges
 * through montreCompte. A button or Enter checks the entry through the etalonnage functions; on
 * success the dialog accepts, otherwise refuse shows the message and the dialog stays open. Until
 * OK, Annuler or Abandon, the dialog keeps reading.
 */
#include "EtalonnageDlg.h"

#include "Catalogue.h"
#include "Etalonnage.h"
#include "Graphe.h"
#include "Nombres.h"
#include "Voie.h"

#include "Jauge.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Every button of these dialogs is made here.
QPushButton *bouton(const QString &texte)
{
    auto *b = new QPushButton(texte);
    // Enter in a value field validates its point, not the first button.
    b->setAutoDefault(false);
    return b;
}

Tjauge *jauge()
{
    auto *j = new Tjauge;
    // Same 0 to 4096 range that the montreCompte overrides bound counts to.
    j->setRange(0, 4096);
    return j;
}

int compteJauge(const Tjauge *j)
{
    // A value below the gauge's minimum counts as 0, so the point never takes a negative count.
    return j->value() < j->minimum() ? 0 : j->value();
}

} // namespace

// ---------------------------------------------------------------- TZeroDlg

TZeroDlg::TZeroDlg(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoie(g, a, parent)
{
    setWindowTitle(QStringLiteral("Zéro"));
    auto *v = new QVBoxLayout(this);
    ConsigneLabel = new QLabel;
    v->addWidget(ConsigneLabel);
    auto *f = new QFormLayout;
    creeJauge(f);
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    FaireZeroBtn = bouton(QStringLiteral("Faire le zéro"));
    ZeroConstructeurBtn = bouton(QStringLiteral("Zéro constructeur"));
    AnnulerBtn = bouton(QStringLiteral("Annuler"));
    h->addWidget(FaireZeroBtn);
    h->addWidget(ZeroConstructeurBtn);
    h->addWidget(AnnulerBtn);
    v->addLayout(h);

    // The button is off while a single reading is pending, so a second click cannot request
    // another one; the call back turns it on again.
    connect(FaireZeroBtn, &QPushButton::clicked, this, [this] {
        FaireZeroBtn->setEnabled(false);
        lecture->litUneFois([this](std::optional<int> c) {
            FaireZeroBtn->setEnabled(true);
            // faitZero also handles an empty count (no reply).
            faitZero(c);
        });
    });
    connect(ZeroConstructeurBtn, &QPushButton::clicked, this, [this] {
        // "Zéro constructeur" drops any offset and closes without reading.
        voie().offset = 0;
        accept();
    });
    connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TZeroDlg::charge(int v, bool banane)
{
    voieCourante = v;
    // With `banane` the instruction gets an empty unit, otherwise the channel's unit.
    ConsigneLabel->setText(etalonnage::consigneZero(banane ? QString() : voie().nomUnite()));
    // Enabled again in case an earlier opening closed while a single reading was pending.
    FaireZeroBtn->setEnabled(true);
    commenceLecture();
}

void TZeroDlg::faitZero(std::optional<int> compte)
{
    // On failure the dialog stays open and the focus goes back to "Faire le zéro".
    if (!etalonnage::faitZero(voie(), compte)) {
        refuse(FaireZeroBtn, etalonnage::zeroSansMesure);
        return;
    }
    accept();
}

// ---------------------------------------------------------------- TEtalonneInterDlg

TEtalonneInterDlg::TEtalonneInterDlg(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoie(g, a, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    Valeur1Edit = new QLineEdit;
    Jauge1 = jauge();
    Valeur2Edit = new QLineEdit;
    Jauge2 = jauge();
    SignifEdit = new QLineEdit;
    f->addRow(QStringLiteral("Point 1"), Valeur1Edit);
    f->addRow(Jauge1);
    f->addRow(QStringLiteral("Point 2"), Valeur2Edit);
    f->addRow(Jauge2);
    f->addRow(QStringLiteral("&Signif."), SignifEdit);
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    Point1Btn = bouton(QStringLiteral("Valider le premier point"));
    Point2Btn = bouton(QStringLiteral("Valider le deuxième point"));
    LineaireBtn = bouton(QStringLiteral("Linéaire en tension"));
    AbandonBtn = bouton(QStringLiteral("&Abandon"));
    for (QPushButton *b : {Point1Btn, Point2Btn, LineaireBtn, AbandonBtn})
        h->addWidget(b);
    v->addLayout(h);

    // Enter in the first value field does the same as the button; this works because no button is
    // auto-default.
    connect(Point1Btn, &QPushButton::clicked, this, &TEtalonneInterDlg::validePoint1);
    connect(Valeur1Edit, &QLineEdit::returnPressed, this, &TEtalonneInterDlg::validePoint1);
    connect(Point2Btn, &QPushButton::clicked, this, [this] { valide(false); });
    connect(Valeur2Edit, &QLineEdit::returnPressed, this, [this] { valide(false); });
    connect(LineaireBtn, &QPushButton::clicked, this, [this] { valide(true); });
    connect(AbandonBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TEtalonneInterDlg::charge(int v)
{
    voieCourante = v;
    const Tcourbe &c = voie();
    setWindowTitle(c.nom + QLatin1Char('/') + c.nomUnite());
    // The starting values come from the channel's Capsule when it has one (Valeur0, valeur1024),
    // otherwise from MiniCapteur and MaxiCapteur.
    const double bas = c.Capsule ? c.Capsule->Valeur0 : c.MiniCapteur;
    const double haut = c.Capsule ? c.Capsule->valeur1024 : c.MaxiCapteur;
    Valeur1Edit->setText(formatGeneral(6, bas));
    Valeur2Edit->setText(formatGeneral(6, haut));
    // The gauges start at the two ends of the range until live counts arrive.
    Jauge1->setValue(0);
    Jauge2->setValue(4096);
    Point1Btn->show();
    Point2Btn->hide();
    SignifEdit->setText(c.signif);
    // While point1Actif, live counts move Jauge1; after validePoint1 they move Jauge2, and Jauge1
    // keeps the last count it showed.
    point1Actif = true;
    Valeur1Edit->setFocus();
    commenceLecture();
}

void TEtalonneInterDlg::montreCompte(std::optional<int> compte)
{
    (point1Actif ? Jauge1 : Jauge2)->setValue(qBound(0, compte.value_or(0), 4096));
}

// Nothing is checked here: the first point's count stays frozen in Jauge1, and its value is read
// only in valide.
void TEtalonneInterDlg::validePoint1()
{
    point1Actif = false;
    Point1Btn->hide();
    Point2Btn->show();
    Valeur2Edit->setFocus();
}

bool TEtalonneInterDlg::valide(bool lineaire)
{
    Tcourbe &v = voie();
    // The counts the channel converts: a zero made before stays out of the line.
    const etalonnage::Tpoint p1{double(compteJauge(Jauge1) + v.offset),
                                lireNombre(Valeur1Edit->text())};
    // "Linéaire en tension" ignores the second point's fields and takes its point from
    // pointLineaire; a channel without Capsule passes false.
    const etalonnage::Tpoint p2 =
        lineaire ? etalonnage::pointLineaire(v.Capsule && v.Capsule->capteurPosNeg)
                 : etalonnage::Tpoint{double(compteJauge(Jauge2) + v.offset),
                                      lireNombre(Valeur2Edit->text())};
    // An empty string means success; any other text is the message shown to the user.
    const QString refus = etalonnage::etalonne(v, p1, p2, false);
    if (!refus.isEmpty()) {
        // The focus goes to the first value when the first number is not finite or the second
        // point came from pointLineaire; otherwise it goes to the second value.
        refuse(lineaire || !std::isfinite(p1.valeur) ? Valeur1Edit : Valeur2Edit, refus);
        return false;
    }
    // The comment is stored only when the calibration succeeded.
    v.signif = SignifEdit->text();
    accept();
    return true;
}

// ---------------------------------------------------------------- TEtalonne6VDlg

TEtalonne6VDlg::TEtalonne6VDlg(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoie(g, a, parent)
{
    setWindowTitle(QStringLiteral("Etalonnage interactif"));
    auto *v = new QVBoxLayout(this);
    VoieLabel = new QLabel;
    v->addWidget(VoieLabel);
    auto *f = new QFormLayout;
    Valeur1Edit = new QLineEdit;
    Jauge1 = jauge();
    Valeur2Edit = new QLineEdit;
    Jauge2 = jauge();
    f->addRow(QStringLiteral("Point 1"), Valeur1Edit);
    f->addRow(Jauge1);
    f->addRow(QStringLiteral("Point 2"), Valeur2Edit);
    f->addRow(Jauge2);
    f->addRow(new QLabel(QStringLiteral("0 V")));
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    Point1Btn = bouton(QStringLiteral("Point 1 interactif"));
    Point2Btn = bouton(QStringLiteral("Point 2 interactif"));
    LineaireBtn = bouton(QStringLiteral("Capteur linéaire"));
    AbandonBtn = bouton(QStringLiteral("&Abandon"));
    for (QPushButton *b : {Point1Btn, Point2Btn, LineaireBtn, AbandonBtn})
        h->addWidget(b);
    v->addLayout(h);

    connect(Point1Btn, &QPushButton::clicked, this, &TEtalonne6VDlg::validePoint1);
    connect(Point2Btn, &QPushButton::clicked, this, [this] { valide(false); });
    connect(LineaireBtn, &QPushButton::clicked, this, [this] { valide(true); });
    connect(AbandonBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TEtalonne6VDlg::charge(int v)
{
    voieCourante = v;
    VoieLabel->setText(voie().nom + QLatin1Char('/') + voie().nomUnite());
    // Both points start at value 0 and at count 2048, the middle of the gauge range.
    Valeur1Edit->setText(QStringLiteral("0"));
    Valeur2Edit->setText(QStringLiteral("0"));
    Jauge1->setValue(2048);
    Jauge2->setValue(2048);
    Point1Btn->show();
    Point2Btn->hide();
    // "Capteur linéaire" appears only once the first point is validated.
    LineaireBtn->hide();
    point1Actif = true;
    Valeur1Edit->setFocus();
    commenceLecture();
}

void TEtalonne6VDlg::montreCompte(std::optional<int> compte)
{
    (point1Actif ? Jauge1 : Jauge2)->setValue(qBound(0, compte.value_or(0), 4096));
}

void TEtalonne6VDlg::validePoint1()
{
    point1Actif = false;
    // Unlike TEtalonneInterDlg, Point1Btn stays shown, and clicking it again only repeats the
    // switch to point 2.
    Point2Btn->show();
    LineaireBtn->show();
    Valeur2Edit->setFocus();
}

bool TEtalonne6VDlg::valide(bool lineaire)
{
    Tcourbe &v = voie();
    // The count includes the offset, as in TEtalonneInterDlg::valide.
    const etalonnage::Tpoint p1{double(compteJauge(Jauge1) + v.offset),
                                lireNombre(Valeur1Edit->text())};
    // "Capteur linéaire": 0 at zero volt, the middle of the input.
    const etalonnage::Tpoint p2 = lineaire
                                      ? etalonnage::pointLineaire(true)
                                      : etalonnage::Tpoint{double(compteJauge(Jauge2) + v.offset),
                                                           lireNombre(Valeur2Edit->text())};
    // The same check as the two-point dialog, with the last argument true instead of false.
    const QString refus = etalonnage::etalonne(v, p1, p2, true);
    if (!refus.isEmpty()) {
        // Same focus choice as in TEtalonneInterDlg::valide.
        refuse(lineaire || !std::isfinite(p1.valeur) ? Valeur1Edit : Valeur2Edit, refus);
        return false;
    }
    accept();
    return true;
}

// ---------------------------------------------------------------- colorimeters

TreferenceColorimetreDlg::TreferenceColorimetreDlg(bool c, const QString &titre,
                                                   const QString &consigne, Tgraphe &g,
                                                   const TaccesBoitier &a, QWidget *parent)
    : TdialogueVoie(g, a, parent), chromaview(c)
{
    // Both colorimeters always work on the channel at VoieCapteurIndex; charge sets it again.
    voieCourante = VoieCapteurIndex;
    setWindowTitle(titre);
    auto *v = new QVBoxLayout(this);
    ConsigneLabel = new QLabel(consigne);
    v->addWidget(ConsigneLabel);
    // Only the spectrine sensor offers a choice of reference voltage.
    if (!chromaview) {
        ReferenceGB = new QGroupBox(QStringLiteral("Tension de référence"));
        auto *r = new QVBoxLayout(ReferenceGB);
        Ref43 = new QRadioButton(QStringLiteral("4,3 V"));
        Ref2 = new QRadioButton(QStringLiteral("2 V"));
        r->addWidget(Ref43);
        r->addWidget(Ref2);
        v->addWidget(ReferenceGB);
    }
    auto *f = new QFormLayout;
    creeJauge(f);
    // Only the gauge is kept; voltage and absorbance get their own labels below.
    ValeurEdit->hide();
    v->addLayout(f);
    TensionLabel = new QLabel;
    AbsorbanceLabel = new QLabel;
    v->addWidget(TensionLabel);
    v->addWidget(AbsorbanceLabel);
    auto *h = new QHBoxLayout;
    OkBtn = bouton(QStringLiteral("OK"));
    AnnulerBtn = bouton(QStringLiteral("Annuler"));
    h->addWidget(OkBtn);
    h->addWidget(AnnulerBtn);
    v->addLayout(h);
    connect(OkBtn, &QPushButton::clicked, this, &TreferenceColorimetreDlg::valide);
    connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TreferenceColorimetreDlg::charge()
{
    voieCourante = VoieCapteurIndex;
    Tcourbe &v = voie();
    if (chromaview) {
        // The sensor-type flag is set on the channel each time the dialog is loaded.
        v.isChromaview = true;
    } else {
        v.isSpectrine = true;
        (graphe.reglages.tensionRefSpectrine > 3 ? Ref43 : Ref2)->setChecked(true);
    }
    commenceLecture();
}

void TreferenceColorimetreDlg::montreCompte(std::optional<int> compte)
{
    const int r = qBound(0, compte.value_or(0), 4096);
    Jauge->setValue(r);
    // Voltage and absorbance are computed for graphe.voieCapteur().
    auto &capteur = graphe.voieCapteur();
    Tunite volt;
    volt.setNomUnite(QStringLiteral("V"));
    // A throwaway unit named "V" only formats the voltage.
    TensionLabel->setText(QStringLiteral("V=") + volt.formatUnite(capteur.ValeurVolt(r)));
    capteur.valeurAff = capteur.ValeurReal(std::uint16_t(r));
    AbsorbanceLabel->setText(QStringLiteral("A=") +
                             capteur.AffVoltmetre(graphe.acq.gammeFrequence));
}

bool TreferenceColorimetreDlg::valide()
{
    auto &capteur = graphe.voieCapteur();
    // The voltage comes from the count the gauge shows, not from a new reading.
    const double u = capteur.ValeurVolt(compteJauge(Jauge));
    // For chromaview there are no radio buttons, so the 4,3 V choice is passed as false.
    if (!etalonnage::referenceValide(u, chromaview, Ref43 && Ref43->isChecked())) {
        refuse(OkBtn, etalonnage::tensionHorsPlage);
        return false;
    }
    // The accepted voltage goes both to the channel and to the settings entry of the matching
    // sensor.
    capteur.tensionRef = u;
    (chromaview ? graphe.reglages.tensionRefChromaview : graphe.reglages.tensionRefSpectrine) = u;
    accept();
    return true;
}

// Spectrine: reference-voltage choice shown, with its own title and instructions.
TspectrineDlg::TspectrineDlg(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : TreferenceColorimetreDlg(false, QStringLiteral("Etalonnage du capteur spectrine"),
                               QStringLiteral("Placer la cuve avec le solvant\n"
                                              "Régler le potentiomètre de manière \n"
                                              "à avoir une absorbance nulle.\nCliquer sur OK"),
                               g, a, parent)
{
}

// Chromaview: no voltage choice, only its title and instructions differ.
TchromaviewDlg::TchromaviewDlg(Tgraphe &g, const TaccesBoitier &a, QWidget *parent)
    : TreferenceColorimetreDlg(true, QStringLiteral("Etalonnage du capteur chromaview"),
                               QStringLiteral("Placer la cuve avec le solvant\n"
                                              "Attendre la stabilisation\nCliquer sur OK"),
                               g, a, parent)
{
}
