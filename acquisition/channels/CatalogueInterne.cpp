// The catalogue built into the program (CatalogueInterne.cap, compiled in as
// a resource), used when no catalogue file exists and as the starting point
// of the first save of the sensor list.
#include "Catalogue.h"

#include <QFile>

const QString &texteCatalogueInterne()
{
    static const QString texte = [] {
        QFile f(QStringLiteral(":/telvonex/CatalogueInterne.cap"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return texte;
}
