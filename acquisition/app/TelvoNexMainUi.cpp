// Construction of the main window's widgets. Names and tags are those the
// rest of the program looks widgets up by.
#include "TelvoNexMain.h"

#include "Oscillo.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stores the tag as a dynamic property named "tag", so any QObject can carry one, including
// buttons and group boxes; objects given no tag simply have no such property.
void setTag(QObject *o, int tag)
{
    o->setProperty("tag", tag);
}

// "short|long": tool tip = short part, status / caption = long part.
void setConseil(QWidget *w, const QString &conseil)
{
    // indexOf returns -1 when there is no bar, which sends both tips to the full text.
    const int barre = conseil.indexOf('|');
    w->setToolTip(barre < 0 ? conseil : conseil.left(barre));
    w->setStatusTip(barre < 0 ? conseil : conseil.mid(barre + 1));
}

// Creates a named, fixed-width line edit. Tips are set only for a non-empty text, so omitting the
// text leaves both tips unset rather than empty.
QLineEdit *champ(QWidget *parent, const char *nom, int largeur, const QString &conseil = {})
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setFixedWidth(largeur);
    if (!conseil.isEmpty())
        setConseil(e, conseil);
    return e;
}

// Creates a named spin box that its callers place right after the line edit it pairs with, such as
// DureeEdit with DureeSpin or FechEdit with DeltatSpin.
QSpinBox *fleches(QWidget *parent, const char *nom, const QString &conseil = {})
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(nom);
    // The wide symmetric range keeps the arrows usable in both directions for a long run of steps
    // before either bound stops them.
    s->setRange(-1000000, 1000000);
    // At 18 pixels wide, little more than the up and down arrows fit, so the box acts as a stepper
    // beside its line edit and not as a place to read a number.
    s->setFixedWidth(18);
    if (!conseil.isEmpty())
        setConseil(s, conseil);
    return s;
}

} // namespace

// This repeats setConseil's "short|long" split because setConseil takes a QWidget and a QAction is
// not one. An empty text leaves both tips unset. The action is parented to the window, so the
// window owns it.
QAction *TTelvoNexMain::action(const char *nom, const QString &texte, const QString &conseil)
{
    auto *a = new QAction(texte, this);
    a->setObjectName(nom);
    if (!conseil.isEmpty()) {
        const int barre = conseil.indexOf('|');
        a->setToolTip(barre < 0 ? conseil : conseil.left(barre));
        a->setStatusTip(barre < 0 ? conseil : conseil.mid(barre + 1));
    }
    return a;
}

