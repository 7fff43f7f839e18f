// The main window's side of the configuration files: the menu commands, the
// hooks used at start-up, at exit and by the macros, and the copy of the
// window's controls to and from the set-up the files hold.
#include "TelvoNexMain.h"

#include "RepriseAcquisition.h"

#include "BarreBananes.h"
#include "BarreOutils.h"
#include "BaseTemps.h"
#include "Boites.h"
#include "CheminsTelvo.h"
#include "ChoixFichier.h"
#include "CommandesTelvo.h"
#include "ConfigMoteur.h"
#include "ConfigTelvo.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "PanneauBalayage.h"
#include "PanneauxMode.h"
#include "ReglagesTelvo.h"

#include <QAction>
#include <QCheckBox>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

void TTelvoNexMain::lieConfig()
{
    config.finLecture = [this] { finLectureConfig(); };
    LitConfig = [this, signales = QSet<QString>()](const QString &nom) mutable {
        const bool lu = LitConfigFichier(nom);
        if (lu && !lectureDemarrage)
            moteur->AfficheReglage();
        if (lu || config.erreur().isEmpty())
            return lu;
        // The file exists but could not be read. The default one then stays
        // as it is at exit: what it holds is the user's.
        const QString chemin = TconfigTelvo::nomConfig(nom);
        const bool defaut = chemin == TconfigTelvo::nomConfig(chem.fichierConfigDefaut);
        if (defaut && lectureDemarrage)
            configLue = false;
        // Said once, not again at every detection of the box.
        if (messageConfig && !signales.contains(chemin)) {
            signales.insert(chemin);
            messageConfig(defaut ? config.erreur() +
                                       QStringLiteral("\nIl ne sera pas remplacé à la fermeture "
                                                      "du programme.")
                                 : config.erreur());
        }
        return lu;
    };
    EcritConfig = [this](const QString &nom) { return EcritConfigFichier(nom); };
    messageConfig = [this](const QString &texte) { ::afficheErreur(texte, this); };
    connect(MainMenu->OpenConfigItem, &QAction::triggered, this,
            &TTelvoNexMain::OpenConfigItemClick);
    connect(MainMenu->SaveConfigItem, &QAction::triggered, this, &TTelvoNexMain::SaveConfigClick);
}

bool TTelvoNexMain::majEnCours() const
{
    return config.majEnCours();
}

bool TTelvoNexMain::LitConfigFichier(const QString &nom)
{
    fenetreVersReglage();
    // The engine's handlers of the controls the reading changes leave the
    // set-up alone meanwhile.
    moteur->setMajEnCours(true);
    const bool lu = config.LitConfig(nom);
    moteur->setMajEnCours(false);
    // A bad value stopped the reading part way.
    if (lu && !config.erreur().isEmpty() && messageConfig)
        messageConfig(config.erreur());
    return lu;
}

bool TTelvoNexMain::EcritConfigFichier(const QString &nom)
{
    fenetreVersReglage();
    return config.EcritConfig(nom);
}

void TTelvoNexMain::fenetreVersReglage()
{
    TreglageFenetre &r = reglFenetre;
    r.monocoup = BalayagePanel->MonocoupCB->isChecked();
    r.boutonSeul = acq.boutonSeul;
    r.pointAuto = PanelPoint->PointAutoCB->isChecked();
    r.ecartSignificatif = PanelPoint->EcartSE->value();
    r.sixVolts = UIToolBar->u3_6v_cb->isChecked();
    r.unAmpere = UIToolBar->I3_1A_cb->isChecked();
    sortiesVersReglage();
    r.sauveNum = regl.sauveNum;
    r.FreqMin = regl.FreqMin;
    r.FreqMax = regl.FreqMax;
}

