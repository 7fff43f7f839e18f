// The main window and its displays: live values on the channel panel and in
// the vumeter, full-screen graph and voltmeter, automatic zoom and display
// options, printing, the graph's image on the clipboard and in a file.
#include "TelvoNexMain.h"

#include "GroupeSortie.h"

#include "AffichageDlg.h"
#include "BarreOutils.h"
#include "CheminsTelvo.h"
#include "ChoixFichier.h"
#include "ExportGraphe.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "PanneauOxymetre.h"
#include "PanneauVoies.h"
#include "Voltmetres.h"
#include "VumetreForm.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

TTelvoNexMain::~TTelvoNexMain() = default;

// Creates the display options dialog and connects the tool bar, menu and graph signals to the
// display handlers.
void TTelvoNexMain::lieAffichage()
{
    AffichageDlg = new TAffichageDlg(graphe, this);
    TmenuPrincipal *m = MainMenu;
    connect(ToolBar->VumetreBtn, &QAction::triggered, this, &TTelvoNexMain::VumetreBtnClick);
    connect(ToolBar->LoupeBtn, &QAction::triggered, this, &TTelvoNexMain::LoupeBtnClick);
    connect(ToolBar->PlusBtn, &QAction::triggered, this, &TTelvoNexMain::AffichageOptionsClick);
    connect(m->AffichageOptionsItem, &QAction::triggered, this,
            &TTelvoNexMain::AffichageOptionsClick);
    // The menu items carry F5 and F6: one path for the key and the click.
    connect(m->pleinEcranItem, &QAction::triggered, this, &TTelvoNexMain::PleinEcranItemClick);
    connect(m->voltmetreItem, &QAction::triggered, this, &TTelvoNexMain::VoltmetreItemClick);
    connect(Oscillo, &TOscillo::doubleClic, this, &TTelvoNexMain::OscilloDblClick);
    connect(Oscillo, &TOscillo::peint, this, &TTelvoNexMain::apresPeinture);
    connect(PanelVoies, &TpanneauVoies::redimensionne, this, &TTelvoNexMain::DispositionVoies);
    connect(m->PrintItem, &QAction::triggered, this, &TTelvoNexMain::PrintBtnClick);
    connect(m->PrintParamItem, &QAction::triggered, this, &TTelvoNexMain::PrintParamClick);
    connect(m->CopyGrItem, &QAction::triggered, this, &TTelvoNexMain::CopyGrBtnClick);
    connect(m->ExportGrItem, &QAction::triggered, this, &TTelvoNexMain::ExportGrBtnClick);
    // The channel panel may be narrowed down to its values.
    PanelVoies->setMinimumWidth(40);
}

// ---------------------------------------------------------------- live values

void TTelvoNexMain::montreValeurs(const TvaleursVoltmetres &v)
{
    // The channel panel and the crosshairs always get the values; the vumeter only if it exists.
    PanelVoies->appliqueValeurs(v);
    Oscillo->majReticules(v.reticules);
    if (!VumetreForm)
        return;
    // Only the vumeter labels that carry a value are rewritten; the others keep their text.
    for (int i = 0; i < NbreAfficheurs; ++i)
        if (v.LabelVumetre[std::size_t(i)])
            if (QLabel *l = VumetreForm->LabelVumetre(i))
                l->setText(*v.LabelVumetre[std::size_t(i)]);
}

void TTelvoNexMain::MajVoltmetres()
{
    TcontexteVoltmetres c;
    // 50 Hz filtering counts as off while no engine exists.
    c.filtrage50Hz = moteur && moteur->filtrage50Hz();
    c.gammeFrequence = acq.gammeFrequence;
    c.oxymetreVisible = !PanelOxymetre->isHidden();
    montreValeurs(::MajVoltmetres(graphe, acq, c));
}

void TTelvoNexMain::MajVoltmetresTous()
{
    montreValeurs(::MajVoltmetresTous(graphe, acq.gammeFrequence));
}

// After a full repaint of the graph the values are written again; those the
// mode leaves alone stay empty.
void TTelvoNexMain::apresPeinture()
{
    // With no curve or no channel there is nothing to rewrite.
    if (graphe.NbreCourbe == 0 || acq.NbreVoie == 0)
        return;
    // Clears channels 0 up to the smaller of VoieAnaMax and VoieCapteurIndex; MajVoltmetres then
    // refills those the mode sets.
    for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, VoieCapteurIndex); ++i)
        if (QLabel *l = PanelVoies->LabelVoie[std::size_t(i)])
            l->clear();
    MajVoltmetres();
}

void TTelvoNexMain::DispositionVoies()
{
    // The analog output's group takes its height off the channels.
    PanelVoies->DispositionVoies(graphe, acq.NbreVoie,
                                 SAGroupBox->isHidden() ? 0 : SAGroupBox->sizeHint().height());
    if (VumetreForm)
        VumetreForm->Disposition();
}

TVumetreForm *TTelvoNexMain::vumetre() const
{
    return VumetreForm;
}

void TTelvoNexMain::VumetreBtnClick()
{
    // The vumeter is built on first use and then only shown or hidden; its closing unchecks the
    // button.
    const bool bas = ToolBar->VumetreBtn->isChecked();
    if (bas && !VumetreForm) {
        TpanneauVoies *p = PanelVoies;
        VumetreForm = new TVumetreForm(
            graphe,
            [p](int i) {
                // Titles are read from the group boxes at each call, so they follow any renaming
                // of the channels.
                const QGroupBox *gb = p->GBvoie.at(std::size_t(i));
                return gb ? gb->title() : QString();
            },
            this);
        VumetreForm->setWindowTitle(acq.estTelvoNex ? QStringLiteral("Telvo Nex")
                                                    : QStringLiteral("Micro Telvo II"));
        connect(VumetreForm, &TVumetreForm::cache, this,
                [this] { ToolBar->VumetreBtn->setChecked(false); });
    }
    if (bas) {
        VumetreForm->show();
        MajVoltmetres();
    } else if (VumetreForm) {
        VumetreForm->hide();
    }
}

