/*
 * Runs periodic reads through the window's `demande`. The timer runs only while readings are
 * wanted, the dialog is visible and the box is present. The event filter starts or stops it as the
 * dialog shows, hides, activates or deactivates. Each tick sends at most one request and emits
 * `lu` when the reply arrives.
 */
#include "LectureVoie.h"

#include <QEvent>
#include <QWidget>

TlectureVoie::TlectureVoie(QWidget *d, const TaccesBoitier &a) : QObject(d), dialogue(d), acces(a)
{
    timer.setInterval(periode);
    connect(&timer, &QTimer::timeout, this, &TlectureVoie::tic);
    dialogue->installEventFilter(this);
}

void TlectureVoie::active(bool oui)
{
    voulue = oui;
    if (oui)
        demarre();
    else
        timer.stop();
}

bool TlectureVoie::boitePresente() const
{
    // An empty `present` counts as a box being there.
    return !acces.present || acces.present();
}

void TlectureVoie::demarre()
{
    // Every condition is checked again here, so a show or an activation while readings are off, or
    // without a box, leaves the timer stopped.
    if (voulue && dialogue->isVisible() && !timer.isActive() && boitePresente())
        timer.start();
}

bool TlectureVoie::eventFilter(QObject *o, QEvent *e)
{
    if (o == dialogue) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            demarre();
            break;
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            timer.stop();
            break;
        default:
            break;
        }
    }
    // Events are always passed on, never consumed.
    return QObject::eventFilter(o, e);
}

void TlectureVoie::tic()
{
    // Losing the box stops the timer. It restarts only through `demarre`, on a show, an activation
    // or `active(true)`.
    if (!boitePresente()) {
        timer.stop();
        return;
    }
    // A tick while a reply is still pending is skipped rather than queued, so slow replies never
    // pile up.
    if (attente || !ordre)
        return;
    attente = true;
    litUneFois([this](std::optional<int> compte) {
        attente = false;
        ++lectures;
        emit lu(compte);
    });
}

void TlectureVoie::litUneFois(TreponseMot reponse)
{
    // Even without a way to ask or an order to send, the caller still gets its answer, which is
    // none.
    if (!acces.demande || !ordre) {
        reponse(std::nullopt);
        return;
    }
    // The reply may come after the dialog is gone.
    const QPointer<TlectureVoie> garde(this);
    acces.demande(ordre(), [garde, reponse](std::optional<int> compte) {
        if (garde)
            reponse(compte);
    });
}
