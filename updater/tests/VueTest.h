#pragma once

// A view that keeps what the update steps show, for the tests.

#include "ProcedureMaj.h"

#include <QStringList>

struct VueTest : majtelvonex::TVueMaj
{
    QStringList liste;      // the log list as it stands
    QStringList historique; // every line ever added
    QStringList boites;     // texts of the error boxes
    int maximum = 0;
    int valeur = 0;
    QStringList barre; // "max N" and the values, in order
    majtelvonex::TEtatBoutons etat;

    void effaceListe() override { liste.clear(); }
    void ajouteLigne(const QString &l) override
    {
        liste << l;
        historique << l;
    }
    void retireDerniereLigne() override
    {
        if (!liste.isEmpty())
            liste.removeLast();
    }
    void remplaceDerniereLigne(const QString &l) override
    {
        retireDerniereLigne();
        ajouteLigne(l);
    }
    void progressionMax(int m) override
    {
        maximum = m;
        barre << QStringLiteral("max %1").arg(m);
    }
    void progression(int v) override
    {
        valeur = v;
        barre << QString::number(v);
    }
    void majBoutons(const majtelvonex::TEtatBoutons &e) override { etat = e; }
    void erreurFichier(const QString &texte) override { boites << texte; }
};
