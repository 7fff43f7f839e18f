// The graph widget under the mouse: cursors drawn over its picture, the
// window "Curseurs", the markers' label boxes, the popup menu, and the
// property dialogs of the drawings.

#include "Attente.h"
#include "BoiteCouleur.h"
#include "CurseursForm.h"
#include "DessinDlg.h"
#include "ExempleAcquisition.h"
#include "Oscillo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the pixels of img that exactly equal c inside zone. Both edges are included because
// QRect's right and bottom are inclusive.
int compte(const QImage &img, const QColor &c, const QRect &zone)
{
    int n = 0;
    // Clipping to the image lets callers pass zones that run past the edge without reading outside
    // the image.
    const QRect z = zone & img.rect();
    for (int y = z.top(); y <= z.bottom(); ++y)
        for (int x = z.left(); x <= z.right(); ++x)
            if (img.pixelColor(x, y) == c)
                ++n;
    return n;
}

class OscilloSouris : public ::testing::Test
{
protected:
    // Fills the graph from the example set and shows the widget at 800x500. Mouse events and
    // grab() need an exposed window, so the ASSERT stops the test if the window never appears.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        exemple::remplit(g, 8001, 1.0);
        g.affichagePeriode = aNone;
        o.resize(800, 500);
        o.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    }

    // Members are built in declaration order, so etat exists before g takes it and g before o
    // takes it; reordering them would pass unbuilt objects.
    TetatTelvo etat;
    Tgraphe g{etat};
    TOscillo o{g};
};

