// One HTTP GET: asynchronous, no redirects followed, no proxy, the body asked for uncompressed, the
// server's certificate checked for https, and exactly one outcome per request. Any answer the server gives, an error
// page or a redirect included, is a received page; only a failure to get an answer at all is an error. The answer is
// read on the event loop's own thread, a bounded piece at a time, and every part of it is bounded: a header longer than
// HttpResponse allows, or a body longer than the limit set, is not read to its end; the request
// stops there and the connection is closed, so that a server which never stops sending can
// neither fill the memory nor keep the connection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/HttpGetResponse.h"

#include <memory>

class QTcpSocket;

namespace platform {

class HttpGet : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // Starts the request and returns at once; a request still under way is dropped first.
    void Get(const QString& address);
    // Drops the request under way, if any; it then reports nothing.
    void abort();
    bool busy() const { return busy_; }

    // The most bytes of a body that a page may have; 0, the default, sets no limit.
    void setBodyLimit(qint64 bytes) { bodyLimit_ = bytes; }

signals:
    void pageReceived(const QString& url, int status, const platform::HttpGet::Headers& headers, const QString& body);
    // The server's answer had a header or a body longer than its limit; what came of it is
    // dropped. status is 0 when the status line itself was too long.
    void pageTooLong(const QString& url, int status, const platform::HttpGet::Headers& headers);
    // code: the toolkit's numeric network error (QNetworkReply::NetworkError): 1 connection
    // refused, 2 closed before the answer was whole, 3 host not found, 6 secure connection
    // failed (a certificate that does not check out, or no TLS on this machine), 301 not an
    // http or https address, 399 not an HTTP answer.
    void error(int code);

private:
    void sendRequest();
    void readAnswer();
    void connectionEnded();
    void socketFailed();
    void conclude(HttpResponse::Progress progress);
    void failLater(int code);
    void dropSocket();

    QPointer<QTcpSocket> socket_;
    std::unique_ptr<HttpResponse> response_;
    QUrl url_;
    quint64 request_ = 0; // counts the requests, so that a late report of an older one is ignored
    bool busy_ = false;
    qint64 bodyLimit_ = 0;
};

} // namespace platform
