/*
 * Shows each exchange failure as a modal warning box over parent_.
 */
#include "AvisEchange.h"

#include <QApplication>
#include <QMessageBox>

void TavisBoites::erreur(const QString &texte)
{
    QMessageBox boite(QMessageBox::Warning, QApplication::applicationName(), texte, QMessageBox::Ok,
                      parent_);
    boite.exec();
}
