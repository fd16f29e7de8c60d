#pragma once

class QGroupBox;
class QLineEdit;
class QString;

namespace rotamap {

class Prompts;

// A group box titled `title` with a folder's path in `directory` and a "Choose" button that
// asks for the folder through `prompts`: the folder row of Batch Process and Preferences.
QGroupBox* directoryBox(const QString& title, QLineEdit* directory, Prompts& prompts);

} // namespace rotamap
