#include "support/LoopbackServer.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Made once with openssl for the tests: valid 2000 to 2100, for the address 127.0.0.1.
const char certificatePem[] = "-----BEGIN CERTIFICATE-----\n"
                              "MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w\n"
                              "LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM\n"
                              "CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABG2MMcCgxV4zKiUD\n"
                              "fHBKJly8rHm4RvnUAaqJOwZRzn31mCwtCaQvCEt2HLCwKg+srD6oQQKJXRSHPdny\n"
                              "mYITee6jQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV\n"
                              "HQ4EFgQUurK63/QNuqCqE6bVSwhV7s/scxswCgYIKoZIzj0EAwIDSAAwRQIgecmh\n"
                              "dks8hbM5q0bEYRsMZ3QXF5XZwggtWpdQHoRSHLUCIQCFlj4QZH0+AY/ukBAwFy6V\n"
                              "iqRHYEyFOFM/NJvlt0owTA==\n"
                              "-----END CERTIFICATE-----\n";
const char keyPem[] = "-----BEGIN PRIVATE KEY-----\n"
                      "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgGy6LUqpMVRY6FfHR\n"
                      "phwvyGsXhanCYZHajj8jlu+uCKWhRANCAARtjDHAoMVeMyolA3xwSiZcvKx5uEb5\n"
                      "1AGqiTsGUc599ZgsLQmkLwhLdhywsCoPrKw+qEECiV0Uhz3Z8pmCE3nu\n"
                      "-----END PRIVATE KEY-----\n";

} // namespace

LoopbackServer::LoopbackServer(Transport transport)
    : transport_(transport)
{
    if (transport == Transport::Tls) {
        auto* secure = new QSslServer;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate());
        configuration.setPrivateKey(QSslKey(QByteArray(keyPem), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        secure->setSslConfiguration(configuration);
        // The connection is handed over once the handshake is done.
        connect(secure, &QSslServer::pendingConnectionAvailable, this, &LoopbackServer::serve);
        server_.reset(secure);
    } else {
        server_ = std::make_unique<QTcpServer>();
        connect(server_.get(), &QTcpServer::newConnection, this, &LoopbackServer::serve);
    }
    server_->listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() = default;

QSslCertificate LoopbackServer::certificate() { return QSslCertificate(QByteArray(certificatePem)); }

QString LoopbackServer::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(transport_ == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(server_->serverPort());
}

QString LoopbackServer::refusingAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QByteArray LoopbackServer::reply(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extraHeaders)
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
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
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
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
                connect(socket, &QTcpSocket::disconnected, this, [this] {
                    if (holding_) // after the release, the server itself closes
                        clientHungUp = true;
                });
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
    connect(&client, &QTcpSocket::connected, &client,
            [&] { client.write("GET /sentinel HTTP/1.1\r\nHost: x\r\n\r\n"); });
    connect(&client, &QTcpSocket::readyRead, &client, [&] { received += client.readAll(); });
    connect(&client, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&client, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    client.connectToHost(QHostAddress::LocalHost, server.server_->serverPort());
    deadline.start(5000);
    loop.exec();
    received += client.readAll();
    return received.endsWith("sentinel");
}
