#pragma once

class QApplication;

namespace konturin::app {

// Name, version, window icon and Qt's own Russian texts (standard buttons and dialogs).
void ConfigureApplication(QApplication& app);

// Loads qtbase_ru from Qt's translations folder; false when it is not installed.
bool InstallQtTranslation(QApplication& app);

// Creates Form1, HelpForm and AboutForm in that order, the last two hidden.
void CreateWindows();
void DestroyWindows();

}  // namespace konturin::app
