// The stand-in as the acquisition program meets it: a separate process on a
// session bus, the table on the X clipboard.
#include "FenetreGraduvex.h"
#include "Outils.h"
#include "ServeurGraduvex.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built program as a child process, so calls go between processes as they do for the
// acquisition program.
class Graduvex
{
public:
    Graduvex(const TbusPrive &bus, const QString &journal)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the child at the test's private bus rather than the user's session bus.
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.adresse());
        // Forces the X platform so the child reads the same X clipboard this process writes.
        env.insert("QT_QPA_PLATFORM", "xcb");
        processus.setProcessEnvironment(env);
        processus.start(GRADUVEX_EXE, {"--journal", journal});
    }
    // Asks the child to stop, gives it 5 s, then kills it; the last wait reaps it so no process
    // outlives the test.
    ~Graduvex()
    {
        if (processus.state() != QProcess::NotRunning) {
            processus.terminate();
            if (!processus.waitForFinished(5000))
                processus.kill();
            processus.waitForFinished();
        }
    }
    QProcess processus;
};

struct GraduvexSurLeBus : ::testing::Test
{
    QTemporaryDir dossier;
    QString journal = dossier.filePath("journal.txt");
    TbusPrive bus;
    // Members initialise in declaration order, so bus exists before its connection is taken;
    // moving this line above bus would break that.
    QDBusConnection connexion = bus.connexion();

    bool nomPris(const char *nom)
    {
        // Asks the bus daemon whether the name has an owner; the test polls this to know the child
        // has finished starting.
        return connexion.interface()->isServiceRegistered(QString::fromLatin1(nom)).value();
    }
    QDBusReply<bool> macro(const QString &texte)
    {
        // A fresh proxy per call; call() blocks until the reply or an error comes back.
        QDBusInterface serveur(TServeurGraduvex::nomService, TServeurGraduvex::cheminObjet,
                               "org.graduvex.ServeurItem", connexion);
        return serveur.call("ExecuteMacro", texte);
    }
};

} // namespace

TEST_F(GraduvexSurLeBus, RecoitLeTableauDuPressePapiersEtRepondAuxMacros)
{
    ASSERT_TRUE(connexion.isConnected()) << "no private bus";
    Graduvex graduvex(bus, journal);
    // On timeout, the child's stderr is printed to show why it never took the name.
    ASSERT_TRUE(attendJusqua([&] { return nomPris(TServeurGraduvex::nomService); }))
        << graduvex.processus.readAllStandardError().toStdString();

    // Header lines with an empty comment, then names, units, blank significations and three rows,
    // all with CR LF.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("/usr/bin/telvonex\r\nAcquisition par TelvoNex\r\n\r\n"
                       "t\tU0\tU1\r\ns\tV\tV\r\n\t\t\r\n"
                       "0\t0.25\t-1.5\r\n0.01\t0.5\t-1.25E-3\r\n0.02\t0.75\t12345.67\r\n"));
    const QDBusReply<bool> charge = macro("CLIP|LOAD");
    ASSERT_TRUE(charge.isValid()) << charge.error().message().toStdString();
    EXPECT_TRUE(charge.value());
    // The table is read once the call has returned: the clipboard owner
    // (this process) must be back in its event loop to hand it over.
    ASSERT_TRUE(attendJusqua([&] { return !lignesDeGenre(litJournal(journal), "fin").isEmpty(); }));

    auto j = litJournal(journal);
    EXPECT_EQ(lignesDeGenre(j, "macro"), QList<QStringList>{{"CLIP|LOAD"}});
    // Mode, page number counted from 1, row count, column count.
    EXPECT_EQ(lignesDeGenre(j, "tableau"), (QList<QStringList>{{"LOAD", "1", "3", "3"}}));
    EXPECT_EQ(lignesDeGenre(j, "noms"), (QList<QStringList>{{"t", "U0", "U1"}}));
    // -1.25E-3 comes back as -0.00125: the journal writes the numbers read, not the clipboard
    // text.
    EXPECT_EQ(lignesDeGenre(j, "ligne"), (QList<QStringList>{{"0", "0.25", "-1.5"},
                                                             {"0.01", "0.5", "-0.00125"},
                                                             {"0.02", "0.75", "12345.67"}}));

    // An unknown macro yields a valid reply carrying false, not a bus error.
    const QDBusReply<bool> inconnue = macro("CLIP|EFFACE");
    ASSERT_TRUE(inconnue.isValid());
    EXPECT_FALSE(inconnue.value());
    // No such file: refused, the reason in the journal.
    const QDBusReply<bool> fichier = macro("FILE|LOAD(" + dossier.filePath("pendule.gx3") + ")");
    ASSERT_TRUE(fichier.isValid());
    EXPECT_FALSE(fichier.value());
    ASSERT_TRUE(
        attendJusqua([&] { return !lignesDeGenre(litJournal(journal), "fichier").isEmpty(); }));
    j = litJournal(journal);
    // One reponse line per call, in call order: true for CLIP|LOAD, false for the unknown macro
    // and the missing file.
    EXPECT_EQ(lignesDeGenre(j, "reponse"), (QList<QStringList>{{"1"}, {"0"}, {"0"}}));
    EXPECT_EQ(lignesDeGenre(j, "fichier").value(0).value(1), "fichier introuvable");

    // A second copy finds the name taken and leaves.
    Graduvex seconde(bus, dossier.filePath("journal2.txt"));
    // The second copy cannot take the name and must exit on its own within 20 s.
    ASSERT_TRUE(seconde.processus.waitForFinished(20000));
    EXPECT_NE(seconde.processus.exitCode(), 0);
    EXPECT_TRUE(seconde.processus.readAllStandardError().contains("déjà lancé"));
    EXPECT_EQ(graduvex.processus.state(), QProcess::Running);
}

