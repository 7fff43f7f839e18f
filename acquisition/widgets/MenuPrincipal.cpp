/*
 * Builds the main menu bar: Fichier, Edition, Affichage, Options, a Capteurs command placed
 * directly on the bar, and Aide. The actions are made through `action` with an object name, a text
 * and, for some, a hint string. They are exposed as fields for the owner to connect, and the bar
 * itself holds none of their behaviour. The bar starts with the data commands disabled, and
 * `activeDonnees(true)` enables them.
 */
#include "MenuPrincipal.h"

#include "Controles.h"

#include <QAction>
#include <QMenu>

TmenuPrincipal::TmenuPrincipal(QWidget *parent) : QMenuBar(parent)
{
    setObjectName("MainMenu");

    QMenu *fichier = addMenu("&Fichier");
    fichier->setObjectName("FichierMenu");
    OpenConfigItem = action(this, "OpenConfigItem", "Ouvrir config.", "|Lit une configuration");
    fichier->addAction(OpenConfigItem);
    SaveConfigItem =
        action(this, "SaveConfigItem", "Enregistrer config.", "|Enregistre la configuration");
    fichier->addAction(SaveConfigItem);
    fichier->addSeparator();
    FileSaveItem = action(this, "FileSaveItem", "Enregistrer les données",
                          "|Enregistre les données au format tableur");
    fichier->addAction(FileSaveItem);
    fichier->addSeparator();
    PrintItem = action(this, "PrintItem", "Imprimer", "|Imprimer le graphe");
    fichier->addAction(PrintItem);
    PrintParamItem = action(this, "PrintParamItem", "Param. imprimante");
    fichier->addAction(PrintParamItem);
    ExportGrItem = action(this, "ExportGrItem", "Exporter le graphe…",
                          "|Enregistre le graphe dans un fichier image (PNG, SVG ou PDF)");
    fichier->addAction(ExportGrItem);
    fichier->addSeparator();
    QuitterItem = action(this, "QuitterItem", "Quitter");
    fichier->addAction(QuitterItem);

    QMenu *edition = addMenu("Edition");
    edition->setObjectName("EditionMenu");
    // The Edition entry is the menu's own action, so disabling it greys out the whole menu, and
    // both copy commands with it.
    EditionItem = edition->menuAction();
    EditionItem->setObjectName("EditionItem");
    ClipSaveItem = action(this, "ClipSaveItem", "Copier les données",
                          "|Copie les données dans le presse-papiers");
    edition->addAction(ClipSaveItem);
    CopyGrItem =
        action(this, "CopyGrItem", "Copier le graphe", "|Copie le graphe dans le presse-papiers");
    edition->addAction(CopyGrItem);

    QMenu *affichage = addMenu("Affichage");
    affichage->setObjectName("AffichageMenu");
    // F5 toggles this action's checked state, and F6 does the same below for the voltmeter.
    pleinEcranItem = action(this, "pleinEcranItem", "&Graphe plein écran");
    pleinEcranItem->setShortcut(Qt::Key_F5);
    pleinEcranItem->setCheckable(true);
    affichage->addAction(pleinEcranItem);
    voltmetreItem = action(this, "voltmetreItem", "&Voltmètre plein écran");
    voltmetreItem->setShortcut(Qt::Key_F6);
    voltmetreItem->setCheckable(true);
    affichage->addAction(voltmetreItem);
    AffichageOptionsItem = action(this, "AffichageOptionsItem", "Options d'affichage");
    affichage->addAction(AffichageOptionsItem);

    QMenu *options = addMenu("Options");
    options->setObjectName("OptionsMenu");
    OptionsTPItem = action(this, "OptionsTPItem", "Options générales");
    options->addAction(OptionsTPItem);

    CapteursItem = action(this, "CapteursItem", "Capteurs", "|Modifie rle fichier des capteurs");
    // This action is added to the bar itself rather than to a menu, so it appears as a top-level
    // command between Options and Aide.
    addAction(CapteursItem);

    QMenu *aide = addMenu("Aide");
    aide->setObjectName("AideMenu");
    AideTelvoItem = action(this, "AideTelvoItem", "Aide Telvo");
    // This is the platform's standard help key, F1 on Windows and Linux.
    AideTelvoItem->setShortcut(QKeySequence::HelpContents);
    aide->addAction(AideTelvoItem);
    HelpAboutItem = action(this, "HelpAboutItem", "A propos...");
    aide->addAction(HelpAboutItem);

    // The data commands start disabled.
    activeDonnees(false);
}

void TmenuPrincipal::activeDonnees(bool actif)
{
    // Only these four are switched. The copy commands follow because the Edition menu is disabled,
    // while opening, saving the configuration and the printer settings stay enabled.
    for (QAction *a : {FileSaveItem, EditionItem, PrintItem, ExportGrItem})
        a->setEnabled(actif);
}
