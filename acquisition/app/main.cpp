#include "TelvoNexMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TTelvoNexMain w;
    w.show();
    return app.exec();
}
