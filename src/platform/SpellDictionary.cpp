#include "platform/SpellDictionary.h"

#include "platform/RuntimeLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcSpelling, "zentrivo.spelling", QtInfoMsg)

namespace platform {

// Hunspell rather than Enchant: the dictionary is Hunspell's either way, and Enchant would bring
// GLib and its own provider modules to reach it. Debian's libhunspell-1.7-0 needs only the C++
// run time. Its C interface is declared here, as the program needs no more than the run-time
// package.
struct Hunhandle;

namespace {

constexpr const char* LibraryName = "libhunspell-1.7.so.0";
// Where Debian's hunspell-en-us puts it. The help text is in American English.
constexpr const char* DefaultFolder = "/usr/share/hunspell";
constexpr const char* Dictionary = "en_US";
// The best few: Hunspell gives up to 15, whose tail ("T eh" for "Teh") only lengthens the menu,
// which should fit under the word on a small screen.
constexpr int MaxSuggestions = 8;

} // namespace

struct SpellDictionary::Library {
    Hunhandle* (*create)(const char* affixFile, const char* dictionaryFile) = nullptr;
    void (*destroy)(Hunhandle*) = nullptr;
    char* (*encoding)(Hunhandle*) = nullptr;
    int (*spell)(Hunhandle*, const char* word) = nullptr;
    int (*suggest)(Hunhandle*, char*** list, const char* word) = nullptr;
    void (*freeList)(Hunhandle*, char*** list, int count) = nullptr;

    bool loaded() const { return create && destroy && encoding && spell && suggest && freeList; }
};

namespace {

Hunhandle* hunhandle(void* handle) { return static_cast<Hunhandle*>(handle); }

// Loaded once, in the loading thread, and kept to the end of the process; null when missing.
const SpellDictionary::Library* library()
{
    static const SpellDictionary::Library* const loaded = []() -> const SpellDictionary::Library* {
        void* handle = openRuntimeLibrary(LibraryName);
        if (!handle)
            return nullptr;
        static SpellDictionary::Library l;
        findSymbol(handle, l.create, "Hunspell_create");
        findSymbol(handle, l.destroy, "Hunspell_destroy");
        findSymbol(handle, l.encoding, "Hunspell_get_dic_encoding");
        findSymbol(handle, l.spell, "Hunspell_spell");
        findSymbol(handle, l.suggest, "Hunspell_suggest");
        findSymbol(handle, l.freeList, "Hunspell_free_list");
        return l.loaded() ? &l : nullptr;
    }();
    return loaded;
}

struct Loaded {
    std::shared_ptr<const SpellDictionary> dictionary;
    QString problem; // why there is none, for standard error
};

Loaded load(const QString& folder)
{
    const SpellDictionary::Library* lib = library();
    if (!lib)
        return {nullptr, QStringLiteral("no spelling library (%1)").arg(QLatin1String(LibraryName))};
    const QString affixFile = folder + QLatin1Char('/') + QLatin1String(Dictionary) + QLatin1String(".aff");
    const QString wordFile = folder + QLatin1Char('/') + QLatin1String(Dictionary) + QLatin1String(".dic");
    if (!QFileInfo(affixFile).isReadable() || !QFileInfo(wordFile).isReadable())
        return {nullptr, QStringLiteral("no English dictionary (%1)").arg(wordFile)};
    Hunhandle* handle = lib->create(QFile::encodeName(affixFile).constData(), QFile::encodeName(wordFile).constData());
    if (!handle)
        return {nullptr, QStringLiteral("the English dictionary %1 could not be read").arg(wordFile)};
    const QByteArray encoding = QByteArray(lib->encoding(handle)).toUpper().replace('-', QByteArray());
    auto dictionary = std::make_shared<SpellDictionary>(*lib, handle, encoding == "UTF8");
    // A damaged dictionary loads as an empty one, which would mark every word.
    if (!dictionary->knows(QStringLiteral("the")))
        return {nullptr, QStringLiteral("the English dictionary %1 could not be read").arg(wordFile)};
    return {std::move(dictionary), {}};
}

struct Waiter {
    QPointer<QObject> receiver;
    std::function<void(std::shared_ptr<const SpellDictionary>)> ready;
};

// Used in the GUI thread only; the loading thread gets its folder by value and posts its result.
struct Loader {
    QString folder = QLatin1String(DefaultFolder);
    bool done = false;
    std::shared_ptr<const SpellDictionary> dictionary;
    std::vector<Waiter> waiting;
    std::thread worker;
    unsigned generation = 0; // a result of an earlier folder is dropped
};

// Kept to the end of the process: a dictionary takes milliseconds to free, which no exit needs.
Loader& loader()
{
    static Loader* const l = new Loader;
    return *l;
}

void finish(unsigned generation, const Loaded& result)
{
    Loader& l = loader();
    if (generation != l.generation)
        return;
    l.worker.join(); // it has posted this and is ending
    if (!result.dictionary)
        qCInfo(lcSpelling).noquote() << result.problem + QStringLiteral(": typed text is not spell-checked");
    l.done = true;
    l.dictionary = result.dictionary;
    const std::vector<Waiter> waiting = std::move(l.waiting);
    l.waiting.clear();
    for (const Waiter& w : waiting)
        if (w.receiver)
            w.ready(l.dictionary);
}

void startLoading()
{
    Loader& l = loader();
    l.worker = std::thread([generation = l.generation, folder = l.folder] {
        const Loaded result = load(folder);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [generation, result] { finish(generation, result); }, Qt::QueuedConnection);
    });
    // A program closed while the dictionary loads waits for it rather than unloading code that runs.
    static const bool joinedAtExit = [] {
        qAddPostRoutine([] {
            if (loader().worker.joinable())
                loader().worker.join();
        });
        return true;
    }();
    Q_UNUSED(joinedAtExit);
}

} // namespace

