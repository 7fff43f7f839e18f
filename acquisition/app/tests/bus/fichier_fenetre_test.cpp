// "Traitements" with "Considérer toutes les acquisitions comme un fichier":
// three manual sweeps of a constant kept by the remanence, then the Graduvex
// stand-in on the session bus loads the data file the window wrote.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "ClientGraduvex.h"
#include "ConstanteDlg.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "OutilsBus.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

// Runs the whole chain: the simulated box, the window, three manual sweeps, then a save that makes
// the program found on PATH as graduvex load the written file and record what it received in the
// journal.
TEST(FichierFenetre, GraduvexChargeLesTroisPagesDuFichier)
{
    EXIGE_SIM();
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "no session bus";
    // An earlier owner of the service name is ended first, so the window's requests reach the
    // program this test launches and writes to its journal.
    if (bus.interface()->isServiceRegistered(TclientGraduvex::service).value()) {
        ASSERT_TRUE(termineProprietaire(bus, TclientGraduvex::service));
    }
    // The stand-in the program starts ends with the test, whatever happens.
    struct Tfin
    {
        QDBusConnection &bus;
        // Runs on every exit from the test, including the early return of a failed ASSERT, so the
        // launched program and the settings do not outlive it.
        ~Tfin()
        {
            if (bus.interface()->isServiceRegistered(TclientGraduvex::service).value())
                termineProprietaire(bus, TclientGraduvex::service);
            QSettings().clear();
        }
    } fin{bus};
    QTemporaryDir dossier;
    const QString journal = dossier.filePath("journal.txt");
    const QString bin = dossier.filePath("bin");
    QDir().mkpath(bin);
    QFile script(bin + "/graduvex");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script passes the journal path to the real executable; exec replaces the shell, so the
    // launched process is that executable itself.
    script.write("#!/bin/sh\nexec '" GRADUVEX_EXE "' --journal '" + journal.toUtf8() + "'\n");
    script.close();
    // Without the owner's execute bit, the launch through PATH would fail.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // Puts the script's folder ahead of the inherited PATH, so a lookup of graduvex by name finds
    // the script first.
    TvariableEnv chemin("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    // Settings live under the temporary folder, so clearing them here and in the destructor
    // touches nothing outside the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.filePath("reglages"));
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    QSettings().clear();

    // The constants dialog gets the comment and the choice of one file; any
    // message is remembered.
    QStringList messages;
    int dialogues = 0;
    QTimer boites;
    // Polled every 30 ms because the dialogs are modal and run their own event loops, where the
    // test's code cannot otherwise act.
    boites.setInterval(30);
    QObject::connect(&boites, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (auto *b = qobject_cast<QMessageBox *>(m)) {
            messages << b->text();
            // The first button dismisses the box; its text stays in messages for the checks below.
            b->buttons().first()->click();
        } else if (auto *d = qobject_cast<TConstanteDlg *>(m)) {
            ++dialogues;
            EXPECT_TRUE(d->FileRegCB->isVisibleTo(d));
            d->EditComm->setText("essai");
            d->FileRegCB->setChecked(true);
            // valide reads the comment and the file choice before accept closes the dialog.
            d->valide();
            d->accept();
        }
    });
    boites.start();

    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:2"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        Tgraphe &g = p.graphe;
        prepareSurBoite(p);
        // With remanence on, each new sweep keeps the previous one as a page, and the loop counts
        // on it.
        p.etat.reglages.remanence = true;
        p.moteur.DureeEditValide("1");
        p.moteur.NbreEditValide("10");
        // Each page is later expected with ten rows, so the point count must already be 10.
        ASSERT_EQ(g.NbreInter, 10);
        TSynchroDlg *s = w.dialogueSynchro();
        // Queued before the click, so it runs inside the synchro dialog's event loop once that
        // loop starts; the assertion below checks that the choice gave manual mode.
        QTimer::singleShot(0, s, [s] {
            s->synchroRG->bouton(2)->click();
            s->OKBtn->click();
        });
        w.BalayagePanel->TriggerBtn->click();
        ASSERT_EQ(p.etat.acq.modeSynchro, msManuel);

        // Three sweeps; each one started keeps the one before as a page.
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->EnregistreBtn->isEnabled(); }, 5000))
                << n;
            w.ToolBar->EnregistreBtn->trigger();
            ASSERT_TRUE(attendJusqua(
                [&] {
                    // After sweep n only n - 1 pages exist, because the sweep on screen is not yet
                    // a page; leaving eaAttenteResul means its result has arrived.
                    return g.nbrePages == n - 1 && g.NbreAff == 10 &&
                           p.etat.acq.etatAcq != eaAttenteResul;
                },
                10000))
                << n << ": " << sim.ordres().join('|').toStdString();
        }

        w.ToolBar->RegSaveBtn->trigger();
        // Waiting on the journal covers the launch of the other program, the loading of the file
        // and the three tables.
        ASSERT_TRUE(attendJusqua(
            [&] { return lignesDeGenre(litJournal(journal), "tableau").size() == 3; }, 15000))
            << messages.join('|').toStdString();
        // The transfer must be over before the window is closed and the journal read.
        ASSERT_TRUE(attendJusqua([&] { return !p.echange.commandes.transfertEnCours(); }));
        // The single file choice covers all three pages, so the dialog opens only once.
        EXPECT_EQ(dialogues, 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        EXPECT_TRUE(ferme(p));
    }

    const QString fichier = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            "/Graduvex/telvonex.gx3";
    const auto j = litJournal(journal);
    // The macro names exactly the file the window wrote, under the generic data location.
    EXPECT_EQ(lignesDeGenre(j, "macro"), QList<QStringList>{{"FILE|LOAD(" + fichier + ")"}});
    EXPECT_EQ(lignesDeGenre(j, "fichier"), (QList<QStringList>{{fichier, "chargé"}}));
    // Three pages of ten rows: time and U0.
    EXPECT_EQ(lignesDeGenre(j, "tableau"),
              (QList<QStringList>{
                  {"FILE", "1", "10", "2"}, {"FILE", "2", "10", "2"}, {"FILE", "3", "10", "2"}}));
    EXPECT_EQ(lignesDeGenre(j, "entete").size(), 0);
    for (const QStringList &l : lignesDeGenre(j, "ligne"))
        EXPECT_NEAR(l.value(1).toDouble(), 2.0, 0.01) << l.join(' ').toStdString();

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // The file starts with a fixed signature line, then a header block and the time variable t,
    // each line ended by CR LF.
    EXPECT_TRUE(octets.startsWith("QUINTREL GRADUVEX WINDOWS 1.0\r\n"
                                  "\xA3\x32\x20\x4E\x4F\x4D\x20\x56\x41\x52\x0D\x0A"
                                  "t\r\n"))
        << octets.left(60).toStdString();
    EXPECT_TRUE(octets.contains("\xA3"
                                "2 SIGNIF VAR\r\nDur\xE9"
                                "e\r\n"));
    EXPECT_TRUE(octets.contains("\xA3"
                                "1 PAGE COMMENT\r\nessai\r\n&10 VALEUR VAR\r\n"));
    // One page comment per page, each with the text typed once in the dialog.
    EXPECT_EQ(octets.count("\xA3"
                           "1 PAGE COMMENT\r\n"),
              3);
}
