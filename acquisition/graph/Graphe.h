#pragma once

// The graph model: the fourteen channels, the display and trigger settings,
// the point counters shared with the acquisition engine, the remanence pages
// and the world <-> pixel mapping. Draw paints it on any QPainter (screen,
// printer, image).

#include "Dessin.h"
#include "EtatProgramme.h"
#include "GrapheTypes.h"
#include "Repere.h"
#include "Traceur.h"
#include "Voie.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QSize;
class TsortieBinaire;
class TvoieCalculee;

enum TmodeTrace { mtAuto, mtLigne, mtMotif, mtMotifLigne };
enum TAffichagePeriode { aPeriode, aFrequence, aNone };
enum TselectDessin : int { sdNone, sdCadre, sdPoint1, sdPoint2, sdCentre };
enum Tcurseur { curSelect, curTexte, curLigne, curSynchro, curEchelle, curZero, cur1, cur2 };

using indiceVoie = std::uint8_t; // 0..13
using indicePage = std::uint8_t; // 0..15

constexpr int NbreVoies = 14;
constexpr int NbrePagesMax = 15;      // remanence pages kept, slots 1..15
constexpr indiceVoie VoieAucune = 13; // "no axis" answer of isAxeY

// Slots of the fixed layout.
constexpr indiceVoie VoieCapteurIndex = 10;
constexpr indiceVoie VoieClavier = 11;
constexpr indiceVoie VoieCalcIndex = 12;
constexpr indiceVoie VoieTemps = 13;

// Size of the copied graph image.
constexpr int largeurImage = 640;
constexpr int hauteurImage = 400;

extern const QColor couleurGrille;
extern const QColor couleurCurseurs[4];
extern const QChar flecheSynchro[2]; // [montant]

// Rows of the window "Curseurs": name, value.
using TlignesCurseurs = std::array<std::array<QString, 2>, 7>;

class Tgraphe
{
public:
    // The graph reads the acquisition's mode, trigger and period, and the
    // user's display settings, from the program's state.
    explicit Tgraphe(TetatTelvo &etat);
    ~Tgraphe();
    Tgraphe(const Tgraphe &) = delete;
    Tgraphe &operator=(const Tgraphe &) = delete;

    // ----- channels
    Tcourbe &voie(int i) { return *voieTelvo[std::size_t(i)]; }
    const Tcourbe &voie(int i) const { return *voieTelvo[std::size_t(i)]; }
    TvoieCapteur &voieCapteur();
    TvoieCalculee &voieCalculee();
    TsortieBinaire &sortieBinaire() { return *SortieBinaire; }

    // ----- data operations of the engine
    // The acquired points become the displayed ones; the calculated channel's
    // curve is computed from them.
    void CourantVersAff();
    // The calculated channel refused its expression while its curve was
    // computed (a channel it names is gone): it is off, the message is given.
    std::function<void(const QString &)> refusCalcul;
    void sauvePage();
    void setOrigineTemps();
    void setSeuilSynchro(double sync);
    char VoieSynchroChar() const;
    // Empties the display and the pages (reset of the acquisition).
    void effaceDonnees();

    // ----- scales
    void calculeEchelles();
    // Which channels get a curve (Yvisible) and how many (NbreCourbe).
    void compteCourbes();
    // Active hardware channels sharing a name each get their slot number + 1
    // appended ("U", "U" on slots 0 and 7 become "U1" and "U8").
    void numeroteHomonymes();

    // ----- queries and edits of the mouse handling
    indiceVoie isAxeY(int x, int y) const;
    bool isZeroY(int x, int y, indiceVoie voie) const;
    bool changeEchelleY(int ynew, int yold, indiceVoie voie);
    bool changeZeroY(int ynew, int yold, indiceVoie voie);

    // ----- drawing (on Canvas, inside LimiteFenetre)
    void Draw(QPainter &p, const QRect &fenetre);
    void Draw();
    void TraceCourbes(QPainter &p);
    void TraceCourbes();
    void TracePoint(QPainter &p, int voie);
    // `taille`: half-size of the shape; dimPoint when negative.
    void TraceMotifs(int xi, int yi, Tmotif motif, int taille = -1);
    void SetHauteurFonte(int H);
    void penDefault();
    void Segment(int x1, int y1, int x2, int y2);
    // Forgets what TraceCourbes has drawn, so that its next call draws every
    // point again (after the displayed values changed other than by growing).
    void invalideTrace();
    // traceLigne / traceMotif as the drawing mode and the acquisition mode
    // give them (the first step of TraceCourbes).
    void appliqueModeTrace();

