/*
 * Builds the trigger dialog and TgroupeRadio, the radio group laid out in columns that the dialog
 * uses. edite copies the settings into r and the active channels into voies, then runs the dialog;
 * the first show during that run calls FormActivate, which fills the controls from r and hides
 * those the mode does not use. Mode and channel clicks write r at once, and OK copies the
 * remaining controls into r and accepts. edite then copies r back, in full on OK or only the mode
 * and channel on cancel. texteSeuil, when set, turns the raw threshold into text for the chosen
 * channel.
 */
#include "SynchroDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// The column count is at least one, so setItems never divides by zero.
TgroupeRadio::TgroupeRadio(const QString &titre, int colonnes_, QWidget *parent)
    : QWidget(parent), cadre(new QGroupBox(titre, this)), groupe(new QButtonGroup(this)),
      colonnes(std::max(colonnes_, 1))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadre);
    // The grid becomes cadre's layout; setItems finds it again through cadre->layout().
    new QGridLayout(cadre);
    groupe->setExclusive(true);
    // Forwards the clicked button's id, which setItems makes equal to its index.
    connect(groupe, &QButtonGroup::idClicked, this, &TgroupeRadio::clique);
}

void TgroupeRadio::setItems(const QStringList &items)
{
    // Old buttons are removed and deleted, so ids start again at 0 after every setItems.
    for (QAbstractButton *b : groupe->buttons()) {
        groupe->removeButton(b);
        delete b;
    }
    auto *grille = static_cast<QGridLayout *>(cadre->layout());
    // Filled column by column, as the items of a radio group are.
    const int lignes = (int(items.size()) + colonnes - 1) / colonnes;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], cadre);
        groupe->addButton(b, i);
        grille->addWidget(b, lignes ? i % lignes : 0, lignes ? i / lignes : 0);
    }
}

QStringList TgroupeRadio::items() const
{
    QStringList r;
    for (QAbstractButton *b : groupe->buttons())
        r << b->text();
    return r;
}

int TgroupeRadio::itemIndex() const
{
    return groupe->checkedId();
}

void TgroupeRadio::setItemIndex(int i)
{
    if (QAbstractButton *b = groupe->button(i)) {
        b->setChecked(true);
    } else if (QAbstractButton *c = groupe->checkedButton()) {
        groupe->setExclusive(false);
        c->setChecked(false);
        groupe->setExclusive(true);
    }
}

void TgroupeRadio::setTitre(const QString &titre)
{
    cadre->setTitle(titre);
}

QString TgroupeRadio::titre() const
{
    return cadre->title();
}

QAbstractButton *TgroupeRadio::bouton(int i) const
{
    return groupe->button(i);
}

