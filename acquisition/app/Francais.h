#pragma once

class QCoreApplication;

// The interface is French only: the standard dialogs and buttons (files,
// printing, message boxes) speak French whatever the desktop's language.
// Qt's own dialogs are used rather than the desktop's, which would follow
// the desktop's language. Returns false when Qt's French translations are
// not installed.
bool installeFrancais(QCoreApplication &app);
