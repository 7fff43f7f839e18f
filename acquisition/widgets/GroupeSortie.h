#pragma once

// The group "Sortie analogique" of the channel panel: the output's constant
// level on a track bar, or with "Variable" a level following f(t) during a
// timed recording.

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class TgroupeSortie : public QGroupBox
{
    Q_OBJECT
public:
    explicit TgroupeSortie(QWidget *parent = nullptr);

    QSlider *SATrackBar; // 0 … 4095
    QLabel *SALabel;
    QCheckBox *VariableCB;
    QLineEdit *VariableEdit;
    QPushButton *VariableBtn;

    // The voltage the output was set to.
    void montreTension(double v);
    // Shown with the "Variable" box (time mode) or without it.
    void montreVariable(bool visible);
    // "Variable" ticked and shown: the output follows f(t).
    bool rampe() const;
    // The expression was accepted or not: black text, or the button stays.
    void expressionValidee(bool correcte);

    // The validation button: the expression typed.
    std::function<void(const QString &)> valideExpression;
};
