#pragma once

#include "CheminsTelvo.h"
#include "DetectionTelvo.h"
#include "EtatProgramme.h"
#include "ReglageFenetre.h"
#include "VueMoteur.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class TaideTelvo;
class TcommandesTelvo;
class TconfigTelvo;
class TdecodeurTelvo;
class TechangeTelvo;
class Tgraphe;
class TlienTelvo;
class TmoteurAcq;
class TOscillo;
class TpuitsGraphe;
class TserveurDDE;

// Widgets of one channel slot, bound by their tag.
struct TwidgetsVoie
{
    QGroupBox *GBvoie = nullptr;
    QLabel *LabelVoie = nullptr;
    QToolButton *BtnUI = nullptr;   // banana-input bar
    QToolButton *BtnVoie = nullptr; // abscissa bar
};

// The program's main window: builds the widgets, detects the box at its
// first activation, owns the link, the timers, the graph model and the
// acquisition engine, and shows what the engine tells it.
class TTelvoNexMain : public QMainWindow, public TvueMoteur
{
    Q_OBJECT
public:
    explicit TTelvoNexMain(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TTelvoNexMain() override;

    TlienTelvo &VoieSerie() { return *lien; }
    const TreglagesTelvo &reglages() const { return regl; }
    TreglagesTelvo &reglages() { return regl; }
    TetatTelvo &etat() { return etat_; }
    const TcheminsTelvo &chemins() const { return chem; }
    const TresultatDetection &detection() const { return detecte; }
    const TwidgetsVoie &widgetsVoie(int i) const { return voies.at(size_t(i)); }
    Tgraphe &graphe() { return *graphe_; }
    TmoteurAcq &moteur() { return *moteur_; }
    TcommandesTelvo &commandes() { return *commandes_; }
    TdecodeurTelvo &decodeur() { return *decodeur_; }
    TOscillo *oscillo() const { return Oscillo; }
    TechangeTelvo &echange() { return *echange_; }
    QTimer *Timer = nullptr;
    QTimer *TimerGBF = nullptr;

    bool premiereFois = true;
    bool PleinEcran = false;
    bool configLue = false; // the start-up configuration was read in this run

    // Hooks of the later layers (configuration file, engine).
    std::function<bool(const QString &)> LitConfig;                // read a configuration file
    std::function<bool(const QString &)> EcritConfig;              // write one
    std::function<void(const QString &)> ChargeConfigPressePapier; // message 0x402

    // Configuration files (ConfigFenetre.cpp). LitConfigFichier and
    // EcritConfigFichier back the hooks LitConfig / EcritConfig.
    bool LitConfigFichier(const QString &nom);
    bool EcritConfigFichier(const QString &nom);
    bool majEnCours() const;
    const TreglageFenetre &reglageFenetre() const { return reglFenetre; }
    // The file chosen in the dialogs of the menu commands (empty: cancelled);
    // tests replace the dialog.
    std::function<QString(bool enregistrer)> choixFichierConfig;
    // Tells the user what went wrong with a configuration file (a message
    // box unless replaced).
    std::function<void(const QString &)> messageConfig;

    // Status bar panel 0 (mode) and 1 (what to do now).
    QString texteStatut(int panneau) const;

public slots:
    void DetecteTelvo();
    void ComBtnClick();
    void Restaure();
    void WMConfigPressePapier(); // message 0x402: configuration named on the clipboard
    void AideTelvo();
    void OpenConfigItemClick(); // "Ouvrir config."
    void SaveConfigClick();     // "Enregistrer config."
    // The macros CONFIG|LOAD and CONFIG|SAVE: nothing is reported.
    void ConfigMacroLoad(const QString &fichier);
    void ConfigMacroSave(const QString &fichier);

    // Call points of the engine; they do little or nothing yet.
    void AfficheReglage();
    void MajBoutons();
    void TimerTimer();
    void LanceReco();
    void TriggerAvail(const QByteArray &octets);
    void DesactiveHauteFreq();
    void EnregistreBtnClick();
    void StopBtnClick();
    void ResetBtnClick();
    void UndoBtnClick();
    void RecoBtnClick();
    void RegSaveBtnClick();
    void FileSaveBtnClick(); // "Enregistrer les données"
    void ClipSaveBtnClick(); // "Copier les données"
    void CapteursItemClick();
    void RepereBtnClick();
    void TriggerBtnClick();

    // What the engine shows.
    void appliqueBoutons(const TetatBoutons &b) override;
    void appliquePanneaux(const TpanneauxMode &p) override;
    void appliqueBarre(const TbarreBase &b) override;
    void setStatut(int panneau, const QString &texte) override;
    void montrePbSynchro(bool visible) override;
    void montreDuree(bool visible, const QString &texte) override;
    void setProgression(int valeur, int maximum) override;
    void repeint() override;
    void repeintImmediat() override;
    void traceCourbes() override;
    void majVoltmetres() override;
    void ReglageVoies() override;
    void curseurNormal() override;
    void afficheErreur(const QString &message) override;
    bool confirmation(const QString &message) override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void creeMenus();
    void creeBarres();
    void creeCentre();
    void lieVoies();
    void lieMoteur();
    void lieBalayage();
    void lieEchange();
    void changeMode(TmodeAcq mode);
    void FormActivate();
    void LitConfigDemarrage();
    void initConfig();
    void fenetreVersReglage();
    void reglageVersFenetre();
    void finLectureConfig();
    QString dialogueConfig(bool enregistrer);
    void appliqueDetection();
    void lienPerdu();
    // The stored settings that the graph and the channels hold themselves.
    void appliqueReglages();
    void montreAbsent(bool absent);
    QAction *action(const char *nom, const QString &texte, const QString &conseil = {});

    std::unique_ptr<Tgraphe> graphe_;
    std::unique_ptr<TpuitsGraphe> puits_;
    std::unique_ptr<TdecodeurTelvo> decodeur_;
    std::unique_ptr<TcommandesTelvo> commandes_;
    TmoteurAcq *moteur_ = nullptr;
    std::unique_ptr<TechangeTelvo> echange_;
    TOscillo *Oscillo = nullptr;
    TetatTelvo etat_;
    TreglagesTelvo &regl = etat_.reglages;
    TetatAcquisition &acq = etat_.acq;
    TcheminsTelvo chem;
    QStringList args;
    TlienTelvo *lien;
    TresultatDetection detecte;
    bool detectionEnCours = false;
    std::array<TwidgetsVoie, 14> voies{};
    QFrame *TelvoAbsent = nullptr;
    QLabel *statut[2] = {nullptr, nullptr};
    QPointer<TaideTelvo> aide;
    TreglageFenetre reglFenetre;
    std::unique_ptr<TconfigTelvo> config;
    bool lectureDemarrage = false;
};

// The configuration requests of the macro server and of message 0x402 go to
// the window.
void lieServeurConfig(TserveurDDE &serveur, TTelvoNexMain &fenetre);
