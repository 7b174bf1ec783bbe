// The settings store: reads ztv.txt into the persisted values when the main window opens and
// writes them back, with the series roll-over, when it closes.
#pragma once

#include "settings/PersistedState.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One parsed directive line of the settings file.
class directiveClass {
public:
    QString text; // everything after the first blank, as read
    QString name; // the key between "#" and the first blank, lower-cased
};

// The records of the settings file, in file order from index 1; index 0 never holds a record.
// A test starts afresh with resetDirectives().
std::vector<std::unique_ptr<directiveClass>>& Directives();
void resetDirectives();

// Parses the file at `path` into Directives. False, adding nothing, when the path is empty or the
// file cannot be opened; true otherwise, whether or not it held any directive.
bool readDirectives(const QString& path);

// The settings file in the Preferences folder; empty when the system offers no such folder.
QString settingsFilePath();

// Fills the persisted values from the settings file, or gives them their defaults when the file
// cannot be read.
void loadSettings();
// The same from another file in the settings file's format.
void loadSettingsFrom(const QString& path);

// The values that the file at `path` holds, read as loadSettings() reads them, over values that
// start at 0, empty and false; Directives is left as it is. Nothing when the file cannot be
// opened.
std::optional<PersistedState> readSettingsFile(const QString& path);

// Rolls the series over when its 75th number has been called and writes the settings file. When
// the file cannot be written, the old file stays whole, nothing changes in memory, and false comes
// back with the reason.
bool saveSettings(QString* reason = nullptr);

// The text that saveSettings() would write for `s`, roll-over included; memory is left as it is.
QString settingsFileText(PersistedState s);

// Writes `text` as the settings file; false, with the old file whole, and the reason, when it
// cannot be written.
bool writeSettingsFile(const QString& text, QString* reason = nullptr);
