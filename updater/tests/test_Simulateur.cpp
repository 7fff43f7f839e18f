// Whole updates against the box simulator: its flash image must end equal to
// what the file holds below the boot program.

#include "FrmMain.h"
#include "OutilsHex.h"
#include "ProcedureMaj.h"
#include "SimTelvo.h"
#include "VueTest.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace majtelvonex;

namespace {

// The expected flash image: 0xFF from 0 up to the highest byte written.
QByteArray imageAttendue(const QMap<quint32, std::uint8_t> &octets)
{
    // The map must not be empty, because lastKey() is read unchecked. Its keys run in ascending
    // order, so lastKey() is the highest address. For example, bytes at 0x100 to 0x103 give a
    // 0x104-byte image: 0x100 bytes of 0xFF, then the four values.
    QByteArray image(static_cast<qsizetype>(octets.lastKey()) + 1, '\xFF');
    for (auto it = octets.cbegin(); it != octets.cend(); ++it)
        image[it.key()] = static_cast<char>(it.value());
    return image;
}

// Every run in this file must end with this line as the list's last entry, whether the update
// succeeded, failed or lost the link.
const QString fini = QStringLiteral("Vous devez debrancher et rebrancher l'appareil");

// The simulator's flash image from address 0, through a file of `dossier`.
QByteArray imageFlash(TsimTelvo &sim, const QTemporaryDir &dossier)
{
    const QString fichier = dossier.filePath("flash.bin");
    // Any reply not starting with "ok" yields an empty array. That can never equal an expected
    // image, which always holds at least one byte, so the comparison fails instead of passing
    // silently.
    if (!sim.commande("flash " + fichier).startsWith("ok"))
        return {};
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AvecSimulateur : public ::testing::Test
{
protected:
    // An ASSERT in SetUp stops the test before its body runs, so no test body drives a simulator
    // that is not ready.
    void SetUp() override { ASSERT_TRUE(sim.pret()); }

    QString ecrisFichier(const QByteArray &contenu)
    {
        // Each call overwrites the same TelvoNEX.hex, so within one test only the most recent
        // contents are on disk.
        const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        return chemin;
    }

    QByteArray imageFlash() { return ::imageFlash(sim, dossier); }

    // Declaration order matters: ports is built from sim.lien(), so sim must be declared, and
    // therefore constructed, first.
    TsimTelvo sim{{"--fast", "--erase-delay", "0.1"}};
    TportsTelvo ports{sim.lien()};
    QTemporaryDir dossier;
};

} // namespace

TEST_F(AvecSimulateur, LaMiseAJourParLaFenetreEcritLeFichierDansLaFlash)
{
    QMap<quint32, std::uint8_t> octets;
    // The marker line is decoded as an Intel HEX record after its ':'. Byte 0 is the data count,
    // bytes 1 and 2 are the address, byte 3 is the type, and the data starts at byte 4. Its data
    // bytes go into the expected image at 0x0100 onward.
    QList<QByteArray> lignes = {outils::ligneMarqueur(0x0100, "2.00")};
    const QByteArray marqueur = QByteArray::fromHex(lignes[0].mid(1));
    for (int k = 0; k < marqueur[0]; ++k)
        octets[0x0100 + k] = static_cast<std::uint8_t>(marqueur[4 + k]);
    // Across a 64 KB boundary, then lines in the boot program's area.
    lignes += outils::lignesFirmware(0x1C000, 0x8000, 32, octets);
    // These bytes are collected apart from octets, so the expected image holds only what the
    // header comment says should reach flash.
    QMap<quint32, std::uint8_t> protege;
    lignes += outils::lignesFirmware(0x3F4000, 64, 16, protege);
    lignes << outils::finFichier();

    FrmMain f(ecrisFichier(outils::fichier(lignes)));
    f.show();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // If the launch button is not shown after the connect click, the last list line is printed to
    // show why.
    ASSERT_TRUE(f.CmdLancer->isVisible())
        << f.List1->item(f.List1->count() - 1)->text().toStdString();
    // The checks below run as soon as the click returns, so the whole update has finished within
    // this click.
    QTest::mouseClick(f.CmdLancer, Qt::LeftButton);

    ASSERT_GE(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(f.List1->count() - 2)->text(), "Mise à jour Effectuée");
    EXPECT_EQ(f.List1->item(f.List1->count() - 1)->text(), fini);
    EXPECT_TRUE(imageFlash() == imageAttendue(octets));
}

TEST_F(AvecSimulateur, ErreurDEffacementPuisSecondPassage)
{
    QMap<quint32, std::uint8_t> octets;
    QList<QByteArray> lignes = outils::lignesFirmware(0x10000, 256, 16, octets);
    lignes << outils::finFichier();
    QFile(QDir(dossier.path()).filePath("zorvane.dbg")).open(QIODevice::WriteOnly);
    VueTest vue;
    TProcedureMaj proc(vue, ecrisFichier(outils::fichier(lignes)), dossier.path());

    // The error code is injected into the simulator before the run, so it affects the first erase.
    ASSERT_TRUE(sim.commande("erase-code 3").startsWith("ok"));
    proc.Connection();
    ASSERT_TRUE(vue.etat.lancerVisible);
    proc.Lancer();
    EXPECT_EQ(vue.liste, QStringList({"Ficher de Mise en cours de traitement", "",
                                      "Effacement de la mémoire Système",
                                      "Erreur lors de l'effacement de la mémoire"}));
    // After a failed erase, the launch button must stay shown and enabled, so the same
    // TProcedureMaj can start the second pass below.
    EXPECT_TRUE(vue.etat.lancerVisible && vue.etat.lancerActif);

    ASSERT_TRUE(sim.commande("erase-code 0").startsWith("ok"));
    proc.Lancer();
    EXPECT_EQ(vue.liste.last(), fini);
    // The full image is compared, so the second pass must write every record and not only those
    // after the failure.
    EXPECT_TRUE(imageFlash() == imageAttendue(octets));
}

TEST_F(AvecSimulateur, EnregistrementsRefuses)
{
    QFile(QDir(dossier.path()).filePath("zorvane.dbg")).open(QIODevice::WriteOnly);
    // Under the extended address record :020000040001F9, r1's address 0x0010 becomes 0x10010, as
    // the error strings below show. r1Bis targets the same address with other data.
    const QByteArray r1 = ":0400100001020304E2";
    const QByteArray r1Bis = outils::ligneHex(0, 0x0010, {0x05, 0x06, 0x07, 0x08});
    struct Cas
    {
        const char *nom;
        QString injection; // control command before "Lancer"
        QList<QByteArray> lignes;
        QString erreur; // the error line, empty when none
    };
    const Cas cas[] = {
        {"85 then written", "reply 85 1", {":020000040001F9", r1, ":00000001FF"}, ""},
        {"written twice at one address",
         "",
         {":020000040001F9", r1, r1Bis, ":00000001FF"},
         "erreur l'adresse : 10010 Adresse mal effacée"},
        {"protected twice",
         "reply 10 2",
         {":020000040001F9", r1, ":00000001FF"},
         "erreur l'adresse : 10010 Adresse protégée"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        VueTest vue;
        TProcedureMaj proc(vue, ecrisFichier(outils::fichier(c.lignes)), dossier.path());
        proc.Connection();
        ASSERT_TRUE(vue.etat.lancerVisible);
        // The injected reply is sent after Connection, so it affects only the Lancer run. Each
        // case's outcome is defined solely by its expected lines.
        if (!c.injection.isEmpty()) {
            ASSERT_TRUE(sim.commande(c.injection).startsWith("ok"));
        }
        proc.Lancer();
        // At least three lines are required, because the error branch reads the third line from
        // the end.
        ASSERT_GE(vue.liste.size(), 3);
        EXPECT_EQ(vue.liste.last(), fini);
        if (c.erreur.isEmpty()) {
            EXPECT_EQ(vue.liste[vue.liste.size() - 2], "Mise à jour Effectuée");
            // mid(0x10010) must be exactly these four bytes, so the dump must also end right after
            // them.
            EXPECT_EQ(imageFlash().mid(0x10010), QByteArray::fromHex("01020304"));
        } else {
            // The record's error line comes before the "incomplete" summary, which in turn
            // precedes the final line.
            EXPECT_EQ(vue.liste[vue.liste.size() - 3], c.erreur);
            EXPECT_EQ(vue.liste[vue.liste.size() - 2],
                      "Mise à jour incomplète : 1 enregistrement en erreur");
        }
    }
}

TEST(SimulateurCadence, ProgressionDeLEffacementEtBoitierDebranchePendantLEcriture)
{
    // Paced at 115200 baud, so that the cable can be pulled in mid-write.
    TsimTelvo sim({"--erase-delay", "1.5"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    QTemporaryDir dossier;
    QMap<quint32, std::uint8_t> octets;
    // 0x10000 bytes in 16-byte records make 4096 records, which is far more than the 50 after
    // which the cable is pulled.
    QList<QByteArray> lignes = outils::lignesFirmware(0x10000, 0x10000, 16, octets);
    lignes << outils::finFichier();
    const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(outils::fichier(lignes));
    f.close();
    QFile(QDir(dossier.path()).filePath("zorvane.dbg")).open(QIODevice::WriteOnly);
    VueTest vue;
    TProcedureMaj proc(vue, chemin, dossier.path());
    proc.Connection();
    ASSERT_TRUE(vue.etat.lancerVisible);

    // The cable is pulled once some fifty records of the write have gone.
    vue.barre.clear();
    QTimer debranche;
    debranche.setInterval(10);
    // The timer can only fire while Lancer runs if Lancer processes events while it waits;
    // otherwise the check at the end fails. A "max" entry at index above 0 means a phase later
    // than the head of the freshly cleared log. More than 50 entries after it means the write is
    // well under way.
    QObject::connect(&debranche, &QTimer::timeout, [&] {
        const qsizetype ecriture = vue.barre.lastIndexOf(QRegularExpression("max .*"));
        if (ecriture > 0 && vue.barre.size() - ecriture > 50) {
            debranche.stop();
            sim.commande("disconnect");
        }
    });
    debranche.start();
    proc.Lancer();
    // A stopped timer proves that the disconnect happened inside Lancer.
    EXPECT_FALSE(debranche.isActive()); // pulled during the write, not after it

    // The erase answers after 1.5 s: the bar counts the seconds up to 10.
    const qsizetype debut = vue.barre.indexOf("max 10");
    // The entries between the "max 10" and the next "max" are the erase's progress values. With a
    // 1.5 s delay, the count reaches 1 but never 2, then resets to 0.
    const qsizetype fin = vue.barre.indexOf(QRegularExpression("max .*"), debut + 1);
    ASSERT_TRUE(debut >= 0 && fin > debut);
    const QStringList effacement = vue.barre.mid(debut + 1, fin - debut - 1);
    EXPECT_TRUE(effacement.contains("1"));
    EXPECT_FALSE(effacement.contains("2"));
    EXPECT_EQ(effacement.last(), "0");

    // The lost link ends the update at once, without announcing success.
    ASSERT_GE(vue.liste.size(), 3);
    EXPECT_TRUE(vue.liste[vue.liste.size() - 3].endsWith(" Pas de réponse"));
    EXPECT_EQ(vue.liste[vue.liste.size() - 2], "Liaison perdue : mise à jour interrompue");
    EXPECT_EQ(vue.liste.last(), fini);
    // Only the record in flight when the link dropped is counted as failed.
    EXPECT_EQ(proc.enregistrementsEnErreur(), 1);
}

namespace {

// The cable pulled at each step of "Lancer" that waits on the box: the update
// ends with the updater's message, never announces success, and "Connection"
// finds the box again once it is back.
TEST(SimulateurCadence, BoitierDebrancheAChaqueEtape)
{
    struct Etape
    {
        const char *nom;
        std::function<bool(const VueTest &)> debranche; // the moment to pull
        QString message;
    };
    // In the first step the cable is pulled as soon as the erase bar starts. In the second, it is
    // pulled 20 entries into the write phase.
    const Etape etapes[] = {
        {"effacement", [](const VueTest &v) { return v.barre.contains("max 10"); },
         QStringLiteral("Erreur lors de l'effacement de la mémoire")},
        {"ecriture",
         [](const VueTest &v) {
             const qsizetype e = v.barre.lastIndexOf(QRegularExpression("max .*"));
             return e > 0 && v.barre.size() - e > 20;
         },
         QStringLiteral("Liaison perdue : mise à jour interrompue")},
    };
    for (const Etape &etape : etapes) {
        SCOPED_TRACE(etape.nom);
        // Each step gets its own simulator, folder and procedure, so one pulled cable cannot
        // affect the next step.
        TsimTelvo sim({"--erase-delay", "1.5"});
        ASSERT_TRUE(sim.pret());
        TportsTelvo ports(sim.lien());
        QTemporaryDir dossier;
        QMap<quint32, std::uint8_t> octets;
        // 0x4000 bytes in 16-byte records make 1024 records, which is enough to outlast 20
        // progress entries.
        QList<QByteArray> lignes = outils::lignesFirmware(0x10000, 0x4000, 16, octets);
        lignes << outils::finFichier();
        const QString chemin = QDir(dossier.path()).filePath("TelvoNEX.hex");
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(outils::fichier(lignes));
        f.close();
        QFile(QDir(dossier.path()).filePath("zorvane.dbg")).open(QIODevice::WriteOnly);
        VueTest vue;
        TProcedureMaj proc(vue, chemin, dossier.path());
        proc.Connection();
        ASSERT_TRUE(vue.etat.lancerVisible);

        vue.barre.clear();
        QTimer debranche;
        debranche.setInterval(10);
        QObject::connect(&debranche, &QTimer::timeout, [&] {
            if (etape.debranche(vue)) {
                debranche.stop();
                sim.commande("disconnect");
            }
        });
        debranche.start();
        proc.Lancer();
        EXPECT_FALSE(debranche.isActive()); // pulled at that step, not after
        EXPECT_TRUE(vue.liste.contains(etape.message)) << vue.liste.join('\n').toStdString();
        EXPECT_FALSE(vue.liste.contains("Mise à jour Effectuée"));

        EXPECT_TRUE(sim.commande("reconnect").startsWith("ok"));
        // The state is cleared so that lancerVisible can only be true if this second Connection
        // sets it again on the same TProcedureMaj.
        vue.etat = {};
        proc.Connection();
        EXPECT_TRUE(vue.liste.contains("Système connecté")) << vue.liste.join('\n').toStdString();
        EXPECT_TRUE(vue.etat.lancerVisible);
    }
}

} // namespace
