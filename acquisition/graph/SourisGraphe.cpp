/*
 * Turns presses, moves and releases on the graph into edits of the `Tgraphe` model, with `Curseur`
 * holding the gesture mode. A press chooses the mode and records the grab offset. Moves update the
 * drawing, threshold, axis or cursor and ask for a retrace. A release commits the change and
 * returns to `curSelect` with a full repaint. A new text or line stays in `nouveau` until its
 * dialog accepts it, then moves into `g.Dessins`. `DessinCourant` is a raw pointer, checked
 * through `dessinCourant()` before each use because drawings can leave the list.
 */
#include "SourisGraphe.h"

#include <QPainter>

#include <cstdlib>

namespace {

// Point 1 of a text or a new line is its point 2.
void point1SurPoint2(Tdessin &d)
{
    d.x1 = d.x2;
    d.y1 = d.y2;
    d.x1i = d.x2i;
    d.y1i = d.y2i;
}

// Collapses a line onto its first point at the press, so the drag starts from zero length.
void point2SurPoint1(Tdessin &d)
{
    d.x2 = d.x1;
    d.y2 = d.y1;
    d.x2i = d.x1i;
    d.y2i = d.y1i;
}

} // namespace

TsourisGraphe::TsourisGraphe(Tgraphe &graphe) : g(graphe) {}

TsourisGraphe::~TsourisGraphe() = default;

Tdessin *TsourisGraphe::dessinCourant() const
{
    // The graph drops empty texts at each drawing: only a drawing that is
    // still there is worked on.
    if (!DessinCourant)
        return nullptr;
    // Neither the drawing being placed nor the period label is in `g.Dessins`, so both are
    // accepted directly.
    if (DessinCourant == nouveau.get() || DessinCourant == &g.DessinPeriode)
        return DessinCourant;
    for (const auto &d : g.Dessins)
        if (d.get() == DessinCourant)
            return DessinCourant;
    return nullptr;
}

void TsourisGraphe::forme(Tpointeur p) const
{
    if (pointeur)
        pointeur(p);
}

void TsourisGraphe::appelle(const std::function<void()> &f) const
{
    if (f)
        f();
}

void TsourisGraphe::majCurseurs()
{
    const TlignesCurseurs l = g.GetCurseurs();
    if (grilleCurseurs)
        grilleCurseurs(l);
}

// The pointer is cleared before `nouveau` frees the drawing, so it never points at freed memory.
void TsourisGraphe::oublieNouveau()
{
    if (DessinCourant == nouveau.get())
        DessinCourant = nullptr;
    nouveau.reset();
}

int TsourisGraphe::ySeuil() const
{
    const Tcourbe &c = g.voie(g.VoieSynchro);
    // The threshold is in the low 16 bits of `valeurSynchro`; it is turned into a value and then
    // into a pixel row. Callers skip a result of −1.
    return c.XWindow(c.ValeurReal(std::uint16_t(g.valeurSynchro & 0xFFFF)));
}

// ---------------------------------------------------------------- press

void TsourisGraphe::OscilloMouseDown(int X, int Y, bool)
{
    switch (Curseur) {
    case curTexte:
        placeTexte(X, Y);
        break;
    case curLigne:
        // A line press with no drawing to place falls back to selection.
        if (Tdessin *d = dessinCourant()) {
            d->AffectePosition(g, X, Y, sdPoint1, false);
            point2SurPoint1(*d);
            geste = true;
        } else {
            Curseur = curSelect;
            forme(ptDefaut);
        }
        break;
    case curSelect:
        curSelectDown(X, Y);
        break;
    default:
        break;
    }
}

void TsourisGraphe::placeTexte(int X, int Y)
{
    // The dialog takes the mouse: its release does not come here.
    geste = false;
    Tdessin *d = dessinCourant();
    // The text is kept only if it is still the one being placed and its dialog returns OK; point 1
    // is then set to point 2.
    if (d && d == nouveau.get() && LitOption && LitOption(*d)) {
        d->AffectePosition(g, X, Y, sdPoint2, false);
        point1SurPoint2(*d);
        // Moving `nouveau` into the list leaves it null while `DessinCourant` still points at the
        // drawing, now owned by the list.
        g.Dessins.push_back(std::move(nouveau));
    } else {
        oublieNouveau();
        // Also clears a current drawing that was not the new one.
        DessinCourant = nullptr;
    }
    appelle(repeint);
    Curseur = curSelect;
    forme(ptDefaut);
}