void TTelvoNexMain::reglageVersFenetre()
{
    // The reader has applied the boxes' effects to the channels already: the
    // controls only show the new state.
    const TreglageFenetre &r = reglFenetre;
    const auto coche = [](QCheckBox *c, bool etat) {
        const QSignalBlocker b(c);
        c->setChecked(etat);
    };
    coche(BalayagePanel->MonocoupCB, r.monocoup);
    coche(PanelPoint->PointAutoCB, r.pointAuto);
    coche(UIToolBar->u3_6v_cb, r.sixVolts);
    coche(UIToolBar->I3_1A_cb, r.unAmpere);
    {
        const QSignalBlocker b(PanelPoint->EcartSE);
        PanelPoint->EcartSE->setValue(r.ecartSignificatif);
    }
    PanelPoint->montreEcart(r.pointAuto);
    for (int i = 4; i <= 9; ++i) {
        QToolButton *b = UIToolBar->bouton(i);
        const QSignalBlocker bloque(b);
        b->setChecked(graphe.voie(i).active);
    }
    reglageVersSorties();
}

void TTelvoNexMain::finLectureConfig()
{
    reglageVersFenetre();
    appliqueConfigLue(*moteur, etat, graphe, commandes, reglFenetre, Timer.interval());
}

QCoro::Task<bool> TTelvoNexMain::proposeReprise(TrepriseAcquisition &reprise, QByteArray octets)
{
    if (!confirmation(QStringLiteral("Restaurer l'acquisition interrompue ?"))) {
        reprise.efface();
        co_return true;
    }
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    // The set-up as a configuration file is read, then applied; the data,
    // which the new set-up erases, come after.
    const bool lu = reprise.lit(octets);
    moteur->RestaureReglages();
    if (const auto suite = co_await moteur->AfficheReglageAsync(); !suite)
        co_return false;
    if (!lu || !reprise.litDonnees(octets)) {
        reprise.efface();
        co_return true;
    }
    moteur->donneesRestaurees();
    reprise.donneesChangees(true);
    co_return true;
}

QString TTelvoNexMain::dialogueConfig(bool enregistrer)
{
    if (choixFichierConfig)
        return choixFichierConfig(enregistrer);
    return ::choixFichierConfig(this, enregistrer, regl.configPath);
}

// The commands and macros below take the link's turn: a configuration is
// read or written between two of the engine's sequences, never inside one.

void TTelvoNexMain::OpenConfigItemClick()
{
    moteur->aSonTour([this] { return ouvreConfig(); });
}

QCoro::Task<bool> TTelvoNexMain::ouvreConfig()
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    const QString nom = dialogueConfig(false);
    if (nom.isEmpty()) {
        moteur->RestaureReglages();
        co_return true;
    }
    if (!LitConfigFichier(nom) && !config.erreur().isEmpty() && messageConfig)
        messageConfig(config.erreur());
    // The controls follow the mode read, then the whole set-up is applied.
    moteur->RestaureReglages();
    co_return co_await moteur->AfficheReglageAsync();
}

void TTelvoNexMain::SaveConfigClick()
{
    moteur->aSonTour([this] { return enregistreConfig(); });
}

QCoro::Task<bool> TTelvoNexMain::enregistreConfig()
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    const QString nom = dialogueConfig(true);
    // Unlike the saves at exit and from the macros, the user asked for this
    // one and must know when it failed.
    if (!nom.isEmpty() && !EcritConfigFichier(nom) && messageConfig)
        messageConfig(config.erreur());
    moteur->RestaureReglages();
    co_return true;
}

void TTelvoNexMain::ConfigMacroLoad(const QString &fichier)
{
    moteur->aSonTour([this, fichier] { return chargeConfigMacro(fichier); });
}

QCoro::Task<bool> TTelvoNexMain::chargeConfigMacro(QString fichier)
{
    const auto message = std::exchange(messageConfig, nullptr);
    const bool lu = LitConfigFichier(fichier);
    messageConfig = message;
    if (lu)
        co_return co_await moteur->AfficheReglageAsync();
    co_return true;
}

void TTelvoNexMain::ConfigMacroSave(const QString &fichier)
{
    moteur->aSonTour([this, fichier] {
        if (EcritConfig)
            EcritConfig(fichier);
        return TmoteurAcq::fait();
    });
}
