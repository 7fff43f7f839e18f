/*
 * Tests how TreglagesTelvo reads and writes the settings, each test in its own INI file inside a
 * temporary folder. Absent keys take their default and leave a value set beforehand alone. Written
 * values come back through a fresh QSettings on the same file, as a new process would read them.
 * Some stored values are raised to a floor or refused. The first unreadable value ends the
 * reading, and the window state is read only by litEtatFenetre.
 */
#include "ReglagesTelvo.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Reglages : ::testing::Test
{
    // The folder and its INI file are removed when the fixture is destroyed, so no test sees
    // another's keys.
    QTemporaryDir dossier;
    // Declared after dossier, so the folder exists when the path is built: members are built in
    // declaration order.
    QSettings s{dossier.filePath("TelvoNex.conf"), QSettings::IniFormat};

    // What a new process sees: text only.
    TreglagesTelvo relit()
    {
        // sync writes s to the file first, or the new QSettings would read an older file. lit
        // alone never fills etatFenetre, so both readers run.
        s.sync();
        QSettings neuf(dossier.filePath("TelvoNex.conf"), QSettings::IniFormat);
        TreglagesTelvo r;
        r.lit(neuf);
        r.litEtatFenetre(neuf);
        return r;
    }
};

} // namespace

TEST_F(Reglages, LesValeursAbsentesPrennentLeurDefaut)
{
    TreglagesTelvo r;
    // Set before reading: with no configPath key in the file, lit leaves this value as it was.
    r.configPath = "/docs/Graduvex/";
    // An empty file counts as a good read, and every field gets the default checked below.
    EXPECT_TRUE(r.lit(s));
    EXPECT_EQ(r.NumeroCom, 1);
    EXPECT_EQ(r.indexBaud, 2);
    EXPECT_TRUE(r.milliPermis);
    EXPECT_FALSE(r.sensVortan);
    EXPECT_EQ(r.moyenneCardiaque, 30);
    EXPECT_DOUBLE_EQ(r.pasVortan, 0.0018);
    EXPECT_EQ(r.uniteVortan, "m");
    EXPECT_EQ(r.configPath, "/docs/Graduvex/");
}

TEST_F(Reglages, AllerRetourParUnNouveauProcessus)
{
    TreglagesTelvo r;
    r.NumeroCom = 3;
    r.indexBaud = 0;
    r.etatFenetre = 2;
    r.milliPermis = false;
    r.remanence = true;
    r.affichagePeriode = 1;
    r.sauveNum = false;
    r.moyenneCardiaque = 12;
    r.tensionRefSpectrine = 4.125;
    r.radarPosition = false;
    r.pasVortan = 0.0025;
    r.uniteVortan = "cm";
    // Non-ASCII text and a path with a space must come back unchanged through the INI file.
    r.nomVortan = "θ";
    r.sensVortan = true;
    r.FreqMin = 0.5;
    r.FreqMax = 250;
    r.configPath = "/tmp/é dossier/";
    r.ecrit(s);
    EXPECT_EQ(s.value("Options/Remanence").toString(), "1"); // booleans as "0"/"1"

    const TreglagesTelvo l = relit();
    EXPECT_EQ(l.NumeroCom, 3);
    EXPECT_EQ(l.indexBaud, 0);
    EXPECT_EQ(l.etatFenetre, 2);
    EXPECT_FALSE(l.milliPermis);
    EXPECT_TRUE(l.remanence);
    EXPECT_EQ(l.affichagePeriode, 1);
    EXPECT_FALSE(l.sauveNum);
    EXPECT_EQ(l.moyenneCardiaque, 12);
    EXPECT_DOUBLE_EQ(l.tensionRefSpectrine, 4.125);
    EXPECT_FALSE(l.radarPosition);
    EXPECT_DOUBLE_EQ(l.pasVortan, 0.0025);
    EXPECT_EQ(l.uniteVortan, "cm");
    EXPECT_EQ(l.nomVortan, "θ");
    EXPECT_TRUE(l.sensVortan);
    EXPECT_DOUBLE_EQ(l.FreqMin, 0.5);
    EXPECT_DOUBLE_EQ(l.FreqMax, 250);
    EXPECT_EQ(l.configPath, "/tmp/é dossier/");
}

