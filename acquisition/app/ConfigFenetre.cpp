// The main window's side of the configuration files: the menu commands, the
// hooks used at start-up, at exit and by the macros, and the copy of the
// window's controls to and from the set-up the files hold.
#include "TelvoNexMain.h"

#include "BaseTemps.h"
#include "Boites.h"
#include "CommandesTelvo.h"
#include "ConfigTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "ServeurDDE.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

void TTelvoNexMain::initConfig()
{
    config = std::make_unique<TconfigTelvo>(*graphe_, reglFenetre);
    config->finLecture = [this] { finLectureConfig(); };
    // The constants of the transfer live in the default file, whatever file
    // is read later.
    TconfigTelvo::litConstantes(chem.fichierConfigDefaut, reglFenetre);

    LitConfig = [this](const QString &nom) {
        const bool lu = LitConfigFichier(nom);
        if (lu && !lectureDemarrage)
            AfficheReglage();
        return lu;
    };
    EcritConfig = [this](const QString &nom) { return EcritConfigFichier(nom); };
    messageConfig = [this](const QString &texte) { ::afficheErreur(texte, this); };
    connect(findChild<QAction *>("OpenConfigItem"), &QAction::triggered, this,
            &TTelvoNexMain::OpenConfigItemClick);
    connect(findChild<QAction *>("SaveConfigItem"), &QAction::triggered, this,
            &TTelvoNexMain::SaveConfigClick);
}

bool TTelvoNexMain::majEnCours() const
{
    return config && config->majEnCours();
}

bool TTelvoNexMain::LitConfigFichier(const QString &nom)
{
    fenetreVersReglage();
    // The engine's handlers of the controls the reading changes leave the
    // set-up alone meanwhile.
    moteur_->majEnCours = true;
    const bool lu = config->LitConfig(nom);
    moteur_->majEnCours = false;
    // A bad value stopped the reading part way.
    if (lu && !config->erreur().isEmpty() && messageConfig)
        messageConfig(config->erreur());
    return lu;
}

bool TTelvoNexMain::EcritConfigFichier(const QString &nom)
{
    fenetreVersReglage();
    return config->EcritConfig(nom);
}

void TTelvoNexMain::fenetreVersReglage()
{
    TreglageFenetre &r = reglFenetre;
    r.monocoup = findChild<QCheckBox *>("MonocoupCB")->isChecked();
    r.boutonSeul = acq.boutonSeul;
    r.pointAuto = findChild<QCheckBox *>("PointAutoCB")->isChecked();
    r.ecartSignificatif = findChild<QSpinBox *>("EcartSE")->value();
    r.sixVolts = findChild<QCheckBox *>("u3_6v_cb")->isChecked();
    r.unAmpere = findChild<QCheckBox *>("I3_1A_cb")->isChecked();
    r.SAactive = findChild<QAction *>("SABtn")->isChecked();
    r.sauveNum = regl.sauveNum;
    r.FreqMin = regl.FreqMin;
    r.FreqMax = regl.FreqMax;
}

void TTelvoNexMain::reglageVersFenetre()
{
    // The reader has applied the boxes' effects to the channels already: the
    // controls only show the new state.
    const TreglageFenetre &r = reglFenetre;
    const auto coche = [this](const char *nom, bool etat) {
        auto *c = findChild<QCheckBox *>(nom);
        const QSignalBlocker b(c);
        c->setChecked(etat);
    };
    coche("MonocoupCB", r.monocoup);
    coche("PointAutoCB", r.pointAuto);
    coche("u3_6v_cb", r.sixVolts);
    coche("I3_1A_cb", r.unAmpere);
    {
        auto *ecart = findChild<QSpinBox *>("EcartSE");
        const QSignalBlocker b(ecart);
        ecart->setValue(r.ecartSignificatif);
    }
    // "Ecart significatif" shows with automatic acquisition only.
    for (const char *nom : {"Label16", "EcartSE", "Label17"})
        findChild<QWidget *>(nom)->setVisible(r.pointAuto);
    {
        QAction *sa = findChild<QAction *>("SABtn");
        const QSignalBlocker b(sa);
        sa->setChecked(r.SAactive);
    }
    for (int i = 4; i <= 9; ++i)
        if (QToolButton *b = voies[size_t(i)].BtnUI) {
            const QSignalBlocker bloque(b);
            b->setChecked(graphe_->voie(i).active);
        }
    regl.sauveNum = r.sauveNum;
    regl.FreqMin = r.FreqMin;
    regl.FreqMax = r.FreqMax;
    // The engine holds the single-shot box and the manual start.
    moteur_->barre.monocoup = r.monocoup;
    moteur_->pointAuto = r.pointAuto;
    acq.boutonSeul = r.boutonSeul;
}

