#include "platform/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Windows-1252 at 80..9F; the five bytes it leaves undefined keep their Latin-1 meaning.
// clang-format off
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xA0 ? QChar(Windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

// A temporary file of a save is "<target>.saving-" and this many letters or digits: a name that
// no host gives a copy by hand, so that removing leftovers never takes a file of theirs (such as
// "ztv.txt.backup").
const QLatin1String SavingTag(".saving-");
constexpr qsizetype RandomLength = 6;

// A temporary file younger than this may belong to a save that another copy of the program is
// making at this moment; it is left for a later save.
constexpr qint64 LeftoverMinimumAgeMs = 2000;

QString randomSuffix()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (qsizetype i = 0; i < RandomLength; ++i)
        suffix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return suffix;
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The file a save replaces: a symbolic link is followed to its target, so the link stays.
QString finalPath(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.absoluteFilePath();
}

// Whether `fileName` (without a folder) names a temporary file of a save of `targetName`.
bool isSaveLeftoverName(const QString& fileName, const QString& targetName)
{
    if (!fileName.startsWith(targetName + SavingTag))
        return false;
    const QStringView suffix = QStringView(fileName).sliced(targetName.size() + SavingTag.size());
    if (suffix.size() != RandomLength)
        return false;
    for (const QChar c : suffix) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}

std::function<void(const QString&, const QString&)>& diskStepObserver()
{
    static std::function<void(const QString&, const QString&)> observer;
    return observer;
}

void diskStep(const char* step, const QString& path)
{
    if (const auto& observer = diskStepObserver())
        observer(QLatin1String(step), path);
}

// Makes the folder's entries (a rename, a removal) durable. A file system that cannot sync a
// folder has nothing more to do, so a failure here is not the save's failure.
void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
    diskStep("folder synced", folder);
}

void removeLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QString targetName = info.fileName();
    const QDateTime now = QDateTime::currentDateTime();
    QDir folder = info.absoluteDir();
    const QFileInfoList entries
        = folder.entryInfoList({targetName + SavingTag + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!isSaveLeftoverName(entry.fileName(), targetName) || entry.isSymLink())
            continue;
        if (entry.lastModified().msecsTo(now) < LeftoverMinimumAgeMs)
            continue;
        QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace

QString decodeTextLine(QByteArrayView bytes, bool startOfFile)
{
    if (startOfFile && bytes.startsWith(ByteOrderMark))
        bytes = bytes.sliced(ByteOrderMark.size());
    // Stateless: a sequence cut off at the line's end is an error, not something to wait for;
    // ConvertInitialBom: a mark inside the file is a character of its line.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

std::optional<QStringList> readTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // CR and LF never occur inside a UTF-8 sequence, so lines split on bytes are whole.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.append(decodeTextLine(QByteArrayView(bytes).sliced(start, i - start), start == 0));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(decodeTextLine(QByteArrayView(bytes).sliced(start), start == 0));
    return lines;
}

bool writeTextFileAtomically(const QString& path, const QString& text, QString* reason)
{
    const auto failWith = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const auto systemError = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    const QString target = finalPath(path);
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return failWith(systemError(QFileInfo(info.absolutePath()).exists() ? ENOTDIR : EACCES));
    // A file the host made read-only is not replaced behind their back.
    if (info.exists() && info.isDir())
        return failWith(systemError(EISDIR));
    if (info.exists() && !info.isWritable())
        return failWith(systemError(EACCES));

    QFile temp;
    for (int attempt = 0; attempt < 100 && !temp.isOpen(); ++attempt) {
        temp.setFileName(target + SavingTag + randomSuffix());
        temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!temp.isOpen())
        return failWith(temp.errorString());
    diskStep("temporary file made", temp.fileName());
    const auto fail = [&temp, &failWith](const QString& why) {
        temp.close();
        temp.remove();
        return failWith(why);
    };
    if (info.exists() && !temp.setPermissions(info.permissions()))
        return fail(temp.errorString());
    QByteArray bytes = text.toUtf8();
    // The reader drops a byte order mark at the start of a file: a text whose first character is
    // U+FEFF gets one before it, so that the character itself comes back.
    if (text.startsWith(QChar(0xFEFF)))
        bytes.prepend(ByteOrderMark.data(), ByteOrderMark.size());
#ifdef Q_OS_UNIX
    // Written straight to the descriptor: a write that stops short (a full disk, a size limit)
    // is asked again, so that the system names its reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(temp.handle(), bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemError(n < 0 ? errno : ENOSPC));
        done += n;
    }
    // On the disk before the rename, so that a power cut cannot leave an empty file in its place.
    if (::fdatasync(temp.handle()) != 0)
        return fail(systemError(errno));
#else
    // A buffered write that fails on its way to the disk (a full disk) shows only at the flush.
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(temp.errorString());
#endif
    temp.close();
    diskStep("temporary file written", temp.fileName());
    std::error_code error;
    std::filesystem::rename(nativePath(temp.fileName()), nativePath(target), error);
    if (error) {
        temp.remove();
        return failWith(systemError(error.value()));
    }
    diskStep("renamed", target);
    syncFolder(info.absolutePath());
    removeLeftovers(target);
    return true;
}

bool removeFileDurably(const QString& path, QString* reason)
{
    const QString target = finalPath(path);
#ifdef Q_OS_UNIX
    // A file only: a folder of that name is not ours to remove.
    if (::unlink(QFile::encodeName(target).constData()) != 0) {
        if (errno == ENOENT)
            return true;
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#else
    QFile file(target);
    if (!file.exists())
        return true;
    if (!file.remove()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
#endif
    diskStep("removed", target);
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void setDiskStepObserver(std::function<void(const QString& step, const QString& path)> observer)
{
    diskStepObserver() = std::move(observer);
}

} // namespace platform
