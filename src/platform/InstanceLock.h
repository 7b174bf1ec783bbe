// One running copy of the program per settings folder. Two witnesses tell that a copy runs for a
// folder: a local socket whose name is derived from the folder, through which a later copy also
// asks the running one to come forward, and a lock file in the folder, which copies on other
// machines that share the folder see too.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class InstanceLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Acquired,        // this copy runs and holds the lock file
        WithoutLockFile, // no lock file can be made or taken over (a read-only folder, a full
                         // disk); the socket alone keeps other copies on this machine away
        HeldByAnother,   // a running copy holds the folder
        Unguarded,       // neither witness can be made: the copy runs, and nothing would stop another
    };

    explicit InstanceLock(QObject* parent = nullptr);
    ~InstanceLock() override;

    // Claims `folder` for this copy, creating the folder when it is missing. A lock whose holder
    // is no copy running for the folder (a killed copy's, or one whose process number now belongs
    // to another process) is taken over where the folder allows it. Writes nothing when another
    // copy holds the folder.
    Outcome acquire(const QString& folder);
    // From now on `onCall` runs whenever a later copy asks this one to come forward.
    void listen(std::function<void()> onCall);

    static QString lockFilePath(const QString& folder);
    // The come-forward socket's name: the same for every path that leads to the folder (a link, a
    // bind mount), another for every other folder.
    static QString socketName(const QString& folder);
    // From a later copy: asks the copy that holds `folder` to come forward; true when it was told.
    static bool askToComeForward(const QString& folder);

private:
    enum class Witness { Taken, HeldByAnother, Unavailable };
    Witness openSocket(const QString& folder);
    Witness takeLockFile(const QString& folder);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    std::function<void()> onCall_;
};

} // namespace platform
