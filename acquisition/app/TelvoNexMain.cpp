#include "TelvoNexMain.h"

TTelvoNexMain::TTelvoNexMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("TelvoNexMain");
    setWindowTitle("Telvo Nex");
    resize(800, 600);
}
