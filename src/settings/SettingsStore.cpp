#include "settings/SettingsStore.h"

#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/TextLineReader.h"
#include "settings/PersistedState.h"

#include <QSet>

#include <limits>
#include <optional>

namespace {

std::vector<std::unique_ptr<directiveClass>> makeDirectives()
{
    std::vector<std::unique_ptr<directiveClass>> records;
    records.push_back(nullptr); // index 0 holds no record
    return records;
}

bool sameKey(const QString& name, const char* key)
{
    return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

void applyDirective(PersistedState& s, const QString& name, const QString& text)
{
    if (sameKey(name, "Shabble"))
        s.Shabble = text;
    else if (sameKey(name, "NormalRate"))
        s.NormalRate = platform::numberAtStart(text);
    else if (sameKey(name, "BatchSize"))
        s.BatchSize = platform::numberAtStart(text);
    else if (sameKey(name, "CalledRate"))
        s.CalledRate = platform::numberAtStart(text);
    else if (sameKey(name, "Mode"))
        s.Mode = text;
    else if (sameKey(name, "FontColor"))
        s.FontColor = text;
    else if (sameKey(name, "GameSeries"))
        s.GameSeries = platform::numberAtStart(text);
    else if (sameKey(name, "GamesToPlay"))
        s.GamesToPlay = platform::numberAtStart(text);
    else if (sameKey(name, "PrizeToShare"))
        s.PrizeToShare = text;
    else if (sameKey(name, "PrizeUnit"))
        s.PrizeUnit = text;
    else if (sameKey(name, "ThisGame"))
        s.ThisGame = platform::numberAtStart(text);
    else if (sameKey(name, "NumbersCalled"))
        s.NumbersCalled = platform::numberAtStart(text);
    else if (sameKey(name, "NewGame"))
        s.NewGame = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void setDefaults(PersistedState& s)
{
    s.NormalRate = 100;
    s.BatchSize = 1;
    s.CalledRate = 5;
    s.Mode = QStringLiteral("Auto");
    s.FontColor = QStringLiteral("Black");
    s.GameSeries = 1;
    s.GamesToPlay = 2;
    s.PrizeToShare = QStringLiteral("0.00");
    s.PrizeUnit = QStringLiteral("$");
    s.ThisGame = 0;
    s.NumbersCalled = 0;
    s.NewGame = true;
}

// Reads the file at `path` line by line and hands each directive's key (lower-cased) and value to
// `onDirective`. The first line that is neither a directive nor a comment, an empty one
// included, ends the reading. False when the path is empty or the file cannot be opened.
// No line that the program writes comes near this many bytes: the board state, the longest, has
// under a thousand. A longer line can only be damage, and is read up to here.
constexpr qsizetype MaxLineBytes = 64 * 1024;

template <typename OnDirective> bool forEachDirective(const QString& path, OnDirective&& onDirective)
{
    if (path.isEmpty())
        return false;
    // Line by line: a huge file is never held whole, nor a huge line.
    platform::TextLineReader file(path, MaxLineBytes);
    if (!file.isOpen())
        return false;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        if (!line.startsWith(QLatin1Char('#')) && !line.startsWith(QLatin1Char('\'')))
            break;
        if (line.startsWith(QLatin1Char('#'))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            if (blank >= 0)
                onDirective(line.mid(1, blank - 1).toLower(), line.mid(blank + 1));
        }
        platform::yieldOnce();
    }
    file.close();
    return true;
}

} // namespace

std::vector<std::unique_ptr<directiveClass>>& Directives()
{
    static std::vector<std::unique_ptr<directiveClass>> records = makeDirectives();
    return records;
}

void resetDirectives() { Directives() = makeDirectives(); }

bool readDirectives(const QString& path)
{
    QSet<QString> names; // one copy of each key, shared by all its records
    return forEachDirective(path, [&names](const QString& name, const QString& text) {
        auto record = std::make_unique<directiveClass>();
        auto known = names.constFind(name);
        record->name = known != names.cend() ? *known : *names.insert(name);
        record->text = text;
        Directives().push_back(std::move(record));
    });
}

std::optional<PersistedState> readSettingsFile(const QString& path)
{
    PersistedState s;
    const bool read
        = forEachDirective(path, [&s](const QString& name, const QString& text) { applyDirective(s, name, text); });
    return read ? std::optional(s) : std::nullopt;
}

QString settingsFilePath()
{
    const QString folder = platform::preferencesFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/ztv.txt");
}

void loadSettings() { loadSettingsFrom(settingsFilePath()); }

void loadSettingsFrom(const QString& path)
{
    PersistedState& s = persisted();
    if (!readDirectives(path)) {
        setDefaults(s); // Shabble has no default
        return;
    }
    // By index, so that nothing is held across a yield. Records apply in file order: a key
    // that occurs twice ends with its last value.
    for (std::size_t i = 1; i < Directives().size(); ++i) {
        if (const directiveClass* d = Directives()[i].get())
            applyDirective(s, d->name, d->text);
        platform::yieldOnce();
    }
}

namespace {

// The file as the close writes it for `s`, rolling `s` over first when its series has ended.
QString settingsText(PersistedState& s)
{
    QString out;
    const auto line = [&out](const QString& key, QString value) {
        // A value is read back as the rest of its line: a line end inside it would cut off
        // every later key, so it is written as a blank.
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += QLatin1Char('#') + key + QLatin1Char(' ') + value + QLatin1Char('\n');
    };

    // The board-state line goes first, before the roll-over, so a finished series' file still
    // carries its board (unused, as NewGame is then true).
    line(QStringLiteral("Shabble"), s.Shabble);

    if (s.NumbersCalled == 75) {
        s.NewGame = true;
        s.NumbersCalled = 0;
        s.ThisGame = 0;
        s.PrizeToShare = QStringLiteral("0");
        if (s.GameSeries < std::numeric_limits<std::int32_t>::max())
            s.GameSeries += 1;
    }

    line(QStringLiteral("NumbersCalled"), QString::number(s.NumbersCalled));
    line(QStringLiteral("NewGame"), s.NewGame ? QStringLiteral("True") : QStringLiteral("False"));
    line(QStringLiteral("NormalRate"), QString::number(s.NormalRate));
    line(QStringLiteral("BatchSize"), QString::number(s.BatchSize));
    line(QStringLiteral("CalledRate"), QString::number(s.CalledRate));
    line(QStringLiteral("Mode"), s.Mode);
    line(QStringLiteral("FontColor"), s.FontColor);
    line(QStringLiteral("GameSeries"), QString::number(s.GameSeries));
    line(QStringLiteral("GamesToPlay"), QString::number(s.GamesToPlay));
    line(QStringLiteral("PrizeToShare"), s.PrizeToShare);
    line(QStringLiteral("PrizeUnit"), s.PrizeUnit);
    line(QStringLiteral("ThisGame"), QString::number(s.ThisGame));
    return out;
}

} // namespace

bool writeSettingsFile(const QString& text, QString* reason)
{
    const QString path = settingsFilePath();
    if (path.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("the system offers no folder for settings");
        return false;
    }
    return platform::writeTextFileAtomically(path, text, reason);
}

bool saveSettings(QString* reason)
{
    // Work on a copy: memory changes only once the file has been written whole.
    PersistedState s = persisted();
    if (!writeSettingsFile(settingsText(s), reason))
        return false;
    persisted() = s;
    return true;
}

QString settingsFileText(PersistedState s) { return settingsText(s); }