// ---------------------------------------------------------------- full screen

// The graph panel out of the layout, over the window below the tool bar.
void TTelvoNexMain::sortGraphe()
{
    if (!grapheSorti) {
        grapheSorti = true;
        // Reparenting takes the panel out of the splitter, and a reparented widget must be shown
        // again.
        PanelCourbe->setParent(this);
        PanelCourbe->show();
    }
    placeGraphe();
}

void TTelvoNexMain::placeGraphe()
{
    if (!grapheSorti)
        return;
    // Placed below the menu and tool bars and above the status bar. The height is clamped at 0 for
    // a very small window.
    const int haut = menuBar()->height() + ToolBar->height();
    PanelCourbe->setGeometry(0, haut, width(),
                             std::max(height() - haut - statusBar()->height(), 0));
    PanelCourbe->raise();
}

void TTelvoNexMain::rentreGraphe()
{
    if (!grapheSorti)
        return;
    grapheSorti = false;
    const int largeur = PanelVoies->width();
    // Example: splitter 800 px wide and channel panel 150 px give sizes {650, 150}, so the channel
    // panel keeps its width.
    PanelSplitGr->insertWidget(0, PanelCourbe);
    PanelCourbe->show();
    PanelSplitGr->setSizes({std::max(PanelSplitGr->width() - largeur, 0), largeur});
}

void TTelvoNexMain::PleinEcranItemClick()
{
    // Full screen and voltmeter exclude each other. Triggering the other checked item unchecks it
    // and runs its own handler.
    if (MainMenu->pleinEcranItem->isChecked()) {
        if (MainMenu->voltmetreItem->isChecked())
            MainMenu->voltmetreItem->trigger();
        sortGraphe();
    } else {
        rentreGraphe();
    }
}

void TTelvoNexMain::VoltmetreItemClick()
{
    // Unchecked, the channel panel gets 120 px. Checked, it takes nearly the whole width. Example:
    // a 5 px handle and an 800 px splitter give sizes {675, 120} unchecked.
    int largeur = 120;
    if (MainMenu->voltmetreItem->isChecked()) {
        if (MainMenu->pleinEcranItem->isChecked())
            MainMenu->pleinEcranItem->trigger();
        largeur = width() - PanelSplitGr->handleWidth() - 4;
    }
    const int total = PanelSplitGr->width() - PanelSplitGr->handleWidth();
    largeur = std::min(largeur, total);
    PanelSplitGr->setSizes({std::max(total - largeur, 0), largeur});
    DispositionVoies();
}

void TTelvoNexMain::OscilloDblClick()
{
    // The double click maximises the window and takes the graph out of the layout, or undoes both.
    PleinEcran = !PleinEcran;
    if (PleinEcran) {
        showMaximized();
        sortGraphe();
    } else {
        rentreGraphe();
        showNormal();
    }
}

void TTelvoNexMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // Keeps a graph taken out of the layout covering the resized window.
    placeGraphe();
}

// ---------------------------------------------------------------- zoom and options

void TTelvoNexMain::LoupeBtnClick()
{
    graphe.loupeAuto = ToolBar->LoupeBtn->isChecked();
    repeint();
}

void TTelvoNexMain::AffichageOptionsClick()
{
    if (!AffichageDlg->Execute())
        return;
    // The drawing style is in force at once (the data tables carry it).
    graphe.appliqueModeTrace();
    {
        // The button follows the dialog's choice without emitting its signals.
        const QSignalBlocker bloque(ToolBar->LoupeBtn);
        ToolBar->LoupeBtn->setChecked(graphe.loupeAuto);
    }
    repeint();
}

// ---------------------------------------------------------------- printing and copy

QPrinter &TTelvoNexMain::imprimante()
{
    // Created once and kept, so page setup and later prints share the same printer.
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setCreator(QStringLiteral("TelvoNex"));
        printer->setDocName(QStringLiteral("Graphe"));
        // An empty PDF output goes to the documents folder by default.
        if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
            printer->setOutputFileName(chem.repertoireDocuments + QStringLiteral("graphe.pdf"));
    }
    return *printer;
}

void TTelvoNexMain::PrintBtnClick()
{
    QPrinter &p = imprimante();
    if (!graphe.Print(p))
        return;
    // Only a PDF output has a file to report.
    if (p.outputFormat() == QPrinter::PdfFormat)
        setStatut(1, QStringLiteral("Graphe imprimé dans ") + p.outputFileName());
}

void TTelvoNexMain::PrintParamClick()
{
    QPageSetupDialog d(&imprimante(), this);
    d.exec();
}

void TTelvoNexMain::CopyGrBtnClick()
{
    // A step of the engine may be waiting for the box with the timer off:
    // it stays off.
    const bool actif = Timer.isActive();
    Timer.stop();
    graphe.VersBitMap(QString());
    if (actif && lien.TelvoPresent)
        Timer.start();
}

void TTelvoNexMain::ExportGrBtnClick()
{
    // A replacement chooser, when set, is used instead of the file dialog.
    const QString f =
        choixFichierGraphe
            ? choixFichierGraphe()
            : ::choixFichierGraphe(this, chem.repertoireDocuments + QStringLiteral("graphe.png"));
    if (f.isEmpty())
        return;
    // The graph as it shows on the screen.
    if (!exporteGraphe(graphe, f, Oscillo->size()))
        afficheErreur(QStringLiteral("Impossible d'écrire le fichier ") + f);
}
