// "Options générales" and "A propos..." through the whole program: the
// window, the engine, the real link and the box simulator.
#include "AttenteFenetre.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "OptionsDlg.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TelvoNexAbout.h"
#include "TestFenetre.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FenetreOptions : TtestFenetre
{

    // Runs the menu command whose dialog of type D opens modally, in the
    // engine's turn on the link; `fait` acts on it, then the test goes on
    // once the command's sequence has ended.
    template <typename D>
    static void dialogue(TprogrammeTelvo &p, QAction *commande, std::function<void(D &)> fait)
    {
        bool vu = false;
        QTimer attente;
        attente.setInterval(20);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
                attente.stop();
                vu = true;
                fait(*d);
            }
        });
        attente.start();
        commande->trigger();
        ASSERT_TRUE(attendJusqua([&] { return vu; }, 5000));
        ASSERT_TRUE(sequencesFinies(p));
    }

    static QStringList ordresDepuis(const TsimTelvo &sim, qsizetype debut)
    {
        return sim.ordres().mid(debut);
    }
};

// 115 200 -> 9 600 bauds: DF 00 leaves at the old speed, every later order at
// the new one; the speed is kept with the settings.
TEST_F(FenetreOptions, ChangerLaVitesseDuTelvoNex)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    prepareSurBoite(p);
    TTelvoNexMain &w = p.fenetre;
    ASSERT_EQ(p.lien.vitesse(), 115200);
    ASSERT_EQ(p.etat.reglages.indexBaud, 2);

    // "&OK" without a change, then with 9 600 bauds: one speed order only.
    const qsizetype debut = sim.ordres().size();
    dialogue<TOptionsDlg>(p, w.MainMenu->OptionsTPItem, [](TOptionsDlg &d) {
        EXPECT_FALSE(d.BaudRG->isHidden());
        EXPECT_EQ(d.BaudRG->itemIndex(), 2);
        d.OKBtn->click();
    });
    dialogue<TOptionsDlg>(p, w.MainMenu->OptionsTPItem, [](TOptionsDlg &d) {
        d.BaudRG->setItemIndex(0);
        d.OKBtn->click();
    });
    ASSERT_TRUE(attendJusqua(
        [&] {
            const QStringList o = ordresDepuis(sim, debut);
            return o.contains("DF 00") && o.indexOf("DF 00") + 1 < o.size();
        },
        5000))
        << ordresDepuis(sim, debut).join('|').toStdString();
    const QStringList apres = ordresDepuis(sim, debut);
    EXPECT_EQ(apres.filter("DF"), QStringList{"DF 00"}) << apres.join('|').toStdString();
    // No order refused by the box: DF 00 came at 115 200, the next at 9 600.
    EXPECT_TRUE(apres.filter(" # ").isEmpty()) << apres.join('|').toStdString();
    EXPECT_EQ(p.lien.vitesse(), 9600);
    EXPECT_TRUE(sim.commande("status").contains("speed=9600"));
    EXPECT_EQ(p.etat.reglages.indexBaud, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The speed is stored with the settings; the box is left at its own.
    ASSERT_TRUE(ferme(p));
    EXPECT_EQ(QSettings().value("COM/Baud").toInt(), 0);
    EXPECT_TRUE(sim.commande("status").contains("speed=115200"));
}

// A Micro Telvo II has no speed to choose.
TEST_F(FenetreOptions, PasDeVitesseAvecUnMicroTelvo)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--model", "mtelvo2", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    prepareSurBoite(p);
    TTelvoNexMain &w = p.fenetre;
    const qsizetype debut = sim.ordres().size();
    dialogue<TOptionsDlg>(p, w.MainMenu->OptionsTPItem, [](TOptionsDlg &d) {
        EXPECT_TRUE(d.BaudRG->isHidden());
        d.BaudRG->setItemIndex(0);
        d.OKBtn->click();
    });
    // Detected again: once its orders are in, so is any the options sent.
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(attendJusqua([&] { return ordresDepuis(sim, debut).contains("DE"); }, 5000));
    EXPECT_TRUE(ordresDepuis(sim, debut).filter("DF").isEmpty())
        << ordresDepuis(sim, debut).join('|').toStdString();
    EXPECT_EQ(p.etat.reglages.indexBaud, 2);
    EXPECT_EQ(p.lien.vitesse(), 115200);
    EXPECT_TRUE(ferme(p));
}

// "Sauvegarder l'ordre d'acquisition" ticked or not in the options: the
// points copied in point mode have the numbering column or no abscissa.
TEST_F(FenetreOptions, ColonneDesNumerosEnModePointParPoint)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    prepareSurBoite(p);
    TTelvoNexMain &w = p.fenetre;
    w.PanelMode->AcqPointBtn->click();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maPoint; }, 5000));
    // Three points taken.
    Tgraphe &g = p.graphe;
    for (int i = 0; i < 3; ++i)
        g.voie(0).vecteurAff[std::size_t(i)] = 1.5 + 0.25 * i;
    g.NbreAff = 3;
    const auto copie = [&] {
        p.echange.commandes.ClipSaveBtnClick();
        return QGuiApplication::clipboard()->text().split("\r\n");
    };
    for (bool numero : {false, true}) {
        dialogue<TOptionsDlg>(p, w.MainMenu->OptionsTPItem, [numero](TOptionsDlg &d) {
            d.SauveNumCB->setChecked(numero);
            d.OKBtn->click();
        });
        ASSERT_EQ(p.etat.reglages.sauveNum, numero);
        const QStringList l = copie();
        ASSERT_EQ(l.size(), 7) << l.join('|').toStdString();
        if (numero)
            EXPECT_EQ((QStringList{l[0], l[3], l[4], l[5]}),
                      (QStringList{"num\tU", "0\t1.5", "1\t1.75", "2\t2"}));
        else
            EXPECT_EQ((QStringList{l[0], l[3], l[4], l[5]}),
                      (QStringList{"U\t", "1.5\t", "1.75\t", "2\t"}));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(ferme(p));
}

// "A propos": the box's version text, and the update notice for an old
// firmware only.
TEST_F(FenetreOptions, AProposMontreLaVersionDuBoitier)
{
    EXIGE_SIM();
    for (const char *firmware : {"1.90", "1.50"}) {
        TsimTelvo sim({"--fast", "--firmware", firmware, "--capsule", "0:80"});
        ASSERT_TRUE(sim.pret());
        TportsTelvo ports(sim.lien());
        TprogrammeTelvo p;
        prepareSurBoite(p);
        TTelvoNexMain &w = p.fenetre;
        const QString version = QString::fromLatin1(w.detection().chaineVersion);
        EXPECT_TRUE(version.contains(firmware)) << version.toStdString();
        const bool ancienne = QString(firmware) == "1.50";
        dialogue<TTelvoNexAbout>(p, w.MainMenu->HelpAboutItem, [&](TTelvoNexAbout &a) {
            EXPECT_EQ(a.ROMLabel->text(), version);
            EXPECT_TRUE(a.ROMLabel->isVisible());
            EXPECT_EQ(a.ROM1->isVisible(), ancienne);
            EXPECT_EQ(a.ROM2->isVisible(), ancienne);
            EXPECT_EQ(a.ROM2->text(), "majtelvonex");
            a.OKBtn->click();
        });
        EXPECT_TRUE(ferme(p));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

} // namespace
