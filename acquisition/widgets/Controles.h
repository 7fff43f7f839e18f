#pragma once

// Small helpers the panels build their controls with.

#include <QFont>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QObject;
class QSpinBox;
class QWidget;

// `f` sized by the height of its lines (ascent + descent) in pixels, at
// most `pixels` and as close to it as the font allows.
QFont fonteDeHauteur(QFont f, int pixels);

// "short|long" hints: tool tip = short part, status / caption text = long part.
void setConseil(QWidget *w, const QString &conseil);
void setConseil(QAction *a, const QString &conseil);

// A named action with its hint.
QAction *action(QObject *parent, const char *nom, const QString &texte,
                const QString &conseil = {});
// A named field of a fixed width.
QLineEdit *champ(QWidget *parent, const char *nom, int largeur, const QString &conseil = {});

// Bare up/down arrows: each step is one command, and the box goes back to 0.
QSpinBox *fleches(QWidget *parent, const char *nom, const QString &conseil = {});
void lieFleches(QSpinBox *s, QObject *contexte, std::function<void()> haut,
                std::function<void()> bas);

// Enter, or leaving the field, hands over what was typed (once per change).
void lieSaisie(QLineEdit *e, QObject *contexte, std::function<void(const QString &)> valide);
// Printable characters outside `permis` never reach the field.
void filtreCaracteres(QLineEdit *e, bool (*permis)(QChar));
