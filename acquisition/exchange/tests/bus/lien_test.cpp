// The link with the Graduvex stand-in: a separate process on a session bus
// of its own, the table handed over on the X clipboard.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "OutilsBus.h"
#include "ServeurDDE.h"

#include <QClipboard>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

const QString tableau = QStringLiteral("t\tU0\r\ns\tV\r\n\t\r\n0\t0.5\r\n0.01\t-1.25\r\n");

struct LienGraduvex : TessaiGraduvex
{
};

} // namespace

TEST_F(LienGraduvex, NonInstalleDeuxEssaisPuisLeMessageEtLePressePapiersReste)
{
    // The PATH names a folder that does not exist, so "graduvex" cannot be found and started.
    TvariableEnv chemin("PATH", dossier.filePath("vide").toUtf8());
    TclientGraduvex client(avis, connexion);
    // No settings of a real Graduvex are present, so the program looked up is the bare name on the
    // PATH.
    EXPECT_EQ(client.programme().programme, "graduvex");
    QGuiApplication::clipboard()->setText(tableau);

    // The client tries to start Graduvex twice, then gives up with a single message and leaves the
    // clipboard as the caller set it.
    EXPECT_FALSE(QCoro::waitFor(client.EnvoieMacro(gtNouveauFichier)));
    EXPECT_EQ(client.tentatives(), 2);
    EXPECT_EQ(avis.textes, QStringList{"Impossible de lancer Graduvex"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tableau);
    EXPECT_FALSE(lance());
}

TEST_F(LienGraduvex, LanceGraduvexEtLeRelanceUneFoisFerme)
{
    TvariableEnv chemin("PATH", bin.toUtf8());
    TclientGraduvex client(avis, connexion);
    QGuiApplication::clipboard()->setText(tableau);
    ASSERT_TRUE(QCoro::waitFor(client.EnvoieMacro(gtNouveauFichier)))
        << avis.textes.join(", ").toStdString();
    ASSERT_TRUE(attendFin(1));
    EXPECT_EQ(genre("macro"), QList<QStringList>{{"CLIP|LOAD"}});
    EXPECT_EQ(genre("ligne"), (QList<QStringList>{{"0", "0.5"}, {"0.01", "-1.25"}}));

    // Running: no start, one attempt.
    QGuiApplication::clipboard()->setText("t\tU0\r\ns\tV\r\n\t\r\n0.02\t7\r\n");
    // Already running: the rows go with "CLIP|PLUS" and no new start is needed.
    ASSERT_TRUE(QCoro::waitFor(client.EnvoieMacro(gtAjouteLignes)));
    EXPECT_EQ(client.tentatives(), 1);
    ASSERT_TRUE(attendFin(2));
    EXPECT_EQ(genre("tableau").value(1), (QStringList{"PLUS", "1", "1", "2"}));

    // Closed by the user in between: the next transfer starts it again.
    const uint premier = connexion.interface()->servicePid(TclientGraduvex::service).value();
    ASSERT_TRUE(termineProprietaire(connexion, TclientGraduvex::service));
    QGuiApplication::clipboard()->setText(tableau);
    ASSERT_TRUE(QCoro::waitFor(client.EnvoieMacro(gtAjoutePage)))
        << avis.textes.join(", ").toStdString();
    ASSERT_TRUE(attendFin(3));
    EXPECT_NE(connexion.interface()->servicePid(TclientGraduvex::service).value(), premier);
    EXPECT_EQ(genre("macro"), (QList<QStringList>{{"CLIP|LOAD"}, {"CLIP|PLUS"}, {"CLIP|ADD"}}));
    EXPECT_EQ(genre("tableau").value(2), (QStringList{"ADD", "1", "2", "2"}));
    EXPECT_TRUE(avis.textes.isEmpty());
}

TEST_F(LienGraduvex, MacroRefuseeEtFichierDeDonneesAbsent)
{
    TvariableEnv chemin("PATH", bin.toUtf8());
    TclientGraduvex client(avis, connexion);
    EXPECT_FALSE(QCoro::waitFor(client.EnvoieMacroTexte("CLIP|EFFACE")));
    EXPECT_EQ(avis.textes, QStringList{"Transfert non exécuté"});

    // Graduvex reads a data file before it answers: a missing one is refused.
    const QString absent = dossier.filePath("nulle part/telvonex.gx3");
    EXPECT_FALSE(QCoro::waitFor(client.EnvoieMacro(gtFichier, absent)));
    EXPECT_EQ(genre("fichier"), (QList<QStringList>{{absent, "fichier introuvable"}}));
    EXPECT_EQ(avis.textes, (QStringList{"Transfert non exécuté", "Transfert non exécuté"}));
    EXPECT_TRUE(lance());
}

// The client may go (with the window) at any wait of a transfer: the
// transfer then ends as a failure, telling no one.
TEST_F(LienGraduvex, ClientPartiPendantUnTransfert)
{
    // A Graduvex that starts and never takes its name.
    const QString lent = dossier.filePath("lent");
    // The slow script writes its shell's process number here before sleeping; the test reads it at
    // the end to kill the sleeper.
    const QString pid = dossier.filePath("pid");
    QDir().mkpath(lent);
    QFile script(lent + "/graduvex");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho $$ > '" + pid.toUtf8() + "'\nexec sleep 60\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    struct Cas
    {
        const char *nom;
        QString chemin;                  // the PATH
        std::function<bool()> condition; // reached before the client goes
    };
    TclientGraduvex *client = nullptr;
    // Three points at which the client is destroyed: before the first question, after one failed
    // start with an empty PATH, and while a started Graduvex never takes its name.
    const Cas cas[] = {
        {"first question", dossier.filePath("vide"), [] { return true; }},
        {"between attempts", dossier.filePath("vide"), [&] { return client->tentatives() == 1; }},
        {"Graduvex starting", lent, [&] { return QFile::exists(pid); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TvariableEnv chemin("PATH", c.chemin.toUtf8());
        auto possede = std::make_unique<TclientGraduvex>(avis, connexion);
        client = possede.get();
        // The task is kept but not awaited, so the client can be destroyed while the task is
        // suspended.
        QCoro::Task<bool> envoi = client->EnvoieMacro(gtNouveauFichier);
        ASSERT_TRUE(attendJusqua(c.condition));
        // Proves that the destruction happens during a wait and not after the transfer has already
        // ended.
        ASSERT_FALSE(envoi.isReady());
        possede.reset();
        // Destroying the client must still end the task, and end it as a failure without any
        // message.
        ASSERT_TRUE(attendJusqua([&] { return envoi.isReady(); }));
        EXPECT_FALSE(QCoro::waitFor(envoi));
    }
    EXPECT_TRUE(avis.textes.isEmpty());
    QFile f(pid);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ::kill(pid_t(f.readAll().trimmed().toInt()), SIGKILL);
}

namespace {

// dbus-send, as a user or Graduvex would call the program.
QString dbusSend(const QString &adresse, const QString &macro)
{
    QProcess p;
    // A separate process on its own connection, so the call reaches the server on the bus as any
    // outside caller's would.
    p.start("dbus-send",
            {"--bus=" + adresse, "--print-reply", "--dest=org.telvonex.TelvoNex", "/ServeurDDE",
             "org.telvonex.ServeurItem.ExecuteMacro", "string:" + macro});
    // The server answers from this event loop.
    attendJusqua([&] { return p.state() == QProcess::NotRunning; });
    // Standard error is included so that a failed call also comes back as text; callers look for
    // "boolean true".
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// A macro far too long is refused, and the program's bus still answers:
// past 63 MB waiting, the bus library once stopped reading for good.
TEST_F(LienGraduvex, UneMacroEnormeEstRefuseeEtLeServeurRepondToujours)
{
    TserveurDDE serveur;
    ASSERT_TRUE(serveur.publie(connexion));
    ASSERT_TRUE(connexion.registerService("org.telvonex.TelvoNex"));
    int focus = 0;
    QObject::connect(&serveur, &TserveurDDE::focus, [&] { ++focus; });
    {
        // A separate named connection carries the huge call, so the test's own connection is not
        // the one that has to send 64 MB.
        QDBusConnection envoi = QDBusConnection::connectToBus(bus.adresse(), "envoi-enorme");
        QDBusMessage m =
            QDBusMessage::createMethodCall("org.telvonex.TelvoNex", TserveurDDE::cheminObjet,
                                           "org.telvonex.ServeurItem", "ExecuteMacro");
        // 64 MiB plus 1 KiB of 'x', far beyond TserveurDDE::longueurMacroMaxi.
        m << QString(64 * 1024 * 1024 + 1024, u'x');
        // The timeout of 120000 ms allows for sending the whole message; a valid reply of false
        // means the server read and refused it instead of dropping the call.
        QDBusPendingReply<bool> reponse = envoi.asyncCall(m, 120000);
        ASSERT_TRUE(attendJusqua([&] { return reponse.isFinished(); }, 120000));
        ASSERT_TRUE(reponse.isValid()) << reponse.error().message().toStdString();
        EXPECT_FALSE(reponse.value());
    }
    // Called after the scope has released the QDBusConnection copy, so the named connection is
    // actually closed.
    QDBusConnection::disconnectFromBus("envoi-enorme");
    // The server still answers a short macro afterwards, and the focus count of 1 shows the huge
    // macro reached no handler.
    EXPECT_TRUE(dbusSend(bus.adresse(), "FOCUS").contains("boolean true"));
    EXPECT_EQ(focus, 1);
    connexion.unregisterService("org.telvonex.TelvoNex");
    connexion.unregisterObject(TserveurDDE::cheminObjet);
}

TEST_F(LienGraduvex, LesMacrosEnvoyeesAuProgrammeAtteignentLeursGestionnaires)
{
    TserveurDDE serveur;
    ASSERT_TRUE(serveur.publie(connexion));
    ASSERT_TRUE(connexion.registerService("org.telvonex.TelvoNex"));
    QStringList sauvees, chargees;
    int focus = 0;
    QObject::connect(&serveur, &TserveurDDE::sauveConfig, [&](const QString &f) {
        sauvees << f;
        // A handler that throws must not change the reply: the save below is still answered with
        // true.
        throw std::runtime_error("écriture impossible");
    });
    QObject::connect(&serveur, &TserveurDDE::chargeConfig,
                     [&](const QString &f) { chargees << f; });
    QObject::connect(&serveur, &TserveurDDE::focus, [&] { ++focus; });

    // The ".txt" extension is replaced: the handler receives "/nulle/part/x.mt2".
    EXPECT_TRUE(dbusSend(bus.adresse(), "CONFIG|SAVE(/nulle/part/x.txt)").contains("boolean true"));
    // The file does not exist, so the load is accepted but its handler is never called, even after
    // posted events are delivered.
    EXPECT_TRUE(dbusSend(bus.adresse(), "CONFIG|LOAD(/nulle/part/x.txt)").contains("boolean true"));
    dbusSend(bus.adresse(), "FOCUS\nCONFIG|SAVE(/nulle/part/y)");
    dbusSend(bus.adresse(), "getdata");
    // Loads are posted to the event loop; delivering them here makes the empty chargees list
    // meaningful.
    QCoreApplication::sendPostedEvents(&serveur);
    EXPECT_EQ(sauvees, QStringList{"/nulle/part/x.mt2"});
    EXPECT_TRUE(chargees.isEmpty());
    // Of the two-line macro and "getdata", only one focus request reaches a handler, and no second
    // save arrives.
    EXPECT_EQ(focus, 1);
    connexion.unregisterService("org.telvonex.TelvoNex");
    connexion.unregisterObject(TserveurDDE::cheminObjet);
}
