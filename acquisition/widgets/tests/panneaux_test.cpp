// The main window's panels on their own: what the user types and clicks
// becomes one signal per command, and what the engine sets shows silently.
#include "BarreMode.h"
#include "ClavierDlg.h"
#include "Graphe.h"
#include "Nombres.h"
#include "PanneauBalayage.h"
#include "PanneauxMode.h"
#include "VueMoteur.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(PanneauBalayage, SaisiesFiltreesEtValideesUneFois)
{
    TpanneauBalayage b;
    QSignalSpy duree(&b, &TpanneauBalayage::dureeSaisie);
    QSignalSpy nombre(&b, &TpanneauBalayage::nombreSaisi);

    // The duration field drops "x" and "," but keeps digits, the space and the unit letters,
    // giving "25 ms".
    QTest::keyClicks(b.DureeEdit, "2x,5 ms");
    EXPECT_EQ(b.DureeEdit->text(), "25 ms");
    QTest::keyClick(b.DureeEdit, Qt::Key_Return);
    // A second Return with nothing new typed emits nothing, so each edit is sent once.
    QTest::keyClick(b.DureeEdit, Qt::Key_Return); // nothing new typed
    ASSERT_EQ(duree.count(), 1);
    EXPECT_EQ(duree[0][0].toString(), "25 ms");

    // The count field keeps digits only, giving "100".
    QTest::keyClicks(b.NbreEdit, "1a0.0");
    EXPECT_EQ(b.NbreEdit->text(), "100");
    QTest::keyClick(b.NbreEdit, Qt::Key_Enter);
    ASSERT_EQ(nombre.count(), 1);
    EXPECT_EQ(nombre[0][0].toString(), "100");
}

TEST(PanneauBalayage, FlechesUnPasParCommande)
{
    TpanneauBalayage b;
    QSignalSpy haut(&b, &TpanneauBalayage::deltatHaut);
    QSignalSpy bas(&b, &TpanneauBalayage::deltatBas);
    // Each step emits one signal, and the value is 0 after the three steps, so the box stores no
    // count of its own.
    b.DeltatSpin->stepUp();
    b.DeltatSpin->stepUp();
    b.DeltatSpin->stepDown();
    EXPECT_EQ(haut.count(), 2);
    EXPECT_EQ(bas.count(), 1);
    EXPECT_EQ(b.DeltatSpin->value(), 0);
}

TEST(PanneauBalayage, LaBarreDuMoteurSAfficheSansCommande)
{
    TpanneauBalayage b;
    QSignalSpy monocoup(b.MonocoupCB, &QCheckBox::toggled);
    QSignalSpy duree(&b, &TpanneauBalayage::dureeSaisie);
    TbarreBase barre;
    barre.duree = "2 s";
    barre.nombre = "400";
    barre.frequence = "200 Hz";
    barre.monocoup = false;
    barre.declenchementActif = false;
    barre.LabelSynchro = "Seuil";
    // applique shows the engine's values without emitting commands; declenchementActif false
    // disables the trigger button.
    b.applique(barre);
    EXPECT_EQ(b.DureeEdit->text(), "2 s");
    EXPECT_EQ(b.NbreEdit->text(), "400");
    EXPECT_EQ(b.FechEdit->text(), "200 Hz");
    EXPECT_FALSE(b.MonocoupCB->isChecked());
    EXPECT_FALSE(b.TriggerBtn->isEnabled());
    EXPECT_EQ(b.LabelSynchro->text(), "Seuil");
    EXPECT_EQ(monocoup.count(), 0);
    b.DureeEdit->setFocus();
    // Text set by applique is not a user entry, so Return sends no duration.
    QTest::keyClick(b.DureeEdit, Qt::Key_Return);
    EXPECT_EQ(duree.count(), 0);
}

TEST(PanneauCardiaque, MemeDureeQueLaBarre)
{
    TpanneauCardiaque c;
    QSignalSpy duree(&c, &TpanneauCardiaque::dureeSaisie);
    QSignalSpy haut(&c, &TpanneauCardiaque::dureeHaut);
    // The cardiac duration is filtered like the sweep one, so "3ax0 s" becomes "30 s".
    QTest::keyClicks(c.DureeCardiaqueEdit, "3ax0 s");
    QTest::keyClick(c.DureeCardiaqueEdit, Qt::Key_Return);
    ASSERT_EQ(duree.count(), 1);
    EXPECT_EQ(duree[0][0].toString(), "30 s");
    c.DureeCardiaqueSpin->stepUp();
    EXPECT_EQ(haut.count(), 1);
}

TEST(BarreMode, ModesCliquesEtModeEnGras)
{
    TbarreMode m;
    QSignalSpy choisi(&m, &TbarreMode::modeChoisi);
    // Each button emits modeChoisi with its own TmodeAcq.
    for (QToolButton *b : {m.AcqPointBtn, m.AcqTempsBtn, m.AcqClavierBtn})
        b->click();
    ASSERT_EQ(choisi.count(), 3);
    EXPECT_EQ(choisi[0][0].value<TmodeAcq>(), maPoint);
    EXPECT_EQ(choisi[1][0].value<TmodeAcq>(), maTemps);
    EXPECT_EQ(choisi[2][0].value<TmodeAcq>(), maClavier);

    // The current mode's button gets a red style sheet and the others an empty one; with false as
    // first argument the timed button is hidden.
    m.appliqueModes(true, maClavier);
    EXPECT_TRUE(m.AcqClavierBtn->styleSheet().contains("red"));
    EXPECT_TRUE(m.AcqTempsBtn->styleSheet().isEmpty());
    m.appliqueModes(false, maTestU);
    EXPECT_TRUE(m.AcqClavierBtn->styleSheet().isEmpty());
    EXPECT_TRUE(m.AcqTempsBtn->isHidden());
}

