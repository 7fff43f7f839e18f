/*
 * Tests the function generator panel, its frequency display and the stimulation pulse dialog.
 * afficheFrequence is checked as a plain function over a table of cases. The PanneauGBF fixture
 * builds a TSA and a panel bound to it, and counts the calls the panel makes to its aFaire
 * callback. The panel tests set the edit boxes, call the exit handlers the way leaving a field
 * would, then check both the widgets and the fields of sa. The last test drives TSortieBinDlg's
 * spin boxes and reads back the TsortieBinaire they write.
 */
#include "PanneauGBF.h"
#include "SortieAnalogique.h"
#include "SortieBinDlg.h"
#include "SortieBinaire.h"

#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(AffichageGBF, LaFrequenceDansLUniteQuiLuiConvient)
{
    // Each row gives a frequency f in Hz, the unit avant in force before, and the number and unit
    // expected on screen. The number is not always f converted: 50 Hz under kHz expects 100 Hz,
    // and 0.001 Hz under mHz expects 20 mHz.
    const struct
    {
        double f;
        TuniteGBF avant;
        double valeur;
        TuniteGBF unite;
    } cas[] = {
        {1050, uHz, 1000, uHz},                        // "+" of the hundreds at 950 Hz
        {2000, ukHz, 2, ukHz},                         // 2k typed
        {50, ukHz, 100, uHz},                          // kHz holds 100 Hz at least
        {0.05, uHz, 50, umHz},  {5, umHz, 1000, umHz}, // mHz holds below 1 Hz
        {3, uHz, 3, uHz},       {0.001, umHz, 20, umHz}, {1e5, ukHz, 5, ukHz},
    };
    for (const auto &c : cas) {
        const TaffichageGBF a = afficheFrequence(c.f, c.avant);
        // Streaming c.f names the failing row in the report.
        EXPECT_DOUBLE_EQ(a.valeur, c.valeur) << c.f;
        EXPECT_EQ(a.unite, c.unite) << c.f;
    }
}

struct PanneauGBF : ::testing::Test
{
    // The C locale makes texts such as "1000.00" and "2 V" the same on every machine; TearDown
    // puts the system locale back for later tests.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    TSA sa;
    TpanneauGBF p{sa};
    // Incremented by the lambda installed as p.aFaire, so a test can count how often the panel
    // asks for an update.
    int aFaire = 0;
};

TEST_F(PanneauGBF, SaisiesEtPasDeLaFrequence)
{
    p.aFaire = [this] { ++aFaire; };
    p.montre(true);

    p.OffsetEdit->setText("2");
    p.OffsetEditExit();
    // Entering 2 V sets the scroll bar to 40 and sa.Offset to 2, rewrites the field with its unit,
    // and makes exactly one aFaire call.
    EXPECT_EQ(p.OffsetScroll->value(), 40);
    EXPECT_DOUBLE_EQ(sa.Offset, 2);
    EXPECT_EQ(p.OffsetEdit->text(), "2 V");
    EXPECT_EQ(aFaire, 1);
    EXPECT_EQ(p.ledGBF(), lRed);
    EXPECT_FALSE(p.SignalBtn[sCarre]->isEnabled()); // until the box is loaded
    EXPECT_EQ(p.MajGBFBtn->toolTip(), "MàJ");
    EXPECT_EQ(p.MajGBFBtn->statusTip(), "Cliquer pour mettre à jour le GBF");

    p.AmplitudeEdit->setText("500 mV");
    p.AmplitudeEditExit();
    EXPECT_EQ(p.AmplitudeScroll->value(), 20);
    EXPECT_DOUBLE_EQ(sa.Amplitude, 0.5);

    // 950 Hz plus a step of 100 gives 1000.00, but the LED only turns grey because the change is
    // applied later by the timer.
    p.setFrequence(950);
    p.pas(100, true);
    EXPECT_EQ(p.texteFrequence(), "1000.00");
    EXPECT_EQ(p.ledGBF(), lGray); // applied by the timer later

    p.FreqEdit->setText("12");
    QTest::mouseClick(p.FreqEdit, Qt::LeftButton); // a click empties it
    EXPECT_TRUE(p.FreqEdit->text().isEmpty());
    p.FreqEdit->setText("2k");
    p.FreqEditExit();
    EXPECT_EQ(p.unite(), ukHz);
    EXPECT_EQ(p.texteFrequence(), "2.00");
    EXPECT_TRUE(p.FreqEdit->text().isEmpty());
    // After "2k" the unit switches to kHz, the field empties again, and sa.NbreGBF() reads 50.
    EXPECT_EQ(sa.NbreGBF(), 50);

    // Once loading is reported, the LED turns green, the tooltip reads "GBF OK", and the shape
    // buttons become enabled.
    p.chargementFait();
    EXPECT_EQ(p.ledGBF(), lGreen);
    EXPECT_EQ(p.MajGBFBtn->toolTip(), "GBF OK");
    EXPECT_TRUE(p.SignalBtn[sCarre]->isEnabled());
}

