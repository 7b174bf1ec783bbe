// Shared helpers for the tests: a temporary Preferences folder and recorders for the swapped services.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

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

// Records message boxes and event-loop holds instead of showing or sleeping; restores the real
// services when it goes.
class RecordedServices {
public:
    RecordedServices();
    ~RecordedServices();
    QStringList messages;
    QList<int> holds;
    bool shift = false;
};
