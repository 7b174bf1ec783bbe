// The settings file as a host may have edited it: the reader must never fail, and whatever it
// loads must be saved so that it reads back the same.
#include "FuzzSupport.h"

#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void load()
{
    resetDirectives();
    persisted() = {};
    loadSettings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("ztv.txt"), fuzz::bytes(data, size));
    FUZZ_CHECK(settingsFilePath() == path, "the settings file is the one in the Preferences folder",
               settingsFilePath());
    load();

    const auto& records = Directives();
    FUZZ_CHECK(!records.empty() && records[0] == nullptr, "index 0 holds no record");
    for (std::size_t i = 1; i < records.size(); ++i) {
        const directiveClass* d = records[i].get();
        FUZZ_CHECK(d != nullptr, "every record from index 1 on is filled");
        FUZZ_CHECK(d->name == d->name.toLower() && !d->name.contains(QLatin1Char(' ')),
                   "a key is lower-case and holds no blank", d->name);
        FUZZ_CHECK(!d->text.contains(QLatin1Char('\n')) && !d->text.contains(QLatin1Char('\r')),
                   "a value holds no line end", d->text);
    }

    // What was loaded is saved (with the roll-over when due) and read back. The writer keeps every
    // value whole (a value read from a line holds no line end), so the file that saving the
    // read-back values writes is the same only when every value read back as it was saved.
    saveSettings();
    const QByteArray written = fileBytes(path);
    load();
    saveSettings();
    const QByteArray again = fileBytes(path);
    FUZZ_CHECK(again == written, "a saved file reads back the same",
               QString::fromUtf8(written) + QStringLiteral("\nsaved again after reading:\n")
                   + QString::fromUtf8(again));
    return 0;
}