void TsourisGraphe::curSelectDown(int X, int Y)
{
    geste = true;
    retour = rtAucun;
    // A selection press abandons any drawing still waiting to be placed.
    nouveau.reset();
    g.GetDessin(X, Y, DessinCourant, posDessinCourant);
    if (Tdessin *d = DessinCourant) {
        // The default feedback is the segment between the two points; a text box replaces it with
        // its rectangle.
        zoneZoom = {d->x1i, d->y1i, d->x2i, d->y2i};
        retour = rtLigne;
        switch (posDessinCourant) {
        case sdCadre:
            zoneZoom = Trect::depuis(d->cadre);
            retour = rtCadre;
            // Offsets keep the grabbed point under the same spot of the pointer. Example: box
            // centre (100,50), press at (90,45) gives (10,5); a move to (200,80) puts the centre
            // at (210,85).
            DeltaXcadre = (zoneZoom.Left + zoneZoom.Right) / 2 - X;
            DeltaYcadre = (zoneZoom.Top + zoneZoom.Bottom) / 2 - Y;
            break;
        case sdPoint1:
            DeltaXcadre = d->x1i - X;
            DeltaYcadre = d->y1i - Y;
            break;
        case sdPoint2:
            DeltaXcadre = d->x2i - X;
            DeltaYcadre = d->y2i - Y;
            break;
        case sdCentre:
        case sdNone:
            DeltaXcadre = (d->x1i + d->x2i) / 2 - X;
            DeltaYcadre = (d->y1i + d->y2i) / 2 - Y;
            break;
        }
        appelle(retrace);
    } else if (g.acq.modeSynchro == msSeuil) {
        const int y = ySeuil();
        // A threshold grab is within 3 pixels of its row.
        if (y != -1 && std::abs(Y - y) < 4) {
            Curseur = curSynchro;
            forme(ptSplitV);
            PointCurseur = QPoint(X, Y);
            appelle(retrace);
        }
    }

    voieEchelle = g.isAxeY(X, Y);
    // Checked only while still in `curSelect`, so a threshold grab takes priority. A press near
    // the axis zero moves the zero; anywhere else on the axis changes the scale.
    if (Curseur == curSelect && voieEchelle != VoieAucune) {
        yCurseurEchelle = Y;
        forme(ptSplitV);
        Curseur = g.isZeroY(X, Y, voieEchelle) ? curZero : curEchelle;
    }

    if (Curseur == curSelect && g.curseursActifs) {
        // With more than 15 points shown, a cursor is grabbed anywhere within 5 pixels of its
        // column; otherwise within a city-block distance under 6 of its point. Cursor 1 wins when
        // both match.
        for (int j = 1; j <= 2; ++j) {
            const QPoint &c = g.curseurs[std::size_t(j)];
            if (g.NbreAff > 15 && std::abs(X - c.x()) <= 5) {
                Curseur = j == 1 ? cur1 : cur2;
                forme(ptSplitH);
                break;
            }
            if (g.NbreAff <= 15 && std::abs(X - c.x()) + std::abs(Y - c.y()) < 6) {
                Curseur = j == 1 ? cur1 : cur2;
                forme(ptQuatreFleches);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- move

void TsourisGraphe::OscilloMouseMove(int X, int Y, bool gauche, bool shift)
{
    switch (Curseur) {
    case curSelect: {
        Tdessin *d = dessinCourant();
        // Dragging happens only with the left button down and a gesture begun by a press.
        if (gauche && geste && d) {
            if (posDessinCourant == sdCadre) {
                // A text box moves by its centre through `zoneZoom`; the text itself is placed at
                // the release.
                g.AffecteCentreRect(X + DeltaXcadre, Y + DeltaYcadre, zoneZoom);
            } else {
                d->AffectePosition(g, X + DeltaXcadre, Y + DeltaYcadre, posDessinCourant, shift);
                zoneZoom = {d->x1i, d->y1i, d->x2i, d->y2i};
            }
            appelle(retrace);
            forme(ptDefaut);
            break;
        }
        // On hover the pointer previews what a press would grab. Later checks override earlier
        // ones, and the loop has no break, so cursor 2 overrides cursor 1 here.
        Tpointeur p = ptDefaut;
        if (g.acq.modeSynchro == msSeuil) {
            const int y = ySeuil();
            if (y != -1 && std::abs(Y - y) <= 3)
                p = ptSplitV;
        }
        if (g.isAxeY(X, Y) != VoieAucune)
            p = ptSplitV;
        if (g.curseursActifs)
            for (int j = 1; j <= 2; ++j) {
                const QPoint &c = g.curseurs[std::size_t(j)];
                if (g.NbreAff > 15 && std::abs(X - c.x()) <= 5)
                    p = ptSplitH;
                else if (g.NbreAff <= 15 && std::abs(X - c.x()) + std::abs(Y - c.y()) < 6)
                    p = ptQuatreFleches;
            }
        forme(p);
        break;
    }
    case curLigne:
        if (Tdessin *d = dessinCourant(); gauche && geste && d) {
            d->AffectePosition(g, X, Y, sdPoint2, shift);
            appelle(retrace);
        }
        break;
    case curSynchro:
        if (gauche) {
            PointCurseur = QPoint(X, Y);
            appelle(retrace);
        }
        break;
    case curEchelle:
        // The reference row moves only when the scale actually changed, so small moves add up
        // until they have an effect.
        if (g.changeEchelleY(Y, yCurseurEchelle, voieEchelle)) {
            yCurseurEchelle = Y;
            appelle(repeint);
        }
        break;
    case curZero:
        if (g.changeZeroY(Y, yCurseurEchelle, voieEchelle)) {
            yCurseurEchelle = Y;
            appelle(repeint);
        }
        break;
    case cur1:
    case cur2:
        g.curseurs[Curseur == cur1 ? 1 : 2] = QPoint(X, Y);
        majCurseurs();
        appelle(retrace);
        break;
    case curTexte:
        break;
    }
}

// ---------------------------------------------------------------- release

void TsourisGraphe::OscilloMouseUp(int X, int Y, bool shift)
{
    // A release with no gesture started by a press is ignored, such as one after a dialog closed.
    if (!geste)
        return;
    geste = false;
    // Cleared before any redraw so `TraceRetour` no longer draws the outline.
    const bool avecRetour = retour != rtAucun;
    retour = rtAucun;
    switch (Curseur) {
    case curSelect: {
        Tdessin *d = dessinCourant();
        if (!d) {
            // With no drawing, a retrace is needed only to erase feedback that was shown.
            if (avecRetour)
                appelle(retrace);
            return;
        }
        // For a text, the anchor goes where the box's centre was dropped.
        d->AffectePosition(g, X + DeltaXcadre, Y + DeltaYcadre, posDessinCourant, shift);
        break;
    }
    case curLigne:
        finLigne(X, Y, shift);
        break;
    case curSynchro: {
        const Tcourbe &c = g.voie(g.VoieSynchro);
        // The release row is converted back into a value through the synchro channel's mapping.
        g.setSeuilSynchro(c.XMonde(Y));
        appelle(seuilModifie);
        break;
    }
    case curEchelle:
        g.changeEchelleY(Y, yCurseurEchelle, voieEchelle);
        break;
    case curZero:
        g.changeZeroY(Y, yCurseurEchelle, voieEchelle);
        break;
    case cur1:
    case cur2:
        g.curseurs[Curseur == cur1 ? 1 : 2] = QPoint(X, Y);
        majCurseurs();
        break;
    case curTexte:
        return;
    }
    // Every finished gesture returns to selection with the default pointer and a full repaint.
    Curseur = curSelect;
    forme(ptDefaut);
    appelle(repeint);
}

void TsourisGraphe::finLigne(int X, int Y, bool shift)
{
    Tdessin *d = dessinCourant();
    bool garde = false;
    if (d && d == nouveau.get()) {
        d->AffectePosition(g, X, Y, sdPoint2, shift);
        // Lengths are city-block pixels: (10,10) to (11,11) gives 2, which is under 3, so the line
        // is refused with a message.
        if (std::abs(d->x2i - d->x1i) + std::abs(d->y2i - d->y1i) < 3) {
            if (erreur)
                erreur(QStringLiteral("Ligne trop courte"));
        } else {
            garde = LitOption && LitOption(*d);
        }
    }
    if (garde) {
        // The line is kept only after its dialog returns OK; refused or cancelled lines are freed.
        g.Dessins.push_back(std::move(nouveau));
    } else {
        oublieNouveau();
        DessinCourant = nullptr;
    }
}

// ---------------------------------------------------------------- menu

bool TsourisGraphe::MenuDessinPopup() const
{
    return dessinCourant() != nullptr;
}

void TsourisGraphe::DessinSupprimerItemClick()
{
    Tdessin *d = dessinCourant();
    // The period label is never freed: hiding it stands for removal.
    if (d == &g.DessinPeriode) {
        // Not in the list and never freed: the label is hidden instead.
        g.affichagePeriode = aNone;
    } else if (d) {
        // Freeing through the `unique_ptr` leaves `DessinCourant` dangling, hence its reset just
        // after.
        std::erase_if(g.Dessins, [d](const std::unique_ptr<Tdessin> &e) { return e.get() == d; });
    }
    DessinCourant = nullptr;
    appelle(repeint);
}

void TsourisGraphe::ProprietesDessinClick()
{
    Tdessin *d = dessinCourant();
    // Identification labels have no properties dialog.
    if (!d || d->isIdentification)
        return;
    if (LitOption)
        LitOption(*d);
    appelle(repeint);
    DessinCourant = nullptr;
}

void TsourisGraphe::Ligne1Click()
{
    Curseur = curLigne;
    forme(ptFlecheHaut);
    nouveau = std::make_unique<Tdessin>();
    nouveau->isTexte = false;
    nouveau->NumVoie = 0;
    // The new line takes the first active channel other than the abscissa, or 0 if there is none.
    for (int i = 0; i < NbreVoies; ++i)
        if (g.voie(i).active && i != g.voieAbscisse) {
            nouveau->NumVoie = i;
            break;
        }
    DessinCourant = nouveau.get();
}

void TsourisGraphe::AjoutTexte()
{
    Curseur = curTexte;
    forme(ptFlecheHaut);
    nouveau = std::make_unique<Tdessin>();
    DessinCourant = nouveau.get();
}

void TsourisGraphe::Identification1Click(bool coche, int largeurBoite, int hauteurLigne)
{
    if (coche) {
        // Labels stack downwards from the top of the curve area; `abs` keeps the step downward
        // even for a negative height.
        int y = g.LimiteCourbe.Top;
        for (int i = 0; i <= 3; ++i) {
            if (!g.voie(i).active)
                continue;
            auto d = std::make_unique<Tdessin>();
            d->isIdentification = true;
            d->NumVoie = i;
            d->AffectePosition(g, largeurBoite / 10 + g.LimiteCourbe.Left, y, sdPoint2, false);
            point1SurPoint2(*d);
            g.Dessins.push_back(std::move(d));
            y += std::abs(hauteurLigne);
        }
    } else {
        // Walking backwards keeps the indices not yet visited valid after each erase.
        for (std::size_t k = g.Dessins.size(); k-- > 0;) {
            if (!g.Dessins[k]->isIdentification)
                continue;
            // The current pointer is cleared before its drawing is freed.
            if (DessinCourant == g.Dessins[k].get())
                DessinCourant = nullptr;
            g.Dessins.erase(g.Dessins.begin() + std::ptrdiff_t(k));
        }
    }
    appelle(repeint);
}

// ---------------------------------------------------------------- feedback

void TsourisGraphe::TraceRetour(QPainter &p, int largeur) const
{
    if (retour == rtCadre)
        Tgraphe::RectangleGr(p, zoneZoom);
    else if (retour == rtLigne)
        Tgraphe::LineGr(p, zoneZoom);
    // Shows the new line while it is being dragged.
    if (Curseur == curLigne && geste)
        if (const Tdessin *d = dessinCourant())
            Tgraphe::LineGr(p, {d->x1i, d->y1i, d->x2i, d->y2i});
    TraceSeuil(p, largeur);
}

void TsourisGraphe::TraceSeuil(QPainter &p, int largeur) const
{
    if (Curseur != curSynchro)
        return;
    // `save`/`restore` keep the dashed pen from leaking into the caller's painter.
    p.save();
    p.setPen(QPen(g.voie(g.VoieSynchro).couleur, 1, Qt::DashDotLine));
    p.drawLine(0, PointCurseur.y(), largeur, PointCurseur.y());
    p.restore();
}
