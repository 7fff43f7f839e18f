// "Traitements" from the window after an acquisition on the simulator: the
// Graduvex stand-in, on the session bus, gets through the X clipboard the
// rows the window acquired, the same table "Copier les données" gives.
#include "BarreOutils.h"
#include "Catalogue.h"
#include "ClientGraduvex.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "OutilsBus.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The numbers of the rows of a copied table, after its three header lines.
QList<QList<double>> rangsTableau(const QString &texte)
{
    QList<QList<double>> rangs;
    for (const QString &l : texte.split("\r\n").mid(3)) {
        if (l.isEmpty() || l.startsWith(u'&'))
            break;
        QList<double> r;
        for (const QString &c : l.split(u'\t'))
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

QList<QList<double>> rangsJournal(const QList<QStringList> &lignes)
{
    QList<QList<double>> rangs;
    for (const QStringList &l : lignes) {
        QList<double> r;
        for (const QString &c : l)
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

} // namespace

TEST(TraitementsFenetre, GraduvexGetsTheAcquiredRows)
{
    EXIGE_SIM();
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "no session bus";
    QTemporaryDir dossier;
    const QString journal = dossier.filePath("journal.txt");
    const QString bin = dossier.filePath("bin");
    QDir().mkpath(bin);
    {
        QFile script(bin + "/graduvex");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec '" GRADUVEX_EXE "' --journal '" + journal.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    TvariableEnv chemin("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.filePath("reglages"));
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
    QSettings().clear();

    // The constants dialog and any message are accepted.
    QTimer boites;
    boites.setInterval(30);
    QStringList messages;
    QObject::connect(&boites, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (auto *b = qobject_cast<QMessageBox *>(m)) {
            messages << b->text();
            b->buttons().first()->click();
        } else if (auto *d = qobject_cast<QDialog *>(m)) {
            d->accept();
        }
    });
    boites.start();

    TsimTelvo sim({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.show();
    w.DetecteTelvo();
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
    // Threshold trigger, single shot: one sweep that ends by itself.
    TSynchroDlg *d = w.dialogueSynchro();
    QTimer::singleShot(0, d, [d] {
        d->synchroRG->bouton(1)->click();
        d->OKBtn->click();
    });
    w.BalayagePanel->TriggerBtn->click();
    ASSERT_TRUE(attendJusqua(
        [&] { return p.etat.acq.etatAcq == eaTerminee && p.graphe.NbreAff == p.graphe.NbreInter; },
        10000))
        << sim.ordres().join('|').toStdString();
    QAction *traitements = w.ToolBar->RegSaveBtn;
    ASSERT_TRUE(traitements->isEnabled());

    w.MainMenu->ClipSaveItem->trigger();
    const QList<QList<double>> copies = rangsTableau(QGuiApplication::clipboard()->text());
    const int n = p.graphe.NbreAff;
    ASSERT_EQ(copies.size(), n);
    const Tcourbe &u = p.graphe.voie(0);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(copies[i].size(), 2);
        EXPECT_NEAR(copies[i][1], u.vecteurAff[size_t(i)],
                    1e-3 * std::max(1.0, std::abs(u.vecteurAff[size_t(i)])))
            << "row " << i;
    }

    // A copy leaves "Nouvelle page" chosen: the user picks "Nouveau fichier".
    EXPECT_EQ(p.echange.constantes.choixGraduvex, 1);
    p.echange.constantes.choixGraduvex = 0;
    traitements->trigger();
    ASSERT_TRUE(attendJusqua([&] { return !lignesDeGenre(litJournal(journal), "fin").isEmpty(); }))
        << messages.join(", ").toStdString();
    const QList<QStringList> j = litJournal(journal);
    EXPECT_EQ(lignesDeGenre(j, "macro").value(0), QStringList{"CLIP|LOAD"});
    EXPECT_EQ(rangsJournal(lignesDeGenre(j, "ligne")), copies);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    // Back in the window, the display goes on.
    EXPECT_TRUE(p.moteur.Reactiver);

    boites.stop();
    w.close();
    termineProprietaire(bus, TclientGraduvex::service);
    QSettings().clear();
}
