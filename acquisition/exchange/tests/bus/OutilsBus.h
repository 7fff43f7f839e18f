#pragma once

// A private session bus, the Graduvex stand-in started by the program under
// test, and its journal.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/types.h>

// Runs the event loop until the condition holds; the deadline only keeps a
// broken test from hanging.
inline bool attendJusqua(const std::function<bool()> &condition, int delaiMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Its own dbus-daemon: names owned by tests running at the same time cannot
// interfere.
class TbusPrive
{
public:
    TbusPrive()
    {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted())
            return;
        attendJusqua([this] { return daemon_.canReadLine(); }, 10000);
        adresse_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~TbusPrive()
    {
        QDBusConnection::disconnectFromBus(nom_);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString adresse() const { return adresse_; }
    QDBusConnection connexion() const { return QDBusConnection::connectToBus(adresse_, nom_); }

private:
    QProcess daemon_;
    QString adresse_;
    QString nom_ = "bus-prive-echange";
};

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

// The journal, one list of TAB-separated fields per line.
inline QList<QStringList> litJournal(const QString &chemin)
{
    QList<QStringList> lignes;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return lignes;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lignes.append(l.split(u'\t'));
    return lignes;
}

inline QList<QStringList> lignesDeGenre(const QList<QStringList> &journal, const QString &genre)
{
    QList<QStringList> r;
    for (const QStringList &l : journal)
        if (l.value(0) == genre)
            r.append(l.mid(1));
    return r;
}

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
