// Timed acquisitions through the whole program: the window, its bar and
// toolbar, the engine, the real link and the box simulator.
#include "AttenteFenetre.h"
#include "BandeAbsent.h"
#include "BarreBananes.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "Catalogue.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct FenetreMoteur : TtestFenetre
{

    // Start values only: no start-up or exit configuration file.
    static void sansConfig(TTelvoNexMain &w)
    {
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
    }
    static int compte(const TsimTelvo &sim, const char *ordre)
    {
        return int(sim.ordres().filter(QRegularExpression(QString("^%1$").arg(ordre))).size());
    }
    // The trigger dialog opened from its button, set by `reglage`, closed by
    // OK, and the set-up that follows done.
    static void declenchement(TprogrammeTelvo &p, std::function<void(TSynchroDlg *)> reglage)
    {
        TSynchroDlg *d = p.fenetre.dialogueSynchro();
        quandVisible(d, [d, reglage] {
            reglage(d);
            d->OKBtn->click();
        });
        p.fenetre.BalayagePanel->TriggerBtn->click();
        ASSERT_TRUE(sequencesFinies(p));
    }
};

// A voltmeter on input 0 and the threshold trigger: the orders as the set-up
// gives them, the sweep starting at the threshold, the commands of a finished
// single shot.
TEST_F(FenetreMoteur, SeuilSurUnVoltmetre)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    sansConfig(w);
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    EXPECT_EQ(w.StatusBar->statut(0), "Acquisition temporelle");
    // Manual start: armed, waiting for the user.
    EXPECT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->StopBtn->isEnabled());
    EXPECT_EQ(w.StatusBar->statut(1),
              " Cliquer \"Acquisition\" ou frapper barre pour démarrer l'enregistrement");
    EXPECT_EQ(w.BalayagePanel->LabelSynchro->text(), "Barre d'espace ou bouton Acquisition");

    declenchement(p, [](TSynchroDlg *d) { d->synchroRG->bouton(1)->click(); });
    EXPECT_EQ(p.etat.acq.modeSynchro, msSeuil);
    EXPECT_EQ(w.BalayagePanel->LabelSynchro->text(), QStringLiteral("Seuil ") + flecheSynchro[1]);
    ASSERT_TRUE(attendJusqua(
        [&] { return p.etat.acq.etatAcq == eaTerminee && p.graphe.NbreAff == 64; }, 5000))
        << sim.ordres().join('|').toStdString();

    const QStringList o = sim.ordres();
    const qsizetype n = o.lastIndexOf("6E");
    ASSERT_GE(n, 3);
    EXPECT_EQ(o[n - 3], "6D");
    EXPECT_EQ(o[n - 2], "6C 01 00 01 00 00 08");
    EXPECT_EQ(o[n - 1], "69 01 40 00 09 3D 01 00 00 01 00");

    // The sine starts at the threshold, rising.
    const Tcourbe &u = p.graphe.voie(0);
    const double seuil = u.ValeurReal(2048);
    EXPECT_GE(u.vecteurAff[0], seuil);
    EXPECT_LT(u.vecteurAff[0], u.ValeurReal(2048 + 750));
    EXPECT_GT(u.vecteurAff[1], u.vecteurAff[0]);

    // Single shot finished: nothing else runs; erase-and-restart offered, and
    // "Acquisition", as the status says, starts the next one.
    EXPECT_TRUE(w.BalayagePanel->MonocoupCB->isChecked());
    EXPECT_TRUE(w.ToolBar->ResetBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->StopBtn->isEnabled());
    EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
    EXPECT_EQ(w.StatusBar->statut(1),
              " Cliquer \"Acquisition\" ou frapper barre pour démarrer l'enregistrement");
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    const int lancements = compte(sim, "6E");
    w.ToolBar->EnregistreBtn->trigger();
    EXPECT_TRUE(attendJusqua([&] { return compte(sim, "6E") > lancements; }, 3000));
    w.close();
}

