/*
 * Tests the two modal message boxes, confirmation and afficheErreur, without a user. Before each
 * call, repondre schedules a zero-delay timer that fires inside the box's own modal loop. The
 * timer records what the box shows into an Observation and then clicks the chosen button, so the
 * call returns. repondre must therefore be called before the box opens, and the test reads the
 * Observation only after the call has returned.
 */
#include "Boites.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "LocaleFixee.h"

namespace {

// Once the box is up: its button texts, its icon and the pointer shape seen,
// then a click on the button named `clic`.
struct Observation
{
    QStringList boutons;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString texte;
    bool flecheForcee = false;
};

void repondre(const QString &clic, Observation &obs)
{
    // A zero-delay single shot runs only once an event loop spins, which here is the box's exec,
    // so activeModalWidget is the box itself.
    QTimer::singleShot(0, [clic, &obs] {
        auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        obs.icone = b->icon();
        obs.texte = b->text();
        // This is true only if an arrow override cursor sits on top of the stack while the box is
        // up.
        obs.flecheForcee = QApplication::overrideCursor() &&
                           QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        QPushButton *choisi = nullptr;
        for (QAbstractButton *bt : b->buttons()) {
            obs.boutons << bt->text();
            if (bt->text() == clic)
                choisi = qobject_cast<QPushButton *>(bt);
        }
        ASSERT_NE(choisi, nullptr);
        choisi->click();
    });
}

TEST(Boites, confirmationOuiNon)
{
    for (const bool oui : {true, false}) {
        Observation obs;
        repondre(oui ? "Oui" : "Non", obs);
        EXPECT_EQ(confirmation("Suppression de l'acquisition courante"), oui);
        EXPECT_EQ(obs.texte, "Suppression de l'acquisition courante");
        EXPECT_EQ(obs.icone, QMessageBox::Question);
        // Sorting makes the check ignore the order the box lays its buttons out in; only the set
        // of labels is compared.
        obs.boutons.sort();
        EXPECT_EQ(obs.boutons, QStringList({"Non", "Oui"}));
    }
}

TEST(Boites, afficheErreurFlecheLeTempsDeLaBoite)
{
    // The wait cursor pushed here must be back on top after the box closes, and a single restore
    // must empty the stack, so afficheErreur pops exactly what it pushed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Observation obs;
    repondre("OK", obs);
    afficheErreur("Nombre mal écrit");
    EXPECT_EQ(obs.texte, "Nombre mal écrit");
    EXPECT_EQ(obs.icone, QMessageBox::Critical);
    EXPECT_EQ(obs.boutons, QStringList({"OK"}));
    EXPECT_TRUE(obs.flecheForcee);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
