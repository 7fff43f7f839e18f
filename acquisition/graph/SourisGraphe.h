#pragma once

// The mouse on the graph: placing and moving texts and lines, dragging the
// trigger threshold, the scale or the zero of an ordinate axis and the two
// cursors, and the commands of the graph's popup menu. Plain logic over the
// graph model: the graph widget turns its mouse events into the calls below,
// draws what `TraceRetour` draws over its picture, and answers the hooks
// (dialogs, messages, repaints, the pointer shape, the engine).

#include "Graphe.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

// Pointer shapes of the gestures.
enum Tpointeur { ptDefaut, ptFlecheHaut, ptSplitV, ptSplitH, ptQuatreFleches };

class TsourisGraphe
{
public:
    explicit TsourisGraphe(Tgraphe &graphe);
    ~TsourisGraphe();
    TsourisGraphe(const TsourisGraphe &) = delete;
    TsourisGraphe &operator=(const TsourisGraphe &) = delete;

    // ----- hooks, all optional
    // The property dialog that fits the drawing; true when closed with OK.
    std::function<bool(Tdessin &)> LitOption;
    // Error box with an OK button.
    std::function<void(const QString &)> erreur;
    // The whole graph again / only what TraceRetour and the cursors draw.
    std::function<void()> repeint;
    std::function<void()> retrace;
    std::function<void(Tpointeur)> pointeur;
    // A cursor moved: the rows of "Curseurs" follow.
    std::function<void(const TlignesCurseurs &)> grilleCurseurs;
    // The threshold was dropped at a new level (already in the graph): the
    // acquisition set-up is refreshed.
    std::function<void()> seuilModifie;

    // ----- the paint box's mouse (a press acts whatever the button)
    void OscilloMouseDown(int X, int Y, bool shift);
    void OscilloMouseMove(int X, int Y, bool gauche, bool shift);
    void OscilloMouseUp(int X, int Y, bool shift);

    // ----- popup menu
    // "&Supprimer" and "&Propriétés" are offered (a drawing is under the press).
    bool MenuDessinPopup() const;
    void DessinSupprimerItemClick();
    void ProprietesDessinClick();
    void Ligne1Click();
    void AjoutTexte();
    // One label per active input 0 … 3 at a tenth of the box width, one text
    // line (hauteurLigne pixels) apart; unchecked: they are all removed.
    void Identification1Click(bool coche, int largeurBoite, int hauteurLigne);

    // What the gesture in progress shows over the picture: the outline of a
    // dragged text, the dragged or new line, the threshold being dragged.
    void TraceRetour(QPainter &p, int largeur) const;
    void TraceSeuil(QPainter &p, int largeur) const;

    // ----- state of the gestures
    Tcurseur Curseur = curSelect;
    // Drawing being placed, or the one hit by the last press; null when none
    // (or when it no longer exists).
    Tdessin *dessinCourant() const;
    TselectDessin posDessinCourant = sdNone;
    Trect zoneZoom;
    int DeltaXcadre = 0, DeltaYcadre = 0;
    QPoint PointCurseur;
    int yCurseurEchelle = 0;
    indiceVoie voieEchelle = VoieAucune;

private:
    void curSelectDown(int X, int Y);
    void placeTexte(int X, int Y);
    void finLigne(int X, int Y, bool shift);
    void forme(Tpointeur p) const;
    void appelle(const std::function<void()> &f) const;
    void majCurseurs();
    void oublieNouveau();
    int ySeuil() const;

    Tgraphe &g;
    Tdessin *DessinCourant = nullptr;
    // The text or line being placed, not yet in the list.
    std::unique_ptr<Tdessin> nouveau;
    // A press started the gesture that a release ends (a press that opened a
    // dialog does not).
    bool geste = false;
    enum Tretour { rtAucun, rtCadre, rtLigne } retour = rtAucun;
};
