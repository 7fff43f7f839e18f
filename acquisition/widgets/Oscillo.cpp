/*
 * Keeps a picture of the graph painted by Tgraphe and rebuilds it in full only when aJour is
 * false. That happens after redessine, after a resize or after a change of pixel ratio. Otherwise
 * traceCourbes, tracePoint and ajouteRepere draw straight into the current picture. Each paint
 * event copies the picture to the screen and then draws the reticles, the cursors and souris's
 * mouse feedback on top, so these never dirty the picture. After a full repaint it emits peint and
 * queues apresPeinture, which shows or hides the cursor window and lays out one QLineEdit per
 * marker. Mouse events go to souris, whose hooks (set in the constructor) call back here for
 * dialogs, repaints, the pointer shape and the cursor grid.
 */
#include "Oscillo.h"

#include "Boites.h"
#include "CurseursForm.h"
#include "DessinDlg.h"
#include "Graphe.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Maps souris's pointer kinds to Qt shapes; ptDefaut and any kind not listed fall through to the
// plain arrow.
Qt::CursorShape forme(Tpointeur p)
{
    switch (p) {
    case ptFlecheHaut:
        return Qt::UpArrowCursor;
    case ptSplitV:
        return Qt::SplitVCursor;
    case ptSplitH:
        return Qt::SplitHCursor;
    case ptQuatreFleches:
        return Qt::SizeAllCursor;
    case ptDefaut:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TOscillo::TOscillo(Tgraphe &graphe, QWidget *parent) : QWidget(parent), souris(graphe), g(graphe)
{
    // paintEvent always copies a picture the size of the widget, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer changes over the threshold, the axes and the cursors.
    setMouseTracking(true);
    // The menu opens once the press and the release have been handled.
    setContextMenuPolicy(Qt::PreventContextMenu);
    creeMenu();

    // Each hook captures this; souris is a member, so it is destroyed together with the widget.
    souris.LitOption = [this](Tdessin &d) { return LitOption(d); };
    souris.erreur = [this](const QString &m) { afficheErreur(m, this); };
    // repeint forces a rebuild of the picture, while retrace only repaints the current picture
    // with fresh overlays.
    souris.repeint = [this] { redessine(); };
    souris.retrace = [this] { update(); };
    souris.pointeur = [this](Tpointeur p) { setCursor(forme(p)); };
    souris.grilleCurseurs = [this](const TlignesCurseurs &l) {
        // The last rows are kept so that montreCurseurs can fill the window when it is created or
        // shown again; a window that already exists is refilled at once.
        lignesCurseurs = l;
        if (CurseursForm)
            CurseursForm->remplit(l);
    };
}

TOscillo::~TOscillo() = default;

void TOscillo::creeMenu()
{
    MenuDessin = new QMenu(this);
    MenuDessin->setObjectName("MenuDessin");
    auto item = [this](const char *nom, const QString &texte) {
        auto *a = MenuDessin->addAction(texte);
        a->setObjectName(nom);
        return a;
    };
    DessinSupprimerItem = item("DessinSupprimerItem", QStringLiteral("&Supprimer"));
    ProprietesDessinItem = item("ProprietesDessinItem", QStringLiteral("&Propriétés"));
    Ligne1 = item("Ligne1", QStringLiteral("Ligne"));
    Texte1 = item("Texte1", QStringLiteral("Texte"));
    Identification1 = item("Identification1", QStringLiteral("Identification"));
    Identification1->setCheckable(true);
    // The visibility of the items is recomputed each time, from what souris reports at that
    // moment.
    connect(MenuDessin, &QMenu::aboutToShow, this, &TOscillo::MenuDessinPopup);
    connect(DessinSupprimerItem, &QAction::triggered, this,
            [this] { souris.DessinSupprimerItemClick(); });
    connect(ProprietesDessinItem, &QAction::triggered, this,
            [this] { souris.ProprietesDessinClick(); });
    connect(Ligne1, &QAction::triggered, this, [this] { souris.Ligne1Click(); });
    connect(Texte1, &QAction::triggered, this, [this] { souris.AjoutTexte(); });
    connect(Identification1, &QAction::toggled, this, [this](bool coche) {
        const QWidget *fenetre = window();
        // Uses the font height of the top-level window, not this widget's.
        souris.Identification1Click(coche, width(), fenetre->fontMetrics().height());
    });
}

void TOscillo::MenuDessinPopup()
{
    // Only the two items that act on a drawing depend on a drawing being under the pointer; Ligne,
    // Texte and Identification stay visible.
    const bool surDessin = souris.MenuDessinPopup();
    DessinSupprimerItem->setVisible(surDessin);
    ProprietesDessinItem->setVisible(surDessin);
}

bool TOscillo::LitOption(Tdessin &d)
{
    if (d.isTexte) {
        // Each dialog is created on first need, with this widget as its parent; the QPointer
        // fields become null if a dialog is deleted. Only the text dialog's help is relayed
        // through aide.
        if (!LectureTexteDlg) {
            LectureTexteDlg = new TLectureTexteDlg(this);
            connect(LectureTexteDlg, &TLectureTexteDlg::aide, this, &TOscillo::aide);
        }
        return LectureTexteDlg->edite(d);
    }
    if (!OptionLigneDlg)
        OptionLigneDlg = new TOptionLigneDlg(this);
    return OptionLigneDlg->edite(d);
}

// ---------------------------------------------------------------- painting

void TOscillo::redessine()
{
    // Only marks the picture stale, so several calls before one paint cost a single rebuild in the
    // next paintEvent.
    aJour = false;
    update();
}

void TOscillo::majReticules(const std::vector<int> &voies)
{
    reticules = voies;
    update();
}

void TOscillo::peintImage()
{
    const qreal ratio = devicePixelRatioF();
    // The picture is reallocated only when its pixel size changes: a 400x300 widget at ratio 2
    // needs 800x600. Otherwise the same picture is refilled.
    if (picture.size() != size() * ratio)
        picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(QPalette::Base));
    // aJour is set before the early return, so with no curve, or with peutPeindre false, the
    // result is a plain background and no new repaint is requested. grapheTrace stays false, so
    // paintEvent draws no overlay.
    aJour = true;
    grapheTrace = false;
    g.compteCourbes();
    if (g.NbreCourbe == 0 || (peutPeindre && !peutPeindre()))
        return;
    // When neither style is set, maTemps, maVortan and maRadar get lines and every other mode gets
    // traceMotif.
    if (!g.traceLigne && !g.traceMotif) {
        if (g.acq.modeAcq == maTemps || g.acq.modeAcq == maVortan || g.acq.modeAcq == maRadar)
            g.traceLigne = true;
        else
            g.traceMotif = true;
    }
    QPainter p(&picture);
    g.Draw(p, rect());
    grapheTrace = true;
    // The horizontal cursor lines follow the curve drawn.
    if (g.curseursActifs)
        lignesCurseurs = g.GetCurseurs();
}

void TOscillo::traceCourbes()
{
    // New points can only go onto a current picture; otherwise a full repaint is asked for
    // instead.
    if (!aJour || picture.isNull()) {
        redessine();
        return;
    }
    QPainter p(&picture);
    g.TraceCourbes(p);
    update();
}

void TOscillo::tracePoint(int voie)
{
    if (!aJour || picture.isNull()) {
        redessine();
        return;
    }
    QPainter p(&picture);
    g.TracePoint(p, voie);
    update();
}

void TOscillo::paintEvent(QPaintEvent *)
{
    // Read before peintImage, which sets aJour.
    const bool complet = !aJour;
    if (complet)
        peintImage();
    QPainter p(this);
    p.drawImage(0, 0, picture);
    if (grapheTrace) {
        for (int i : reticules)
            if (g.voie(i).active)
                g.TraceReticule(p, i);
        if (g.curseursActifs)
            g.TraceCurseurs(p);
        souris.TraceRetour(p, width());
    }
    if (complet) {
        emit peint();
        // Windows and label boxes are shown and moved from the event loop,
        // not from inside this paint.
        if (!apresPeinturePostee) {
            apresPeinturePostee = true;
            QMetaObject::invokeMethod(this, &TOscillo::apresPeinture, Qt::QueuedConnection);
        }
    }
}

void TOscillo::apresPeinture()
{
    // Cleared first, so the next full repaint can post again.
    apresPeinturePostee = false;
    if (!aJour)
        return; // a full repaint is on its way, and will come back here
    montreCurseurs();
    placeReperes();
}

void TOscillo::resizeEvent(QResizeEvent *e)
{
    // Only marks the picture stale; peintImage reallocates it.
    if (picture.size() != size() * devicePixelRatioF())
        aJour = false;
    QWidget::resizeEvent(e);
}

// ---------------------------------------------------------------- cursors

void TOscillo::montreCurseurs()
{
    // With the cursors off, or with no graph drawn, an existing window is hidden and nothing is
    // created.
    if (!g.curseursActifs || !grapheTrace) {
        if (CurseursForm && CurseursForm->isVisible())
            CurseursForm->hide();
        return;
    }
    if (!CurseursForm) {
        CurseursForm = new TCurseursForm(window());
        // Closing the window turns the cursors off in the graph and repaints without them.
        connect(CurseursForm, &TCurseursForm::ferme, this, [this] {
            g.curseursActifs = false;
            redessine();
            emit curseursFermes();
        });
    }
    CurseursForm->remplit(lignesCurseurs);
    CurseursForm->show();
}

// ---------------------------------------------------------------- markers

Trepere &TOscillo::ajouteRepere(double valeur)
{
    auto nouveau = std::make_unique<Trepere>();
    Trepere &r = *nouveau;
    r.Valeur = valeur;
    // g.ListeRepere owns the marker, so the returned reference stays valid while the entry remains
    // in the list. The number is the list size after the push: with two markers already present,
    // the new one is "Repère3".
    g.ListeRepere.push_back(std::move(nouveau));
    r.texte = QStringLiteral("Repère") + QString::number(g.ListeRepere.size());
    // The marker is drawn directly only onto a current picture that holds the graph; otherwise a
    // full repaint is requested.
    if (aJour && grapheTrace) {
        QPainter p(&picture);
        g.TraceRepere(p, r);
        update();
    } else {
        redessine();
    }
    placeReperes();
    return r;
}

void TOscillo::effaceReperes()
{
    g.ListeRepere.clear();
    placeReperes();
    redessine();
}

QLineEdit *TOscillo::labelRepere(int k) const
{
    // Returns null for an index out of range, or for a marker that has no box yet.
    if (k < 0 || std::size_t(k) >= g.ListeRepere.size())
        return nullptr;
    const Trepere *r = g.ListeRepere[std::size_t(k)].get();
    for (const auto &l : labels)
        if (l.repere == r)
            return l.edit;
    return nullptr;
}

void TOscillo::placeReperes()
{
    // One label box per marker, in the marker's place; the boxes of markers
    // that are gone go with them.
    std::vector<TlabelRepere> restants;
    // Boxes are matched to markers by pointer. A reused box is moved into restants and nulled in
    // labels, so the delete loop below spares it. A box destroyed elsewhere shows as null through
    // QPointer and gets replaced.
    for (const auto &r : g.ListeRepere) {
        const auto l = std::find_if(labels.begin(), labels.end(),
                                    [&](const TlabelRepere &x) { return x.repere == r.get(); });
        if (l != labels.end() && l->edit) {
            restants.push_back(*l);
            l->edit = nullptr;
            continue;
        }
        auto *e = new QLineEdit(this);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Text, Qt::black);
        e->setPalette(pal);
        e->setFont(QFont(QStringLiteral("Calibri"), 12));
        e->resize(100, e->sizeHint().height());
        Trepere *repere = r.get();
        connect(e, &QLineEdit::textEdited, this, [this, repere, e](const QString &t) {
            // The text is written back only while the marker is still in g.ListeRepere.
            for (const auto &x : g.ListeRepere)
                if (x.get() == repere) {
                    repere->texte = t;
                    if (repere->labelAuto)
                        e->resize(e->fontMetrics().horizontalAdvance(t) + 12, e->height());
                }
        });
        restants.push_back({repere, e});
    }
    // The boxes still left in labels belong to markers that are gone.
    for (const auto &l : labels)
        delete l.edit;
    labels = std::move(restants);

    for (const auto &l : labels) {
        const Trepere &r = *l.repere;
        QLineEdit *e = l.edit;
        if (e->text() != r.texte)
            e->setText(r.texte);
        // Automatic width is the text's advance plus 12 px (60 px of text gives 72). Otherwise a
        // positive largeurLabel is used, or else the current width, which is 100 for a new box.
        int largeur = e->width();
        if (r.labelAuto)
            largeur = e->fontMetrics().horizontalAdvance(r.texte) + 12;
        else if (r.largeurLabel > 0)
            largeur = r.largeurLabel;
        e->setGeometry(r.gaucheLabel, r.hautLabel, largeur, e->height());
        e->raise();
        e->show();
    }
}

// ---------------------------------------------------------------- mouse

void TOscillo::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // The position is truncated to whole pixels, and Shift is the only modifier passed on.
    souris.OscilloMouseDown(pos.x(), pos.y(), e->modifiers() & Qt::ShiftModifier);
}

void TOscillo::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    souris.OscilloMouseMove(pos.x(), pos.y(), e->buttons() & Qt::LeftButton,
                            e->modifiers() & Qt::ShiftModifier);
}

void TOscillo::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    souris.OscilloMouseUp(pos.x(), pos.y(), e->modifiers() & Qt::ShiftModifier);
    // The menu pops up after souris has seen the release.
    if (e->button() == Qt::RightButton)
        MenuDessin->popup(e->globalPosition().toPoint());
}

void TOscillo::mouseDoubleClickEvent(QMouseEvent *e)
{
    // doubleClic is emitted before the press is forwarded.
    emit doubleClic();
    // The second press of a double click is a press all the same.
    mousePressEvent(e);
}
