/*
 * Runs modal QFileDialog instances set up for each command and returns the chosen path, or an
 * empty string when cancelled.
 */
#include "ChoixFichier.h"

#include <QFileDialog>

namespace {

QString choisit(QFileDialog &d)
{
    // Forced here for every dialog in this file.
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    // Only the first selected path is returned.
    return d.selectedFiles().constFirst();
}

} // namespace

QString choixFichierDonnees(QWidget *parent, const QString &dossier)
{
    QFileDialog d(parent, QStringLiteral("Enregistrer les données"), dossier,
                  QStringLiteral("Format tableur (*.txt)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".txt".
    d.setDefaultSuffix(QStringLiteral("txt"));
    // Overwriting an existing data file asks for confirmation.
    d.setOption(QFileDialog::DontConfirmOverwrite, false);
    return choisit(d);
}

QString choixFichierConfig(QWidget *parent, bool enregistrer, const QString &dossier)
{
    QFileDialog d(parent,
                  enregistrer ? QStringLiteral("Enregistrer config.")
                              : QStringLiteral("Ouvrir config."),
                  dossier, QStringLiteral("Configuration (*.mt2)"));
    d.setDefaultSuffix(QStringLiteral("mt2"));
    d.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening needs an existing file, while saving accepts a new name.
    d.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return choisit(d);
}

QString choixFichierGraphe(QWidget *parent, const QString &nom)
{
    QFileDialog d(parent, QStringLiteral("Exporter le graphe"), nom,
                  QStringLiteral("Image PNG (*.png);;Dessin SVG (*.svg);;Document PDF (*.pdf)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // With no default suffix, the name is returned as typed, whatever filter is selected.
    d.setFileMode(QFileDialog::AnyFile);
    return choisit(d);
}

QString choixRepertoire(QWidget *parent, const QString &titre, const QString &depart)
{
    QFileDialog d(parent, titre, depart);
    d.setFileMode(QFileDialog::Directory);
    // Only folders are listed, and the result is a folder path.
    d.setOption(QFileDialog::ShowDirsOnly);
    return choisit(d);
}