void TTelvoNexMain::finLectureConfig()
{
    reglageVersFenetre();
    // The displayed acquisition is gone: the data commands wait for new data
    // and the next acquisition is drawn as it comes.
    moteur_->EffaceDonnees();
    // A period the box can produce for the duration and count read.
    TbaseTemps b;
    b.duree = acq.duree;
    b.deltat = acq.deltat;
    b.NbreInter = graphe_->NbreInter;
    b.mode = acq.modeAcq;
    b.lent = moteur_->lent();
    for (int i = 0; i <= std::min<int>(graphe_->VoieAnaMax, 13) && b.NbreVoie < 4; ++i)
        if (graphe_->voie(i).active)
            ++b.NbreVoie;
    b.estTelvoNex = acq.estTelvoNex;
    b.hauteFreqPermis = commandes_->hauteFreqPermis;
    b.intervalle = Timer->interval();
    AjusteDeltat(b);
    acq.duree = b.duree;
    acq.deltat = b.deltat;
    graphe_->NbreInter = b.NbreInter;
    moteur_->monocoupTemporaire = false;
    // The output takes the expression read, as when "S.A." is applied.
    if (!reglFenetre.expressionArbitraire.isEmpty())
        reglFenetre.expressionSA = reglFenetre.expressionArbitraire;
}

QString TTelvoNexMain::dialogueConfig(bool enregistrer)
{
    if (choixFichierConfig)
        return choixFichierConfig(enregistrer);
    QFileDialog d(this,
                  enregistrer ? QStringLiteral("Enregistrer config.")
                              : QStringLiteral("Ouvrir config."),
                  regl.configPath, QStringLiteral("Configuration (*.mt2)"));
    d.setDefaultSuffix(QStringLiteral("mt2"));
    d.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

void TTelvoNexMain::OpenConfigItemClick()
{
    moteur_->SuspendReglages();
    const QString nom = dialogueConfig(false);
    if (nom.isEmpty()) {
        moteur_->RestaureReglages();
        return;
    }
    if (!LitConfigFichier(nom) && !config->erreur().isEmpty() && messageConfig)
        messageConfig(config->erreur());
    // The controls follow the mode read, then the whole set-up is applied.
    moteur_->RestaureReglages();
    AfficheReglage();
}

void TTelvoNexMain::SaveConfigClick()
{
    moteur_->SuspendReglages();
    const QString nom = dialogueConfig(true);
    // Unlike the saves at exit and from the macros, the user asked for this
    // one and must know when it failed.
    if (!nom.isEmpty() && !EcritConfigFichier(nom) && messageConfig)
        messageConfig(config->erreur());
    moteur_->RestaureReglages();
}

void TTelvoNexMain::ConfigMacroLoad(const QString &fichier)
{
    const auto message = std::exchange(messageConfig, nullptr);
    const bool lu = LitConfigFichier(fichier);
    messageConfig = message;
    if (lu)
        AfficheReglage();
}

void TTelvoNexMain::ConfigMacroSave(const QString &fichier)
{
    EcritConfigFichier(fichier);
}

void lieServeurConfig(TserveurDDE &serveur, TTelvoNexMain &fenetre)
{
    QObject::connect(&serveur, &TserveurDDE::chargeConfig, &fenetre,
                     &TTelvoNexMain::ConfigMacroLoad);
    QObject::connect(&serveur, &TserveurDDE::sauveConfig, &fenetre,
                     &TTelvoNexMain::ConfigMacroSave);
    QObject::connect(&serveur, &TserveurDDE::focus, &fenetre, &TTelvoNexMain::Restaure);
    TTelvoNexMain *f = &fenetre;
    fenetre.ChargeConfigPressePapier = [f](const QString &texte) {
        const QString chemin = cheminConfigPressePapiers(texte, f->chemins().repertoireDocuments);
        if (!chemin.isEmpty() && f->LitConfig)
            f->LitConfig(chemin);
    };
}
