// One running copy of the program per settings folder: a lock file in that folder, and a local
// socket through which a later copy asks the running one to come forward.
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
        Acquired,      // this copy runs
        HeldByAnother, // a running copy holds the folder
        Unavailable,   // no lock can be made (a read-only folder): the copy runs without one
    };

    explicit InstanceLock(QObject* parent = nullptr);
    ~InstanceLock() override;

    // Takes the lock of `folder`, creating the folder when it is missing; a lock that a killed
    // copy left is taken over. Writes nothing when another copy holds it.
    Outcome acquire(const QString& folder);
    // While the lock is held: `onCall` runs whenever a later copy asks this one to come forward.
    void listen(std::function<void()> onCall);

    // The lock file and the socket of a settings folder.
    static QString lockFilePath(const QString& folder);
    static QString socketPath(const QString& folder);
    // From a later copy: asks the copy that holds `folder` to come forward; true when it was told.
    static bool askToComeForward(const QString& folder);

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace platform
