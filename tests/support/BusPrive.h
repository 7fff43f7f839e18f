#pragma once

// A private D-Bus session bus for tests with other processes on it.

#include "Attente.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>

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
