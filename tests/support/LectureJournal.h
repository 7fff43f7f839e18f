#pragma once

// The journal the Graduvex stand-in writes with --journal: one line per
// event, TAB-separated fields, the first one naming the kind of line.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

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

// The lines of one kind, without their first field.
inline QList<QStringList> lignesDeGenre(const QList<QStringList> &journal, const QString &genre)
{
    QList<QStringList> r;
    for (const QStringList &l : journal)
        if (l.value(0) == genre)
            r.append(l.mid(1));
    return r;
}
