/*
 * Serial link to the box for the updater, with waits that keep the Qt event loop turning. echec
 * records any port error other than a timeout while the port is open. arret, set by abandonne,
 * makes every wait return at once. litJusquaCR and attendOctet measure their deadline from the
 * last envoie, since instantEnvoi restarts there, so each belongs after a send.
 */
#include "LiaisonMaj.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSerialPortInfo>
#include <QTimer>

#include <algorithm>

namespace majtelvonex {

TLiaisonMaj::TLiaisonMaj(QObject *parent) : QObject(parent)
{
    connect(&com, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Timeouts, and errors on a closed port, leave echec alone.
        if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError && com.isOpen())
            echec = true;
    });
    instantEnvoi.start();
}

TLiaisonMaj::~TLiaisonMaj()
{
    ferme();
}

QStringList TLiaisonMaj::tablePorts()
{
    QStringList table;
    const QString env = qEnvironmentVariable("TELVONEX_PORTS");
    // Colon-separated entries of TELVONEX_PORTS come before the system's ports. With
    // "/tmp/a:/tmp/b", numero 1 is /tmp/a and 3 is the first system port by location.
    for (const QString &chemin : env.split(':', Qt::SkipEmptyParts))
        table << chemin;
    QList<QSerialPortInfo> systeme = QSerialPortInfo::availablePorts();
    std::sort(systeme.begin(), systeme.end(),
              [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
                  return a.systemLocation() < b.systemLocation();
              });
    for (const QSerialPortInfo &info : systeme)
        table << info.systemLocation();
    return table;
}

bool TLiaisonMaj::ouvre()
{
    ferme();
    echec = false;
    const QStringList table = tablePorts();
    // numero counts from 1 in that table.
    if (numero < 1 || numero > table.size())
        return false;
    com.setPortName(table[numero - 1]);
    com.setBaudRate(vitesse);
    com.setDataBits(QSerialPort::Data8);
    com.setParity(QSerialPort::NoParity);
    com.setStopBits(QSerialPort::OneStop);
    com.setFlowControl(QSerialPort::NoFlowControl);
    if (!com.open(QIODevice::ReadWrite))
        return false;
    echec = false; // opening reports NoError; nothing has failed yet
    // Drops bytes left in the buffers from before.
    com.clear();
    return true;
}

void TLiaisonMaj::ferme()
{
    if (com.isOpen())
        com.close();
}

bool TLiaisonMaj::envoie(const QByteArray &octets)
{
    // Restarted even when the send fails, so a wait after a failed send still counts from this
    // moment.
    instantEnvoi.restart();
    if (!com.isOpen() || echec)
        return false;
    if (com.write(octets) != octets.size())
        return false;
    com.flush();
    return !echec;
}

void TLiaisonMaj::attendEvenement(int ms)
{
    if (arret || ms <= 0)
        return;
    // A nested loop that quits on the first of: the timer, incoming data, a port error or abandon.
    QEventLoop boucle;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    connect(&minuterie, &QTimer::timeout, &boucle, &QEventLoop::quit);
    connect(&com, &QIODevice::readyRead, &boucle, &QEventLoop::quit);
    connect(&com, &QSerialPort::errorOccurred, &boucle, &QEventLoop::quit);
    connect(this, &TLiaisonMaj::abandon, &boucle, &QEventLoop::quit);
    minuterie.start(ms);
    boucle.exec();
}

QByteArray TLiaisonMaj::litJusquaCR(int delaiMs)
{
    QByteArray recu;
    for (;;) {
        recu += com.readAll();
        // Example: delaiMs 500, called 200 ms after a send, leaves 300 ms.
        const qint64 reste = delaiMs - instantEnvoi.elapsed();
        if (recu.contains('\r') || reste <= 0 || echec || arret)
            return recu;
        attendEvenement(static_cast<int>(reste));
    }
}

bool TLiaisonMaj::attendOctet(int delaiMs, const std::function<void()> &chaqueReveil)
{
    for (;;) {
        if (chaqueReveil)
            chaqueReveil();
        if (com.bytesAvailable() > 0)
            return true;
        const qint64 reste = delaiMs - instantEnvoi.elapsed();
        if (reste <= 0 || echec || arret)
            return false;
        // Wake at least every 100 ms so that a progress display can move.
        attendEvenement(static_cast<int>(std::min<qint64>(reste, 100)));
    }
}

void TLiaisonMaj::Attendre(double secondes)
{
    if (arret)
        return;
    QEventLoop boucle;
    QTimer::singleShot(static_cast<int>(secondes * 1000.0), &boucle, &QEventLoop::quit);
    connect(this, &TLiaisonMaj::abandon, &boucle, &QEventLoop::quit);
    boucle.exec();
}

void TLiaisonMaj::abandonne()
{
    // Set before the signal, so that loops woken by it see arret and return; nothing in these
    // methods clears it.
    arret = true;
    emit abandon();
    ferme();
}

} // namespace majtelvonex
