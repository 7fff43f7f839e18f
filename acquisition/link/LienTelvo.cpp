/*
 * Opens, closes and queries the serial port, turns its signals into wakeups of awaiting sequences,
 * and turns port errors into a lost link. readyRead wakes byte waits, then feeds the data handler
 * unless the input is held; bytesWritten wakes write waits. An error only marks a loss pending; a
 * queued finPerte, or any step that calls it first, closes the port, ends every non-turn await as
 * lost and emits lienPerdu. The destructor sets enDestruction before ending awaits, so every step
 * the resumed sequences start is ready at once.
 */
#include "LienTelvo.h"

#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <unistd.h>

#include <algorithm>
#include <chrono>

qint64 TattenteTicks::ticksActuels()
{
    using namespace std::chrono;
    // Integer division: 1100 ms and 1154 ms are both tick 20.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 55;
}

TattenteTicks::TattenteTicks(qint64 ticks)
    : fin(ticksActuels() + std::clamp<qint64>(ticks, 0, ticksMax))
{
}

bool TattenteTicks::expiree() const
{
    return ticksActuels() > fin;
}

qint64 TattenteTicks::msRestantes() const
{
    using namespace std::chrono;
    const qint64 maintenant =
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // (fin + 1) * 55 is the first millisecond of tick fin + 1, when expiree turns true: with fin
    // 22 that is 1265 ms, so at 1200 ms this returns 65.
    return std::max<qint64>(0, (fin + 1) * 55 - maintenant);
}

TlienTelvo::TlienTelvo(QObject *parent) : QObject(parent), port(new QSerialPort(this))
{
    // lire wakes byte waits before it decides whether the handler gets the bytes.
    connect(port, &QSerialPort::readyRead, this, &TlienTelvo::lire);
    connect(port, &QSerialPort::bytesWritten, this, [this] { reveille(Tmotif::ecriture); });
    connect(port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { erreurPort(e); });
}

TlienTelvo::~TlienTelvo()
{
    // Every pending await ends now, while the object is still whole; what the
    // resumed sequences ask of the link meanwhile is ready at once.
    enDestruction = true;
    finAttentes(Tfin::detruit);
    // The list is empty by now: every await started during finAttentes was ready at once, so
    // ferme's own finAttentes resumes nothing.
    ferme();
}

QStringList TlienTelvo::tablePorts()
{
    QStringList table;
    const QString env = qEnvironmentVariable("TELVONEX_PORTS");
    // Listed paths come first and keep their numbers; a system port already listed is not
    // repeated. TELVONEX_PORTS "/a:/b" with system ports /c and /b gives /a, /b, /c.
    for (const QString &p : env.split(':', Qt::SkipEmptyParts))
        table << p.trimmed();
    QStringList systeme;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (!table.contains(info.systemLocation()))
            systeme << info.systemLocation();
    systeme.sort();
    return table + systeme;
}

QString TlienTelvo::NomPort(int n)
{
    const QStringList table = tablePorts();
    // Out of range, including 0, gives an empty name, which ouvre and PortExiste treat as no port.
    return n >= 1 && n <= table.size() ? table[n - 1] : QString();
}

bool TlienTelvo::PortExiste(int n)
{
    const QString nom = NomPort(n);
    if (nom.isEmpty())
        return false;
    QSerialPort essai;
    essai.setPortName(nom);
    if (essai.open(QIODevice::ReadWrite)) {
        essai.close();
        return true;
    }
    // Held by another program, or not ours to open: it is there all the same.
    const auto e = essai.error();
    return e == QSerialPort::PermissionError || e == QSerialPort::OpenError;
}

