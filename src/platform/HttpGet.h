// One HTTP GET over the toolkit's network access: asynchronous, no redirects followed, and exactly
// one outcome per request. Any answer the server gives, an error page or a redirect included, is
// a received page; only a failure to get an answer at all is an error.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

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
    bool busy() const { return !reply_.isNull(); }

signals:
    void pageReceived(const QString& url, int status, const platform::HttpGet::Headers& headers,
                      const QString& body);
    // code: the toolkit's numeric network error (QNetworkReply::NetworkError).
    void error(int code);

private:
    void finished();

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
};

} // namespace platform
