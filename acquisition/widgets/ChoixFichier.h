#pragma once

// The file dialogs of the main window's commands; an empty name: cancelled.
// They are Qt's own dialogs, never the desktop's, so that they are French
// like the rest of the program (see the application's translations).

#include <QString>

class QWidget;

// "Enregistrer les données": a spreadsheet text file ("Format tableur"),
// starting in `dossier`.
QString choixFichierDonnees(QWidget *parent, const QString &dossier);
// "Ouvrir config." / "Enregistrer config.": a ".mt2" file, starting in `dossier`.
QString choixFichierConfig(QWidget *parent, bool enregistrer, const QString &dossier);
// "Exporter le graphe": a PNG, SVG or PDF file, `nom` proposed.
QString choixFichierGraphe(QWidget *parent, const QString &nom);
// A folder, starting at `depart`.
QString choixRepertoire(QWidget *parent, const QString &titre, const QString &depart);