// Free running relaunches by itself; "Arrêt" pauses it until "RàZ"; above
// 2 s the single shot is forced, with the message only when it was unchecked.
TEST_F(FenetreMoteur, RelaxeArretEtMonocoupObligatoire)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    sansConfig(w);
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));

    declenchement(p, [](TSynchroDlg *d) { d->synchroRG->bouton(0)->click(); });
    QCheckBox *mono = w.BalayagePanel->MonocoupCB;
    EXPECT_FALSE(mono->isChecked());
    EXPECT_FALSE(mono->isEnabled());
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.nbrePages >= 3; }, 10000));
    EXPECT_TRUE(w.BalayagePanel->isVisible());

    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteResul; }, 3000));
    EXPECT_TRUE(w.ToolBar->StopBtn->isEnabled());
    w.ToolBar->StopBtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(w.StatusBar->statut(1), "Acquisition terminée");
    EXPECT_TRUE(w.ToolBar->ResetBtn->isEnabled());
    EXPECT_TRUE(w.ToolBar->RecoBtn->isEnabled());
    const int lancements = compte(sim, "6E");
    // A few ticks of the engine launch nothing.
    QSignalSpy tics(&p.Timer, &QTimer::timeout);
    ASSERT_TRUE(attendJusqua([&] { return tics.size() >= 3 || !p.Timer.isActive(); }, 3000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(compte(sim, "6E"), lancements);
    // "RàZ" with stored pages erases them; the next "RàZ" starts again.
    w.ToolBar->ResetBtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.graphe.nbrePages, 0);
    if (compte(sim, "6E") == lancements && w.ToolBar->ResetBtn->isEnabled())
        w.ToolBar->ResetBtn->trigger();
    EXPECT_TRUE(attendJusqua([&] { return compte(sim, "6E") > lancements; }, 3000));

    // 3 s typed in the duration field: forced single shot, with the message.
    QLineEdit *dureeEdit = w.BalayagePanel->DureeEdit;
    dureeEdit->setText("3");
    dureeEdit->setModified(true);
    emit dureeEdit->editingFinished();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_GE(p.etat.acq.duree, 2.9);
    EXPECT_TRUE(mono->isChecked());
    EXPECT_FALSE(mono->isEnabled());
    ASSERT_TRUE(messages.contains("Monocoup obligatoire"));
    // A notice, not an error.
    EXPECT_EQ(icones.value(messages.indexOf("Monocoup obligatoire")), QMessageBox::Information);

    // Already checked: a threshold set-up says nothing more.
    messages.clear();
    declenchement(p, [](TSynchroDlg *d) { d->synchroRG->bouton(1)->click(); });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(mono->isChecked());
    w.close();
}

// The box unplugged in the middle of a sweep: red panel, the acquisition
// ends at once with the points received, ready to be saved; nothing starts
// without the box, the window stays usable, and "Vérifier la présence
// d'TelvoNex" starts again once it is back.
TEST_F(FenetreMoteur, BoiteDebrancheeEnCoursDeBalayage)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    sansConfig(w);
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    p.moteur.DureeEditValide("2");
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > 3; }, 5000));

    EXPECT_TRUE(sim.commande("disconnect").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return !p.lien.TelvoPresent; }, 3000));
    EXPECT_FALSE(w.TelvoAbsent->isHidden());
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaTerminee; }, 1000));
    EXPECT_GT(p.graphe.NbreAff, 3);
    EXPECT_EQ(p.graphe.NbreAff, p.graphe.NbreCourant);
    EXPECT_FALSE(w.ToolBar->StopBtn->isEnabled());
    EXPECT_EQ(w.MainMenu->FileSaveItem->isEnabled(), p.graphe.NbreAff > 4);
    EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
    EXPECT_NE(w.StatusBar->statut(1), QStringLiteral("Enregistrement en cours"));
    // Neither the space bar nor the button starts anything.
    QTest::keyClick(&w, Qt::Key_Space);
    attendJusqua([] { return false; }, 300);
    EXPECT_EQ(p.etat.acq.etatAcq, eaTerminee);
    EXPECT_FALSE(p.Timer.isActive());
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled() || w.ToolBar->StopBtn->isEnabled());
    // Still usable: the commands answer without a box.
    declenchement(p, [](TSynchroDlg *d) { d->synchroRG->bouton(2)->click(); });
    EXPECT_EQ(p.etat.acq.etatAcq, eaAttenteSynchro);
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled());

    EXPECT_TRUE(sim.commande("reconnect").startsWith("ok"));
    QSignalSpy detectee(&w, &TTelvoNexMain::detectionFinie);
    w.TelvoAbsent->ComBtn->click();
    ASSERT_TRUE(detectee.wait(10000));
    ASSERT_TRUE(p.lien.TelvoPresent);
    EXPECT_TRUE(w.TelvoAbsent->isHidden());
    ASSERT_TRUE(attendJusqua(
        [&] { return p.etat.acq.NbreVoie == 1 && p.etat.acq.etatAcq == eaAttenteSynchro; }, 5000));
    w.ToolBar->EnregistreBtn->trigger();
    EXPECT_TRUE(attendJusqua([&] { return p.graphe.NbreAff == p.graphe.NbreInter; }, 8000));
    w.close();
}

