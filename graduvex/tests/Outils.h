#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QThread>
#include <functional>

// Runs the event loop until the condition holds or a generous deadline
// passes (the deadline only keeps a broken test from hanging).
inline bool attendJusqua(const std::function<bool()> &condition, int delaiMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The journal, one list of TAB-separated fields per line.
inline QList<QStringList> litJournal(const QString &chemin)
{
    QList<QStringList> lignes;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return lignes;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lignes.append(l.split(u'\t'));
    return lignes;
}

inline QList<QStringList> lignesDeGenre(const QList<QStringList> &journal, const QString &genre)
{
    QList<QStringList> r;
    for (const QStringList &l : journal)
        if (l.value(0) == genre)
            r.append(l.mid(1));
    return r;
}