void TTelvoNexMain::creeMenus()
{
    QMenuBar *mb = menuBar();
    // Every menu and action gets an object name here, because other code finds them by these
    // names.
    mb->setObjectName("MainMenu");

    QMenu *fichier = mb->addMenu("&Fichier");
    fichier->setObjectName("FichierMenu");
    fichier->addAction(action("OpenConfigItem", "Ouvrir config.", "|Lit une configuration"));
    fichier->addAction(
        action("SaveConfigItem", "Enregistrer config.", "|Enregistre la configuration"));
    fichier->addSeparator();
    fichier->addAction(action("FileSaveItem", "Enregistrer les données",
                              "|Enregistre les données au format tableur"));
    fichier->addSeparator();
    fichier->addAction(action("PrintItem", "Imprimer", "|Imprimer le graphe"));
    fichier->addAction(action("PrintParamItem", "Param. imprimante"));
    fichier->addSeparator();
    // Quit is the only File entry wired here. It closes the window.
    QAction *quitter = action("QuitterItem", "Quitter");
    connect(quitter, &QAction::triggered, this, &QWidget::close);
    fichier->addAction(quitter);

    QMenu *edition = mb->addMenu("Edition");
    edition->setObjectName("EditionMenu");
    // Names the menu's own title action separately from the menu, so the whole Edition entry in
    // the menu bar can be found by name.
    edition->menuAction()->setObjectName("EditionItem");
    edition->addAction(
        action("ClipSaveItem", "Copier les données", "|Copie les données dans le presse-papiers"));
    edition->addAction(
        action("CopyGrItem", "Copier le graphe", "|Copie le graphe dans le presse-papiers"));

    QMenu *affichage = mb->addMenu("Affichage");
    affichage->setObjectName("AffichageMenu");
    // Both full-screen entries are checkable, so F5 and F6 toggle a checked state instead of
    // firing a one-shot command.
    QAction *plein = action("pleinEcranItem", "&Graphe plein écran");
    plein->setShortcut(Qt::Key_F5);
    plein->setCheckable(true);
    affichage->addAction(plein);
    QAction *voltmetre = action("voltmetreItem", "&Voltmètre plein écran");
    voltmetre->setShortcut(Qt::Key_F6);
    voltmetre->setCheckable(true);
    affichage->addAction(voltmetre);
    affichage->addAction(action("AffichageOptionsItem", "Options d'affichage"));

    QMenu *options = mb->addMenu("Options");
    options->setObjectName("OptionsMenu");
    options->addAction(action("OptionsTPItem", "Options générales"));

    // Added straight to the menu bar, this is a top-level item with no drop-down menu.
    mb->addAction(action("CapteursItem", "Capteurs", "|Modifie rle fichier des capteurs"));

    QMenu *aideMenu = mb->addMenu("Aide");
    aideMenu->setObjectName("AideMenu");
    QAction *aideTelvo = action("AideTelvoItem", "Aide Telvo");
    // Uses the platform's standard help key sequence, not a fixed key.
    aideTelvo->setShortcut(QKeySequence::HelpContents);
    connect(aideTelvo, &QAction::triggered, this, &TTelvoNexMain::AideTelvo);
    aideMenu->addAction(aideTelvo);
    aideMenu->addAction(action("HelpAboutItem", "A propos..."));
}

