// Another program reading the clipboard: prints the size of the image on it
// and the colour of its top right pixel ("640x400 #ffffff"), or "aucune".
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        std::puts("aucune");
        return 1;
    }
    const QByteArray t = QStringLiteral("%1x%2 %3")
                             .arg(image.width())
                             .arg(image.height())
                             .arg(image.pixelColor(image.width() - 1, 0).name())
                             .toUtf8();
    std::puts(t.constData());
    return 0;
}
