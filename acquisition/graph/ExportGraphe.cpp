/*
 * Writes the graph to a file whose lower-case suffix picks the output. A PDF goes through the
 * graph's Print on an A4 landscape QPdfWriter, an SVG through off-screen painting into a
 * QSvgGenerator, and any other image format Qt can write through VersImage. Each branch writes
 * through a QSaveFile and commits only after rendering succeeded, so a failure leaves an existing
 * file as it was.
 */
#include "ExportGraphe.h"

#include "Graphe.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

bool exporteGraphe(Tgraphe &g, const QString &fichier, const QSize &taille)
{
    const QByteArray format = QFileInfo(fichier).suffix().toLower().toLatin1();
    // An empty size is refused even for a PDF, which does not use it.
    if (format.isEmpty() || taille.isEmpty())
        return false;
    QSaveFile f(fichier);
    if (format == "pdf") {
        if (!f.open(QIODevice::WriteOnly))
            return false;
        bool fait = false;
        {
            QPdfWriter page(&f);
            page.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}));
            page.setCreator(QStringLiteral("TelvoNex"));
            fait = g.Print(page);
        }
        return fait && f.commit();
    }
    if (format == "svg") {
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QSvgGenerator svg;
        svg.setOutputDevice(&f);
        svg.setSize(taille);
        svg.setViewBox(QRect(QPoint(0, 0), taille));
        svg.setResolution(96); // the size viewers give a CSS pixel
        svg.setTitle(QStringLiteral("Graphe"));
        QPainter p;
        if (!p.begin(&svg))
            return false;
        // A drawing shows what is behind it: the graph's white is painted.
        p.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
        g.DrawHorsEcran(p, QRect(QPoint(0, 0), taille));
        return p.end() && f.commit();
    }
    if (!QImageWriter::supportedImageFormats().contains(format))
        return false;
    const QImage image = g.VersImage(taille);
    // The file is opened only once the image exists, and the && chain stops at the first failure,
    // which skips commit.
    return !image.isNull() && f.open(QIODevice::WriteOnly) && image.save(&f, format.constData()) &&
           f.commit();
}
