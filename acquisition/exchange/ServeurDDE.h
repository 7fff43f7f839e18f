#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The program's own macro server, object /ServeurDDE with the interface
// org.telvonex.ServeurItem: Graduvex asks it to load or save a configuration
// and to take the focus. The program publishes it under its bus name.
//
// What the macros ask is passed on through the signals; whatever a receiver
// throws is swallowed, and Graduvex gets true for any macro of a sensible
// size. Loads wait for the event loop: a burst of them ends in one load, the
// last asked for, and the window answers meanwhile; a save first applies the
// load asked for before it.
class TserveurDDE : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.telvonex.ServeurItem")

public:
    static constexpr const char *cheminObjet = "/ServeurDDE";
    // Longer macros are refused unread (false): none of Graduvex's comes near.
    static constexpr qsizetype longueurMacroMaxi = 4096;

    explicit TserveurDDE(QObject *parent = nullptr) : QObject(parent) {}

    // Puts the object on the bus at /ServeurDDE (the name is the caller's).
    // The connection is made to take in messages of any size without
    // stopping: past 63 MB waiting, the bus library stops reading and, with
    // this Qt, never starts again.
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
    // "CONFIG|LOAD(f)" / "FILE|LOAD(f)" when f with ".mt2" exists, from the
    // event loop (see above).
    void chargeConfig(const QString &fichier);
    // "CONFIG|SAVE(f)" / "FILE|SAVE(f)": f with ".mt2"; a path without a file
    // name is refused.
    void sauveConfig(const QString &fichier);
    // "FOCUS" / "GETDATA".
    void focus();

private:
    // Emits chargeConfig for the load waiting, if any.
    void chargeEnAttente();

    QString chargeDemandee_;
    bool appelPrevu_ = false;
};

// What a second copy's hand-over loads (the queued call of the first copy that
// reads the clipboard): the name on the clipboard, in the Graduvex
// documents folder (ending with '/') when it is a bare name. Empty text:
// nothing.
QString cheminConfigPressePapiers(const QString &texte, const QString &repertoireDocuments);