// Dragging a cursor moves it over the picture without drawing the curves
// again; the window "Curseurs" follows; the release repaints the graph.
TEST_F(OscilloSouris, CurseurGlisseSurLImage)
{
    QSignalSpy peint(&o, &TOscillo::peint);
    g.curseursActifs = true;
    o.redessine();
    ASSERT_TRUE(attendJusqua([&] { return o.CurseursForm && o.CurseursForm->isVisible(); }));
    // Repaints counted once the cursor window is up; the drag must not add any.
    const int peintures = int(peint.count());
    const QImage image = o.image();
    const QPoint c1 = g.curseurs[1];
    const Trect C = g.LimiteCourbe;
    EXPECT_EQ(o.CurseursForm->windowTitle(), "Curseurs");
    EXPECT_EQ(o.CurseursForm->texte(3, 0), "t");
    EXPECT_EQ(o.CurseursForm->texte(3, 1),
              g.voie(VoieTemps).formatUnite(g.voie(VoieTemps).XMonde(c1.x())));

    // Pressing 2 pixels right of cursor 1 still grabs it, as the split cursor shape shows.
    QTest::mousePress(&o, Qt::LeftButton, {}, QPoint(c1.x() + 2, 50));
    EXPECT_EQ(o.cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(&o, QPoint(c1.x() + 80, 60));
    ASSERT_EQ(g.curseurs[1].x(), c1.x() + 80);
    const QImage ecran = o.grab().toImage();
    // The paint count and o.image() stay unchanged while the cursor moves 80 pixels. The cursor
    // appears only on the grabbed screen, where at least half of the curve area's height in that
    // column is in couleurCurseurs[0].
    EXPECT_EQ(peint.count(), peintures);
    EXPECT_EQ(o.image(), image); // the picture of the curves is untouched
    EXPECT_GE(compte(ecran, couleurCurseurs[0], QRect(c1.x() + 80, C.Top, 1, C.hauteur())),
              C.hauteur() / 2);
    EXPECT_EQ(o.CurseursForm->texte(3, 1),
              g.voie(VoieTemps).formatUnite(g.voie(VoieTemps).XMonde(c1.x() + 80)));

    QTest::mouseRelease(&o, Qt::LeftButton, {}, QPoint(c1.x() + 80, 60));
    // The repaint after release is asynchronous, so the test waits for it rather than checking at
    // once.
    EXPECT_TRUE(attendJusqua([&] { return peint.count() > peintures; }));

    // Closing the window switches the cursors off.
    QSignalSpy fermes(&o, &TOscillo::curseursFermes);
    o.CurseursForm->close();
    EXPECT_EQ(fermes.count(), 1);
    EXPECT_FALSE(g.curseursActifs);
    EXPECT_TRUE(attendJusqua([&] { return !o.CurseursForm->isVisible(); }));
}

TEST_F(OscilloSouris, ReticulesSurLesValeursCourantes)
{
    for (int i : {0, 2, 3})
        g.voie(i).active = false; // U1 alone, in red
    g.voie(1).valeurAff = -4.5;
    g.voie(VoieTemps).valeurAff = 0.5;
    o.redessine();
    // majReticules({1}) draws a cross for channel 1 at its valeurAff. It is checked as more than
    // 100 red pixels in the 21x21 box; after majReticules({}) fewer than 20 remain, which is the
    // curve alone.
    o.majReticules({1});
    const QColor rouge = g.voie(1).couleur;
    auto croix = [&] {
        const int x = g.voie(VoieTemps).XWindow(0.5), y = g.voie(1).XWindow(-4.5);
        return compte(o.grab().toImage(), rouge, QRect(x - 10, y - 10, 21, 21));
    };
    EXPECT_GT(croix(), 100);
    o.majReticules({});
    EXPECT_LT(croix(), 20); // the curve alone
}

TEST_F(OscilloSouris, ReperesEtLeursLibelles)
{
    // Paints the widget once before the markers are added.
    o.grab();
    Trepere &r1 = o.ajouteRepere(0.25);
    o.ajouteRepere(0.75);
    QLineEdit *e1 = o.labelRepere(0);
    QLineEdit *e2 = o.labelRepere(1);
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(e1->text(), "Repère1");
    EXPECT_EQ(e2->text(), "Repère2");
    EXPECT_TRUE(e1->isVisible());
    // The label box sits at the marker's gaucheLabel/hautLabel and is 80 pixels wide.
    EXPECT_EQ(e1->geometry().topLeft(), QPoint(r1.gaucheLabel, r1.hautLabel));
    EXPECT_EQ(e1->width(), 80);
    // The marker line is in the picture, dashed.
    const int x = g.voie(VoieTemps).XWindow(0.25);
    // More than 50 of the 200 pixels below the top carry the marker colour, which allows for the
    // gaps of the dashes.
    EXPECT_GT(compte(o.image(), couleurCurseurs[3], QRect(x, g.LimiteCourbe.Top, 1, 200)), 50);

    // The label typed in the box is the marker's.
    e1->selectAll();
    // Typing into the box updates r1.texte right away; after the redraw the box is read again
    // through labelRepere(0) rather than through e1.
    QTest::keyClicks(e1, "debut");
    EXPECT_EQ(r1.texte, "debut");
    o.redessine();
    o.grab();
    EXPECT_TRUE(attendJusqua([&] { return o.labelRepere(0)->text() == "debut"; }));

    // Clearing the markers also removes every QLineEdit child, so no label box is left behind.
    o.effaceReperes();
    EXPECT_TRUE(g.ListeRepere.empty());
    EXPECT_TRUE(o.findChildren<QLineEdit *>().isEmpty());
}

// The right button: the hit-test of the press, then the menu, whose
// "&Supprimer" and "&Propriétés" need a drawing under the press.
TEST_F(OscilloSouris, MenuDesDessins)
{
    EXPECT_EQ(o.MenuDessin->actions().size(), 5);
    // Replacing LitOption with a lambda skips the text dialog: it fills in the text and returns
    // true, so the click places the drawing.
    o.souris.LitOption = [](Tdessin &d) {
        d.Texte = QStringList{"note"};
        return true;
    };
    o.Texte1->trigger();
    EXPECT_EQ(o.cursor().shape(), Qt::UpArrowCursor);
    QTest::mouseClick(&o, Qt::LeftButton, {}, QPoint(400, 200));
    ASSERT_EQ(g.Dessins.size(), 1u);
    // The drawing's cadre is read only after a paint.
    o.grab();
    const QPoint dans = g.Dessins[0]->cadre.center();

    // A right click inside the drawing's frame shows both items; at the empty corner (700, 450)
    // both are hidden.
    QTest::mouseClick(&o, Qt::RightButton, {}, dans);
    ASSERT_TRUE(attendJusqua([&] { return o.MenuDessin->isVisible(); }));
    EXPECT_TRUE(o.DessinSupprimerItem->isVisible());
    EXPECT_TRUE(o.ProprietesDessinItem->isVisible());
    o.MenuDessin->hide();
    // Triggering the action after the menu is hidden still deletes the drawing hit by the last
    // press.
    o.DessinSupprimerItem->trigger();
    EXPECT_TRUE(g.Dessins.empty());

    QTest::mouseClick(&o, Qt::RightButton, {}, QPoint(700, 450));
    ASSERT_TRUE(attendJusqua([&] { return o.MenuDessin->isVisible(); }));
    EXPECT_FALSE(o.DessinSupprimerItem->isVisible());
    EXPECT_FALSE(o.ProprietesDessinItem->isVisible());
    o.MenuDessin->hide();

    // Checking Identification1 adds four drawings, and unchecking it removes them all.
    o.Identification1->trigger(); // checked
    EXPECT_EQ(g.Dessins.size(), 4u);
    o.Identification1->trigger();
    EXPECT_TRUE(g.Dessins.empty());
}

TEST(DialoguesDessin, Texte)
{
    TLectureTexteDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Texte");
    EXPECT_EQ(dlg.CadreCB->text(), "&Cadre");
    EXPECT_EQ(dlg.OpaqueCB->text(), "Fond opaque");
    EXPECT_EQ(dlg.TailleSE->minimum(), 1);
    EXPECT_EQ(dlg.TailleSE->maximum(), 20);

    Tdessin d;
    d.Texte = QStringList{"ligne 1", "ligne 2"};
    d.hauteur = 7;
    d.avecCadre = true;
    d.pen.setColor(QColor(255, 0, 0));
    d.couleurFond = QColor(10, 20, 30);
    // FormActivate loads the fields from d; the background colour box shows only when "Fond
    // opaque" is checked.
    dlg.FormActivate(d);
    EXPECT_EQ(dlg.Memo->toPlainText(), "ligne 1\nligne 2");
    EXPECT_FALSE(dlg.CouleurFondCB->isVisibleTo(&dlg)); // only with an opaque background
    dlg.OpaqueCB->setChecked(true);
    EXPECT_TRUE(dlg.CouleurFondCB->isVisibleTo(&dlg));
    dlg.Memo->setPlainText(QString(300, QLatin1Char('x')));
    // The memo keeps no more than 255 characters of the 300 pasted.
    EXPECT_EQ(dlg.Memo->toPlainText().size(), 255);
    dlg.Memo->setPlainText("a\nb");
    dlg.TailleSE->setValue(12);

    Tdessin e;
    // e starts blank, so the colours found in it after OKBtnClick come from what FormActivate read
    // from d.
    dlg.OKBtnClick(e);
    EXPECT_EQ(e.Texte, (QStringList{"a", "b"}));
    EXPECT_TRUE(e.avecCadre);
    EXPECT_TRUE(e.isOpaque);
    EXPECT_EQ(e.hauteur, 12);
    EXPECT_EQ(e.pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(e.couleurFond, QColor(10, 20, 30));
}

TEST(DialoguesDessin, TraceDeLignes)
{
    TOptionLigneDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Tracé de lignes");
    const QStringList styles = {"Plein", "Tirets", "Pointillés", "Tiret point", "Mixte"};
    const Qt::PenStyle pen[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                Qt::DashDotDotLine};
    ASSERT_EQ(dlg.StyleCB->count(), 5);
    // Each style is loaded and checked, then the mirror style 4-i is chosen. This way every entry
    // is tested in both directions, loading and storing.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dlg.StyleCB->itemText(i), styles[i]);
        Tdessin d;
        d.pen.setStyle(pen[i]);
        dlg.FormActivate(d);
        EXPECT_EQ(dlg.StyleCB->currentIndex(), i);
        dlg.StyleCB->setCurrentIndex(4 - i);
        dlg.CouleurCB->setCouleur(QColor(0, 128, 0));
        dlg.OKBtnClick(d);
        EXPECT_EQ(d.pen.style(), pen[4 - i]);
        EXPECT_EQ(d.pen.color(), QColor(0, 128, 0));
    }
}

TEST(FenetreCurseurs, LignesColorees)
{
    QWidget fenetre;
    // The form gets a parent window and stays on top of it.
    TCurseursForm f(&fenetre);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.Grid->rowCount(), 7);
    EXPECT_EQ(f.Grid->columnCount(), 2);
    EXPECT_EQ(f.Grid->columnWidth(0), 84);
    EXPECT_EQ(f.Grid->rowHeight(6), 24);
    const QColor bleu(0, 0, 255), rouge(255, 0, 0), noir(0, 0, 0);
    // The rows cycle blue, red, black down the grid.
    const QColor attendu[7] = {bleu, rouge, noir, bleu, rouge, noir, bleu};
    TlignesCurseurs l;
    l[2] = {"ΔU0", "1 V"};
    f.remplit(l);
    EXPECT_EQ(f.texte(2, 0), "ΔU0");
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(f.Grid->item(r, c)->foreground().color(), attendu[r]) << r;
}

} // namespace
