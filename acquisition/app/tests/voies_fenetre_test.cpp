// The channel panels open their dialogs against the simulator: the orders
// the box receives while a dialog reads its input, the zero of a banana
// input, a capsule calibration and what a configuration file keeps of them.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "BoiteCouleur.h"
#include "Etalonnage.h"
#include "EtalonnageDlg.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "Voie.h"
#include "VoieDlg.h"

#include "Jauge.h"
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test starts with empty settings for MicroTelvo2/TelvoNex and a French locale, which is why
// shown values carry a decimal comma ("+0,0 V", "+7,0"). TearDown sets the C locale, not the
// system one.
class VoiesFenetre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        // Clearing comes after setting the organisation and application names, so it empties this
        // application's settings store.
        QSettings().clear();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Shows the window with stubbed configuration reads (failing) and writes (succeeding), then
    // requires the simulator's box to be detected.
    static void demarre(TprogrammeTelvo &p)
    {
        p.fenetre.LitConfig = [](const QString &) { return false; };
        p.fenetre.EcritConfig = [](const QString &) { return true; };
        p.fenetre.show();
        ASSERT_TRUE(detecte(p));
    }

    // Messages of a dialog and of those it opens, instead of boxes.
    template <class D> void capte(D *d)
    {
        // Errors and confirmations are appended to messages instead of opening boxes; the comma
        // operator appends and then answers yes to every confirmation.
        d->signaleErreur = [this](const QString &m) { messages << m; };
        d->demandeConfirmation = [this](const QString &m) { return messages << m, true; };
    }

    // Orders received from index `debut` on.
    static QStringList depuis(const TsimTelvo &sim, int debut) { return sim.ordres().mid(debut); }

    // Shared by every dialog passed to capte; tests compare it to empty or to one expected text at
    // the end.
    QStringList messages;
};

} // namespace

TEST_F(VoiesFenetre, DoubleCalibreLitSonEntreeEtSuspendLIdentification)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "1:35:1"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    demarre(p);
    const Tcourbe &v = p.graphe.voie(1);
    ASSERT_TRUE(attendJusqua([&] { return v.active; }, 5000));
    ASSERT_TRUE(v.Capsule && v.Capsule->DoubleCalibre);
    ASSERT_TRUE(sequencesFinies(p));

    // A snapshot of the order count, so that depuis later slices off only what this dialog caused.
    const int debut = int(sim.ordres().size());
    QTest::mouseClick(w.widgetsVoie(1).LabelVoie, Qt::LeftButton);
    TTelvoNexDlg *d = w.telvoNexDlg();
    capte(d);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    // At least three "41" orders mean the dialog is reading its input repeatedly.
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).count("41") >= 3; }, 5000));
    QStringList o = depuis(sim, debut);
    // The calibre order (ZRBIT, CodeFront of input 1), then the readings,
    // and no identification once it went.
    const int calibre = int(o.indexOf("01"));
    // indexOf takes the first "01" since the click; if there is none the index is -1 and the
    // assertion stops the test.
    ASSERT_GE(calibre, 0) << o.join(' ').toStdString();
    EXPECT_EQ(o.value(calibre + 1), "01");
    EXPECT_LT(calibre, o.indexOf("41"));
    EXPECT_FALSE(o.mid(calibre).contains("72")) << o.join(' ').toStdString();
    EXPECT_FALSE(d->ValeurEdit->text().trimmed().isEmpty());

    // The second calibre is read 4 inputs higher.
    ASSERT_TRUE(d->CalibreGB->isVisible());
    const int avant45 = int(sim.ordres().size());
    d->Calibre2->click();
    EXPECT_TRUE(v.UseBis);
    // With the second calibre the readings switch to "45" orders.
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, avant45).count("45") >= 2; }, 5000));
    o = depuis(sim, debut);
    EXPECT_FALSE(o.mid(calibre).contains("72"));
    // mid(1) skips the first order after the click; from the second order on, no "41" may appear.
    EXPECT_FALSE(depuis(sim, avant45).mid(1).contains("41"));

    // Closed: the identification comes back, the readings stop.
    const int fin = int(sim.ordres().size());
    d->FermerBtn->click();
    // After closing, the "72" orders resume, and once the sequences settle at least two more
    // arrive with no "45" among them.
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, fin).contains("72"); }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
    const int apres = int(sim.ordres().size());
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, apres).count("72") >= 2; }, 5000));
    EXPECT_FALSE(depuis(sim, apres).contains("45"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_TRUE(ferme(p));
}

TEST_F(VoiesFenetre, ZeroDeU1EtBoitierMuet)
{
    EXIGE_SIM();
    // The simulator holds a constant count of 2064 on its input 8, which the U1 dialog (channel 7)
    // reads, as the gauge check confirms.
    TsimTelvo sim({"--fast", "--signal", "8:dc:0:0c:2064c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    demarre(p);
    Tcourbe &u1 = p.graphe.voie(7);

    w.VoieAnaClick(7);
    TUIcfgDlg *d = w.uiCfgDlg();
    capte(d);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    EXPECT_EQ(d->windowTitle(), "Entrées fiches bananes TelvoNex : U1");
    ASSERT_TRUE(attendJusqua([&] { return d->Jauge->value() == 2064; }, 5000)) << d->Jauge->value();

    d->FaireZeroBtn->click();
    // An offset of -16 makes the 2064 reading give 0 V, as ValeurReal checks below.
    ASSERT_TRUE(attendJusqua([&] { return u1.offset == -16; }, 5000));
    // The test waits for a reading taken after the correction, so the displayed value reflects it.
    const int lues = d->lecture->lectures;
    ASSERT_TRUE(attendJusqua([&] { return d->lecture->lectures > lues; }, 5000));
    EXPECT_EQ(d->ValeurEdit->text().trimmed(), "+0,0 V");
    EXPECT_DOUBLE_EQ(u1.ValeurReal(2064), 0);

    // Nothing comes back: refused, the correction stays.
    EXPECT_EQ(sim.commande("mute on").left(2), "ok");
    d->FaireZeroBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return !messages.isEmpty(); }, 5000));
    EXPECT_EQ(messages, QStringList{etalonnage::zeroSansMesure});
    EXPECT_EQ(u1.offset, -16);
    EXPECT_EQ(sim.commande("mute off").left(2), "ok");

    // The manufacturer zero sets the offset straight back to 0, without a measurement.
    d->ZeroConstructeurBtn->click();
    EXPECT_EQ(u1.offset, 0);
    d->FermerBtn->click();
    ASSERT_TRUE(ferme(p));
}

