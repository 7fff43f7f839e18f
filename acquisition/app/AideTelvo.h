#pragma once

#include <QDialog>

class QTextBrowser;

// The help window: the shipped HTML page of a context number.
class TaideTelvo : public QDialog
{
    Q_OBJECT
public:
    explicit TaideTelvo(QWidget *parent = nullptr);
    static QString pageContexte(int contexte); // full path, empty when not shipped
    bool montreContexte(int contexte);         // false when the page is missing

private:
    QTextBrowser *texte;
};
