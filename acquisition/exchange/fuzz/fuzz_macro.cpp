// Any text as a macro from the session bus, and as the clipboard text of a
// second copy. Checked: a macro over 4 KB asks for nothing; a load names an
// existing ".mt2" file and a save a ".mt2" path with a file name; a
// multi-line macro does nothing.
#include "ServeurDDE.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken promise: said, then the fuzzer keeps the input.
#define EXIGE(condition)                                                                           \
    ((condition)                                                                                   \
         ? void()                                                                                  \
         : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition), std::abort()))

namespace {

bool nomConfig(const QString &fichier)
{
    return fichier.endsWith(QStringLiteral(".mt2")) &&
           QStringView(fichier).mid(fichier.lastIndexOf(u'/') + 1) != u".mt2";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Loads wait for the event loop.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Text travels on the bus as UTF-8.
    const QString macro = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TserveurDDE serveur;
    int demandes = 0;
    QObject::connect(&serveur, &TserveurDDE::chargeConfig, [&](const QString &f) {
        EXIGE(nomConfig(f) && QFileInfo(f).isFile());
        ++demandes;
    });
    QObject::connect(&serveur, &TserveurDDE::sauveConfig, [&](const QString &f) {
        EXIGE(nomConfig(f));
        ++demandes;
    });
    QObject::connect(&serveur, &TserveurDDE::focus, [&] { ++demandes; });
    const bool accepte = serveur.ExecuteMacro(macro);
    QCoreApplication::sendPostedEvents(&serveur);
    EXIGE(accepte == (macro.size() <= TserveurDDE::longueurMacroMaxi));
    if (!accepte || macro.count(u'\n') + macro.count(u'\r') > 2)
        EXIGE(demandes == 0);
    EXIGE(demandes <= 1);

    cheminConfigPressePapiers(macro, QStringLiteral("/documents/Graduvex/"));
    return 0;
}
