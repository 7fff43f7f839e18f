// The calculated channel through the whole program: its dialog opened from
// the channel panel, its live value, its curve after an acquisition, its
// column in the tables and its keys in the configuration file, against the
// box simulator.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "EchangeTelvo.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "NombreEchange.h"
#include "Nombres.h"
#include "Oscillo.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "VoieCalcDlg.h"
#include "VoieCalculee.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Screen texts in French: the values read "+6,00".
struct CalculFenetre : TtestFenetreFr
{
    // A click on the calculated channel's box opens "Grandeur calculée" in the
    // engine's turn; `fait` acts on it, then the test goes on once the
    // command's sequence has ended.
    static void dialogue(TprogrammeTelvo &p, std::function<void(TvoieCalcDlg &)> fait)
    {
        bool vu = false;
        QTimer attente;
        attente.setInterval(20);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<TvoieCalcDlg *>(QApplication::activeModalWidget())) {
                attente.stop();
                vu = true;
                fait(*d);
            }
        });
        attente.start();
        QGroupBox *gb = p.fenetre.PanelVoies->GBvoie[VoieCalcIndex];
        QTest::mouseClick(gb, Qt::LeftButton, {}, gb->rect().center());
        ASSERT_TRUE(attendJusqua([&] { return vu; }, 5000));
        ASSERT_TRUE(sequencesFinies(p));
    }

    static void active(TvoieCalcDlg &d, const QString &expression, const QString &mini,
                       const QString &maxi, const QString &unite = QString())
    {
        d.ExpressionEdit->setText(expression);
        d.MiniEdit->setText(mini);
        d.MaxiEdit->setText(maxi);
        d.UniteEdit->setText(unite);
        d.ActiveBtn->click();
    }
};

// The +-6 V voltmeter (code 80) on input 0 reading 3 V, "U*2" within -5 .. 5.
TEST_F(CalculFenetre, VoltmetreFoisDeuxDansLePanneau)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:3"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    TTelvoNexMain &w = p.fenetre;
    QGroupBox *gb = w.PanelVoies->GBvoie[VoieCalcIndex];
    QLabel *valeur = w.PanelVoies->LabelVoie[VoieCalcIndex];
    TvoieCalculee &calc = p.graphe.voieCalculee();
    ASSERT_EQ(p.graphe.voie(0).nom, "U");
    ASSERT_TRUE(gb->isVisible());
    EXPECT_EQ(gb->title(), "Calcul");

    dialogue(p, [](TvoieCalcDlg &d) {
        EXPECT_EQ(d.VoiesLB->count(), 1);
        active(d, "U * 2", "-5", "5");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(calc.active);
    EXPECT_EQ(calc.Getexpression(), "U*2");
    // The live readings go on and give the value.
    ASSERT_TRUE(attendJusqua([&] { return valeur->text().trimmed() == "+6,00"; }, 5000))
        << valeur->text().toStdString();
    EXPECT_EQ(gb->title(), "X(Calcul)");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The configuration keeps it: read back over a channel switched off.
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("calcul.mt2");
    ASSERT_TRUE(w.EcritConfigFichier(fichier));
    dialogue(p, [](TvoieCalcDlg &d) { active(d, "", "-5", "5"); });
    EXPECT_FALSE(calc.active);
    EXPECT_EQ(gb->title(), "Calcul");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString(); // off without a word
    p.moteur.aSonTour([&] {
        w.LitConfigFichier(fichier);
        return p.moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(calc.active);
    EXPECT_EQ(calc.Getexpression(), "U*2");
    EXPECT_EQ(calc.nom, "X");
    valeur->clear();
    ASSERT_TRUE(attendJusqua([&] { return valeur->text().trimmed() == "+6,00"; }, 5000));

    // A decimal comma: both messages, the dialog stays open until "Désactiver".
    dialogue(p, [&](TvoieCalcDlg &d) {
        active(d, "U*15,2", "-5", "5");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages, (QStringList{"Erreur de syntaxe\nUtiliser le point décimal\n"
                                         "Tension mesurée : V",
                                         "Erreur de syntaxe"}));
        d.DesactiveBtn->click();
    });
    EXPECT_FALSE(calc.active);
    EXPECT_EQ(gb->title(), "Calcul");
    EXPECT_TRUE(valeur->text().isEmpty());

    // 0 .. 5000 W: the values in kW.
    messages.clear();
    dialogue(p, [](TvoieCalcDlg &d) { active(d, "U*1000", "0", "5000", "W"); });
    EXPECT_EQ(gb->toolTip(), "X / kW");
    ASSERT_TRUE(attendJusqua([&] { return valeur->text().trimmed() == "+3,00"; }, 5000))
        << valeur->text().toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(ferme(p));
}

// A channel the expression names is switched off: the expression is refused
// at the next reading, the channel goes off and the user is told once.
TEST_F(CalculFenetre, VoieNommeeEteinte)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--capsule", "1:80", "--signal", "0:dc:0:1",
                   "--signal", "1:dc:0:2"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    p.fenetre.LitConfig = [](const QString &) { return false; };
    p.fenetre.EcritConfig = [](const QString &) { return true; };
    p.fenetre.show();
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 2; }, 5000));
    const QString u0 = p.graphe.voie(0).nom, u1 = p.graphe.voie(1).nom;
    dialogue(p, [&](TvoieCalcDlg &d) { active(d, u0 + "+" + u1, "-5", "5"); });
    QLabel *valeur = p.fenetre.PanelVoies->LabelVoie[VoieCalcIndex];
    ASSERT_TRUE(attendJusqua([&] { return valeur->text().trimmed() == "+3,00"; }, 5000))
        << valeur->text().toStdString();

    EXPECT_TRUE(sim.commande("unplug 1").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_EQ(messages, QStringList{TvoieCalculee::MessageErreur()});
    EXPECT_FALSE(p.graphe.voieCalculee().active);
    EXPECT_EQ(p.fenetre.PanelVoies->GBvoie[VoieCalcIndex]->title(), "Calcul");
    EXPECT_EQ(p.graphe.voieCalculee().Getexpression(), u0 + "+" + u1); // kept for the dialog
    EXPECT_TRUE(ferme(p));
    EXPECT_EQ(messages.size(), 1);
}

