#pragma once

#include "BusPrive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QThread>
#include <functional>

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
