#pragma once

#include <QMenuBar>

class QAction;

// The main window's menus. The data commands wait for data.
class TmenuPrincipal : public QMenuBar
{
    Q_OBJECT
public:
    explicit TmenuPrincipal(QWidget *parent = nullptr);

    // "Enregistrer les données", the Edition menu, "Imprimer" and "Exporter
    // le graphe…".
    void activeDonnees(bool actif);

    QAction *OpenConfigItem;
    QAction *SaveConfigItem;
    QAction *FileSaveItem;
    QAction *PrintItem;
    QAction *PrintParamItem;
    QAction *ExportGrItem;
    QAction *QuitterItem;
    QAction *EditionItem; // the Edition menu itself
    QAction *ClipSaveItem;
    QAction *CopyGrItem;
    QAction *pleinEcranItem;
    QAction *voltmetreItem;
    QAction *AffichageOptionsItem;
    QAction *OptionsTPItem;
    QAction *CapteursItem;
    QAction *AideTelvoItem;
    QAction *HelpAboutItem;
};