TEST_F(PanneauGBF, LesControlesSuiventLaForme)
{
    p.montre(true);
    p.SignalBtn[sContinu]->click();
    EXPECT_EQ(sa.signal, sContinu);
    EXPECT_EQ(p.OffsetGB->title(), "Valeur");
    EXPECT_TRUE(p.FreqPanel->isHidden());
    EXPECT_TRUE(p.AmplitudeGB->isHidden());

    p.chargementFait();
    p.SignalBtn[sArbitraire]->click();
    EXPECT_EQ(p.OffsetGB->title(), "Décalage");
    EXPECT_TRUE(p.OffsetGB->isHidden());
    EXPECT_FALSE(p.PanelArbitraire->isHidden());
    EXPECT_EQ(p.ExpressionEdit->text(), "t*5");
    // Typing stops the automatic update until "Validation".
    p.ExpressionEdit->setText("t*");
    emit p.ExpressionEdit->textEdited("t*");
    EXPECT_EQ(p.ledArbitraire(), lRed);
    // While the arbitrary expression is being typed, the update timer is stopped.
    EXPECT_FALSE(p.TimerGBF->isActive());
    QString erreur;
    p.erreurExpression = [&](const QString &m) { erreur = m; };
    int charges = 0;
    p.chargeMaintenant = [&] { ++charges; };
    // The expression "t*" is rejected. The error callback gets a message, chargeMaintenant runs
    // once, and the field is reset to TSA::texteSansExpression.
    p.MajArbitrBtn->click();
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(charges, 1);
    EXPECT_EQ(p.ExpressionEdit->text(), TSA::texteSansExpression);

    // Hiding the panel also hides the arbitrary panel and leaves the timer stopped.
    p.montre(false);
    EXPECT_TRUE(p.PanelArbitraire->isHidden());
    EXPECT_FALSE(p.TimerGBF->isActive());
}

TEST(SortieBinDlg, LeTrainSuitLesBoitesEtLaDistanceDepasseLaLargeur)
{
    TsortieBinaire sb;
    // The 1.0 passed here is the value that vecteurX reaches at its last point.
    TSortieBinDlg d(sb, 1.0);
    EXPECT_EQ(d.windowTitle(), "Capsule stimulation ");
    EXPECT_EQ(d.DebutSE->value(), 1);
    EXPECT_EQ(d.LargeurSE->value(), 1);
    EXPECT_EQ(d.DistanceSE->value(), 20);
    EXPECT_EQ(d.NombreSE->value(), 2);
    EXPECT_EQ(d.DistanceLabel->text(), "10.2 ms");
    EXPECT_EQ(d.NombreSE->maximum(), 32);

    d.LargeurSE->setValue(10);
    EXPECT_EQ(d.DistanceSE->minimum(), 11);
    // A width of 10 raises the distance minimum to 11, so QSpinBox clamps the 5 to 11, and that
    // value is what reaches sb.DistancePulse.
    d.DistanceSE->setValue(5);
    EXPECT_EQ(sb.DistancePulse, 11);
    EXPECT_EQ(sb.LargeurPulse, 10);

    // Last pulse ends near 40 ms; the preview still spans the 1 s recording.
    d.DebutSE->setValue(50);
    d.NombreSE->setValue(3);
    EXPECT_EQ(sb.NbrePoints, 14);
    EXPECT_DOUBLE_EQ(sb.vecteurX[13], 1.0);
    EXPECT_EQ(sb.Ordre().toHex(' '), QByteArray("51 00 03 00 0a 00 0b 00 32 00"));
}
