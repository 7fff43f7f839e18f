#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// One running copy per session: the first copy owns the D-Bus name
// org.telvonex.TelvoNex; a later copy hands its arguments over and ends.
class TinstanceUnique : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.telvonex.Instance")
public:
    static constexpr const char *service = "org.telvonex.TelvoNex";
    static constexpr const char *chemin = "/Instance";

    explicit TinstanceUnique(QDBusConnection bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);
    ~TinstanceUnique() override;

    // True: this copy goes on (first copy, or no session bus). False: the
    // running copy was raised and, with arguments, given them; end now.
    bool InstanceUnique(const QStringList &arguments);

public slots:
    // Called by a later copy over D-Bus: raise the window; load the
    // configuration named by the text, which goes on the clipboard.
    Q_SCRIPTABLE void Restaure();
    Q_SCRIPTABLE void ChargeConfigPressePapier(const QString &texte);

signals:
    void restaurer();
    // The window loads the configuration named on the clipboard, as a queued
    // call.
    void configPressePapier(const QString &texte);

private:
    QDBusConnection bus;
    bool proprietaire = false;
};
