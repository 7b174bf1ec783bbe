#include "platform/TextLineReader.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr qint64 ChunkSize = 64 * 1024;

// The first CR or LF in [from, to), or `to`.
const char* firstLineEnd(const char* from, const char* to)
{
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', std::size_t(to - from)));
    const char* limit = lf ? lf : to;
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', std::size_t(limit - from)));
    return cr ? cr : limit;
}
} // namespace

TextLineReader::TextLineReader(const QString& path, qsizetype maxLineBytes)
    : file_(path)
    , maxLineBytes_(maxLineBytes)
{
    if (!path.isEmpty())
        (void)file_.open(QIODevice::ReadOnly);
}

bool TextLineReader::fill()
{
    if (!file_.isOpen())
        return false;
    // What has been handed out goes first, so the buffer holds at most a line and a chunk.
    buffer_.remove(0, at_);
    at_ = 0;
    const qsizetype held = buffer_.size();
    buffer_.resize(held + ChunkSize);
    const qint64 read = file_.read(buffer_.data() + held, ChunkSize);
    buffer_.resize(held + qMax<qint64>(read, 0));
    return read > 0;
}

bool TextLineReader::atEnd() { return at_ >= buffer_.size() && !fill(); }

QString TextLineReader::readLine()
{
    qsizetype searched = 0; // bytes after at_ known to hold no line end
    qsizetype end = at_;
    for (;;) {
        const char* data = buffer_.constData();
        end = firstLineEnd(data + at_ + searched, data + buffer_.size()) - data;
        // A CR as the last byte read so far may be the first half of a CR LF: read on to see.
        const bool found = end < buffer_.size() && (buffer_[end] == '\n' || end + 1 < buffer_.size());
        if (found)
            break;
        searched = end - at_; // fill() moves the unread bytes to the front
        if (maxLineBytes_ >= 0 && searched > maxLineBytes_) {
            buffer_.remove(at_ + maxLineBytes_, searched - maxLineBytes_);
            searched = maxLineBytes_;
        }
        if (!fill()) {
            end = at_ + searched;
            break; // the end of the file ends the last line
        }
    }
    const qsizetype length = maxLineBytes_ >= 0 ? std::min(end - at_, maxLineBytes_) : end - at_;
    const QString line = decodeTextLine(QByteArrayView(buffer_.constData() + at_, length), firstLine_);
    firstLine_ = false;
    at_ = end;
    if (at_ < buffer_.size()) {
        const bool crlf = buffer_[at_] == '\r' && at_ + 1 < buffer_.size() && buffer_[at_ + 1] == '\n';
        at_ += crlf ? 2 : 1;
    }
    return line;
}

} // namespace platform
