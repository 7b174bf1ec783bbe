// A tiny HTTP server on 127.0.0.1 for the tests: answers every request with one canned reply.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class QSslCertificate;

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    // Tls: https, with a self-signed certificate for 127.0.0.1 that no client trusts by default.
    enum class Transport { Plain, Tls };
    explicit LoopbackServer(Transport transport = Transport::Plain);
    ~LoopbackServer() override;

    // Address of the server, "http://127.0.0.1:<port>" (https for Tls).
    QString address() const;
    // The certificate a Tls server shows.
    static QSslCertificate certificate();
    // An address where nothing listens, for a refused connection.
    static QString refusingAddress();

    // A complete reply with the given status line and body (Content-Length set).
    static QByteArray reply(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extraHeaders = {});
    // A reply whose body comes in the given chunks (chunked transfer coding).
    static QByteArray chunkedReply(const QByteArray& statusLine, const QList<QByteArray>& chunks);
    // A reply without a length, whose body ends when the server closes the connection.
    static QByteArray closingReply(const QByteArray& statusLine, const QByteArray& body);

    // Sends `raw` to every request, after `delayMs` when non-zero.
    void answerWith(const QByteArray& raw, int delayMs = 0);
    // Holds every reply until releaseReplies(), which sends the reply to each request still
    // connected, then answers at once again.
    void holdReplies() { holding_ = true; }
    void releaseReplies();
    // Runs one whole request and reply with a server of its own, on the event loop. Whatever the
    // network delivered to this process before it starts has been handled by the time it
    // returns, so a "nothing more happens" check may follow it. False when it failed.
    static bool roundTrip();
    // Answers with a 200 status and a body that never ends: `start`, then `filler` over and
    // over, as fast as the client takes it, until the client hangs up.
    void answerEndlessly(const QByteArray& start, const QByteArray& filler);
    // Answers with a status line and then a header that never ends: one header line that goes on
    // for ever, or header lines without end. As fast as the client takes it, or a few bytes
    // every `intervalMs` when non-zero.
    enum class EndlessHeader { OneLine, ManyLines };
    void answerWithEndlessHeader(EndlessHeader kind, int intervalMs = 0);

    QStringList requestedPaths;
    QList<QByteArray> requestHeads; // each request's lines, up to the blank line
    qint64 endlessBytesSent = 0;    // of the endless answer
    bool clientHungUp = false;      // the client closed the endless answer's or a held reply's connection

private:
    void serve();
    void sendEndlessly(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> server_;
    Transport transport_;
    QByteArray raw_;
    int delayMs_ = 0;
    bool endless_ = false;
    QByteArray head_, filler_; // of the endless answer
    int intervalMs_ = 0;
    bool holding_ = false;
    QList<QPointer<QTcpSocket>> held_;
};
