/*
 * Tests TvoieCalcDlg, the dialog that edits a TvoieCalculee, and the help text of TSyntaxeDlg. The
 * fixture gives the channel its sources through setSources, switches two of them on, and swaps the
 * dialog's message callbacks for a list and a counter so that refusals can be counted without a
 * message box. ouvre calls FormActivate with the names offered and then overwrites the three
 * fields, so each case starts from the same channel with new inputs. ActiveBtnClick returns
 * whether the dialog closes, after applying the expression and bounds to calc.
 */
#include "BoiteCouleur.h"
#include "ExpressionTelvo.h"
#include "LocaleFixee.h"
#include "VoieCalcDlg.h"
#include "VoieCalculee.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The dialog on a calculated channel whose sources are a +-6 V voltmeter "U"
// reading 3 V on slot 0 and an ammeter "I1" on slot 4; the message boxes are
// replaced by counters.
class VoieCalcDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every slot gets a source named V<j> with unit "V"; only the two passed to allume have
        // active set.
        for (int j = 0; j < TvoieCalculee::NbreSources; ++j)
            sources[std::size_t(j)] =
                std::make_unique<Tcourbe>(j, QStringLiteral("V%1").arg(j), "V", QString(), j);
        allume(0, "U", 3);
        allume(4, "I1", 0.5);
        // The lambda hands out raw pointers into sources. sources is declared before calc, so it
        // is destroyed after calc and the pointers never outlive the curves.
        calc.setSources([this](int j) -> const Tvoie * { return sources[std::size_t(j)].get(); });
        dlg.signaleRefus = [this](const QString &m) { refus << m; };
        dlg.erreurSyntaxe = [this] { ++erreursSyntaxe; };
    }

    void allume(int j, const char *nom, double valeur)
    {
        Tcourbe &v = *sources[std::size_t(j)];
        v.nom = nom;
        v.active = true;
        v.ValeurCourante = valeur;
    }

    // The dialog opened on the channel, with the fields given.
    void ouvre(const QString &expression, const QString &mini, const QString &maxi)
    {
        dlg.FormActivate(calc, {"U", "I1"});
        dlg.ExpressionEdit->setText(expression);
        dlg.MiniEdit->setText(mini);
        dlg.MaxiEdit->setText(maxi);
    }

    // Constructed with the C locale, ahead of the other members.
    LocaleFixee locale{QLocale::c()};
    std::array<std::unique_ptr<Tcourbe>, TvoieCalculee::NbreSources> sources;
    TvoieCalculee calc;
    TvoieCalcDlg dlg;
    QStringList refus;
    int erreursSyntaxe = 0;
};

TEST_F(VoieCalcDlgTest, ActiverAppliqueLExpressionEtLesBornes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas
    {
        const char *expression, *mini, *maxi;
        bool ferme, active;
        const char *retenue;
        double attMini, attMaxi, valeur; // valeur: after CalcValeur (NaN: not checked)
    };
    // Worked rows: "U * 2" is stored without spaces. "U*15,2" is refused because of the comma, and
    // "U2*2" because U2 is not among the names offered. With "bas" and "2k" the top reads as 2000
    // and the bottom becomes -2000. With 5000 and 0 the bounds are stored in the order 0, 5000.
    const Cas cas[] = {
        {"U*2", "-5", "5", true, true, "U*2", -5, 5, 6},
        {"U * 2", "-5", "5", true, true, "U*2", -5, 5, 6},
        {"U*I1/15.2", "-1", "1", true, true, "U*I1/15.2", -1, 1, 3 * 0.5 / 15.2},
        // Empty: off without a word, the dialog closes.
        {"", "-5", "5", true, false, "", -5, 5, nan},
        {" \t", "-5", "5", true, false, "", -5, 5, nan},
        // Refused: both boxes, the dialog stays open.
        {"U*15,2", "-5", "5", false, false, "U*15,2", -5, 5, nan},
        {"U2*2", "-5", "5", false, false, "U2*2", -5, 5, nan},
        // Bounds that do not read: 10 for the top, minus the top for the bottom.
        {"U", "", "x", true, true, "U", -10, 10, 3},
        {"U", "bas", "2k", true, true, "U", -2000, 2000, 3},
        {"U", "5000", "0", true, true, "U", 0, 5000, 3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.expression);
        refus.clear();
        erreursSyntaxe = 0;
        // The channel is switched off before each case so that activating it always counts as a
        // change, which the modif check expects.
        calc.active = false;
        ouvre(c.expression, c.mini, c.maxi);
        EXPECT_EQ(dlg.ActiveBtnClick(), c.ferme);
        EXPECT_EQ(calc.active, c.active);
        EXPECT_EQ(calc.Getexpression(), c.retenue);
        EXPECT_EQ(calc.Mini, c.attMini);
        EXPECT_EQ(calc.Maxi, c.attMaxi);
        // MaxiCapteur following Maxi shows the bounds went through setMinMax.
        EXPECT_EQ(calc.MaxiCapteur, c.attMaxi); // setMinMax ran
        EXPECT_TRUE(dlg.modif);                 // the channel was off on opening
        if (c.ferme) {
            EXPECT_TRUE(refus.isEmpty());
            EXPECT_EQ(erreursSyntaxe, 0);
        } else {
            EXPECT_EQ(refus, QStringList{"Erreur de syntaxe\nUtiliser le point décimal\n"
                                         "Tension mesurée : V"});
            EXPECT_EQ(erreursSyntaxe, 1);
        }
        if (!std::isnan(c.valeur)) {
            // An empty string from CalcValeur means success. Then valeurAff is, for example, 3*2 =
            // 6 for U*2, or 3*0.5/15.2 for U*I1/15.2.
            EXPECT_EQ(calc.CalcValeur(), "");
            EXPECT_DOUBLE_EQ(calc.valeurAff, c.valeur);
        }
    }
}