TSynchroDlg::TSynchroDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("SynchroDlg");
    setWindowTitle(QStringLiteral("Déclenchement"));

    seuilGB = new QGroupBox(QStringLiteral("Valeur du seuil"), this);
    seuilGB->setObjectName("seuilGB");
    // Dynamic properties naming the help keyword and context for this box.
    seuilGB->setProperty("motCleAide", QStringLiteral("Synchronisation"));
    seuilGB->setProperty("contexteAide", 5);
    LabelSeuil = new QLabel(QStringLiteral("Taille"), seuilGB);
    LabelSeuil->setObjectName("LabelSeuil");
    seuilScroll = new QScrollBar(Qt::Horizontal, seuilGB);
    seuilScroll->setObjectName("seuilScroll");
    seuilScroll->setRange(seuilMini, seuilMaxi);
    seuilScroll->setPageStep(32);
    seuilScroll->setValue(seuilMini);
    RazSeuilBtn = new QToolButton(seuilGB);
    RazSeuilBtn->setObjectName("RazSeuilBtn");
    RazSeuilBtn->setText(QStringLiteral("0"));
    RazSeuilBtn->setToolTip(QStringLiteral("RàZ"));
    RazSeuilBtn->setStatusTip(QStringLiteral("Seuil à zéro"));
    auto *lSeuil = new QGridLayout(seuilGB);
    lSeuil->addWidget(LabelSeuil, 0, 0, 1, 2);
    lSeuil->addWidget(seuilScroll, 1, 0);
    lSeuil->addWidget(RazSeuilBtn, 1, 1);

    synchroRG = new TgroupeRadio(QStringLiteral("Mode de déclenchement"), 3, this);
    synchroRG->setObjectName("synchroRG");
    synchroRG->setItems(
        {QStringLiteral("&Relaxé"), QStringLiteral("&Seuil"), QStringLiteral("&Manuel")});
    voieSynchroRG = new TgroupeRadio(QStringLiteral("Voie de déclenchement"), 2, this);
    voieSynchroRG->setObjectName("voieSynchroRG");
    preAcqCB = new QCheckBox(QStringLiteral("Pré acquisition"), this);
    preAcqCB->setObjectName("preAcqCB");
    LoupeCB = new QCheckBox(QStringLiteral("Loupe automatique"), this);
    LoupeCB->setObjectName("LoupeCB");
    ClavierRG = new TgroupeRadio(QStringLiteral("Déclenchement manuel"), 1, this);
    ClavierRG->setObjectName("ClavierRG");
    ClavierRG->setItems({QStringLiteral("Bouton et barre"), QStringLiteral("Bouton")});
    montantRG = new TgroupeRadio(QStringLiteral("&Sens"), 1, this);
    montantRG->setObjectName("montantRG");
    montantRG->setItems({QStringLiteral("&Descendant"), QStringLiteral("&Montant")});
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abandon"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto *l = new QVBoxLayout(this);
    l->addWidget(synchroRG);
    auto *milieu = new QHBoxLayout;
    milieu->addWidget(voieSynchroRG);
    milieu->addWidget(montantRG);
    l->addLayout(milieu);
    l->addWidget(seuilGB);
    auto *cases = new QHBoxLayout;
    cases->addWidget(preAcqCB);
    cases->addWidget(LoupeCB);
    l->addLayout(cases);
    l->addWidget(ClavierRG);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    l->addLayout(boutons);
    // Always at its natural size: the groups shown depend on the mode, and
    // a size taken before they are chosen leaves huge empty boxes.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(synchroRG, &TgroupeRadio::clique, this, &TSynchroDlg::SynchroRGClick);
    connect(voieSynchroRG, &TgroupeRadio::clique, this, &TSynchroDlg::VoieSynchroRGClick);
    connect(seuilScroll, &QScrollBar::valueChanged, this, &TSynchroDlg::SeuilScrollChange);
    connect(RazSeuilBtn, &QToolButton::clicked, this, &TSynchroDlg::RazSeuilBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSynchroDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSynchroDlg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // FormActivate runs only on the first show within each edite, so hiding and showing the dialog
    // again keeps what the user changed.
    if (!activePendantOuverture)
        FormActivate();
    activePendantOuverture = true;
}

void TSynchroDlg::montreSeuil(bool seuil)
{
    seuilGB->setVisible(seuil);
    voieSynchroRG->setVisible(seuil);
}