namespace {

// What the acquisition program offers: the macros it is sent.
class TelvoNexFactice : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.telvonex.ServeurItem")
public:
    // Every macro received, in order of arrival.
    QStringList recues;
public slots:
    Q_SCRIPTABLE bool ExecuteMacro(const QString &macro)
    {
        recues << macro;
        // Answers false to CONFIG|SAVE so the test can see a false answer reach the signal.
        return !macro.startsWith("CONFIG|SAVE");
    }
};

} // namespace

TEST_F(GraduvexSurLeBus, LeMenuEnvoieSesMacrosAuProgrammeDAcquisition)
{
    ASSERT_TRUE(connexion.isConnected()) << "no private bus";
    TServeurGraduvex serveur;
    TFenetreGraduvex fenetre(serveur, connexion);
    // Each signal carries the macro, the answer and an error text, as the checks below compare.
    QSignalSpy reponses(&fenetre, &TFenetreGraduvex::reponseTelvoNex);

    // Nobody owns the name yet: an error answer, nothing else.
    fenetre.demandeFocus();
    ASSERT_TRUE(attendJusqua([&] { return reponses.size() == 1; }));
    // With no owner of the name there is no answer, only a non-empty error text.
    EXPECT_FALSE(reponses[0][2].toString().isEmpty());

    TelvoNexFactice telvonex;
    // Registered on the same connection and under the same object path the window calls.
    ASSERT_TRUE(
        connexion.registerObject("/ServeurDDE", &telvonex, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(connexion.registerService(TFenetreGraduvex::serviceTelvoNex));
    fenetre.actionFocus()->trigger();
    fenetre.demandeChargeConfig("/tmp/essais (1)/pendule.mt2");
    fenetre.demandeEnregistreConfig("/tmp/x.txt");
    ASSERT_TRUE(attendJusqua([&] { return reponses.size() == 4; }));
    // The path with a blank and parentheses travels unchanged inside CONFIG|LOAD(...).
    EXPECT_EQ(telvonex.recues, QStringList({"FOCUS", "CONFIG|LOAD(/tmp/essais (1)/pendule.mt2)",
                                            "CONFIG|SAVE(/tmp/x.txt)"}));
    EXPECT_EQ(reponses[1], (QList<QVariant>{"FOCUS", true, QString()}));
    EXPECT_EQ(reponses[3], (QList<QVariant>{"CONFIG|SAVE(/tmp/x.txt)", false, QString()}));
    connexion.unregisterService(TFenetreGraduvex::serviceTelvoNex);
    connexion.unregisterObject("/ServeurDDE");
}

#include "Bus_test.moc"