TEST_F(VoieCalcDlgTest, ChampsRepris)
{
    calc.active = false;
    ouvre("U*2", "0", "5000");
    dlg.SymboleEdit->setText("P");
    dlg.UniteEdit->setText("W");
    dlg.SignifEdit->setText("puissance");
    dlg.FixeCB->setChecked(true);
    dlg.DecimalesSpin->setValue(3);
    dlg.CouleurCB->setCouleur(QColor(0, 128, 0));
    dlg.MotifCB->setCurrentIndex(3);
    ASSERT_TRUE(dlg.ActiveBtnClick());
    EXPECT_EQ(calc.nom, "P");
    EXPECT_EQ(calc.signif, "puissance");
    // With unit W and a top of 5000, the caption shows the range in kW.
    EXPECT_EQ(calc.GBcaption(), "P / kW");
    EXPECT_EQ(calc.NbreDecimaleFixe, 3);
    EXPECT_EQ(calc.couleur, QColor(0, 128, 0));
    EXPECT_EQ(calc.Motif, mCarre);

    // Reopened: the fields show the channel, "Format fixe" with its count.
    dlg.FixeCB->setChecked(false);
    dlg.FormActivate(calc, {"U"});
    EXPECT_EQ(dlg.ExpressionEdit->text(), "U*2");
    EXPECT_EQ(dlg.MiniEdit->text(), "0");
    EXPECT_EQ(dlg.MaxiEdit->text(), "5000");
    EXPECT_EQ(dlg.ExpressionLabel->text(), "P=");
    EXPECT_TRUE(dlg.FixeCB->isChecked());
    EXPECT_EQ(dlg.DecimalesSpin->value(), 3);
    // Only the names passed to FormActivate are listed.
    EXPECT_EQ(dlg.VoiesLB->count(), 1);

    dlg.FixeCB->setChecked(false);
    ASSERT_TRUE(dlg.ActiveBtnClick());
    // Unchecking "Format fixe" stores -1 as the count of decimals.
    EXPECT_EQ(calc.NbreDecimaleFixe, -1);
}

// Whether the window must rebuild its panels afterwards.
TEST_F(VoieCalcDlgTest, CompteCommeModifie)
{
    struct Cas
    {
        const char *quoi;
        bool activeAvant;
        std::function<void()> action;
        bool modif, activeApres;
    };
    const Cas cas[] = {
        {"actif, Activer sans rien changer", true, [&] { dlg.ActiveBtnClick(); }, false, true},
        {"inactif, Activer", false, [&] { dlg.ActiveBtnClick(); }, true, true},
        {"actif, expression tapée", true,
         [&] {
             QTest::keyClicks(dlg.ExpressionEdit, "+1");
             dlg.ActiveBtnClick();
         },
         true, true},
        {"actif, minimum tapé", true, [&] { QTest::keyClicks(dlg.MiniEdit, "0"); }, true, true},
        {"actif, Désactiver", true, [&] { dlg.reject(); }, true, false},
        {"actif, Echap", true, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); }, true, false},
        {"inactif, symbole tapé puis Désactiver", false,
         [&] {
             // Typing a symbol and then deactivating a channel that was already off leaves modif
             // false.
             QTest::keyClicks(dlg.SymboleEdit, "P");
             dlg.DesactiveBtn->click();
         },
         false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        // The expression is set while the channel is active, then active is set to the state the
        // case starts from.
        calc.active = true;
        ASSERT_EQ(calc.Setexpression("U*2"), "");
        calc.active = c.activeAvant;
        ouvre("U*2", "-5", "5");
        c.action();
        EXPECT_EQ(dlg.modif, c.modif);
        EXPECT_EQ(calc.active, c.activeApres);
    }
}

