// The English dictionary of the spelling library (Hunspell), loaded when a text area first checks
// what the host types, not with the program: the library and its dictionary take about 30 ms and
// several megabytes, which a host who only reads the help should not pay.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

class SpellDictionary {
public:
    struct Library;
    SpellDictionary(const Library& library, void* handle, bool utf8);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    // Whether the dictionary knows the word, in any case the language allows ("Gray", "GRAY").
    // Answers are kept, so a word is looked up once.
    bool knows(const QString& word) const;
    // The dictionary's corrections for a word, best first, at most 8; none for a word it knows.
    QStringList suggestions(const QString& word) const;

private:
    QStringList hunspellSuggestions(const QString& word) const;
    QByteArray encoded(const QString& word) const;
    QString decoded(const char* word) const;

    const Library& library_;
    void* handle_;
    bool utf8_;
    mutable QHash<QString, bool> known_;
};

// Calls ready once, in the GUI thread, with the dictionary, or with none when the library or the
// English dictionary cannot be had (said once on standard error). The first request loads them in
// a thread of their own; later requests share what it loaded. Nothing is called once receiver is
// gone.
void requestSpellDictionary(QObject* receiver, std::function<void(std::shared_ptr<const SpellDictionary>)> ready);

// The folder that holds en_US.aff and en_US.dic. Setting it forgets the dictionary loaded before,
// so the next request looks again (tests point it at a folder without one).
QString spellDictionaryFolder();
void setSpellDictionaryFolder(const QString& folder);

} // namespace platform
