// Reads an HTTP/1.1 response as its bytes arrive: the status line, the header lines and the body,
// whether the body's length is given, it comes in chunks or it ends when the server closes the
// connection. Every part is bounded, so that a server which never stops sending (an endless header
// line, header lines without end, an endless body) cannot fill the memory: past a limit the
// response is too long and nothing more of it is read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

namespace platform {

class HttpResponse {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    enum class Progress {
        More,      // the response goes on
        Complete,  // status, headers and the whole body are in
        TooLong,   // a line, the header or the body passed its limit
        Malformed, // not an HTTP response, or a body whose framing is broken
        Cut,       // the connection closed before the response was complete
    };

    // The status line, the header lines and any chunk trailers together; generous, as a real
    // header is a few hundred bytes.
    static constexpr qsizetype HeaderLimit = 64 * 1024;
    // Any one of those lines, and any chunk size line.
    static constexpr qsizetype LineLimit = 16 * 1024;

    // bodyLimit: the most bytes the body may have; 0 sets no limit.
    explicit HttpResponse(qint64 bodyLimit = 0)
        : bodyLimit_(bodyLimit)
    {
    }

    // Takes the next bytes of the response. Once the result is other than More, it stays so and
    // nothing more is taken.
    Progress feed(QByteArrayView bytes);
    // The server closed the connection: a body that runs until then is complete.
    Progress closed();

    // The status of the final response; 1xx interim responses are skipped. 0 while the status
    // line is not read, which stays so when that line itself is too long.
    int status() const { return status_; }
    const Headers& headers() const { return headers_; }
    const QByteArray& body() const { return body_; }

private:
    enum class Stage { StatusLine, HeaderLines, FixedBody, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailers, Over };

    Progress line(const QByteArray& text);
    Progress headerEnd();
    void bodyBytes(QByteArrayView& bytes);
    Progress finish(Progress result);

    qint64 bodyLimit_;
    Stage stage_ = Stage::StatusLine;
    Progress result_ = Progress::More;
    QByteArray line_;           // a line not yet ended
    qsizetype headerBytes_ = 0; // of the status, header and trailer lines so far
    qint64 remaining_ = 0;      // of a body of known length, or of the chunk under way
    int status_ = 0;
    Headers headers_;
    QByteArray body_;
};

} // namespace platform
