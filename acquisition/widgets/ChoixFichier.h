#pragma once

// The file dialogs of the main window's commands; an empty name: cancelled.

#include <QString>

class QWidget;

// "Enregistrer les données": a spreadsheet text file ("Format tableur").
QString choixFichierDonnees(QWidget *parent);
// "Ouvrir config." / "Enregistrer config.": a ".mt2" file, starting in `dossier`.
QString choixFichierConfig(QWidget *parent, bool enregistrer, const QString &dossier);
