#include "platform/HttpGet.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <utility>

namespace platform {

namespace {

// The most the socket holds between two reads, and the most read in one go: the event loop
// runs between the pieces of an answer, however fast it comes.
constexpr qint64 ReadPiece = 64 * 1024;

int networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QByteArray requestFor(const QUrl& url)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    // The connection serves this one request, and its end may end the body. The body is asked
    // for as it is: nothing here decompresses it.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host
        + "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

} // namespace

HttpGet::HttpGet(QObject* parent)
    : QObject(parent)
{
}

HttpGet::~HttpGet() { abort(); }

void HttpGet::Get(const QString& address)
{
    abort();
    busy_ = true;
    url_ = QUrl(address);
    const QString scheme = url_.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    if (!url_.isValid() || (scheme != QLatin1String("http") && !secure)) {
        failLater(QNetworkReply::ProtocolUnknownError);
        return;
    }
    if (url_.host().isEmpty()) {
        failLater(QNetworkReply::HostNotFoundError);
        return;
    }
    // Without TLS on this machine an https address fails as a secure connection that could not
    // be made; it never goes out in plain text.
#if QT_CONFIG(ssl)
    const bool tlsMissing = secure && !QSslSocket::supportsSsl();
#else
    const bool tlsMissing = secure;
#endif
    if (tlsMissing) {
        failLater(QNetworkReply::SslHandshakeFailedError);
        return;
    }

    response_ = std::make_unique<HttpResponse>(bodyLimit_);
    QTcpSocket* socket = nullptr;
#if QT_CONFIG(ssl)
    if (secure)
        socket = new QSslSocket(this);
#endif
    if (!socket)
        socket = new QTcpSocket(this);
    socket_ = socket;
    // Straight to the server: no proxy, whatever the environment says.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(ReadPiece);
    connect(socket, &QIODevice::readyRead, this, &HttpGet::readAnswer);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpGet::connectionEnded);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HttpGet::socketFailed);
    const quint16 port = quint16(url_.port(secure ? 443 : 80));
#if QT_CONFIG(ssl)
    if (auto* encrypted = qobject_cast<QSslSocket*>(socket)) {
        // The server must prove who it is: a certificate that does not check out fails the request.
        encrypted->setPeerVerifyMode(QSslSocket::VerifyPeer);
        connect(encrypted, &QSslSocket::encrypted, this, &HttpGet::sendRequest);
        encrypted->connectToHostEncrypted(url_.host(), port);
        return;
    }
#endif
    connect(socket, &QAbstractSocket::connected, this, &HttpGet::sendRequest);
    socket->connectToHost(url_.host(), port);
}

void HttpGet::abort()
{
    ++request_;
    busy_ = false;
    dropSocket();
    response_.reset();
}

void HttpGet::dropSocket()
{
    QTcpSocket* socket = socket_.data();
    socket_.clear();
    if (!socket)
        return;
    socket->disconnect(this);
    // Closed at once: a server still sending is told straight away that nobody reads any more.
    socket->abort();
    socket->deleteLater();
}

void HttpGet::sendRequest()
{
    if (socket_)
        socket_->write(requestFor(url_));
}

void HttpGet::readAnswer()
{
    if (!socket_)
        return;
    auto progress = HttpResponse::Progress::More;
    while (progress == HttpResponse::Progress::More && socket_->bytesAvailable() > 0)
        progress = response_->feed(socket_->read(ReadPiece));
    conclude(progress);
}

void HttpGet::connectionEnded()
{
    if (!socket_)
        return;
    auto progress = response_->feed(socket_->readAll());
    if (progress == HttpResponse::Progress::More)
        progress = response_->closed();
    conclude(progress);
}

void HttpGet::socketFailed()
{
    if (!socket_)
        return;
    const QAbstractSocket::SocketError failure = socket_->error();
    if (failure == QAbstractSocket::RemoteHostClosedError)
        connectionEnded();
    else
        failLater(networkError(failure));
}

// Reported on a later turn of the event loop: a connection may fail while Get() still runs, and
// its caller expects the outcome only after Get() has returned.
void HttpGet::failLater(int code)
{
    dropSocket();
    response_.reset();
    QTimer::singleShot(0, this, [this, code, request = request_] {
        if (request != request_ || !busy_)
            return;
        busy_ = false;
        emit error(code);
    });
}

void HttpGet::conclude(HttpResponse::Progress progress)
{
    using Progress = HttpResponse::Progress;
    if (progress == Progress::More)
        return;
    // Everything is settled before the outcome is told: its handler may start another request,
    // run a modal loop or delete this object.
    dropSocket();
    busy_ = false;
    const std::unique_ptr<HttpResponse> response = std::move(response_);
    const QString url = url_.toString();
    switch (progress) {
    case Progress::Complete:
        emit pageReceived(url, response->status(), response->headers(), QString::fromUtf8(response->body()));
        break;
    case Progress::TooLong:
        emit pageTooLong(url, response->status(), response->headers());
        break;
    case Progress::Malformed:
        emit error(QNetworkReply::ProtocolFailure);
        break;
    case Progress::Cut:
    case Progress::More:
        emit error(QNetworkReply::RemoteHostClosedError);
        break;
    }
}

} // namespace platform