SpellDictionary::SpellDictionary(const Library& library, void* handle, bool utf8)
    : library_(library)
    , handle_(handle)
    , utf8_(utf8)
{
}

SpellDictionary::~SpellDictionary() { library_.destroy(hunhandle(handle_)); }

QByteArray SpellDictionary::encoded(const QString& word) const { return utf8_ ? word.toUtf8() : word.toLatin1(); }

QString SpellDictionary::decoded(const char* word) const
{
    return utf8_ ? QString::fromUtf8(word) : QString::fromLatin1(word);
}

bool SpellDictionary::knows(const QString& word) const
{
    const auto found = known_.constFind(word);
    if (found != known_.cend())
        return *found;
    const bool known = library_.spell(hunhandle(handle_), encoded(word).constData()) != 0;
    known_.insert(word, known);
    return known;
}

QStringList SpellDictionary::suggestions(const QString& word) const
{
    if (knows(word))
        return {};
    QStringList result = hunspellSuggestions(word);
    // Hunspell ranks the corrections of a capitalised word poorly ("Teh": "The" twelfth of
    // fifteen); those of its lower-case form, capitalised, go first.
    const QString lower = word.toLower();
    if (word.size() > 1 && word[0].isUpper() && word.mid(1) == lower.mid(1)) {
        QStringList capitalised = hunspellSuggestions(lower);
        for (QString& s : capitalised)
            s[0] = s[0].toUpper();
        result = capitalised + result;
        result.removeDuplicates();
    }
    return result.mid(0, MaxSuggestions);
}

QStringList SpellDictionary::hunspellSuggestions(const QString& word) const
{
    char** list = nullptr;
    const int count = library_.suggest(hunhandle(handle_), &list, encoded(word).constData());
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(decoded(list[i]));
    if (list)
        library_.freeList(hunhandle(handle_), &list, count);
    return result;
}

void requestSpellDictionary(QObject* receiver, std::function<void(std::shared_ptr<const SpellDictionary>)> ready)
{
    Loader& l = loader();
    if (l.done) {
        QMetaObject::invokeMethod(
            receiver, [ready = std::move(ready), dictionary = l.dictionary] { ready(dictionary); },
            Qt::QueuedConnection);
        return;
    }
    l.waiting.push_back({receiver, std::move(ready)});
    if (!l.worker.joinable())
        startLoading();
}

QString spellDictionaryFolder() { return loader().folder; }

void setSpellDictionaryFolder(const QString& folder)
{
    Loader& l = loader();
    if (l.worker.joinable())
        l.worker.join();
    l.folder = folder;
    ++l.generation;
    l.done = false;
    l.dictionary.reset();
    if (!l.waiting.empty())
        startLoading();
}

} // namespace platform
