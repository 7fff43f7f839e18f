/*
 * Modal message boxes titled with the application's display name, each with its own French
 * buttons; every function returns only once the box is closed.
 */
#include "Boites.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool confirmation(const QString &message, QWidget *parent)
{
    QMessageBox b(QMessageBox::Question, QApplication::applicationDisplayName(), message,
                  QMessageBox::NoButton, parent);
    QPushButton *oui = b.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton *non = b.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    b.setDefaultButton(oui);
    b.setEscapeButton(non);
    b.exec();
    // Escape gives "Non", so any answer other than "Oui" yields false.
    return b.clickedButton() == oui;
}

namespace {

void boiteOK(QMessageBox::Icon icone, const QString &message, QWidget *parent)
{
    QMessageBox b(icone, QApplication::applicationDisplayName(), message, QMessageBox::NoButton,
                  parent);
    QPushButton *ok = b.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    b.setDefaultButton(ok);
    // Enter and Escape both close the box on "OK".
    b.setEscapeButton(ok);
    // An hourglass set by a long task must not stay over the box.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    b.exec();
    // Pushed before exec and popped right after, so the cursor that was in place before the box
    // comes back.
    QApplication::restoreOverrideCursor();
}

} // namespace

void afficheErreur(const QString &texte, QWidget *parent)
{
    boiteOK(QMessageBox::Critical, texte, parent);
}

void afficheAvis(const QString &texte, QWidget *parent)
{
    boiteOK(QMessageBox::Information, texte, parent);
}
