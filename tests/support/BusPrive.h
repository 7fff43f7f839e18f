#pragma once

// For tests with other processes on a D-Bus session bus: waiting on the
// event loop, and a private bus of the test's own.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

#include <functional>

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

// Its own dbus-daemon: names owned by tests running at the same time (the
// acquisition program, another stand-in) cannot interfere.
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
    TbusPrive(const TbusPrive &) = delete;
    TbusPrive &operator=(const TbusPrive &) = delete;

    QString adresse() const { return adresse_; }
    QDBusConnection connexion() const { return QDBusConnection::connectToBus(adresse_, nom_); }

private:
    QProcess daemon_;
    QString adresse_;
    QString nom_ = QStringLiteral("bus-prive-essai");
};
