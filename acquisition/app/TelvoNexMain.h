#pragma once

#include "DetectionTelvo.h"
#include "EtatTelvo.h"
#include "LectureVoie.h"
#include "VueMoteur.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QDialog;
class QGroupBox;
class QLabel;
class QPrinter;
class QSplitter;
class QTimer;
class QToolButton;
class TAffichageDlg;
class TCapteurDlg;
class TTelvoNexDlg;
class TTelvoFrequenceDlg;
class TUIcfgDlg;
class TRadarCfg;
class TVortanCfg;
class TaideTelvo;
class TgroupeSortie;
class TpanneauGBF;
class TpanneauOxymetre;
class TSA;
class TbandeAbsent;
class TbarreBananes;
class TbarreMode;
class TbarreOutils;
class TbarreStatut;
class TclavierDlg;
class TcommandesTelvo;
class TConstanteDlg;
class TconfigTelvo;
class TdecodeurTelvo;
class TechangeTelvo;
class Tgraphe;
class TlienTelvo;
class TmenuPrincipal;
class TmoteurAcq;
class TrepriseAcquisition;
class TOptionsDlg;
class TOscillo;
class TpanneauBalayage;
class TpanneauCardiaque;
class TpanneauClavier;
class TpanneauPoint;
class TpanneauVoies;
class TprogrammeTelvo;
class TSynchroDlg;
class TTelvoNexAbout;
class TVumetreForm;
class TvoieCalcDlg;
struct TcheminsTelvo;
struct TvaleursVoltmetres;
struct TetatTelvo;
struct TreglageFenetre;
struct TreglagesTelvo;

// Widgets of one channel slot, from the panels that show it.
struct TwidgetsVoie
{
    QGroupBox *GBvoie = nullptr;
    QLabel *LabelVoie = nullptr;
    QToolButton *BtnUI = nullptr;   // banana-input bar
    QToolButton *BtnVoie = nullptr; // abscissa bar
};

// The program's main window: made of its panels, it detects the box at its
// first activation, shows what the engine tells it and hands the user's
// commands to the engine, the exchange and the configuration files. The
// objects it works on are the program's (TprogrammeTelvo); the engine is
// bound once it exists (lie).
//
// What it asks of the box (the detection, the exit, a configuration read
// that sets up the engine again) runs as a sequence on the link, in turn with
// the engine's; the window never waits for the box. Closing waits for the
// exit's orders, then the window closes.
class TTelvoNexMain : public QMainWindow, public TvueMoteur
{
    Q_OBJECT
public:
    explicit TTelvoNexMain(TprogrammeTelvo &programme, QWidget *parent = nullptr);
    ~TTelvoNexMain() override;

    // The engine's commands, keys and hooks on the panels.
    void lie(TmoteurAcq &moteur);

    const TresultatDetection &detection() const { return detecte; }
    TwidgetsVoie widgetsVoie(int i) const;

    TmenuPrincipal *MainMenu;
    TbarreOutils *ToolBar;
    TbarreBananes *UIToolBar;
    TbandeAbsent *TelvoAbsent;
    TbarreMode *PanelMode;
    QLabel *pbSynchroPanel;
    TpanneauOxymetre *PanelOxymetre; // the oxymeter's calibration in air
    TpanneauBalayage *BalayagePanel;
    TpanneauPoint *PanelPoint;
    TpanneauCardiaque *CardiaquePanel;
    TpanneauClavier *ClavierGB;
    QWidget *PanelCourbe; // the graph side of the splitter
    TOscillo *Oscillo;
    QSplitter *PanelSplitGr;
    TpanneauVoies *PanelVoies;
    TpanneauGBF *PanelGBF;     // the function generator, above the graph
    TgroupeSortie *SAGroupBox; // "Sortie analogique" of the channel panel
    QLabel *StatusBarSynchro;
    TbarreStatut *StatusBar;

    bool premiereFois = true;
    bool PleinEcran = false;
    bool configLue = false; // the start-up configuration was read in this run

    // Configuration files: reading and writing one (tests replace them).
    std::function<bool(const QString &)> LitConfig;
    std::function<bool(const QString &)> EcritConfig;
    // What the configuration named on the clipboard does (set with the macro
    // server, TprogrammeTelvo::lieServeur).
    std::function<void(const QString &)> ChargeConfigPressePapier;

    // Configuration files (ConfigFenetre.cpp). LitConfigFichier and
    // EcritConfigFichier (a slot below) back the hooks LitConfig / EcritConfig.
    bool LitConfigFichier(const QString &nom);
    bool majEnCours() const;
    // The file chosen in the dialogs of the menu commands (empty: cancelled);
    // tests replace the dialog.
    std::function<QString(bool enregistrer)> choixFichierConfig;
    // Tells the user what went wrong with a configuration file or the
    // catalogue (a message box unless replaced).
    std::function<void(const QString &)> messageConfig;

    // Closing ("Quitter", the close button, "&Abandon" of the red band) with
    // displayed data neither saved, copied nor handed to Graduvex asks
    // first; true: quit all the same. A message box unless replaced.
    std::function<bool(const QString &)> confirmeSortie;
    static inline const QString texteSortie =
        QStringLiteral("L'acquisition n'a pas été enregistrée. Quitter quand même ?");

