// The main window as the acquisition engine sees it: the engine's commands
// and the time-base bar wired to it, and what the engine shows.
#include "TelvoNexMain.h"

#include "BaseTemps.h"
#include "Boites.h"
#include "GammesUI.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "Voie.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The spin boxes of the bar are bare arrows: each step up or down is one
// command, and the box goes back to 0.
void fleches(QSpinBox *s, QObject *contexte, std::function<void()> haut, std::function<void()> bas)
{
    s->setValue(0);
    QObject::connect(s, &QSpinBox::valueChanged, contexte, [s, haut, bas](int v) {
        if (v == 0)
            return;
        const QSignalBlocker bloque(s);
        s->setValue(0);
        if (v > 0)
            haut();
        else
            bas();
    });
}

// "short|long" hints of the engine's texts.
void conseil(QAction *a, const QString &texte)
{
    const int barre = texte.indexOf('|');
    a->setToolTip(barre < 0 ? texte : texte.left(barre));
    a->setStatusTip(barre < 0 ? texte : texte.mid(barre + 1));
}

} // namespace

void TTelvoNexMain::lieMoteur()
{
    moteur_ = new TmoteurAcq(etat_, *graphe_, *lien, *decodeur_, *commandes_, *this, Timer, this);
    moteur_->fenetre = this;
    // Periods below 5 µs: the box needs its own supply and drops the output.
    moteur_->hauteFreqChange = [this](bool active) {
        QAction *sa = findChild<QAction *>("SABtn");
        if (active)
            sa->setChecked(false);
        sa->setEnabled(!active);
        setStatut(1, active ? QStringLiteral("Alimentation externe indispensable") : QString());
    };
    moteur_->sortieAnalogiqueActive = [this] { return findChild<QAction *>("SABtn")->isChecked(); };
    Oscillo->peutPeindre = [this] { return acq.NbreVoie > 0; };
    lieBalayage();

    const auto mode = [this](const char *nom, TmodeAcq m) {
        connect(findChild<QToolButton *>(nom), &QToolButton::clicked, this,
                [this, m] { changeMode(m); });
    };
    mode("AcqTempsBtn", maTemps);
    mode("AcqClavierBtn", maClavier);
    mode("AcqPointBtn", maPoint);

    // Keys reach the window before the control that has the focus.
    qApp->installEventFilter(this);
}

void TTelvoNexMain::changeMode(TmodeAcq mode)
{
    if (!lien->TelvoPresent)
        return;
    acq.modeAcq = mode;
    moteur_->AfficheReglage();
}

void TTelvoNexMain::lieBalayage()
{
    TmoteurAcq *m = moteur_;
    fleches(
        findChild<QSpinBox *>("DureeSpin"), this, [m] { m->DureeSpinUp(); },
        [m] { m->DureeSpinDown(); });
    fleches(
        findChild<QSpinBox *>("DureeCardiaqueSpin"), this, [m] { m->DureeSpinUp(); },
        [m] { m->DureeSpinDown(); });
    fleches(
        findChild<QSpinBox *>("NombreSpin"), this, [m] { m->NombreSpinUp(); },
        [m] { m->NombreSpinDown(); });
    // Up = a higher frequency, a shorter period.
    fleches(
        findChild<QSpinBox *>("DeltatSpin"), this, [m] { m->DeltatSpinUp(); },
        [m] { m->DeltatSpinDown(); });

    // Enter, or leaving the field, applies what was typed.
    for (const char *nom : {"DureeEdit", "DureeCardiaqueEdit"}) {
        QLineEdit *e = findChild<QLineEdit *>(nom);
        connect(e, &QLineEdit::editingFinished, this, [e, m] {
            if (e->isModified()) {
                e->setModified(false);
                m->DureeEditValide(e->text());
            }
        });
    }
    QLineEdit *nbre = findChild<QLineEdit *>("NbreEdit");
    connect(nbre, &QLineEdit::editingFinished, this, [nbre, m] {
        if (nbre->isModified()) {
            nbre->setModified(false);
            m->NbreEditValide(nbre->text());
        }
    });

    // Programmatic changes count too (the engine's own go through appliqueBarre,
    // signals blocked).
    connect(findChild<QCheckBox *>("MonocoupCB"), &QCheckBox::toggled, m,
            &TmoteurAcq::MonocoupCBClick);
    connect(findChild<QPushButton *>("TriggerBtn"), &QPushButton::clicked, this,
            &TTelvoNexMain::TriggerBtnClick);
}

