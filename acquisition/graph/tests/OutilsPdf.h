#pragma once

// Reading back a printed PDF with poppler's tools (Debian poppler-utils).

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdf {

// Standard output of a tool, or an empty array when it cannot run.
inline QByteArray sortie(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

inline QString texte(const QString &fichier)
{
    return QString::fromUtf8(sortie("pdftotext", {"-enc", "UTF-8", fichier, "-"}));
}

// Number of pages; -1 when the file is not a readable PDF.
inline int pages(const QString &fichier)
{
    const QString info = QString::fromUtf8(sortie("pdfinfo", {fichier}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page rendered at `dpi`; a null image on failure.
inline QImage image(const QString &fichier, int dpi)
{
    QTemporaryDir d;
    const QString racine = d.filePath("page");
    sortie("pdftoppm",
           {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", fichier, racine});
    return QImage(racine + ".ppm");
}

} // namespace pdf
