/*
 * Checks that TgrecTelvo maps Latin letters to Greek ones and, installed as an application-wide
 * event filter, turns the single letter typed after Ctrl+G into its Greek letter. The fixture
 * installs the filter in SetUp and removes it in TearDown, so it never outlives the test's own
 * line edit.
 */
#include "GrecTelvo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Grec : ::testing::Test
{
    TgrecTelvo grec;
    QLineEdit champ;
    void SetUp() override { qApp->installEventFilter(&grec); }
    void TearDown() override { qApp->removeEventFilter(&grec); }
    void ctrlG() { QTest::keyClick(&champ, Qt::Key_G, Qt::ControlModifier); }
};

} // namespace

TEST(GrecTable, LesLettresSuiventLaTable)
{
    // Index by index: digits, the space and the accented letter map to themselves, and so does Y.
    const QString latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz19 é";
    const QString grec =
        QString::fromUtf8("ΑΒΧΔΕΦΓΗΙΨΚΛΜΝΟΠΘΡΣΤΥςΩΞYΖαβχδεφγηιψκλμνοπθρστυςωξyζ19 é");
    for (int i = 0; i < latin.size(); ++i)
        EXPECT_EQ(TgrecTelvo::lettreGrecque(latin[i]), grec[i]) << i;
}

TEST_F(Grec, CtrlGPuisUneLettreTapeSaLettreGrecqueUneFois)
{
    ctrlG();
    QTest::keyClicks(&champ, "w");
    // The second w stays Latin because the mode covers one letter only.
    QTest::keyClicks(&champ, "w");
    ctrlG();
    QTest::keyClicks(&champ, "D");
    EXPECT_EQ(champ.text(), QString::fromUtf8("ωwΔ"));
}

TEST_F(Grec, UnCaractereQuiNEstPasUneLettrePasseEtFinitLeMode)
{
    ctrlG();
    QTest::keyClicks(&champ, "1a");
    EXPECT_EQ(champ.text(), QString("1a"));
    EXPECT_FALSE(grec.Grecactif);
}