bool TTelvoNexMain::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !moteur_)
        return QMainWindow::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->window() != this)
        return QMainWindow::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // Only the characters of the time-base fields can be typed there.
    if (auto *champ = qobject_cast<QLineEdit *>(w)) {
        const QString n = champ->objectName();
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint()) {
            if ((n == "DureeEdit" || n == "DureeCardiaqueEdit") && !caractereDuree(t[0]))
                return true;
            if (n == "NbreEdit" && !caracterePoints(t[0]))
                return true;
        }
        // Typing in a field is not a command.
        return QMainWindow::eventFilter(o, e);
    }
    if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTableWidget *>(w->parentWidget()))
        return QMainWindow::eventFilter(o, e);
    if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) {
        if (moteur_->FormKeyPress(' '))
            return true;
    } else if (k->key() == Qt::Key_Delete) {
        if (moteur_->FormKeyDown(46))
            return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------- the engine's view

void TTelvoNexMain::appliqueBoutons(const TetatBoutons &b)
{
    const auto act = [this](const char *nom) { return findChild<QAction *>(nom); };
    act("EnregistreBtn")->setEnabled(b.acquisition);
    conseil(act("EnregistreBtn"), b.conseilAcquisition);
    act("StopBtn")->setEnabled(b.arret);
    act("ResetBtn")->setEnabled(b.raz);
    act("RecoBtn")->setEnabled(b.reco);
    act("UndoBtn")->setVisible(b.defaireVisible);
    act("UndoBtn")->setEnabled(b.defaire);
    for (const char *nom : {"FileSaveItem", "EditionItem", "PrintItem"})
        act(nom)->setEnabled(b.donnees);
    act("RegSaveBtn")->setEnabled(b.traitements);
    findChild<QWidget *>("StatusBarSynchro")->setVisible(b.statusBarSynchro);
    for (const char *nom : {"DureeEdit", "DureeSpin", "NbreEdit", "NombreSpin", "FechEdit",
                            "DeltatSpin", "DureeCardiaqueEdit", "DureeCardiaqueSpin"})
        findChild<QWidget *>(nom)->setEnabled(b.baseTemps);
    setStatut(1, b.statut);
}

void TTelvoNexMain::appliquePanneaux(const TpanneauxMode &p)
{
    const std::pair<const char *, TmodeAcq> modes[] = {
        {"AcqTempsBtn", maTemps}, {"AcqClavierBtn", maClavier}, {"AcqPointBtn", maPoint}};
    for (const auto &[nom, m] : modes) {
        QToolButton *b = findChild<QToolButton *>(nom);
        b->setVisible(p.boutonsMode);
        b->setStyleSheet(p.modeGras == m ? QStringLiteral("color: red; font-weight: bold;")
                                         : QString());
    }
    findChild<QWidget *>("GBvoie12")->setVisible(p.calcul);
    findChild<QWidget *>("BalayagePanel")->setVisible(p.balayage);
    findChild<QWidget *>("BalayagePanel")->setEnabled(p.balayage);
    findChild<QWidget *>("ClavierGB")->setVisible(p.clavier);
    findChild<QWidget *>("CardiaquePanel")->setVisible(p.cardiaque);
    findChild<QWidget *>("PanelPoint")->setVisible(p.point);
    findChild<QToolBar *>("UIToolBar")->setEnabled(p.bananes);
    findChild<QWidget *>("Gauge")->setVisible(p.progression);
    findChild<QAction *>("RepereBtn")->setVisible(p.repere);
}

void TTelvoNexMain::appliqueBarre(const TbarreBase &b)
{
    for (const char *nom : {"DureeEdit", "DureeCardiaqueEdit"})
        findChild<QLineEdit *>(nom)->setText(b.duree);
    findChild<QLineEdit *>("FechEdit")->setText(b.frequence);
    findChild<QLineEdit *>("NbreEdit")->setText(b.nombre);
    QCheckBox *mono = findChild<QCheckBox *>("MonocoupCB");
    {
        const QSignalBlocker bloque(mono);
        mono->setChecked(b.monocoup);
    }
    mono->setEnabled(b.monocoupActif);
    findChild<QWidget *>("TriggerBtn")->setEnabled(b.declenchementActif);
    findChild<QLabel *>("LabelSynchro")->setText(b.LabelSynchro);
}

void TTelvoNexMain::montrePbSynchro(bool visible)
{
    findChild<QWidget *>("pbSynchroPanel")->setVisible(visible);
}

void TTelvoNexMain::montreDuree(bool visible, const QString &texte)
{
    QLabel *l = findChild<QLabel *>("DureeLabel");
    l->setText(texte);
    l->setVisible(visible);
}

void TTelvoNexMain::setProgression(int valeur, int maximum)
{
    QProgressBar *g = findChild<QProgressBar *>("Gauge");
    g->setRange(0, std::max(maximum, 0));
    g->setValue(std::clamp(valeur, 0, std::max(maximum, 0)));
}

void TTelvoNexMain::repeint()
{
    Oscillo->redessine();
}

void TTelvoNexMain::repeintImmediat()
{
    Oscillo->redessine();
    Oscillo->repaint();
}

void TTelvoNexMain::traceCourbes()
{
    Oscillo->traceCourbes();
}

void TTelvoNexMain::majVoltmetres()
{
    for (int i = 0; i <= 12; ++i) {
        const TwidgetsVoie &w = voies[size_t(i)];
        if (!w.LabelVoie)
            continue;
        const Tcourbe &c = graphe_->voie(i);
        if (c.active)
            w.LabelVoie->setText(c.AffVoltmetre(acq.gammeFrequence));
    }
}

namespace {

// An active channel's panel: white, caption and value in the channel colour;
// an inactive one goes back to the button face.
void couleurPanneau(QGroupBox *gb, QLabel *label, const Tcourbe &c, bool active)
{
    QPalette p = QApplication::palette(gb);
    if (active) {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, c.couleur);
    } else {
        p.setColor(QPalette::Window, p.color(QPalette::Button));
    }
    gb->setAutoFillBackground(active);
    gb->setPalette(p);
    if (label)
        label->setPalette(p);
}

} // namespace

