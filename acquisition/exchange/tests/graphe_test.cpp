// The tables read from the program's own graph model.
#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesGraphe.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Checks the exchange code on the program's own graph model, through TdonneesGraphe or
// TechangeTelvo. The first test covers the clipboard table, the names repaired on the graph's
// channels, the colour and pattern lines of the graph block, and the refusal when NbreAff exceeds
// the vectors. The second checks that TechangeTelvo's commands read the graph they are given.
struct TavisNote : TavisEchange
{
    QStringList textes;
    void erreur(const QString &texte) override { textes << texte; }
};

} // namespace

TEST(DonneesGraphe, TableauDuPressePapiersDepuisLeGraphe)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    g.VoieAnaMax = 10;
    g.voie(0).active = g.voie(0).Yvisible = true;
    g.voie(7).active = true;
    g.voie(7).nom = "U0"; // the same name as channel 0
    g.voie(0).couleur = QColor(255, 0, 0);
    g.voie(0).Motif = mCercle;
    for (int i = 0; i < 3; ++i) {
        // Time 0, 0.5, 1; channel 0 i+0.25; channel 7 -i, giving rows 0 0.25 0, then 0.5 1.25 -1,
        // then 1 2.25 -2.
        g.voie(13).vecteurAff[std::size_t(i)] = i * 0.5;
        g.voie(0).vecteurAff[std::size_t(i)] = i + 0.25;
        g.voie(7).vecteurAff[std::size_t(i)] = -i;
    }
    g.NbreAff = 3;

    TdonneesGraphe d(g);
    TconstantesPage constantes;
    TavisNote avis;
    TclientGraduvex client(avis, QDBusConnection::sessionBus(), {});
    TTelvoNexDDE dde(d, constantes, client, avis);
    // With an empty name the table goes to the clipboard.
    ASSERT_TRUE(dde.EcritDonnees(QString()));
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        "t\tU00\tU07\r\ns\tV\tV\r\nDurée\t\t\r\n0\t0.25\t0\r\n0.5\t1.25\t-1\r\n1\t2.25\t-2\r\n");
    // The repaired names stay on the channels.
    EXPECT_EQ(g.voie(0).nom, "U00");
    EXPECT_EQ(g.voie(7).nom, "U07");
    const QStringList graphe = blocGraphe(d);
    // The red colour gives 255 and the mCercle pattern gives 2 in the graph block.
    EXPECT_EQ(graphe.mid(graphe.indexOf("&1 COULEUR")),
              (QStringList{"&1 COULEUR", "255", "&1 MOTIF", "2", "&1 LIGNE", "2"}));

    // More points than the vectors hold: nothing is copied.
    QGuiApplication::clipboard()->setText("avant");
    // One more than 8001 points, so the table is refused.
    g.NbreAff = 8002;
    EXPECT_FALSE(dde.EcritDonnees(QString()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
    // Exactly one message, the text messageTableau returns, and the clipboard keeps its old text.
    EXPECT_EQ(avis.textes, QStringList{TTelvoNexDDE::messageTableau()});
}

TEST(EchangeTelvo, LesCommandesTravaillentSurLeGrapheDonne)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    g.voie(0).active = true;
    for (int i = 0; i < 2; ++i) {
        g.voie(13).vecteurAff[std::size_t(i)] = i;
        g.voie(0).vecteurAff[std::size_t(i)] = 3 * i;
    }
    g.NbreAff = 2;
    TavisNote avis;
    // echange.commandes works on g; its two points give the two rows checked below.
    TechangeTelvo echange(g, avis);
    echange.commandes.ClipSaveBtnClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "t\tU0\r\ns\tV\r\nDurée\t\r\n0\t0\r\n1\t3\r\n");
    EXPECT_TRUE(avis.textes.isEmpty());
}