// A timed acquisition of a 50 Hz sine: the calculated curve is the expression
// applied point by point, NaN where it fails, and the tables carry it.
TEST_F(CalculFenetre, CourbeDUneAcquisitionEtTableaux)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:50:5"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    TTelvoNexMain &w = p.fenetre;
    Tgraphe &g = p.graphe;
    dialogue(p, [](TvoieCalcDlg &d) {
        d.SymboleEdit->setText("R");
        active(d, "sqrt(U)*2", "0", "5");
    });
    TvoieCalculee &calc = g.voieCalculee();
    ASSERT_TRUE(calc.active);

    // Two periods over 1000 points.
    p.moteur.aSonTour([&] {
        g.NbreInter = 1000;
        p.etat.acq.deltat = 4e-5;
        return p.moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
    calc.vecteurAff.fill(-1);
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua(
        [&] { return g.NbreAff == g.NbreInter && p.etat.acq.etatAcq != eaAttenteResul; }, 15000));
    const int n = g.NbreAff;
    ASSERT_GE(n, 100);
    const Vecteur &u = g.voie(0).vecteurAff;
    int echecs = 0;
    std::vector<int> lignes; // the points every value of which is a number
    for (int i = 0; i < n; ++i) {
        const double attendu = std::sqrt(u[std::size_t(i)]) * 2;
        if (std::isnan(attendu)) {
            ASSERT_TRUE(std::isnan(calc.vecteurAff[std::size_t(i)])) << i;
            ++echecs;
        } else {
            ASSERT_DOUBLE_EQ(calc.vecteurAff[std::size_t(i)], attendu) << i;
            lignes.push_back(i);
        }
    }
    EXPECT_GT(echecs, n / 4); // the negative half-waves
    EXPECT_GT(int(lignes.size()), n / 4);
    // Drawn with the input's curve.
    w.Oscillo->repaint();
    EXPECT_TRUE(calc.Yvisible);
    EXPECT_EQ(g.NbreCourbe, 2);

    // "Copier les données" and "Enregistrer les données": the same table, in
    // which a row with a value that is not a number is left out.
    w.MainMenu->ClipSaveItem->trigger();
    const QStringList copie = QApplication::clipboard()->text().split("\r\n");
    ASSERT_GE(copie.size(), 3 + int(lignes.size()));
    EXPECT_EQ(copie[0], "t\tU\tR");
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const int i = lignes[k];
        const QStringList c = copie[3 + int(k)].split('\t');
        ASSERT_EQ(c.size(), 3) << i;
        EXPECT_EQ(c[2], formatPoint(calc.vecteurAff[std::size_t(i)])) << i;
    }
    EXPECT_FALSE(copie[3 + int(lignes.size())].contains('\t'));

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("donnees.txt");
    p.echange.commandes.choisitFichier = [&] { return fichier; };
    w.MainMenu->FileSaveItem->trigger();
    ASSERT_TRUE(attendJusqua([&] { return QFile::exists(fichier); }, 5000));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList texte = QString::fromLatin1(f.readAll()).split("\r\n");
    ASSERT_GE(texte.size(), 3 + int(lignes.size()));
    EXPECT_EQ(texte.mid(3, int(lignes.size())), copie.mid(3, int(lignes.size())));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(ferme(p));
}

} // namespace
