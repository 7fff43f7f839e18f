#include "InstanceUnique.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>

TinstanceUnique::TinstanceUnique(QDBusConnection bus, QObject *parent)
    : QObject(parent), bus(std::move(bus))
{
}

TinstanceUnique::~TinstanceUnique()
{
    if (proprietaire) {
        bus.unregisterObject(chemin);
        bus.unregisterService(service);
    }
}

bool TinstanceUnique::InstanceUnique(const QStringList &arguments)
{
    if (!bus.isConnected())
        return true;
    if (bus.registerService(service)) {
        proprietaire = true;
        bus.registerObject(chemin, this, QDBusConnection::ExportScriptableSlots);
        return true;
    }
    QDBusInterface autre(service, chemin, "org.telvonex.Instance", bus);
    if (!autre.isValid())
        return true; // the name is taken but nobody answers: run normally
    autre.call("Restaure");
    if (!arguments.isEmpty()) {
        const QString texte = arguments.join(' ');
        QGuiApplication::clipboard()->setText(texte);
        // The text travels in the call too: the clipboard of a process that
        // ends at once is gone without a clipboard manager.
        autre.call("ChargeConfigPressePapier", texte);
    }
    return false;
}

void TinstanceUnique::Restaure()
{
    emit restaurer();
}

void TinstanceUnique::ChargeConfigPressePapier(const QString &texte)
{
    QGuiApplication::clipboard()->setText(texte);
    emit configPressePapier(texte);
}