TEST_F(VoieCalcDlgTest, SaisieDuSymboleEtDeLUnite)
{
    ouvre("U*2", "-5", "5");
    dlg.SymboleEdit->clear();
    dlg.UniteEdit->clear();
    QTest::keyClicks(dlg.SymboleEdit, "P*2"); // '*' is no symbol character
    QTest::keyClicks(dlg.UniteEdit, "W");
    // The '*' is dropped, and the symbol is cut to 8 characters.
    EXPECT_EQ(dlg.SymboleEdit->text(), "P2");
    EXPECT_EQ(dlg.ExpressionLabel->text(), "P2=");
    EXPECT_EQ(dlg.AffichageGB->title(), "AffichageW)");
    EXPECT_TRUE(dlg.modif);
    QTest::keyClicks(dlg.SymboleEdit, "abcdefghij");
    EXPECT_EQ(dlg.SymboleEdit->text().size(), 8);
}

TEST_F(VoieCalcDlgTest, SymboleInsereAuCurseur)
{
    struct Cas
    {
        const char *avant;
        int curseur;
        const char *symbole, *apres;
        // Examples: in "*2" with the cursor at 0, inserting U gives "U*2" with the cursor at 2,
        // past the '*'. In "sqrt()" at 5 it ends at 7, past ')'. In "U1" it stops right after
        // "I1", at 2.
        int curseurApres; // past an operator or a closing bracket
    };
    const Cas cas[] = {
        {"*2", 0, "U", "U*2", 2},
        {"2*", 2, "I1", "2*I1", 4},
        {"sqrt()", 5, "U", "sqrt(U)", 7},
        {"U1", 0, "I1", "I1U1", 2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.avant);
        ouvre(c.avant, "-5", "5");
        dlg.ExpressionEdit->setCursorPosition(c.curseur);
        dlg.insereSymbole(c.symbole);
        EXPECT_EQ(dlg.ExpressionEdit->text(), c.apres);
        EXPECT_EQ(dlg.ExpressionEdit->cursorPosition(), c.curseurApres);
        // The symbol inserted is also copied to the clipboard.
        EXPECT_EQ(QApplication::clipboard()->text(), c.symbole);
    }

    // A click in "Voies disponibles" does the same.
    ouvre("", "-5", "5");
    QListWidget *l = dlg.VoiesLB;
    ASSERT_EQ(l->count(), 2);
    const QRect r = l->visualItemRect(l->item(1));
    // The dialog is shown so the click reaches the list's viewport.
    dlg.show();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(dlg.ExpressionEdit->text(), "I1");
    dlg.hide();
}

TEST_F(VoieCalcDlgTest, BornesValideesEnsemble)
{
    ouvre("U", "-1", "1");
    calc.Mini = calc.Maxi = 0;
    // Return in either field reads both bounds: Maxi 0 and Mini 0 become -1 and 1 together.
    QTest::keyClick(dlg.MaxiEdit, Qt::Key_Return);
    EXPECT_EQ(calc.Mini, -1);
    EXPECT_EQ(calc.Maxi, 1);
    dlg.MiniEdit->setText("-2");
    QTest::keyClick(dlg.MiniEdit, Qt::Key_Enter);
    EXPECT_EQ(calc.Mini, -2);
    // One that does not read leaves both.
    dlg.MaxiEdit->setText("?");
    QTest::keyClick(dlg.MaxiEdit, Qt::Key_Return);
    // The unreadable "?" leaves the stored top at 1.
    EXPECT_EQ(calc.Maxi, 1);
}

// Every function the help lists is one the expressions accept.
TEST(SyntaxeDlg, ChaqueFonctionDeLAideEstAcceptee)
{
    TSyntaxeDlg d;
    EXPECT_EQ(d.windowTitle(), "Syntaxe");
    EXPECT_EQ(d.FermerBtn->text(), "&Fermer");
    const QString texte = TSyntaxeDlg::lignes().join('\n');
    EXPECT_EQ(d.Texte->text(), texte);
    QStringList noms;
    // Collects each distinct word of two or more capitals or digits in the help text, taken as a
    // function name.
    for (const auto &m : QRegularExpression("\\b[A-Z][A-Z0-9]+\\b").globalMatch(texte))
        if (!noms.contains(m.captured()))
            noms << m.captured();
    // Requiring at least 30 names keeps the test from passing when the pattern matches almost
    // nothing.
    ASSERT_GE(noms.size(), 30) << noms.join(' ').toStdString();
    TexpressionTelvo e;
    e.variable("X", 0.5);
    for (const QString &n : noms) {
        SCOPED_TRACE(n.toStdString());
        // MOD and DIV are tried as infix operators between 7 and 2. Every other name is tried as a
        // call with one argument, then with two, and either form is accepted.
        const bool operateur = n == "MOD" || n == "DIV";
        const bool accepte = operateur
                                 ? e.setExpression("7 " + n + " 2")
                                 : e.setExpression(n + "(0.5)") || e.setExpression(n + "(2,0.5)");
        EXPECT_TRUE(accepte) << e.messageErreur().toStdString();
    }
}

} // namespace
