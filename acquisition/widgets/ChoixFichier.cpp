#include "ChoixFichier.h"

#include <QFileDialog>

QString choixFichierDonnees(QWidget *parent)
{
    QFileDialog dialogue(parent);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Format tableur (*.txt)"));
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().first();
}

QString choixFichierConfig(QWidget *parent, bool enregistrer, const QString &dossier)
{
    QFileDialog d(parent,
                  enregistrer ? QStringLiteral("Enregistrer config.")
                              : QStringLiteral("Ouvrir config."),
                  dossier, QStringLiteral("Configuration (*.mt2)"));
    d.setDefaultSuffix(QStringLiteral("mt2"));
    d.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}
