/*
 * Builds the fixed command toolbar from actions made by action, some of them toggles. Stop, RàZ,
 * Défaire and Traitements start disabled, and Défaire and Repère start hidden. applique later
 * copies a TetatBoutons onto the state-dependent actions.
 */
#include "BarreOutils.h"

#include "Controles.h"
#include "EtatBoutons.h"

#include <QAction>

TbarreOutils::TbarreOutils(QWidget *parent) : QToolBar("Commandes", parent)
{
    setObjectName("ToolBar");
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The checkable flag makes an action a toggle; plain commands leave it false.
    const auto bouton = [this](const char *nom, const QString &texte, const QString &conseil,
                               bool bascule = false) {
        QAction *a = action(this, nom, texte, conseil);
        a->setCheckable(bascule);
        addAction(a);
        return a;
    };
    EnregistreBtn = bouton("EnregistreBtn", "Acquisition", "|Lance l'acquisition");
    StopBtn = bouton("StopBtn", "Arrêt", "Arrêt|Arrête l'acquisition en cours");
    StopBtn->setEnabled(false);
    ResetBtn = bouton("ResetBtn", "RàZ", "RàZ|Efface l'acquisition et recommence");
    ResetBtn->setEnabled(false);
    UndoBtn = bouton("UndoBtn", "Défaire", "Défaire|Supprime le dernier point");
    UndoBtn->setEnabled(false);
    UndoBtn->setVisible(false);
    RecoBtn = bouton("RecoBtn", "Reco.", "Reco.|Reconnaissance des capsules");
    addSeparator();
    RegSaveBtn = bouton("RegSaveBtn", "Traitements", "Traitements|Envoi des données à Graduvex");
    RegSaveBtn->setEnabled(false);
    RepereBtn = bouton("RepereBtn", "Repère", "Repère|Ajoute un repère à l'instant courant");
    RepereBtn->setVisible(false);
    SABtn = bouton("SABtn", "S.A.", "S.A.|Sortie analogique et générateur de fonctions", true);
    addSeparator();
    CurseursBtn = bouton("CurseursBtn", "Curseurs", "Curseurs|Curseurs de mesure", true);
    LoupeBtn = bouton("LoupeBtn", "Loupe", "Autocalibrage", true);
    VumetreBtn = bouton("VumetreBtn", "Vumètre", "Vumètre|Valeurs en grands caractères", true);
    PlusBtn = bouton("PlusBtn", "Affichage", "Options d'affichage");
}

// Only six actions follow the state. Repère, S.A., Curseurs, Loupe, Vumètre and Affichage keep
// whatever was set elsewhere, and the tooltip of Acquisition is replaced with each state.
void TbarreOutils::applique(const TetatBoutons &b)
{
    EnregistreBtn->setEnabled(b.acquisition);
    setConseil(EnregistreBtn, b.conseilAcquisition);
    StopBtn->setEnabled(b.arret);
    ResetBtn->setEnabled(b.raz);
    RecoBtn->setEnabled(b.reco);
    UndoBtn->setVisible(b.defaireVisible);
    // Défaire can be visible yet disabled, since the two flags are separate.
    UndoBtn->setEnabled(b.defaire);
    RegSaveBtn->setEnabled(b.traitements);
}