    // The trigger dialog, created at its first use.
    TSynchroDlg *dialogueSynchro();

    // The calculated channel (CalculFenetre.cpp). Its live value from the
    // channels' current values, after every reading; a refused expression
    // switches it off and is told to the user.
    void CalculeVoieCalculee();
    // A refusal of the calculated channel's expression: the panels show the
    // channel off, the message is shown from the event loop.
    void voieCalculeeRefusee(const QString &message);
    // "Grandeur calculée", created at its first use.
    TvoieCalcDlg *dialogueCalcul();

    // "Restaurer l'acquisition interrompue ?": yes puts the set-up and the
    // data of the recovery file back, no forgets them. A step of a sequence.
    QCoro::Task<bool> proposeReprise(TrepriseAcquisition &reprise, QByteArray octets);
    // Run once the exit is done (settings and default configuration saved).
    std::function<void()> sortieNormale;

    // Display (AffichageFenetre.cpp). The vumeter window exists from its
    // first use; the options dialog from the start.
    TVumetreForm *vumetre() const;
    TAffichageDlg *AffichageDlg;
    // The printer "Imprimer" prints on, as "Param. imprimante" set it up.
    // Without a printer it writes a PDF file (Documents/Graduvex/graphe.pdf
    // unless another file is set).
    QPrinter &imprimante();
    // The file "Exporter le graphe…" writes (empty: cancelled); tests
    // replace the dialog.
    std::function<QString()> choixFichierGraphe;

    // Channel dialogs (VoiesFenetre.cpp), created at their first use. Their
    // live readings reach the box through `accesBoitier`, as sequences.
    TTelvoNexDlg *telvoNexDlg();
    TUIcfgDlg *uiCfgDlg();
    TCapteurDlg *capteurDlg();
    // "Capsule radar", opened by any channel panel in the radar mode.
    TRadarCfg *radarCfg();
    TVortanCfg *vortanCfg();
    // "Capsule synchro" (FrequenceFenetre.cpp): the synchro capsule's channel
    // as trigger input or frequency meter.
    TTelvoFrequenceDlg *telvoFrequenceDlg();
    TaccesBoitier accesBoitier;
    // Outputs (SortiesFenetre.cpp). "S.A.": the generator's panel shown and
    // loaded, or the output stopped.
    void SABtnClick(bool enfonce);
    // The generator loaded with the panel's settings, in the running
    // sequence (nothing without "S.A." down on a TelvoNex).
    QCoro::Task<bool> ChargeGBF();
    // The dialog of a stimulation capsule; 'P' afterwards when the binary
    // output is not in use. A channel panel's click on such a capsule opens it.
    void SortieBinaireClick();
    // The stimulation dialog, created for each opening; tests replace how it
    // is shown.
    std::function<void(QDialog &)> montreDialogueStimulation;

signals:
    void detectionFinie(); // the detection ran to its end and its result is applied

public slots:
    void DetecteTelvo();
    void ComBtnClick();
    void Restaure();
    void WMConfigPressePapier(); // configuration named on the clipboard
    void AideTelvo();
    void OpenConfigItemClick(); // "Ouvrir config."
    void SaveConfigClick();     // "Enregistrer config."
    // The macros CONFIG|LOAD and CONFIG|SAVE: nothing is reported.
    void ConfigMacroLoad(const QString &fichier);
    void ConfigMacroSave(const QString &fichier);
    bool EcritConfigFichier(const QString &nom); // false: not written
    void RegSaveBtnClick();                      // "Traitements"
    void CapteursItemClick();
    // A click on a channel panel: the dialog of its input (channel index).
    void VoieAnaClick(int voie);
    void CapteurClick(); // the sensor input's panel
    void MajVoltmetres();
    void MajVoltmetresTous();
    void DispositionVoies();
    void VumetreBtnClick();
    void PleinEcranItemClick(); // "&Graphe plein écran", F5
    void VoltmetreItemClick();  // "&Voltmètre plein écran", F6
    void OscilloDblClick();
    void LoupeBtnClick();
    void AffichageOptionsClick();
    void PrintBtnClick();    // "Imprimer"
    void PrintParamClick();  // "Param. imprimante"
    void CopyGrBtnClick();   // "Copier le graphe"
    void ExportGrBtnClick(); // "Exporter le graphe…"
    // "Options générales" and "A propos..." (OptionsFenetre.cpp).
    void OptionsTPClick();
    void HelpAbout();
    // The graph's own commands and the mouse on it (SourisFenetre.cpp).
    void RepereBtnClick();
    void CurseursBtnClick(bool enfonce);
    // A click on the calculated channel's box: "Grandeur calculée".
    void VoieCalcClick();

public:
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
    void majVoltmetresTous() override;
    void ReglageVoies() override;
    void bananes(std::optional<bool> sixVolts, std::optional<bool> unAmpere) override;
    void curseurNormal() override;
    void afficheErreur(const QString &message) override;
    void afficheAvis(const QString &message) override;
    bool confirmation(const QString &message) override;
    bool choisitSynchro(TreglageSynchro &r, const QList<TvoieSynchro> &voies) override;
    void tracePoint(int voie) override;
    void texteVoie(int voie, const QString &texte) override;
    bool editeClavier() override;
    void dispositionClavier() override;
    void PrepareLigneClavier() override;
    void montreOxymetre(const TpanneauOxymetreEtat &e) override;

