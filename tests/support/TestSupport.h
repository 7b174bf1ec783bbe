// Shared helpers for the tests: a temporary Preferences folder and recorders for the swapped services.
#pragma once

#include "platform/Speaker.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A file's bytes, empty when it cannot be read; and writing bytes over a file.
QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Deletes the windows closed so far (a closed window is deleted later, from the event loop).
void flushDeletes();

// Points the Preferences folder at a fresh temporary folder for the life of the object.
class TempPreferences {
public:
    TempPreferences();
    ~TempPreferences();
    QString path() const;
    QString file(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray oldValue_;
    bool hadOld_ = false;
};

// Makes file writes fail while it lives, so that a test can see what a failed save leaves behind.
// Two ways: the folder made read-only (has no effect for root, see `bites()`), and a file-size
// limit of a few bytes, which stops every write beyond it as a full disk would, for root too.
class FailingWrites {
public:
    enum class Cause { ReadOnlyFolder, FullDisk };
    FailingWrites(Cause cause, const QString& folder);
    ~FailingWrites();
    // Whether writes really fail (a read-only folder does not stop root).
    bool bites() const;

private:
    Cause cause_;
    QString folder_;
    unsigned long long oldLimit_ = 0;
};

// Records message boxes and event-loop holds instead of showing or sleeping; restores the real
// services when it goes.
class RecordedServices {
public:
    RecordedServices();
    ~RecordedServices();
    QStringList messages; // message boxes and "Try Again" questions, in order
    QList<int> holds;
    // The answers to the "Try Again" questions, taken in order; once used up, "Quit Without Saving".
    QList<bool> tryAgain;
    bool shift = false;
};

// Records what would be spoken, with the interrupt flags, while it exists.
class RecordingSpeaker : public Speaker {
public:
    RecordingSpeaker();
    ~RecordingSpeaker() override;
    void speak(const QString& text, bool interrupt) override;
    QStringList texts;
    QList<bool> interrupts;
};