void TTelvoNexMain::creeBarres()
{
    auto *barre = addToolBar("Commandes");
    barre->setObjectName("ToolBar");
    barre->setMovable(false);
    barre->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds a toolbar action through action(). A slot is connected only when one is given, and
    // the button is checkable only when bascule is true. The action is returned so the caller can
    // chain setEnabled or setVisible on it.
    const auto bouton = [&](const char *nom, const QString &texte, const QString &conseil,
                            void (TTelvoNexMain::*clic)() = nullptr, bool bascule = false) {
        QAction *a = action(nom, texte, conseil);
        a->setCheckable(bascule);
        if (clic)
            connect(a, &QAction::triggered, this, clic);
        barre->addAction(a);
        return a;
    };
    bouton("EnregistreBtn", "Acquisition", "|Lance l'acquisition",
           &TTelvoNexMain::EnregistreBtnClick);
    // Stop, Reset and Traitements start disabled, so only Acquisition and Reco. are usable when
    // the window first appears.
    bouton("StopBtn", "Arrêt", "Arrêt|Arrête l'acquisition en cours", &TTelvoNexMain::StopBtnClick)
        ->setEnabled(false);
    bouton("ResetBtn", "RàZ", "RàZ|Efface l'acquisition et recommence",
           &TTelvoNexMain::ResetBtnClick)
        ->setEnabled(false);
    QAction *undo = bouton("UndoBtn", "Défaire", "Défaire|Supprime le dernier point",
                           &TTelvoNexMain::UndoBtnClick);
    undo->setEnabled(false);
    // Undo is both disabled and hidden, so it stays invisible until other code shows it.
    undo->setVisible(false);
    bouton("RecoBtn", "Reco.", "Reco.|Reconnaissance des capsules", &TTelvoNexMain::RecoBtnClick);
    barre->addSeparator();
    bouton("RegSaveBtn", "Traitements", "Traitements|Envoi des données à Graduvex",
           &TTelvoNexMain::RegSaveBtnClick)
        ->setEnabled(false);
    bouton("RepereBtn", "Repère", "Repère|Ajoute un repère à l'instant courant",
           &TTelvoNexMain::RepereBtnClick)
        ->setVisible(false);
    // These checkable buttons get no slot here. Their toggles must be connected elsewhere by
    // object name.
    bouton("SABtn", "S.A.", "S.A.|Sortie analogique et générateur de fonctions", nullptr, true);
    barre->addSeparator();
    bouton("CurseursBtn", "Curseurs", "Curseurs|Curseurs de mesure", nullptr, true);
    bouton("LoupeBtn", "Loupe", "Autocalibrage", nullptr, true);
    bouton("VumetreBtn", "Vumètre", "Vumètre|Valeurs en grands caractères", nullptr, true);
    bouton("PlusBtn", "Affichage", "Options d'affichage");

    // The break forces the second toolbar onto its own row under the first, instead of beside it.
    addToolBarBreak();
    auto *ui = addToolBar("Entrées bananes");
    ui->setObjectName("UIToolBar");
    ui->setMovable(false);
    // Each toggle carries a tag. The tags 4 to 9 given to I1 through U3 match the channel indices
    // used below in nomsVoies and titres, where index 4 is I1 and index 9 is U3.
    const auto bascule = [&](const char *nom, const QString &texte, int tag) {
        auto *b = new QToolButton(ui);
        b->setObjectName(nom);
        b->setText(texte);
        b->setCheckable(true);
        setTag(b, tag);
        ui->addWidget(b);
    };
    // The check boxes get no tag and no tip, only a name.
    const auto caseCochee = [&](const char *nom, const QString &texte) {
        auto *c = new QCheckBox(texte, ui);
        c->setObjectName(nom);
        ui->addWidget(c);
    };
    bascule("I1Btn", " I1  ", 4);
    bascule("I2Btn", " I2 ", 5);
    bascule("I3Btn", " I3 ", 6);
    caseCochee("I3_1A_cb", "1 A");
    ui->addSeparator();
    bascule("U1Btn", " U1 ", 7);
    bascule("U2Btn", " U2 ", 8);
    bascule("U3Btn", " U3 ", 9);
    caseCochee("u3_6v_cb", "6 V");
    ui->addSeparator();
    // The "?" button gets a tip but no slot here.
    auto *cherche = new QToolButton(ui);
    cherche->setObjectName("ChercheUIbtn");
    cherche->setText("?");
    setConseil(cherche, "?|Recherche des entrées utilisées");
    ui->addWidget(cherche);
}

