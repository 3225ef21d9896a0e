#pragma once
// Qt's own texts (standard buttons, file dialogs, their prompts) in the
// program's language, from the translations installed with Qt.

class QCoreApplication;

// Installs Qt's Russian catalogues into the application; false when they
// are not installed (Qt then speaks English).
bool InstallQtTranslations(QCoreApplication& app);
