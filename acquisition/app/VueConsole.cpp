/*
 * Passes the engine's command-state changes, missed triggers and messages to optional callbacks;
 * messages go to standard error when no callback is set.
 */
#include "VueConsole.h"

#include <cstdio>

void TvueConsole::appliqueBoutons(const TetatBoutons &)
{
    if (etatChange)
        etatChange();
}

void TvueConsole::montrePbSynchro(bool visible)
{
    if (visible && pasDeDeclenchement)
        pasDeDeclenchement();
}

void TvueConsole::afficheErreur(const QString &texte)
{
    if (message)
        message(texte);
    else
        std::fprintf(stderr, "%s\n", qPrintable(texte));
}
