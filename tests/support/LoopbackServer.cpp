#include "support/LoopbackServer.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

LoopbackServer::LoopbackServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::serve);
}

QString LoopbackServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QString LoopbackServer::refusingAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QByteArray LoopbackServer::reply(const QByteArray& statusLine, const QByteArray& body,
                                 const QByteArray& extraHeaders)
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/xml\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray LoopbackServer::chunkedReply(const QByteArray& statusLine, const QList<QByteArray>& chunks)
{
    QByteArray raw = "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const QByteArray& chunk : chunks)
        raw += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    return raw + "0\r\n\r\n";
}

QByteArray LoopbackServer::closingReply(const QByteArray& statusLine, const QByteArray& body)
{
    return "HTTP/1.0 " + statusLine + "\r\nContent-Type: text/xml\r\n\r\n" + body;
}

void LoopbackServer::answerWith(const QByteArray& raw, int delayMs)
{
    raw_ = raw;
    delayMs_ = delayMs;
}

void LoopbackServer::answerEndlessly(const QByteArray& start, const QByteArray& filler)
{
    endless_ = true;
    head_ = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n" + start;
    filler_ = filler;
    intervalMs_ = 0;
}

void LoopbackServer::answerWithEndlessHeader(EndlessHeader kind, int intervalMs)
{
    endless_ = true;
    head_ = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
    if (kind == EndlessHeader::OneLine) {
        head_ += "X-Padding: ";
        filler_ = QByteArray(intervalMs > 0 ? 8 : 16 * 1024, 'p');
    } else {
        filler_ = "X-Padding: " + QByteArray(64, 'p') + "\r\n";
    }
    intervalMs_ = intervalMs;
}

void LoopbackServer::sendEndlessly(QTcpSocket* socket)
{
    socket->write(head_);
    endlessBytesSent = head_.size();
    connect(socket, &QTcpSocket::disconnected, this, [this] { clientHungUp = true; });
    auto send = [this, socket] {
        socket->write(filler_);
        endlessBytesSent += filler_.size();
    };
    if (intervalMs_ > 0) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, send] {
            if (socket->state() == QAbstractSocket::ConnectedState)
                send();
        });
        timer->start(intervalMs_);
        return;
    }
    auto more = [socket, send] {
        // Keeps a little queued, so that the server's own memory stays small too.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024)
            send();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    more();
}

void LoopbackServer::serve()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> firstLine = request->left(request->indexOf("\r\n")).split(' ');
            requestedPaths.append(QString::fromLatin1(firstLine.value(1)));
            requestHeads.append(request->left(request->indexOf("\r\n\r\n")));
            if (endless_) {
                sendEndlessly(socket);
                return;
            }
            if (holding_) {
                held_.append(socket);
                connect(socket, &QTcpSocket::disconnected, this, [this] { clientHungUp = true; });
                return;
            }
            const QByteArray raw = raw_;
            auto send = [socket, raw] {
                socket->write(raw);
                socket->disconnectFromHost();
            };
            if (delayMs_ > 0)
                QTimer::singleShot(delayMs_, socket, send);
            else
                send();
        });
    }
}

void LoopbackServer::releaseReplies()
{
    holding_ = false;
    for (const QPointer<QTcpSocket>& socket : std::exchange(held_, {})) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        socket->write(raw_);
        socket->disconnectFromHost();
    }
}

bool LoopbackServer::roundTrip()
{
    LoopbackServer server;
    server.answerWith(reply("200 OK", "sentinel"));
    QTcpSocket client;
    QByteArray received;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&client, &QTcpSocket::connected, &client, [&] { client.write("GET /sentinel HTTP/1.1\r\nHost: x\r\n\r\n"); });
    connect(&client, &QTcpSocket::readyRead, &client, [&] { received += client.readAll(); });
    connect(&client, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&client, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    client.connectToHost(QHostAddress::LocalHost, server.server_.serverPort());
    deadline.start(5000);
    loop.exec();
    received += client.readAll();
    return received.endsWith("sentinel");
}
