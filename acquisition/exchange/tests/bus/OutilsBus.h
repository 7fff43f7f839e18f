#pragma once

// A private session bus, the Graduvex stand-in started by the program under
// test, and its journal.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "AvisEchange.h"
#include "BusPrive.h"
#include "ClientGraduvex.h"
#include "LectureJournal.h"

#include <csignal>
#include <functional>
#include <sys/types.h>

// Sets an environment variable for the life of the object.
class TvariableEnv
{
public:
    TvariableEnv(const char *nom, const QByteArray &valeur)
        : nom_(nom), avait_(qEnvironmentVariableIsSet(nom)), ancienne_(qgetenv(nom))
    {
        qputenv(nom, valeur);
    }
    ~TvariableEnv()
    {
        if (avait_)
            qputenv(nom_, ancienne_);
        else
            qunsetenv(nom_);
    }

private:
    const char *nom_;
    bool avait_;
    QByteArray ancienne_;
};

// Ends the owner of a bus name (a stand-in the program under test started
// detached) and waits until the name is free.
inline bool termineProprietaire(const QDBusConnection &bus, const QString &nom)
{
    const QDBusReply<uint> pid = bus.interface()->servicePid(nom);
    if (!pid.isValid() || pid.value() == 0)
        return false;
    ::kill(pid_t(pid.value()), SIGTERM);
    return attendJusqua([&] { return !bus.interface()->isServiceRegistered(nom).value(); });
}

struct TavisNote : TavisEchange
{
    QStringList textes;
    void erreur(const QString &texte) override { textes << texte; }
};

// Each test: a private bus, "graduvex" on the PATH starting the stand-in
// with a journal, no settings of a real Graduvex.
struct TessaiGraduvex : ::testing::Test
{
    QTemporaryDir dossier;
    QString journal = dossier.filePath("journal.txt");
    QString bin = dossier.filePath("bin");
    TbusPrive bus;
    QDBusConnection connexion = bus.connexion();
    // The stand-in the client starts must meet it on the same bus.
    TvariableEnv adresse{"DBUS_SESSION_BUS_ADDRESS", bus.adresse().toUtf8()};
    TavisNote avis;

    void SetUp() override
    {
        ASSERT_TRUE(connexion.isConnected()) << "no private bus";
        // No settings of a real Graduvex: the look-up ends on the PATH.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dossier.filePath("reglages"));
        // "graduvex" on the PATH: the stand-in with its journal.
        QDir().mkpath(bin);
        QFile script(bin + "/graduvex");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec '" GRADUVEX_EXE "' --journal '" + journal.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        if (lance())
            termineProprietaire(connexion, TclientGraduvex::service);
    }
    bool lance() const
    {
        return connexion.interface()->isServiceRegistered(TclientGraduvex::service).value();
    }
    QList<QStringList> genre(const QString &g) const
    {
        return lignesDeGenre(litJournal(journal), g);
    }
    // The stand-in reads the table once the call has returned: serve the
    // clipboard until it wrote the end of it.
    bool attendFin(int n)
    {
        return attendJusqua([&] { return genre("fin").size() >= n; });
    }
};
