#pragma once

// The paint box of the graph: paints the graph model through Tgraphe::Draw
// into a picture of its own, so that the curves can be added to it between
// two full repaints (Tgraphe::TraceCourbes, TracePoint). What moves with the
// mouse or the live values (cursors, reticles, the outline of a dragged
// drawing, the threshold being dragged) is drawn over that picture at each
// paint, never into it: moving them repaints no curve.
// The mouse goes to the graph's gestures (TsourisGraphe); the right button
// opens the popup menu of the drawings; the markers get an edit box each for
// their label.

#include "SourisGraphe.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class TCurseursForm;
class TLectureTexteDlg;
class TOptionLigneDlg;
class Tgraphe;
struct Trepere;

class TOscillo : public QWidget
{
    Q_OBJECT
public:
    explicit TOscillo(Tgraphe &graphe, QWidget *parent = nullptr);
    ~TOscillo() override;

    // Full repaint at the next paint event.
    void redessine();
    // New points drawn over the current picture, without a full repaint.
    void traceCourbes();
    void tracePoint(int voie);
    // The channels whose reticle marks the newest value; they follow the
    // values at every paint.
    void majReticules(const std::vector<int> &voies);

    // A marker at `valeur` (time), labelled "Repère" and its number.
    Trepere &ajouteRepere(double valeur);
    // Every marker and its label box goes.
    void effaceReperes();
    // Label box of the k-th marker.
    QLineEdit *labelRepere(int k) const;

    // The property dialog that fits the drawing (text or line); true on OK.
    bool LitOption(Tdessin &d);
    // "&Supprimer" and "&Propriétés" as the menu would show them now.
    void MenuDessinPopup();

    // Whether the graph is painted at all (the window has acquired channels).
    std::function<bool()> peutPeindre;

    const QImage &image() const { return picture; }
    // The graph's gestures; tests and the window set its hooks as needed.
    TsourisGraphe souris;
    QMenu *MenuDessin;
    QAction *DessinSupprimerItem;
    QAction *ProprietesDessinItem;
    QAction *Ligne1;
    QAction *Texte1;
    QAction *Identification1;
    // Created at the first showing of the cursors.
    TCurseursForm *CurseursForm = nullptr;

signals:
    // After a full repaint: the window refreshes what depends on the drawing.
    void peint();
    void doubleClic();
    // The window "Curseurs" was closed by the user: the cursors are off.
    void curseursFermes();
    // Help asked for from a dialog, with its context.
    void aide(int contexte);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void peintImage();
    void apresPeinture();
    void montreCurseurs();
    void placeReperes();
    void creeMenu();

    Tgraphe &g;
    QImage picture;
    bool aJour = false;
    bool grapheTrace = false; // the picture holds the graph (not only the window colour)
    std::vector<int> reticules;
    bool apresPeinturePostee = false;
    TlignesCurseurs lignesCurseurs;

    struct TlabelRepere
    {
        const Trepere *repere;
        QPointer<QLineEdit> edit;
    };
    std::vector<TlabelRepere> labels;
    QPointer<TLectureTexteDlg> LectureTexteDlg;
    QPointer<TOptionLigneDlg> OptionLigneDlg;
};
