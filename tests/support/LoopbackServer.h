// A tiny HTTP server on 127.0.0.1 for the tests: answers every request with one canned reply.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    LoopbackServer();

    // Address of the server, "http://127.0.0.1:<port>".
    QString address() const;
    // An address where nothing listens, for a refused connection.
    static QString refusingAddress();

    // A complete reply with the given status line and body (Content-Length set).
    static QByteArray reply(const QByteArray& statusLine, const QByteArray& body,
                            const QByteArray& extraHeaders = {});

    // Sends `raw` to every request, after `delayMs` when non-zero.
    void answerWith(const QByteArray& raw, int delayMs = 0);

    QStringList requestedPaths;

private:
    void serve();

    QTcpServer server_;
    QByteArray raw_;
    int delayMs_ = 0;
};
