#pragma once

#include "JournalGraduvex.h"
#include "LectureGx3.h"
#include "TableauGraduvex.h"

#include <QObject>
#include <functional>
#include <vector>

// The object /ServeurDDE with the interface org.graduvex.ServeurItem: takes
// the macros of the acquisition program and keeps the pages it received.
//
// ExecuteMacro answers at once; the table of a CLIP macro is read from the
// clipboard just after, from the event loop. The caller usually owns that
// clipboard and, while it waits for the answer, could not hand its contents
// over. A data file is read before the answer, which tells whether it loaded.
class TServeurGraduvex : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.graduvex.ServeurItem")

public:
    static constexpr const char *nomService = "org.graduvex.Graduvex";
    static constexpr const char *cheminObjet = "/ServeurDDE";

    explicit TServeurGraduvex(const QString &journal = QString(), QObject *parent = nullptr);

    // The source of the clipboard text (the system clipboard unless set).
    void setPressePapiers(std::function<QString()> lecture) { lecture_ = std::move(lecture); }

    const std::vector<PageGraduvex> &pages() const { return pages_; }
    int pageCourante() const { return courante_; }

public slots:
    // "CLIP|LOAD" new file, "CLIP|ADD" new page, "CLIP|PLUS" rows added to
    // the current page, "FILE|LOAD(path)" the pages of a data file (.gx3) in
    // place of those held; false for anything else, and for a data file
    // that cannot be read whole.
    Q_SCRIPTABLE bool ExecuteMacro(const QString &macro);

signals:
    void pagesModifiees(int pageCourante);
    void message(const QString &texte);

private:
    enum class Mode { Charge, Ajoute, Plus };
    void litPressePapiers(Mode mode);
    bool chargeFichier(const QString &macro, const QString &chemin);

    TJournalGraduvex journal_;
    std::function<QString()> lecture_;
    std::vector<PageGraduvex> pages_;
    int courante_ = -1;
};
