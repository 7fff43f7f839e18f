/*
 * Helpers for command controls. Tips written as "short|long" are split into a tool tip and a
 * status tip, and factories name and size actions, fields and arrow spin boxes. Bindings turn
 * spin-box clicks into up or down calls, finished edits into a callback, and refused key presses
 * into nothing.
 */
#include "Controles.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

QString partieCourte(const QString &conseil)
{
    const int barre = conseil.indexOf('|');
    // Example: "Zoom|Agrandit" gives "Zoom" here and "Agrandit" as the long part; without a bar,
    // both parts are the whole text.
    return barre < 0 ? conseil : conseil.left(barre);
}

QString partieLongue(const QString &conseil)
{
    const int barre = conseil.indexOf('|');
    return barre < 0 ? conseil : conseil.mid(barre + 1);
}

class TfiltreCaracteres : public QObject
{
public:
    TfiltreCaracteres(QObject *parent, bool (*permis)(QChar)) : QObject(parent), permis(permis) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            // Only printable characters are checked, so Backspace, arrows and shortcuts pass;
            // returning true drops the key.
            if (!t.isEmpty() && t[0].isPrint() && !permis(t[0]))
                return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool (*permis)(QChar);
};

} // namespace

QFont fonteDeHauteur(QFont f, int pixels)
{
    pixels = std::max(pixels, 1);
    f.setPixelSize(pixels);
    const int ligne = QFontMetrics(f).height();
    if (ligne > pixels) {
        // Shrinks in proportion, then one pixel at a time. Example: 20 pixels with a 24-pixel line
        // tries 20*20/24 = 16, then steps down until the line is at most 20 high or the size
        // reaches 1.
        f.setPixelSize(std::max(pixels * pixels / ligne, 1));
        while (f.pixelSize() > 1 && QFontMetrics(f).height() > pixels)
            f.setPixelSize(f.pixelSize() - 1);
    }
    return f;
}

void setConseil(QWidget *w, const QString &conseil)
{
    w->setToolTip(partieCourte(conseil));
    w->setStatusTip(partieLongue(conseil));
}

void setConseil(QAction *a, const QString &conseil)
{
    a->setToolTip(partieCourte(conseil));
    a->setStatusTip(partieLongue(conseil));
}

QAction *action(QObject *parent, const char *nom, const QString &texte, const QString &conseil)
{
    auto *a = new QAction(texte, parent);
    a->setObjectName(nom);
    if (!conseil.isEmpty())
        setConseil(a, conseil);
    return a;
}

QLineEdit *champ(QWidget *parent, const char *nom, int largeur, const QString &conseil)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setFixedWidth(largeur);
    if (!conseil.isEmpty())
        setConseil(e, conseil);
    return e;
}

QSpinBox *fleches(QWidget *parent, const char *nom, const QString &conseil)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(nom);
    s->setRange(-1000000, 1000000);
    s->setFixedWidth(18);
    if (!conseil.isEmpty())
        setConseil(s, conseil);
    return s;
}

void lieFleches(QSpinBox *s, QObject *contexte, std::function<void()> haut,
                std::function<void()> bas)
{
    s->setValue(0);
    QObject::connect(s, &QSpinBox::valueChanged, contexte, [s, haut, bas](int v) {
        if (v == 0)
            return;
        // Resetting to 0 with signals blocked makes each click a single step of +1 or -1, which
        // calls haut or bas once without re-entering this lambda.
        const QSignalBlocker bloque(s);
        s->setValue(0);
        if (v > 0)
            haut();
        else
            bas();
    });
}

void lieSaisie(QLineEdit *e, QObject *contexte, std::function<void(const QString &)> valide)
{
    QObject::connect(e, &QLineEdit::editingFinished, contexte, [e, valide] {
        if (e->isModified()) {
            // Cleared before valide, so an editingFinished that repeats with no new typing does
            // not call valide again.
            e->setModified(false);
            valide(e->text());
        }
    });
}

void filtreCaracteres(QLineEdit *e, bool (*permis)(QChar))
{
    // The filter is a child of the field, so it is destroyed with the field.
    e->installEventFilter(new TfiltreCaracteres(e, permis));
}