TEST(PanneauClavier, ToucheFiltree)
{
    const struct
    {
        QChar touche;
        std::optional<QChar> resultat;
    } cas[] = {{u'7', u'7'},         {u'.', u','}, {u',', u','}, {u'-', u'-'},
               {u'e', u'e'},         {u'E', u'E'}, {u'%', u'%'}, {u'\'', u'\''},
               {QChar(8), QChar(8)}, {u'a', {}},   {u' ', {}},   {u'²', {}}};
    for (const auto &c : cas)
        EXPECT_EQ(toucheClavier(c.touche, u','), c.resultat) << int(c.touche.unicode());
}

// Four active channels: the grid shows the first three beside the keyboard
// variable; only the value column of the points can be chosen; the editor
// lets through what a number needs and hands the text over on Enter.
TEST(PanneauClavier, GrilleEtSaisie)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    // Channels 1, 2, 7 and 8 are active, but only the first three join the keyboard channel,
    // giving columns V, 1, 2 and 7. The rows are name, unit, one per displayed point (NbreAff 1)
    // and the entry row 3.
    g.VoieAnaMax = 10;
    for (int i : {1, 2, 7, 8})
        g.voie(i).active = true;
    Tcourbe &x = g.voie(VoieClavier);
    x.nom = "V";
    x.setNomUnite("mL");
    x.vecteurAff[0] = 1.5;
    g.voie(7).vecteurAff[0] = 4;
    g.NbreAff = 1;

    TpanneauClavier p;
    p.resize(300, 200);
    p.show();
    p.disposition(g);
    QTableWidget *t = p.ClavierGrid;
    ASSERT_EQ(t->columnCount(), 4);
    EXPECT_EQ(p.NbreVoieTelvoClavier, 3);
    EXPECT_EQ(t->item(0, 0)->text(), "V");
    EXPECT_EQ(t->item(1, 0)->text(), "mL");
    EXPECT_EQ(t->item(0, 3)->text(), g.voie(7).nom);
    EXPECT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->item(2, 0)->text(), x.formatSimple(1.5));
    EXPECT_EQ(t->item(2, 3)->text(), g.voie(7).formatSimple(4));
    EXPECT_EQ(p.RowEdit, 3);

    // A header row or a non-value column snaps the selection to the entry cell (3, 0).
    for (auto [ligne, colonne] : {std::pair{0, 0}, std::pair{2, 1}}) {
        t->setCurrentCell(ligne, colonne);
        EXPECT_EQ(t->currentRow(), 3);
        EXPECT_EQ(t->currentColumn(), 0);
    }
    // Choosing an existing point's value cell makes it the row being edited.
    t->setCurrentCell(2, 0);
    EXPECT_EQ(p.RowEdit, 2);
    t->setCurrentCell(3, 0);

    auto *editeur = qobject_cast<QLineEdit *>(t->indexWidget(t->currentIndex()));
    ASSERT_TRUE(editeur);
    QSignalSpy valide(&p, &TpanneauClavier::valide);
    // The editor drops "x" and turns "." into the local decimal separator.
    QTest::keyClicks(editeur, "1x2.5");
    EXPECT_EQ(editeur->text(), "12" + separateurDecimal() + "5");
    QTest::keyClick(editeur, Qt::Key_Return);
    // wait spins the event loop for up to a second until valide arrives with the text and row 3.
    ASSERT_TRUE(valide.wait(1000));
    EXPECT_EQ(valide[0][0].toString(), "12" + separateurDecimal() + "5");
    EXPECT_EQ(valide[0][1].toInt(), 3);
}

TEST(ClavierDlg, LaGrandeurTapee)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    Tcourbe &x = g.voie(VoieClavier);
    TclavierDlg d;
    EXPECT_EQ(d.windowTitle(), "Acquisition clavier");
    EXPECT_EQ(d.EditNom->maxLength(), 8);
    EXPECT_EQ(d.EditUnite->maxLength(), 20);
    const struct
    {
        const char *mini, *maxi;
        double Mini, Maxi;
    } cas[] = {{"2", "10", 2, 10}, {"10", "2", 2, 10}, {"?", "?", 0, 5}, {"8", "x", 5, 8}};
    for (const auto &c : cas) {
        d.FormActivate(x);
        d.EditNom->setText("pH");
        d.EditUnite->setText("");
        d.EditMin->setText(c.mini);
        d.EditMax->setText(c.maxi);
        d.OKBtnClick(x);
        EXPECT_EQ(x.Mini, c.Mini) << c.mini << " " << c.maxi;
        EXPECT_EQ(x.Maxi, c.Maxi) << c.mini << " " << c.maxi;
    }
    // OK names the channel and makes it active.
    EXPECT_EQ(x.nom, "pH");
    EXPECT_TRUE(x.active);
    d.FormActivate(x);
    // Reopening fills the maximum field from the channel through formatGeneral.
    EXPECT_EQ(d.EditMax->text(), formatGeneral(7, 8));
}
