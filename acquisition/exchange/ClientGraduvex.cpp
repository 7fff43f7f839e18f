/*
 * Drives the D-Bus side of a transfer to Graduvex. It checks whether the service name has an owner
 * and, when it has none, starts the program found by chercheGraduvex, detached. It then waits for
 * the name to appear, calls ExecuteMacro with the macro text and reports failures through the
 * TavisEchange. The member coroutines that wait take a Tvie witness first and touch nothing of the
 * client once it has expired. LanceGraduvex and ouvre copy bus_ to a local before their first
 * wait.
 */
#include "ClientGraduvex.h"

#include "AvisEchange.h"

#include <QCoroDBus>
#include <QCoroTimer>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QTimer>

#include <chrono>

// Only gtFichier uses chemin, e.g. "/tmp/a.gx3" gives "FILE|LOAD(/tmp/a.gx3)"; a value outside the
// enum gives an empty macro.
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

QCoro::Task<bool> aUnProprietaire(QDBusConnection bus, QString nom)
{
    // A disconnected bus answers false at once; an error reply is invalid and also gives false.
    if (!bus.isConnected())
        co_return false;
    const QDBusPendingReply<bool> question =
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), nom);
    const QDBusPendingReply<bool> reponse = co_await question;
    co_return reponse.isValid() && reponse.value();
}

QCoro::Task<bool> attendProprietaire(QDBusConnection bus, QString nom, int delaiMs)
{
    if (!bus.isConnected())
        co_return false;
    // The watch begins before the question, so that a name taken in between
    // is not missed; its arrival cuts the wait short.
    QDBusServiceWatcher veille(nom, bus, QDBusServiceWatcher::WatchForRegistration);
    QTimer reveil;
    reveil.setSingleShot(true);
    // A registration restarts the timer at 0 ms, so the wait below ends on the next event-loop
    // pass instead of after the whole delay.
    QObject::connect(&veille, &QDBusServiceWatcher::serviceRegistered, &reveil,
                     [&reveil] { reveil.start(0); });
    // A negative delay is clamped to 0; the name is still asked twice.
    reveil.start(std::max(delaiMs, 0));
    if (co_await aUnProprietaire(bus, nom))
        co_return true;
    // When the timer has already fired, from a registration during the first question or a zero
    // delay, the wait is skipped.
    if (reveil.isActive())
        co_await reveil;
    // Asked again rather than trusting the signal, so the answer reflects the bus after the wait.
    co_return co_await aUnProprietaire(bus, nom);
}

TclientGraduvex::TclientGraduvex(TavisEchange &avis, const QDBusConnection &bus)
    : avis_(avis), bus_(bus)
{
    // The look-up runs up to its first wait here and the returned task is not kept;
    // programmeConnu_ stays false until it ends.
    cherche();
}

// With the program given, no look-up runs and transfers do not wait for one.
TclientGraduvex::TclientGraduvex(TavisEchange &avis, const QDBusConnection &bus,
                                 TprogrammeGraduvex programme)
    : avis_(avis), bus_(bus), programme_(std::move(programme)), programmeConnu_(true)
{
}

QCoro::Task<> TclientGraduvex::cherche()
{
    const Tvie::Ttemoin vivant = vie_.temoin();
    TprogrammeGraduvex trouve = co_await chercheGraduvex();
    // The client may be destroyed while the desktop answers; programme_ is then not written.
    if (vivant.expired())
        co_return;
    programme_ = std::move(trouve);
    programmeConnu_ = true;
}

QCoro::Task<bool> TclientGraduvex::GraduvexLance() const
{
    return aUnProprietaire(bus_, QLatin1String(service));
}

bool TclientGraduvex::demarre()
{
    // Before the look-up ends programme_ is empty, so nothing is started.
    if (programme_.programme.isEmpty())
        return false;
    // Detached: Graduvex outlives this program.
    return QProcess::startDetached(programme_.programme, programme_.arguments);
}

QCoro::Task<bool> TclientGraduvex::LanceGraduvex()
{
    const Tvie::Ttemoin vivant = vie_.temoin();
    const QDBusConnection bus = bus_;
    const bool lance = co_await aUnProprietaire(bus, QLatin1String(service));
    // False both when Graduvex already ran and when starting failed; true whenever this call
    // started it, even if the name did not appear within delaiLancement.
    if (vivant.expired() || lance || !demarre())
        co_return false;
    co_await attendProprietaire(bus, QLatin1String(service), delaiLancement);
    co_return true;
}

// One connection attempt. Like a service application, Graduvex is started
// when nobody answers, unless this transfer already started it; a started
// Graduvex is then given delaiLancement ms to take its name.
QCoro::Task<bool> TclientGraduvex::ouvre(bool *demarreParCeTransfert)
{
    const Tvie::Ttemoin vivant = vie_.temoin();
    const QDBusConnection bus = bus_;
    ++tentatives_;
    if (co_await aUnProprietaire(bus, QLatin1String(service)))
        co_return true;
    if (vivant.expired())
        co_return false;
    // The flag is shared by both attempts of a transfer and seeded by LanceGraduvex, so a transfer
    // starts at most one Graduvex.
    if (!*demarreParCeTransfert) {
        if (!demarre())
            co_return false;
        *demarreParCeTransfert = true;
    }
    co_return co_await attendProprietaire(bus, QLatin1String(service), delaiLancement);
}

QCoro::Task<bool> TclientGraduvex::EnvoieMacro(TgenreTransfert genre, QString chemin)
{
    return EnvoieMacroTexte(macroTransfert(genre, chemin));
}

QCoro::Task<bool> TclientGraduvex::EnvoieMacroTexte(QString macro)
{
    using std::chrono::milliseconds;
    const Tvie::Ttemoin vivant = vie_.temoin();
    // The look-up of the program ends within its own limit.
    while (!programmeConnu_) {
        co_await QCoro::sleepFor(milliseconds(10));
        if (vivant.expired())
            co_return false;
    }
    // Reset per transfer, and each ouvre adds one.
    tentatives_ = 0;
    // When LanceGraduvex started Graduvex, the first ouvre only waits for the name again instead
    // of starting a second copy.
    bool lanceIci = co_await LanceGraduvex();
    bool ouvert = !vivant.expired() && co_await ouvre(&lanceIci);
    if (!ouvert && !vivant.expired()) {
        // Second and last attempt.
        co_await QCoro::sleepFor(milliseconds(delaiNouvelEssai));
        ouvert = !vivant.expired() && co_await ouvre(&lanceIci);
    }
    if (vivant.expired())
        co_return false;
    if (!ouvert) {
        avis_.erreur(QStringLiteral("Impossible de lancer Graduvex"));
        co_return false;
    }
    QDBusMessage appel =
        QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(objet),
                                       QLatin1String(interface), QStringLiteral("ExecuteMacro"));
    appel << macro;
    // Graduvex answers at once and reads the clipboard afterwards, from its
    // event loop; this one keeps serving the clipboard meanwhile.
    const QDBusPendingCall appelEnCours = bus_.asyncCall(appel, delaiReponse);
    const QDBusMessage reponse = co_await appelEnCours;
    if (vivant.expired())
        co_return false;
    // Accepted only for a method reply whose first argument converts to true; an error reply, no
    // answer within delaiReponse ms or an empty reply is a refusal.
    const bool accepte = reponse.type() == QDBusMessage::ReplyMessage &&
                         !reponse.arguments().isEmpty() && reponse.arguments().first().toBool();
    if (!accepte)
        avis_.erreur(QStringLiteral("Transfert non exécuté"));
    co_return accepte;
}