    // "Acquisition clavier", created at its first use.
    TclavierDlg *dialogueClavier();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void creeCentre();
    void lieConfig();
    void lieEchange();
    void lieAffichage();
    void lieOptions();
    void lieCalcul();
    QCoro::Task<bool> editeCalcul();
    void lieVoies();
    // The live reading paused, `charge` reads the channel into the dialog,
    // which then opens; its end sets the channels up again.
    void ouvreDialogueVoie(QDialog *d, std::function<void()> charge);
    void apresDialogueVoie(bool modif);
    void apresRadarCfg(bool ok);
    void apresFrequence(bool accepte);
    QCoro::Task<bool> ouvreDialogueVoieAsync(QPointer<QDialog> d, std::function<void()> charge);
    QCoro::Task<bool> litMot(QByteArray ordre, TreponseMot reponse);
    QCoro::Task<bool> envoieOrdre(QByteArray ordre);
    void lieSorties();
    void lieSortiesMoteur(TmoteurAcq &m);
    // The group "Sortie analogique" as the mode and the time base allow.
    void majGroupeSortie();
    // The generator's settings to and from the configuration's.
    void sortiesVersReglage();
    void reglageVersSorties();
    void stimulationSelonCapsules();
    QCoro::Task<bool> rampeSortie(double t);
    QCoro::Task<bool> suitNiveauSortie();
    QCoro::Task<bool> envoieSortie(QByteArray ordre);
    void montreValeurs(const TvaleursVoltmetres &v);
    void apresPeinture();
    void sortGraphe();
    void placeGraphe();
    void rentreGraphe();
    void lieSouris();
    void montreAide(int contexte);
    // The banana bar (BananesFenetre.cpp): an input button (c: its channel),
    // the range boxes, "?".
    void lieBananes();
    void ToolButton1Click(int c, bool enfonce);
    void I3_1A_cbClick(bool coche);
    void u3_6v_cbClick(bool coche);
    QCoro::Task<bool> basculeBanane(int c, bool enfonce);
    // The set-up after a banana control, unless an input test or a
    // configuration read is under way.
    QCoro::Task<bool> apresBanane();
    // The buttons show channels 4 … 9.
    void montreBoutonsBananes();
    // The threshold dropped on the graph: the set-up follows it.
    void seuilGlisse();
    void changeMode(TmodeAcq mode);
    void FormActivate();
    QCoro::Task<bool> DetecteTelvoAsync();
    QCoro::Task<bool> sortie();
    QCoro::Task<bool> ouvreConfig();
    QCoro::Task<bool> enregistreConfig();
    QCoro::Task<bool> chargeConfigMacro(QString fichier);
    QCoro::Task<bool> optionsGenerales();
    QCoro::Task<bool> aPropos();
    void LitConfigDemarrage();
    void fenetreVersReglage();
    void reglageVersFenetre();
    void finLectureConfig();
    QString dialogueConfig(bool enregistrer);
    QCoro::Task<bool> appliqueDetection();
    void lienPerdu();
    void montreAbsent(bool absent);

    Tgraphe &graphe;
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    TcommandesTelvo &commandes;
    TechangeTelvo &echange;
    TconfigTelvo &config;
    TreglageFenetre &reglFenetre;
    TetatTelvo &etat;
    TreglagesTelvo &regl;
    TetatAcquisition &acq;
    TSA &sa;
    const TcheminsTelvo &chem;
    QTimer &Timer;
    const QStringList args;
    QPointer<TmoteurAcq> moteur;

    TresultatDetection detecte;
    bool detectionEnCours = false;
    bool curseurDetection = false; // the hourglass of ComBtnClick
    bool sortieEnCours = false, sortieFaite = false, dansFermeture = false;
    bool lectureDemarrage = false;
    QPointer<TaideTelvo> aide;
    QPointer<TSynchroDlg> SynchroDlg;
    QPointer<TclavierDlg> ClavierDlg;
    QPointer<TConstanteDlg> ConstanteDlg;
    QPointer<TOptionsDlg> OptionsDlg;
    QPointer<TTelvoNexAbout> TelvoNexAbout;
    QPointer<TVumetreForm> VumetreForm;
    QPointer<TvoieCalcDlg> VoieCalcDlg;
    QPointer<TTelvoNexDlg> TelvoNexDlg;
    QPointer<TUIcfgDlg> UIcfgDlg;
    QPointer<TCapteurDlg> CapteurDlg;
    QPointer<TRadarCfg> RadarCfg;
    QPointer<TVortanCfg> VortanCfg;
    QPointer<TTelvoFrequenceDlg> TelvoFrequenceDlg;
    std::unique_ptr<QPrinter> printer;
    bool grapheSorti = false; // the graph panel is out of the splitter
};
