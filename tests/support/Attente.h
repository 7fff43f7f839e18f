#pragma once

// The one way tests wait: on a condition, running the event loop meanwhile,
// never a fixed sleep before an assertion.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Runs the event loop (without sleeping) until the condition holds and says
// whether it does; the deadline only keeps a broken test from hanging.
inline bool attendJusqua(const std::function<bool()> &condition, int delaiMs = 30000)
{
    QTimer reveil; // wakes the loop to look at conditions Qt cannot see
    reveil.start(10);
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > delaiMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