// A single shot on a threshold shown, "RàZ" offered, then the box pulled:
// the space bar neither erases nor re-arms, and it does not reach the
// control that has the focus (a banana input's button here) either.
TEST_F(FenetreMoteur, SansBoitierLaBarreDEspaceNEffaceRien)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:20:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    ASSERT_NO_FATAL_FAILURE(prepareSurBoite(p));
    TprogrammeTelvo *q = &p;
    p.moteur.aSonTour([q] {
        q->etat.acq.modeSynchro = msSeuil;
        q->graphe.VoieSynchro = 0;
        q->graphe.valeurSynchro = 2048;
        q->graphe.NbreInter = 50;
        q->etat.acq.deltat = 0.001;
        q->moteur.setMonocoup(true);
        return q->moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_TRUE(attendJusqua(
        [&] { return p.graphe.NbreAff == 50 && w.ToolBar->ResetBtn->isEnabled(); }, 8000));

    ASSERT_TRUE(sim.commande("disconnect").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return !w.TelvoAbsent->isHidden(); }, 5000));
    ASSERT_TRUE(lienLibre(p));
    const std::vector<double> avant(p.graphe.voie(0).vecteurAff.begin(),
                                    p.graphe.voie(0).vecteurAff.begin() + 50);
    QToolButton *i1 = w.UIToolBar->I1Btn;
    ASSERT_TRUE(i1->isVisible() && i1->isEnabled());
    i1->setFocus();
    for (QWidget *cible : {static_cast<QWidget *>(i1), static_cast<QWidget *>(&w)})
        QTest::keyClick(cible, Qt::Key_Space);
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(p.graphe.NbreAff, 50);
    EXPECT_TRUE(std::equal(avant.begin(), avant.end(), p.graphe.voie(0).vecteurAff.begin()));
    EXPECT_NE(p.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_FALSE(p.Timer.isActive());
    EXPECT_FALSE(i1->isChecked());
    EXPECT_FALSE(p.graphe.voie(4).active);
    EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
    ASSERT_TRUE(ferme(p));
}

// A sweep whose stream stops: the status says so, the points that came are
// shown, and "Traitements" sends it only when the user says so.
TEST_F(FenetreMoteur, BalayageIncompletEnvoyeSurDemande)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    sansConfig(w);
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    p.moteur.DureeEditValide("2");
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreCourant > 8; }, 5000));
    EXPECT_TRUE(sim.commande("mute on").startsWith("ok"));
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq != eaAttenteResul; },
                             int(p.moteur.silenceMax() * 1000) + 8000));
    EXPECT_EQ(w.StatusBar->statut(1), QString("Acquisition incomplète"));
    EXPECT_GT(p.graphe.NbreAff, 8);
    EXPECT_LT(p.graphe.NbreAff, p.graphe.NbreInter);
    ASSERT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());

    int transferts = 0;
    TcommandesEchange &c = p.echange.commandes;
    c.suspend = [&, suspend = c.suspend] {
        ++transferts;
        if (suspend)
            suspend();
    };
    const QString question("Acquisition incomplète : l'envoyer quand même ?");
    reponse = "Non";
    w.ToolBar->RegSaveBtn->trigger();
    EXPECT_TRUE(messages.contains(question));
    EXPECT_FALSE(c.transfertEnCours());
    EXPECT_EQ(transferts, 0);
    reponse = "Oui";
    messages.clear();
    // The transfer's own dialog (the constants) is cancelled.
    QTimer annule;
    QObject::connect(&annule, &QTimer::timeout, [] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && !qobject_cast<QMessageBox *>(d))
            d->reject();
    });
    annule.start(30);
    w.ToolBar->RegSaveBtn->trigger();
    EXPECT_TRUE(messages.contains(question));
    EXPECT_TRUE(attendJusqua([&] { return transferts > 0; }, 5000));
    reponse.clear();
    w.close();
}

} // namespace