TEST_F(Reglages, FreqMinSousLePlancherDevientUn)
{
    // Stored values below 0.2 are raised to 1, and 0.2 and above stay: "0.19" and "-3" give 1.0,
    // "0.2" stays 0.2, "7.5" stays 7.5.
    for (const auto &[stocke, attendu] :
         {std::pair{"0.1", 1.0}, {"0.2", 0.2}, {"0.19", 1.0}, {"-3", 1.0}, {"7.5", 7.5}}) {
        s.setValue("FrequenceZper/Mini", stocke);
        EXPECT_DOUBLE_EQ(relit().FreqMin, attendu) << stocke;
    }
}

TEST_F(Reglages, UneValeurIllisibleGardeLesDefautsEtArreteLaLecture)
{
    s.setValue("COM/num", "4");
    s.setValue("Options/Remanence", "oui"); // unreadable
    s.setValue("Vortan/Pas", "0.005");      // after it: not read
    s.setValue("COM/Baud", "7");            // out of range counts as unreadable too
    s.sync();
    QSettings neuf(dossier.filePath("TelvoNex.conf"), QSettings::IniFormat);
    TreglagesTelvo r;
    // COM/num is read before Remanence; at "oui" lit returns false and every later key, valid or
    // not, is skipped.
    EXPECT_FALSE(r.lit(neuf));
    EXPECT_EQ(r.NumeroCom, 4);
    EXPECT_EQ(r.indexBaud, 2);
    EXPECT_FALSE(r.milliPermis); // start value, the reading stopped before it
    EXPECT_DOUBLE_EQ(r.pasVortan, 0.0018);

    // The earlier bad keys are removed each round, so TensionRef is the only unreadable value; NaN
    // and infinity are refused like text.
    for (const char *mauvais : {"nan", "inf", "abc"}) {
        s.remove("COM/Baud");
        s.remove("Options/Remanence");
        s.setValue("Spectrine/TensionRef", mauvais);
        s.sync();
        QSettings autre(dossier.filePath("TelvoNex.conf"), QSettings::IniFormat);
        TreglagesTelvo t;
        EXPECT_FALSE(t.lit(autre)) << mauvais;
        EXPECT_DOUBLE_EQ(t.tensionRefSpectrine, 4.3);
    }
}

TEST_F(Reglages, UnPasDeFourcheNonPositifEstRefuse)
{
    // Zero and negative steps keep the default 0.0018; only a positive value is taken.
    for (const auto &[stocke, attendu] :
         {std::pair{"0", 0.0018}, {"-0.002", 0.0018}, {"0.002", 0.002}}) {
        s.setValue("Vortan/Pas", stocke);
        EXPECT_DOUBLE_EQ(relit().pasVortan, attendu) << stocke;
    }
}

TEST_F(Reglages, UneMoyenneCardiaqueNulleEstRefusee)
{
    // An average of 0 would give a filter coefficient of 1/0, so the default of 30 stays.
    s.setValue("Cardiaque/Moyenne", "0");
    EXPECT_EQ(relit().moyenneCardiaque, 30);
}

TEST_F(Reglages, LEtatDeLaFenetreSeLitAPart)
{
    s.setValue("Window/State", "2");
    s.sync();
    QSettings neuf(dossier.filePath("TelvoNex.conf"), QSettings::IniFormat);
    TreglagesTelvo r;
    r.lit(neuf);
    // lit leaves the stored window state aside; etatFenetre keeps its start value 0.
    EXPECT_EQ(r.etatFenetre, 0);
    EXPECT_TRUE(r.litEtatFenetre(neuf));
    EXPECT_EQ(r.etatFenetre, 2);
}
