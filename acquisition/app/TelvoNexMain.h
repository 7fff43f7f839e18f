#pragma once

#include <QMainWindow>

// The program's main window.
class TTelvoNexMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TTelvoNexMain(QWidget *parent = nullptr);
};