void TTelvoNexMain::ReglageVoies()
{
    const bool nex = acq.estTelvoNex;
    {
        QAction *loupe = findChild<QAction *>("LoupeBtn");
        const QSignalBlocker bloque(loupe);
        loupe->setChecked(graphe_->loupeAuto);
    }
    // The sensor input is read through U3 in its 6 V range.
    if (nex && graphe_->voie(VoieCapteurIndex).active) {
        QCheckBox *six = findChild<QCheckBox *>("u3_6v_cb");
        if (!six->isChecked()) {
            const QSignalBlocker bloque(six);
            six->setChecked(true);
            appliqueGamme6V(graphe_->voie(9), true);
        }
    }
    findChild<QGroupBox *>("ClavierGB")
        ->setTitle(graphe_->voie(VoieClavier).nom + QStringLiteral("=Clavier"));

    for (int i = 0; i <= 10; ++i) {
        const TwidgetsVoie &w = voies[size_t(i)];
        Tcourbe &c = graphe_->voie(i);
        const bool montre = c.active && (nex || i < 4);
        if (w.GBvoie) {
            w.GBvoie->setVisible(montre || (i == VoieCapteurIndex && nex));
            if (i == VoieCapteurIndex)
                w.GBvoie->setEnabled(nex);
            w.GBvoie->setTitle(
                c.active ? c.GBcaption()
                         : (i == VoieCapteurIndex ? QStringLiteral("Capteur sur U3") : QString()));
            w.GBvoie->setToolTip(c.active ? c.capteur : QString());
            couleurPanneau(w.GBvoie, w.LabelVoie, c, c.active);
        }
        if (w.LabelVoie)
            w.LabelVoie->clear();
        if (w.BtnVoie) {
            w.BtnVoie->setVisible(montre && acq.NbreVoie > 1);
            if (i < 4 && c.active)
                w.BtnVoie->setText(c.nom);
        }
    }

    const TwidgetsVoie &calcul = voies[size_t(VoieCalcIndex)];
    Tcourbe &x = graphe_->voie(VoieCalcIndex);
    if (calcul.GBvoie) {
        // The calculated channel has no calibre of its own to show.
        calcul.GBvoie->setTitle(x.active ? x.nom + QStringLiteral("(Calcul)")
                                         : QStringLiteral("Calcul"));
        couleurPanneau(calcul.GBvoie, calcul.LabelVoie, x, x.active);
    }
}

void TTelvoNexMain::curseurNormal()
{
    unsetCursor();
}

void TTelvoNexMain::afficheErreur(const QString &message)
{
    ::afficheErreur(message, this);
}

bool TTelvoNexMain::confirmation(const QString &message)
{
    return ::confirmation(message, this);
}
