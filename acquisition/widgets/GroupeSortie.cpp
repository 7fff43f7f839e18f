/*
 * Builds the "Sortie analogique" group and tracks the state of its expression field. Editing the
 * expression turns the text red and shows OK. OK hands the text to `valideExpression`, and the
 * owner answers through `expressionValidee`, which clears the red and hides OK when the expression
 * is accepted. The red style sheet also serves as the "edited, not yet accepted" flag that is read
 * when the box is ticked again.
 */
#include "GroupeSortie.h"

#include "Controles.h"
#include "Nombres.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TgroupeSortie::TgroupeSortie(QWidget *parent)
    : QGroupBox(QStringLiteral("Sortie analogique"), parent)
{
    setObjectName("SAGroupBox");
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 0, 2, 2);
    SATrackBar = new QSlider(Qt::Horizontal, this);
    // The range is 0…4095, starting at 2048, its middle. The label reads "0 V" until the owner
    // calls `montreTension`.
    SATrackBar->setRange(0, 4095);
    SATrackBar->setValue(2048);
    setConseil(SATrackBar, QStringLiteral("Réglage de la sortie analogique"));
    v->addWidget(SATrackBar);
    SALabel = new QLabel(QStringLiteral("0 V"), this);
    SALabel->setAlignment(Qt::AlignHCenter);
    v->addWidget(SALabel);
    VariableCB = new QCheckBox(QStringLiteral("Variable"), this);
    setConseil(VariableCB, QStringLiteral("Tension f(t : temps en s)"));
    v->addWidget(VariableCB);
    auto *h = new QHBoxLayout;
    VariableEdit = new QLineEdit(QStringLiteral("t*5"), this);
    VariableEdit->setObjectName("VariableEdit");
    h->addWidget(VariableEdit, 1);
    VariableBtn = new QPushButton(QStringLiteral("OK"), this);
    h->addWidget(VariableBtn);
    v->addLayout(h);
    // The field and its button stay hidden until "Variable" is ticked.
    VariableEdit->hide();
    VariableBtn->hide();

    connect(VariableCB, &QCheckBox::toggled, this, [this](bool coche) {
        VariableEdit->setVisible(coche);
        // On ticking, OK reappears only if the red style set on edit is still there, meaning the
        // expression was edited and not yet accepted.
        VariableBtn->setVisible(coche && VariableEdit->styleSheet().contains("red"));
    });
    connect(VariableEdit, &QLineEdit::textEdited, this, [this] {
        VariableBtn->show();
        VariableEdit->setStyleSheet(QStringLiteral("color: red"));
    });
    // Clicking does nothing while `valideExpression` is unset.
    connect(VariableBtn, &QPushButton::clicked, this, [this] {
        if (valideExpression)
            valideExpression(VariableEdit->text());
    });
    // The whole group starts hidden and is shown by its owner.
    hide();
}

void TgroupeSortie::montreTension(double v)
{
    SALabel->setText(formatGeneral(3, v) + QStringLiteral(" V"));
}

void TgroupeSortie::montreVariable(bool visible)
{
    VariableCB->setVisible(visible);
    // Hiding the box also unticks it, so `rampe` cannot stay true behind a hidden box.
    if (!visible)
        VariableCB->setChecked(false);
}

bool TgroupeSortie::rampe() const
{
    // `isHidden` is used rather than `isVisible`, so the answer does not depend on whether the
    // parent window is on screen.
    return !isHidden() && !VariableCB->isHidden() && VariableCB->isChecked();
}

void TgroupeSortie::expressionValidee(bool correcte)
{
    VariableEdit->setStyleSheet(QString());
    VariableBtn->setVisible(!correcte);
}
