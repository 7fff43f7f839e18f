/*
 * Shows each exchange failure as an error box over parent.
 */
#include "AvisBoites.h"

#include "Boites.h"

void TavisBoites::erreur(const QString &texte)
{
    afficheErreur(texte, parent);
}
