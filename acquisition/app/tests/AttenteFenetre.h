#pragma once

// Waits of the window tests: what the window and the engine ask of the box
// runs as sequences on the link, from the event loop.

#include "Attente.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// The detection, run to its end and its result applied.
inline bool detecte(TprogrammeTelvo &p, int delaiMs = 30000)
{
    QSignalSpy fin(&p.fenetre, &TTelvoNexMain::detectionFinie);
    p.fenetre.DetecteTelvo();
    return !fin.isEmpty() || fin.wait(delaiMs);
}

// Until every sequence asked for so far has run (those they ask for in turn
// may still wait).
inline bool sequencesFinies(TprogrammeTelvo &p, int delaiMs = 10000)
{
    auto fin = std::make_shared<bool>(false);
    p.moteur.aSonTour([fin] {
        *fin = true;
        return TmoteurAcq::fait();
    });
    return attendJusqua([fin] { return *fin; }, delaiMs);
}

// Until no sequence holds the link: what the test does next without letting
// events in runs at once, nothing between.
inline bool lienLibre(TprogrammeTelvo &p, int delaiMs = 10000)
{
    return attendJusqua([&] { return !p.lien.estOccupe(); }, delaiMs);
}

// Closed once the exit's orders are done and the port is closed.
inline bool ferme(TprogrammeTelvo &p, int delaiMs = 10000)
{
    p.fenetre.close();
    return attendJusqua([&] { return !p.lien.estOuvert() && p.fenetre.isHidden(); }, delaiMs);
}

// The window on a box with a voltmeter on input 0, detected and its capsule
// recognised; no configuration file read or written.
inline void prepareSurBoite(TprogrammeTelvo &p)
{
    p.fenetre.LitConfig = [](const QString &) { return false; };
    p.fenetre.EcritConfig = [](const QString &) { return true; };
    p.fenetre.show();
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 1; }, 5000));
}

// Repeated sweeps of input 0 (no single shot), set up in the engine's turn.
inline void balaye(TprogrammeTelvo &p, TmodeSynchro synchro, int points, double deltat)
{
    TprogrammeTelvo *q = &p;
    p.moteur.aSonTour([q, synchro, points, deltat] {
        q->etat.acq.modeSynchro = synchro;
        q->moteur.setMonocoup(false);
        q->graphe.NbreInter = points;
        q->etat.acq.deltat = deltat;
        return q->moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
}

// Runs `action` as soon as the dialog shows, from its own event loop: a
// dialog opened by a sequence shows when the sequence's turn has come.
class TquandVisible : public QObject
{
public:
    TquandVisible(QWidget *dialogue, std::function<void()> action)
        : QObject(dialogue), action(std::move(action))
    {
        dialogue->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            o->removeEventFilter(this);
            QTimer::singleShot(0, o, action);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action;
};

inline void quandVisible(QWidget *dialogue, std::function<void()> action)
{
    new TquandVisible(dialogue, std::move(action));
}