void TTelvoNexMain::creeCentre()
{
    auto *centre = new QWidget(this);
    centre->setObjectName("PanelCentre");
    auto *vCentre = new QVBoxLayout(centre);
    vCentre->setContentsMargins(2, 2, 2, 2);
    vCentre->setSpacing(2);

    // Red panel shown while no box answers.
    TelvoAbsent = new QFrame(centre);
    TelvoAbsent->setObjectName("TelvoAbsent");
    TelvoAbsent->setAutoFillBackground(true);
    TelvoAbsent->setStyleSheet("#TelvoAbsent { background: red; } #TelvoAbsent QLabel { color: "
                               "white; font-weight: bold; }");
    // StrongFocus lets the panel take keyboard focus, through both tabbing and clicking.
    TelvoAbsent->setFocusPolicy(Qt::StrongFocus);
    auto *hAbsent = new QHBoxLayout(TelvoAbsent);
    auto *absentLabel = new QLabel("TelvoNex non trouvé", TelvoAbsent);
    absentLabel->setObjectName("TelvoAbsentLabel");
    auto *com = new QPushButton("Vérifier la présence d'TelvoNex", TelvoAbsent);
    com->setObjectName("ComBtn");
    setConseil(com, "Recherche TelvoNex");
    connect(com, &QPushButton::clicked, this, &TTelvoNexMain::ComBtnClick);
    auto *escape = new QPushButton("&Abandon", TelvoAbsent);
    escape->setObjectName("EscapeBtn");
    // "Abandon" closes the main window, just like Quit.
    connect(escape, &QPushButton::clicked, this, &QWidget::close);
    hAbsent->addWidget(absentLabel);
    hAbsent->addStretch();
    hAbsent->addWidget(com);
    hAbsent->addWidget(escape);
    TelvoAbsent->hide();
    vCentre->addWidget(TelvoAbsent);

    auto *hCorps = new QHBoxLayout;
    // A stretch of 1 makes the body row take all vertical space left by the warning panel and the
    // bottom message.
    vCentre->addLayout(hCorps, 1);

    // Abscissa and mode bar.
    auto *mode = new QFrame(centre);
    mode->setObjectName("PanelMode");
    mode->setFrameShape(QFrame::StyledPanel);
    mode->setFixedWidth(120);
    auto *vMode = new QVBoxLayout(mode);
    auto *titreMode = new QLabel("Abscisse et mode d'acquisition", mode);
    titreMode->setWordWrap(true);
    titreMode->setAlignment(Qt::AlignCenter);
    vMode->addWidget(titreMode);
    // A tag below 0 means the button gets no tag property at all. Example: AcqClavierBtn and
    // AcqPointBtn are untagged, while AcqTempsBtn gets 10.
    const auto boutonMode = [&](const char *nom, const QString &texte, int tag,
                                const QString &conseil = {}) {
        auto *b = new QToolButton(mode);
        b->setObjectName(nom);
        b->setText(texte);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (tag >= 0)
            setTag(b, tag);
        if (!conseil.isEmpty())
            setConseil(b, conseil);
        vMode->addWidget(b);
        return b;
    };
    boutonMode("AcqTempsBtn", "Temps", 10, "Temps|Acquisition temporelle");
    boutonMode("AcqClavierBtn", "Clavier", -1, "Clavier|Abscisse tapée au clavier");
    boutonMode("AcqPointBtn", "Point", -1, "Point par point");
    vMode->addSpacing(8);
    // The two arrays must stay index-aligned, with 11 entries each. Entry i becomes a button named
    // nomsVoies[i], labelled textesVoies[i] and tagged i.
    const char *nomsVoies[11] = {"Voie0Btn",  "Voie1Btn",  "Voie2Btn",  "Voie3Btn",
                                 "I1VoieBtn", "I2VoieBtn", "I3VoieBtn", "U1VoieBtn",
                                 "U2VoieBtn", "U3VoieBtn", "U3cVoieBtn"};
    const QString textesVoies[11] = {"Voie 0", "Voie 1", "Voie 2", "Voie 3", "I1", "I2",
                                     "I3",     "U1",     "U2",     "U3",     "U3c"};
    for (int i = 0; i < 11; ++i)
        boutonMode(nomsVoies[i], textesVoies[i], i)->hide();
    vMode->addStretch();
    hCorps->addWidget(mode);

    auto *split = new QSplitter(Qt::Horizontal, centre);
    split->setObjectName("PanelSplitGr");
    hCorps->addWidget(split, 1);

    // Graph side: warnings, the time-base bar and the other mode bars, the graph.
    auto *courbe = new QWidget(split);
    courbe->setObjectName("PanelCourbe");
    auto *vCourbe = new QVBoxLayout(courbe);
    vCourbe->setContentsMargins(0, 0, 0, 0);
    vCourbe->setSpacing(2);

    // The no-trigger warning starts hidden and sits above the time-base bar.
    auto *pbSynchro = new QLabel("Pas de déclenchement : vérifier les branchements et changer "
                                 "éventuellement la fréquence d'échantillonnage",
                                 courbe);
    pbSynchro->setObjectName("pbSynchroPanel");
    pbSynchro->setStyleSheet("background: red; color: white; font-weight: bold; padding: 4px;");
    pbSynchro->setWordWrap(true);
    pbSynchro->hide();
    vCourbe->addWidget(pbSynchro);

    auto *balayage = new QWidget(courbe);
    balayage->setObjectName("BalayagePanel");
    auto *vBal = new QVBoxLayout(balayage);
    vBal->setContentsMargins(2, 2, 2, 2);
    vBal->setSpacing(2);
    auto *hBal = new QHBoxLayout;
    auto *hSynchro = new QHBoxLayout;
    vBal->addLayout(hBal);
    vBal->addLayout(hSynchro);
    hBal->addWidget(new QLabel("Durée", balayage));
    hBal->addWidget(champ(balayage, "DureeEdit", 70, "Durée de l'acquisition"));
    hBal->addWidget(fleches(balayage, "DureeSpin", "Durée de l'acquisition"));
    hBal->addSpacing(8);
    hBal->addWidget(new QLabel("Points", balayage));
    hBal->addWidget(champ(balayage, "NbreEdit", 55, "Nombre de points"));
    hBal->addWidget(fleches(balayage, "NombreSpin", "Nombre de points"));
    hBal->addSpacing(8);
    hBal->addWidget(new QLabel("Fréq. éch.", balayage));
    hBal->addWidget(champ(balayage, "FechEdit", 70, "Fréquence d'échantillonnage"));
    hBal->addWidget(fleches(balayage, "DeltatSpin", "Fréquenc d'échantillonnage"));
    hBal->addStretch();
    auto *dureeLabel = new QLabel("00:00:00", balayage);
    dureeLabel->setObjectName("DureeLabel");
    dureeLabel->hide();
    hBal->addWidget(dureeLabel);
    auto *gauge = new QProgressBar(balayage);
    gauge->setObjectName("Gauge");
    // The gauge starts empty, at its minimum of 0.
    gauge->setRange(0, 63);
    gauge->setValue(0);
    gauge->setFixedWidth(120);
    hBal->addWidget(gauge);
    auto *trigger = new QPushButton("Déclenchement", balayage);
    trigger->setObjectName("TriggerBtn");
    hSynchro->addWidget(trigger);
    auto *labelSynchro = new QLabel("Barre d'espace ou bouton Acquisition", balayage);
    labelSynchro->setObjectName("LabelSynchro");
    hSynchro->addWidget(labelSynchro);
    hSynchro->addStretch();
    auto *monocoup = new QCheckBox("Monocoup", balayage);
    monocoup->setObjectName("MonocoupCB");
    // Single-shot starts checked.
    monocoup->setChecked(true);
    hSynchro->addWidget(monocoup);
    vCourbe->addWidget(balayage);

    auto *point = new QWidget(courbe);
    point->setObjectName("PanelPoint");
    auto *hPoint = new QHBoxLayout(point);
    hPoint->setContentsMargins(2, 2, 2, 2);
    auto *auto_ = new QCheckBox("Acquisition automatique", point);
    auto_->setObjectName("PointAutoCB");
    hPoint->addWidget(auto_);
    auto *l16 = new QLabel("Ecart significatif", point);
    l16->setObjectName("Label16");
    auto *ecart = new QSpinBox(point);
    ecart->setObjectName("EcartSE");
    ecart->setRange(1, 5);
    auto *l17 = new QLabel("%", point);
    l17->setObjectName("Label17");
    // The casts give the initializer list one element type. Only the check box stays visible,
    // while the threshold label, spin box and percent sign start hidden.
    for (QWidget *w : {static_cast<QWidget *>(l16), static_cast<QWidget *>(ecart),
                       static_cast<QWidget *>(l17)}) {
        hPoint->addWidget(w);
        w->hide();
    }
    hPoint->addStretch();
    // The point-by-point, cardiac and keyboard panels all start hidden, so the time-base bar is
    // the only mode bar shown at first.
    point->hide();
    vCourbe->addWidget(point);

    auto *cardiaque = new QWidget(courbe);
    cardiaque->setObjectName("CardiaquePanel");
    auto *hCard = new QHBoxLayout(cardiaque);
    hCard->setContentsMargins(2, 2, 2, 2);
    auto *dureeCard = new QLabel("Durée", cardiaque);
    setConseil(dureeCard, "Durée de l'acquisition");
    hCard->addWidget(dureeCard);
    hCard->addWidget(champ(cardiaque, "DureeCardiaqueEdit", 80));
    hCard->addWidget(fleches(cardiaque, "DureeCardiaqueSpin"));
    auto *dureeCardLabel = new QLabel("00:00:00", cardiaque);
    dureeCardLabel->setObjectName("DureeCardiaqueLabel");
    dureeCardLabel->setStyleSheet("background: black; color: white; padding: 2px;");
    hCard->addWidget(dureeCardLabel);
    hCard->addStretch();
    cardiaque->hide();
    vCourbe->addWidget(cardiaque);

    auto *clavier = new QGroupBox(courbe);
    clavier->setObjectName("ClavierGB");
    auto *vClavier = new QVBoxLayout(clavier);
    // A grid of 2 rows and 1 column with both headers hidden, so only the cells show.
    auto *grille = new QTableWidget(2, 1, clavier);
    grille->setObjectName("ClavierGrid");
    grille->horizontalHeader()->hide();
    grille->verticalHeader()->hide();
    vClavier->addWidget(grille);
    clavier->hide();
    vCourbe->addWidget(clavier);

    // Dereferences graphe_, so graphe_ must point to a live object before creeCentre runs.
    Oscillo = new TOscillo(*graphe_, courbe);
    Oscillo->setObjectName("Oscillo");
    Oscillo->setMinimumSize(200, 150);
    Oscillo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A stretch of 1 gives the graph all spare height in the graph column.
    vCourbe->addWidget(Oscillo, 1);

    // Channel panel: one group box per channel slot, bound by tag.
    auto *panneau = new QWidget(split);
    panneau->setObjectName("PanelVoies");
    auto *vVoies = new QVBoxLayout(panneau);
    vVoies->setContentsMargins(2, 0, 2, 0);
    // There are 13 slots, indexed like the channel buttons for 0 to 10, plus 12 for the computed
    // value. Index 11 has an empty title and is skipped by the loop.
    const QString titres[13] = {"Voie 0", "Voie 1", "Voie 2", "Voie 3",         "I1", "I2",    "I3",
                                "U1",     "U2",     "U3",     "Capteur sur U3", "",   "Calcul"};
    for (int i = 0; i < 13; ++i) {
        if (i == 11)
            continue; // the keyboard variable has its own box
        auto *gb = new QGroupBox(titres[i], panneau);
        // Example: slot 3 gives the group box GBvoie3, holding the label LabelVoie3, tagged 3. No
        // GBvoie11 or LabelVoie11 exists.
        gb->setObjectName(QStringLiteral("GBvoie%1").arg(i));
        setTag(gb, i);
        auto *vGb = new QVBoxLayout(gb);
        auto *label = new QLabel(gb);
        label->setObjectName(QStringLiteral("LabelVoie%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        vGb->addWidget(label);
        // Only the sensor-on-U3 box (10) and the computed box (12) start visible. The rest wait to
        // be shown.
        gb->setVisible(i == 10 || i == 12);
        vVoies->addWidget(gb);
    }
    vVoies->addStretch();
    split->addWidget(courbe);
    split->addWidget(panneau);
    // Spare width goes three parts to the graph and one to the channel panel, starting from 640
    // and 250 pixels.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({640, 250});

    auto *synchroBar = new QLabel("Pendant une acquisition rapide, pas de reconnaissance "
                                  "automatique. Utiliser le bouton Reco.",
                                  centre);
    synchroBar->setObjectName("StatusBarSynchro");
    synchroBar->hide();
    vCentre->addWidget(synchroBar);

    setCentralWidget(centre);

    QStatusBar *sb = statusBar();
    sb->setObjectName("StatusBar");
    sb->setSizeGripEnabled(true);
    // statut must hold at least two labels. The first has stretch 0 and a 200-pixel minimum, while
    // the second, with stretch 1, takes the rest of the bar.
    for (int i = 0; i < 2; ++i) {
        statut[i] = new QLabel(sb);
        statut[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        sb->addWidget(statut[i], i == 0 ? 0 : 1);
    }
    statut[0]->setMinimumWidth(200);
    statut[0]->setText("Acquisition temporelle");
}
