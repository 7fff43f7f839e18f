// Test entry shared by every test executable: one QApplication on the
// offscreen platform unless the caller chose another one (xvfb-run).
//
// Each test process gets a home of its own (settings, default configuration,
// documents, runtime folder), so tests that run in parallel never read what
// another one left behind. Child processes inherit it.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home(QDir::tempPath() + "/telvonex-test-XXXXXX");
    if (home.isValid()) {
        const QString h = home.path();
        QDir().mkpath(h + "/.config");
        QDir().mkpath(h + "/.local/share");
        QDir().mkpath(h + "/.cache");
        QDir().mkpath(h + "/run");
        QFile::setPermissions(h + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", h.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (h + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (h + "/.local/share").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (h + "/.cache").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (h + "/run").toLocal8Bit());
    }

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
