#include "ClientGraduvex.h"

#include "AvisEchange.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

QString macroTransfert(TgenreTransfert genre, const QString &chemin)
{
    switch (genre) {
    case gtAjoutePage:
        return QStringLiteral("CLIP|ADD");
    case gtNouveauFichier:
        return QStringLiteral("CLIP|LOAD");
    case gtAjouteLignes:
        return QStringLiteral("CLIP|PLUS");
    case gtFichier:
        return QStringLiteral("FILE|LOAD(") + chemin + u')';
    }
    return {};
}

TclientGraduvex::TclientGraduvex(TavisEchange &avis, const QDBusConnection &bus,
                                 const TprogrammeGraduvex &programme)
    : avis_(avis), bus_(bus), programme_(programme)
{
}

bool TclientGraduvex::GraduvexLance() const
{
    if (!bus_.isConnected())
        return false;
    const QDBusReply<bool> r = bus_.interface()->isServiceRegistered(QLatin1String(service));
    return r.isValid() && r.value();
}

bool TclientGraduvex::demarre()
{
    if (programme_.programme.isEmpty())
        return false;
    // Detached: Graduvex outlives this program.
    demarreCeTransfert_ = QProcess::startDetached(programme_.programme, programme_.arguments);
    return demarreCeTransfert_;
}

void TclientGraduvex::attend(int ms) const
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void TclientGraduvex::LanceGraduvex()
{
    if (GraduvexLance())
        return;
    if (demarre())
        attend(delaiLancement);
}

// One connection attempt. Like a service application, Graduvex is started
// when nobody answers, unless this transfer already started it; a started
// Graduvex is then given delaiLancement ms to take its name.
bool TclientGraduvex::ouvre()
{
    ++tentatives_;
    if (GraduvexLance())
        return true;
    if (!demarreCeTransfert_ && !demarre())
        return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < delaiLancement) {
        if (GraduvexLance())
            return true;
        QThread::msleep(50);
    }
    return GraduvexLance();
}

bool TclientGraduvex::EnvoieMacro(TgenreTransfert genre, const QString &chemin)
{
    return EnvoieMacroTexte(macroTransfert(genre, chemin));
}

bool TclientGraduvex::EnvoieMacroTexte(const QString &macro)
{
    tentatives_ = 0;
    demarreCeTransfert_ = false;
    LanceGraduvex();
    if (!ouvre()) {
        attend(delaiNouvelEssai);
        if (!ouvre()) {
            avis_.erreur(QStringLiteral("Impossible de lancer Graduvex"));
            return false;
        }
    }
    QDBusMessage appel =
        QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(objet),
                                       QLatin1String(interface), QStringLiteral("ExecuteMacro"));
    appel << macro;
    // Graduvex answers at once and reads the clipboard afterwards, from its
    // event loop: the caller must get back to its own so the clipboard can be
    // handed over.
    const QDBusMessage reponse = bus_.call(appel, QDBus::Block, delaiReponse);
    const bool accepte = reponse.type() == QDBusMessage::ReplyMessage &&
                         !reponse.arguments().isEmpty() && reponse.arguments().first().toBool();
    if (!accepte)
        avis_.erreur(QStringLiteral("Transfert non exécuté"));
    return accepte;
}
