/*
 * Edits the display settings of a Tgraphe in a modal dialog. The constructor only builds and lays
 * out the controls. Each time the dialog is shown, FormActivate copies the graph's current
 * settings into them, and OK writes them back through OKBtnClick before accepting. Abandon rejects
 * without writing, so the graph keeps its settings, and Execute reports which of the two closed
 * the dialog.
 */
#include "AffichageDlg.h"

#include "Controles.h"
#include "Graphe.h"
#include "SynchroDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// The graph is held by reference, so it must outlive the dialog.
TAffichageDlg::TAffichageDlg(Tgraphe &graphe, QWidget *parent) : QDialog(parent), g(graphe)
{
    setObjectName("AffichageDlg");
    setWindowTitle(QStringLiteral("Affichage graphique"));
    // Only the font family changes; the point size stays the inherited one.
    setFont(QFont(QStringLiteral("Calibri"), font().pointSize()));

    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName("OptionsGB");
    DimPointSE = new QSpinBox(options);
    DimPointSE->setObjectName("DimPointSE");
    // QSpinBox clamps setValue to this range, so a dimPoint of 8 shows as 5 and is stored as 5 on
    // OK.
    DimPointSE->setRange(0, 5);
    GrilleCB = new QCheckBox(QStringLiteral("Grille"), options);
    GrilleCB->setObjectName("GrilleCB");
    RemanenceCB = new QCheckBox(QStringLiteral("Rémanence"), options);
    RemanenceCB->setObjectName("RemanenceCB");
    setConseil(RemanenceCB, QStringLiteral("Garder les traces des précédentes acquisitions"));
    LoupeCB = new QCheckBox(QStringLiteral("Loupe automatique"), options);
    LoupeCB->setObjectName("LoupeCB");
    auto *lOptions = new QFormLayout(options);
    lOptions->addRow(QStringLiteral("Taille des motifs"), DimPointSE);
    lOptions->addRow(GrilleCB);
    lOptions->addRow(RemanenceCB);
    lOptions->addRow(LoupeCB);

    PeriodeRG = new TgroupeRadio(QStringLiteral("Affichage caractéristique du signal"), 1, this);
    PeriodeRG->setObjectName("PeriodeRG");
    // The item order must follow TAffichagePeriode, because the index and the enum value are
    // converted into each other directly.
    PeriodeRG->setItems(
        {QStringLiteral("Période"), QStringLiteral("Fréquence"), QStringLiteral("Aucune")});
    TraceRG = new TgroupeRadio(QStringLiteral("Tracé"), 1, this);
    TraceRG->setObjectName("TraceRG");
    // The same holds for TmodeTrace, from mtAuto to mtMotifLigne.
    TraceRG->setItems({QStringLiteral("Automatique"), QStringLiteral("Ligne"),
                       QStringLiteral("Motif"), QStringLiteral("Ligne et motif")});
    AnalyseurRG = new TgroupeRadio(QStringLiteral("Position des courbes"), 1, this);
    AnalyseurRG->setObjectName("AnalyseurRG");
    // Index 1, the stacked view, means AnalyseurLogique is set.
    AnalyseurRG->setItems(
        {QStringLiteral("courbes superposées"), QStringLiteral("courbes séparées (\"empilées\")")});

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abandon"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto *l = new QVBoxLayout(this);
    auto *haut = new QHBoxLayout;
    haut->addWidget(options);
    haut->addWidget(PeriodeRG);
    l->addLayout(haut);
    auto *milieu = new QHBoxLayout;
    milieu->addWidget(TraceRG);
    milieu->addWidget(AnalyseurRG);
    l->addLayout(milieu);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    l->addLayout(boutons);

    // The settings are written before accept(), so they are in the graph by the time exec()
    // returns Accepted.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAffichageDlg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Reloading after the base event, on every show, discards any edits left from an earlier
    // cancelled opening.
    FormActivate();
}

void TAffichageDlg::FormActivate()
{
    PeriodeRG->setItemIndex(int(g.affichagePeriode));
    LoupeCB->setChecked(g.loupeAuto);
    AnalyseurRG->setItemIndex(g.AnalyseurLogique ? 1 : 0);
    TraceRG->setItemIndex(int(g.modeTrace));
    GrilleCB->setChecked(g.quadrillage);
    DimPointSE->setValue(g.dimPoint);
    RemanenceCB->setChecked(g.reglages.remanence);
}

void TAffichageDlg::OKBtnClick()
{
    // The clamp keeps the cast inside the enum: an out-of-range index such as -1 becomes the
    // nearest end, here aPeriode.
    g.affichagePeriode =
        TAffichagePeriode(std::clamp(PeriodeRG->itemIndex(), int(aPeriode), int(aNone)));
    g.loupeAuto = LoupeCB->isChecked();
    g.AnalyseurLogique = AnalyseurRG->itemIndex() == 1;
    g.modeTrace = TmodeTrace(std::clamp(TraceRG->itemIndex(), int(mtAuto), int(mtMotifLigne)));
    g.quadrillage = GrilleCB->isChecked();
    // The value is already within 0 … 5 because of the spin box range.
    g.dimPoint = DimPointSE->value();
    g.reglages.remanence = RemanenceCB->isChecked();
}

bool TAffichageDlg::Execute()
{
    return exec() == QDialog::Accepted;
}