TEST_F(VoiesFenetre, PhCalibrationRefusesClosePoints)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:152", "--signal", "0:dc:0:0c:1000c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    demarre(p);
    Tcourbe &ph = p.graphe.voie(0);
    ASSERT_TRUE(attendJusqua([&] { return ph.active; }, 5000));
    ASSERT_TRUE(sequencesFinies(p));

    QTest::mouseClick(w.widgetsVoie(0).GBvoie, Qt::LeftButton);
    TTelvoNexDlg *d = w.telvoNexDlg();
    capte(d);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    EXPECT_EQ(d->EtalonnageBtn->text(), "Etalonnage interactif");
    d->EtalonnageBtn->click();
    TEtalonneInterDlg *e = d->etalonneInterDlg();
    ASSERT_TRUE(attendJusqua([&] { return e->isVisible(); }, 5000));
    // First point: count 1000 labelled pH 4.
    ASSERT_TRUE(attendJusqua([&] { return e->Jauge1->value() == 1000; }, 5000));
    e->Valeur1Edit->setText("4");
    e->Point1Btn->click();

    // Changes the simulator's constant count on input 0 and waits until the second gauge shows it.
    const auto deuxieme = [&](int compte) {
        EXPECT_EQ(sim.commande(QStringLiteral("signal 0 dc 0 0c %1c").arg(compte)).left(2), "ok");
        return attendJusqua([&] { return e->Jauge2->value() == compte; }, 5000);
    };
    // Count 1030 is only 30 counts from the first point, so the pair (1000, 4) and (1030, 7) is
    // refused as imprecis, the dialog stays open and no calibration is recorded.
    ASSERT_TRUE(deuxieme(1030));
    e->Valeur2Edit->setText("7");
    e->Point2Btn->click();
    EXPECT_EQ(messages, QStringList{etalonnage::imprecis});
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(ph.EtalonnageFait);

    // Count 2000 keeps the value 7: the line through (1000, 4) and (2000, 7) has a slope of 3 per
    // 1000 counts, so 1500 gives 5.5.
    ASSERT_TRUE(deuxieme(2000));
    e->Point2Btn->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(ph.EtalonnageFait);
    EXPECT_DOUBLE_EQ(ph.ValeurReal(1500), 5.5);
    EXPECT_EQ(d->EtalonnageBtn->text(), "Mesure directe");
    // The dialog reads its input again: the channel converts 2000 as pH 7.
    ASSERT_TRUE(attendJusqua([&] { return d->Jauge->value() == 2000; }, 5000));
    EXPECT_EQ(d->ValeurEdit->text().trimmed(), "+7,0");

    d->OkBtn->click();
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_TRUE(ferme(p));
}