    // ----- printing and image copy. The mapping of the screen is kept: the
    // graph's next drawing on the screen goes on from where it was.
    // Draw on another surface than the screen.
    void DrawHorsEcran(QPainter &p, const QRect &fenetre);
    // One page on a printer or a PDF writer, margins of about 1 cm, wide
    // pens. False when the page cannot be begun (no printer, no file).
    bool Print(QPagedPaintDevice &page);
    // The graph drawn over a white image of that size.
    QImage VersImage(const QSize &taille);
    // The 640 x 400 image on the clipboard, or into the file `NomFichier`
    // (format by its suffix) when one is named. False when it is not written.
    bool VersBitMap(const QString &NomFichier);

    // ----- cursors, reticle and markers (GrapheCurseurs.cpp)
    void TraceCurseurs(QPainter &p) const;
    void VerifCurseurs();
    // Snaps the horizontal cursor lines to the curve of the first drawn
    // channel (more than 16 points shown) and gives the rows of "Curseurs".
    TlignesCurseurs GetCurseurs();
    void TraceReticule(QPainter &p, int voie) const;
    // Draws the marker's line and places its label.
    void TraceRepere(Trepere &repere);
    void TraceRepere(QPainter &p, Trepere &repere);

    // ----- drawings under the mouse (GrapheCurseurs.cpp)
    void GetDessin(int x, int y, Tdessin *&Adessin, TselectDessin &posDessin);
    // Outline of a dragged text, line of a dragged line end.
    static void RectangleGr(QPainter &p, const Trect &r);
    static void LineGr(QPainter &p, const Trect &r);
    // Centres r on (x, y), kept inside the surface.
    void AffecteCentreRect(int x, int y, Trect &r) const;

    // ----- fields
    TlisteRepere ListeRepere;
    TetatAcquisition &acq;
    TreglagesTelvo &reglages;
    QPainter *Canvas = nullptr;
    int dimPoint = 2; // half-size of the marker shapes, 0..5
    bool traceLigne = true;
    bool traceMotif = false;
    int NbreCourbe = 0;
    bool avecAxeX = false, avecAxeY = false;
    bool grandAxeX = false, grandAxeY = false;
    std::array<std::unique_ptr<Tcourbe>, NbreVoies> voieTelvo;
    int valeurSynchro = 0;
    Trect LimiteCourbe;
    Trect LimiteFenetre;
    int LargCarac = 0, HautCarac = 0;
    int Marge = 0;
    int NbreInter = 0;
    int NbreAff = 0;
    int NbreCourant = 0;
    indiceVoie voieAbscisse = VoieTemps;
    indiceVoie voieYprinc = 0;
    TmodeTrace modeTrace = mtAuto;
    bool quadrillage = false;
    bool AnalyseurLogique = false;
    bool montant = true;
    bool preTrig = false;
    bool CapsuleStimul = false;
    bool impressionEnCours = false;
    TlisteDessin Dessins;
    Tdessin DessinPeriode;
    indiceVoie VoieSynchro = 0;
    indiceVoie VoieAnaMax = 0;
    Vecteur VecteurCardiaque{};
    bool CapsuleCardiaque = false;
    bool loupeAuto = false;
    std::array<QPoint, 3> curseurs{}; // 1 and 2 used
    bool curseursActifs = false;
    TAffichagePeriode affichagePeriode = aPeriode;
    bool avecFrequence = false;
    indicePage nbrePages = 0;
    indicePage premierePage = 0;
    std::array<int, NbrePagesVecteur> oldNbre{};

private:
    struct TgeometrieEcran;
    std::unique_ptr<TgeometrieEcran> sauveGeometrie() const;
    void restaureGeometrie(const TgeometrieEcran &e);

    void lisseRadar();
    void mappingOrdonnee(Tcourbe &c, double lmin, double lmax);
    void traceAxes();
    void traceAxeX();
    void traceAxeY(Tcourbe &c);
    void traceZeroY(const Tcourbe &c);
    void traceVoie(int i, int debut, bool avecPages);
    void tracePage(int i, int k);
    bool surImage() const;
    bool enMorceaux(int largeur) const;
    double toleranceTrace() const;
    void mesurePeriode();
    void texte(int x, int y, const QString &t);
    void appliquePen();
    void couleurPen(const QColor &c);
    std::vector<double> signatureTrace() const;

    std::unique_ptr<TsortieBinaire> SortieBinaire;
    Vecteur travail{}; // differences of lisseRadar

    // Pen and text state of the canvas, kept as the drawing steps expect it.
    QPen pen;
    QFont fonte;
    QColor couleurTexte;
    bool alignCentre = false; // horizontal: centre, else left
    bool alignBas = false;    // vertical: bottom, else top
    Ttraceur traceur;

    // What TraceCourbes last drew, to add only the new points when nothing
    // else changed (same surface, mapping and style).
    bool traceValide = false;
    const void *surfaceTrace = nullptr;
    std::vector<double> sigTrace;
    int nbreTrace = 0;
};