void TSynchroDlg::FormActivate()
{
    LoupeCB->setChecked(r.loupeAuto);
    montantRG->setItemIndex(r.montant ? 1 : 0);
    // Front mode, or a stimulation capsule, hides the mode choice entirely.
    const bool choixMode = r.modeSynchro != msFront && !r.CapsuleStimul;
    synchroRG->setVisible(choixMode);
    if (choixMode)
        synchroRG->setItemIndex(int(r.modeSynchro));
    // The edge group shows for threshold and front modes, titled for whichever is in use.
    montantRG->setVisible(r.modeSynchro == msSeuil || r.modeSynchro == msFront);
    montantRG->setTitre(r.modeSynchro == msFront ? QStringLiteral("&Front")
                                                 : QStringLiteral("&Sens"));
    montreSeuil(r.modeSynchro == msSeuil);
    // Pre-acquisition only makes sense with a threshold.
    preAcqCB->setVisible(r.modeSynchro == msSeuil);
    modif = false;
    preAcqCB->setChecked(r.preTrig);
    // Signals are blocked so loading does not redraw the label before the channel list is rebuilt;
    // AfficheSeuil at the end writes it once.
    seuilScroll->blockSignals(true);
    seuilScroll->setValue(r.valeurSynchro);
    seuilScroll->blockSignals(false);

    // Slots left at 13 hold no channel; the click and OK handlers ignore them.
    NumVoie.fill(13);
    QStringList noms;
    int choisi = -1;
    // At most four channels are listed. For channels 1, 3 and 5 with VoieSynchro 3, NumVoie
    // becomes {1, 3, 5, 13} and item 1 is checked. A channel that is not listed falls back to the
    // first item, and with no channels none is checked.
    for (const TvoieSynchro &v : voies) {
        if (noms.size() == 4)
            break;
        NumVoie[size_t(noms.size())] = v.index;
        if (v.index == r.VoieSynchro)
            choisi = int(noms.size());
        noms << v.nom;
    }
    voieSynchroRG->setItems(noms);
    if (choisi < 0 && !noms.isEmpty())
        choisi = 0;
    voieSynchroRG->setItemIndex(choisi);

    ClavierRG->setItemIndex(r.boutonSeul ? 1 : 0);
    AfficheSeuil();
}

void TSynchroDlg::SynchroRGClick(int item)
{
    // Ids outside 0 up to msManuel are ignored.
    if (item < 0 || item > int(msManuel))
        return;
    // Written to r at once, and edite keeps it even when the dialog is abandoned.
    r.modeSynchro = TmodeSynchro(item);
    const bool seuil = r.modeSynchro == msSeuil;
    // After a click, only threshold mode keeps the edge, threshold and pre-acquisition controls.
    montantRG->setVisible(seuil);
    montreSeuil(seuil);
    preAcqCB->setVisible(seuil);
    modif = true;
}

void TSynchroDlg::VoieSynchroRGClick(int item)
{
    if (item < 0 || item > 3 || NumVoie[size_t(item)] == 13)
        return;
    // The threshold text depends on the channel, so it is redrawn.
    r.VoieSynchro = NumVoie[size_t(item)];
    modif = true;
    AfficheSeuil();
}

void TSynchroDlg::SeuilScrollChange()
{
    AfficheSeuil();
}

void TSynchroDlg::RazSeuilBtnClick()
{
    // Moves the bar to the middle of the range; valueChanged then redraws the label.
    seuilScroll->setValue(seuilMilieu);
}

void TSynchroDlg::AfficheSeuil()
{
    const int position = seuilScroll->value();
    // Without texteSeuil the raw scroll value is shown.
    LabelSeuil->setText(texteSeuil ? texteSeuil(r.VoieSynchro, position)
                                   : QString::number(position));
}

void TSynchroDlg::OKBtnClick()
{
    r.loupeAuto = LoupeCB->isChecked();
    r.montant = montantRG->itemIndex() == 1;
    r.valeurSynchro = seuilScroll->value();
    const int item = voieSynchroRG->itemIndex();
    // An empty or unused item leaves the channel already in r.
    if (item >= 0 && item <= 3 && NumVoie[size_t(item)] != 13)
        r.VoieSynchro = NumVoie[size_t(item)];
    r.preTrig = preAcqCB->isChecked();
    // Any item after the first means the button alone.
    r.boutonSeul = ClavierRG->itemIndex() > 0;
    accept();
}

bool TSynchroDlg::edite(TreglageSynchro &reglage, const QList<TvoieSynchro> &voiesActives)
{
    r = reglage;
    voies = voiesActives;
    // Cleared before and after exec, so the next call, even on the same dialog, reloads the
    // controls from r.
    activePendantOuverture = false;
    const bool ok = exec() == QDialog::Accepted;
    activePendantOuverture = false;
    if (ok) {
        reglage = r;
    } else {
        // On cancel, only the two fields the click handlers wrote survive.
        reglage.modeSynchro = r.modeSynchro;
        reglage.VoieSynchro = r.VoieSynchro;
    }
    return ok;
}