TEST_F(VoiesFenetre, U1RenommeeEtEtalonneeSeMontreEtSEnregistre)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--signal", "8:dc:0:0c:1000c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    demarre(p);
    Tcourbe &u1 = p.graphe.voie(7);
    // A raw pointer is captured so that the task run by aSonTour activates channel 7 on the
    // engine's turn and returns its asynchronous redisplay.
    TprogrammeTelvo *q = &p;
    p.moteur.aSonTour([q] {
        q->graphe.voie(7).active = true;
        return q->moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_TRUE(w.widgetsVoie(7).GBvoie->isVisible());

    QTest::mouseClick(w.widgetsVoie(7).GBvoie, Qt::LeftButton);
    TUIcfgDlg *d = w.uiCfgDlg();
    capte(d);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    d->NomEdit->clear();
    // Only "Ue" survives the filter on typed characters.
    QTest::keyClicks(d->NomEdit, "U e!"); // blank and '!' are no symbol characters
    EXPECT_EQ(d->NomEdit->text(), "Ue");
    d->UniteEdit->setText("mV");
    d->FixeCB->setChecked(true);
    d->DecimalesSpin->setValue(2);
    d->Couleur->setCouleur(QColor(255, 0, 0));
    // A maximum that is no number keeps the dialog open on its field.
    d->MaxiEdit->setText("abc");
    d->OkBtn->click();
    // The invalid maximum produces one message; it is the only one expected by the end of the
    // test.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(d->isVisible());
    d->MaxiEdit->setText("25");
    d->OkBtn->click();
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(sequencesFinies(p));

    EXPECT_EQ(u1.nom, "Ue");
    EXPECT_EQ(u1.NbreDecimaleFixe, 2);
    EXPECT_EQ(w.widgetsVoie(7).GBvoie->title(), "Ue / mV");
    EXPECT_TRUE(u1.NomAxe(u1.exposant).startsWith("Ue/")) << u1.NomAxe(u1.exposant).toStdString();
    EXPECT_EQ(w.widgetsVoie(7).LabelVoie->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // An acquisition of U1: "Copier les données" names it.
    w.ToolBar->EnregistreBtn->trigger();
    // The copy waits until the whole sweep is displayed and no result is pending.
    ASSERT_TRUE(attendJusqua(
        [&] {
            return p.graphe.NbreAff == p.graphe.NbreInter && p.etat.acq.etatAcq != eaAttenteResul;
        },
        15000));
    w.MainMenu->ClipSaveItem->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Ue"))
        << QGuiApplication::clipboard()->text().left(200).toStdString();

    // Two-point calibration of the input: 1000 -> 1 mV, 3000 -> 5 mV.
    ASSERT_TRUE(sequencesFinies(p));
    w.VoieAnaClick(7);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    d->EtalonnageBtn->click();
    TEtalonne6VDlg *e = d->etalonne6VDlg();
    ASSERT_TRUE(attendJusqua([&] { return e->isVisible(); }, 5000));
    ASSERT_TRUE(attendJusqua([&] { return e->Jauge1->value() == 1000; }, 5000));
    e->Valeur1Edit->setText("1");
    e->Point1Btn->click();
    EXPECT_EQ(sim.commande("signal 8 dc 0 0c 3000c").left(2), "ok");
    ASSERT_TRUE(attendJusqua([&] { return e->Jauge2->value() == 3000; }, 5000));
    e->Valeur2Edit->setText("5");
    e->Point2Btn->click();
    ASSERT_FALSE(e->isVisible()) << messages.join('|').toStdString();
    // Line through (1000, 1) and (3000, 5): 2 mV per 1000 counts, so 2000 gives 3 mV.
    EXPECT_DOUBLE_EQ(u1.ValeurReal(2000), 3);
    d->FermerBtn->click();
    ASSERT_TRUE(sequencesFinies(p));

    // Saved, changed, read back: the line, the unit and the colour return.
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("essai.mt2");
    ASSERT_TRUE(w.EcritConfigFichier(fichier));
    // The range, unit and colour are changed after writing, so reading the file back must restore
    // each of them.
    u1.setMinMax(-25, 25);
    u1.setNomUnite("V");
    u1.couleur = Qt::black;
    ASSERT_TRUE(w.LitConfigFichier(fichier));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_NEAR(u1.ValeurReal(2000), 3, 1e-9);
    EXPECT_EQ(u1.nomUnite(), "mV");
    EXPECT_EQ(u1.couleur, QColor(255, 0, 0));
    EXPECT_TRUE(u1.active);
    // Still only the message from "abc": nothing since, including the calibration and the reload,
    // reported an error.
    EXPECT_EQ(messages.size(), 1);
    ASSERT_TRUE(ferme(p));
}
