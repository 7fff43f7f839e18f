#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The program's own macro server, object /ServeurDDE with the interface
// org.telvonex.ServeurItem: Graduvex asks it to load or save a configuration
// and to take the focus. The program publishes it under its bus name.
//
// What the macros ask is passed on through the signals; whatever a receiver
// throws is swallowed, and Graduvex always gets true.
class TserveurDDE : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.telvonex.ServeurItem")

public:
    static constexpr const char *cheminObjet = "/ServeurDDE";

    explicit TserveurDDE(QObject *parent = nullptr) : QObject(parent) {}

    // Puts the object on the bus at /ServeurDDE (the name is the caller's).
    bool publie(QDBusConnection bus);

    // One macro as its lines: anything but one line is ignored.
    void ServeurDDEExecuteMacro(const QStringList &Msg);

    // The parts of a macro line: argument between the first '(' and the
    // first ')', command before the first '('.
    static QString argumentMacro(const QString &ligne);
    static QString commandeMacro(const QString &ligne);
    // The path with its extension replaced by ".mt2" (added when none).
    static QString extensionConfig(const QString &chemin);

public slots:
    Q_SCRIPTABLE bool ExecuteMacro(const QString &macro);

signals:
    // "CONFIG|LOAD(f)" / "FILE|LOAD(f)" when f with ".mt2" exists.
    void chargeConfig(const QString &fichier);
    // "CONFIG|SAVE(f)" / "FILE|SAVE(f)": f with ".mt2".
    void sauveConfig(const QString &fichier);
    // "FOCUS" / "GETDATA".
    void focus();
};

// What a second copy's hand-over loads (the queued call of the first copy that
// reads the clipboard): the name on the clipboard, in the Graduvex
// documents folder (ending with '/') when it is a bare name. Empty text:
// nothing.
QString cheminConfigPressePapiers(const QString &texte, const QString &repertoireDocuments);
