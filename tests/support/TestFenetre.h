#pragma once

// The surroundings of a window test: the program's stored settings emptied
// before and after (the program reads them at start and writes them at
// exit), and every message box answered with its button named `reponse`,
// or its first one, its text and icon kept in `messages` and `icones` for
// the test to check.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

struct TtestFenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();
        boites.setInterval(30);
        QObject::connect(&boites, &QTimer::timeout, [this] {
            if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << b->text();
                icones << b->icon();
                for (QAbstractButton *bouton : b->buttons())
                    if (bouton->text() == reponse) {
                        bouton->click();
                        return;
                    }
                b->buttons().first()->click();
            }
        });
        boites.start();
    }
    void TearDown() override
    {
        boites.stop();
        QSettings().clear();
    }

    QTimer boites;
    QStringList messages;
    QList<QMessageBox::Icon> icones;
    QString reponse; // the button to answer with; empty: the first one
};

// The same, with the screen texts in French ("+6,00").
struct TtestFenetreFr : TtestFenetre
{
    void SetUp() override
    {
        TtestFenetre::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        TtestFenetre::TearDown();
    }
};