bool TlienTelvo::ouvre(int n, int vitesse)
{
    // Ends every await of the previous port as lost; ouvre never sets TelvoPresent, even when the
    // open succeeds.
    ferme();
    numero = n;
    refuse = false;
    const QString nom = NomPort(n);
    if (nom.isEmpty()) {
        erreur = QStringLiteral("port %1 absent").arg(n);
        return false;
    }
    port->setPortName(nom);
    port->setBaudRate(vitesse);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite)) {
        // Qt says the same of a port locked by another program: only the
        // device's own rights tell a refusal.
        refuse = port->error() == QSerialPort::PermissionError &&
                 ::access(QFile::encodeName(nom).constData(), R_OK | W_OK) != 0;
        erreur = messageOuverture(nom, refuse, port->errorString());
        port->clearError();
        return false;
    }
    port->clear(QSerialPort::AllDirections);
    return true;
}

void TlienTelvo::ferme()
{
    TelvoPresent = false;
    perteEnAttente = false;
    if (port->isOpen())
        port->close();
    port->clearError();
    finAttentes(Tfin::perdu);
}

bool TlienTelvo::estOuvert() const
{
    return port->isOpen();
}

int TlienTelvo::numeroPort() const
{
    return numero;
}

int TlienTelvo::vitesse() const
{
    return port->baudRate();
}

QString TlienTelvo::derniereErreur() const
{
    return erreur;
}

QString TlienTelvo::messageOuverture(const QString &nom, bool accesRefuse, const QString &raison)
{
    if (!accesRefuse)
        return QStringLiteral("Impossible d'ouvrir le port %1 : %2").arg(nom, raison);
    // Serial devices belong to the group dialout on Debian and its kin.
    return QStringLiteral("Accès refusé au port %1 : l'utilisateur doit faire partie du groupe "
                          "« dialout » (sudo adduser $USER dialout, puis fermer la session et "
                          "se reconnecter).")
        .arg(nom);
}

bool TlienTelvo::OctetPresent()
{
    if (!TelvoPresent)
        return false;
    // finPerte handles a pending loss now, without waiting for the queued call, so the result is
    // rechecked against TelvoPresent.
    const bool present = port->bytesAvailable() > 0;
    finPerte();
    return present && TelvoPresent;
}

uint8_t TlienTelvo::LitOctet()
{
    if (!TelvoPresent)
        return 0;
    char c = 0;
    const bool lu = port->bytesAvailable() > 0 && port->getChar(&c);
    finPerte();
    return lu && TelvoPresent ? uint8_t(c) : 0;
}

void TlienTelvo::videEntree()
{
    if (!TelvoPresent)
        return;
    port->clear(QSerialPort::Input);
    finPerte();
}

void TlienTelvo::setTriggerAvail(Tdonnees f)
{
    donnees = std::move(f);
}

void TlienTelvo::lire()
{
    reveille(Tmotif::octets);
    // Bytes stay in the port when absent, with no handler, or while a TentreeRetenue lives.
    if (!TelvoPresent || !donnees || retenue > 0)
        return;
    const QByteArray recu = port->readAll();
    if (!recu.isEmpty())
        donnees(recu);
}

void TlienTelvo::erreurPort(int code)
{
    switch (code) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    // DTR / RTS on a pseudo-terminal: not a fault of the link.
    case QSerialPort::UnsupportedOperationError:
        return;
    default:
        break;
    }
    if (!port->isOpen())
        return;
    erreur = port->errorString();
    // Repeated errors queue only one finPerte.
    if (perteEnAttente)
        return;
    perteEnAttente = true;
    // Close outside QSerialPort's own call chain.
    QMetaObject::invokeMethod(this, &TlienTelvo::finPerte, Qt::QueuedConnection);
}

void TlienTelvo::finPerte()
{
    if (!perteEnAttente)
        return;
    perteEnAttente = false;
    const bool etaitPresent = TelvoPresent;
    TelvoPresent = false;
    port->close();
    port->clearError();
    finAttentes(Tfin::perdu);
    // A loss on a port where no box had answered emits nothing.
    if (etaitPresent)
        emit lienPerdu();
}
