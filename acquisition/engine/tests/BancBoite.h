#pragma once

// The engine against the simulator: the box found as port 1 at 115200 baud,
// the built-in catalogue, the decoder bound to the link. `OUVRE` fails a
// test whose simulator or port is missing.

#include "BancMoteur.h"
#include "Catalogue.h"
#include "SimTelvo.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct TbancBoite
{
    explicit TbancBoite(const QStringList &options, bool telvoNex = true) : boite(options)
    {
        chargeCatalogue(QString(), b.etat.catalogue.tableCapsules, b.etat.catalogue.listeCapteurs);
        ouvert = boite.pret() && b.lien.ouvre(1, 115200);
        b.lien.TelvoPresent = ouvert;
        b.lien.setTriggerAvail([this](const QByteArray &o) { b.decodeur.TriggerAvail(o); });
        if (telvoNex) {
            b.etat.acq.estTelvoNex = true;
            b.graphe.VoieAnaMax = 10;
        }
    }
    ~TbancBoite() { b.timer.stop(); }

    // Orders received by the box, as hexadecimal bytes.
    QStringList ordres() const { return boite.ordres(); }
    int compte(const QString &motif) const
    {
        return int(ordres().filter(QRegularExpression(motif)).size());
    }

    TsimTelvo boite;
    TportsTelvo ports{boite.lien()}; // the program finds it as port 1
    TbancMoteur b;
    bool ouvert = false;
};

#define OUVRE(banc)                                                                                \
    EXIGE_SIM();                                                                                   \
    ASSERT_TRUE(banc.ouvert)
