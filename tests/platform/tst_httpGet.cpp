#include "platform/HttpGet.h"
#include "platform/HttpGetResponse.h"
#include "support/LoopbackServer.h"

#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtTest>

using Progress = platform::HttpResponse::Progress;
Q_DECLARE_METATYPE(Progress)

namespace {

QByteArray headerLines(int count, int valueSize)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "X-" + QByteArray::number(i) + ": " + QByteArray(valueSize, 'v') + "\r\n";
    return lines;
}

} // namespace

class TestHttpGet : public QObject {
    Q_OBJECT
private slots:
    // How a response is read, whether it arrives at once, byte by byte or in odd pieces.
    void response_data()
    {
        using platform::HttpResponse;
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("closed"); // the server closes the connection after `raw`
        QTest::addColumn<int>("bodyLimit");
        QTest::addColumn<Progress>("progress");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("lastHeader"); // "name: value" of the last header, when given

        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
        QTest::newRow("length") << ok + "Content-Length:  5 \r\n\r\nhello" << false << 0 << Progress::Complete << 200
                                << QByteArray("hello") << QByteArray("Content-Length: 5");
        QTest::newRow("bytes after the length ignored")
            << ok + "Content-Length: 2\r\n\r\nhello" << false << 0 << Progress::Complete << 200 << QByteArray("he")
            << QByteArray();
        QTest::newRow("chunks, extension and trailer")
            << chunked + "5;name=x\r\nhello\r\nA\r\n, world!!!\r\n0\r\nX-Trailer: t\r\n\r\n"
            << false << 0 << Progress::Complete << 200 << QByteArray("hello, world!!!")
            << QByteArray("Transfer-Encoding: chunked");
        QTest::newRow("chunks win over a length") << ok
                + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n"
                  "2\r\nhi\r\n0\r\n\r\n" << false << 0
                                                  << Progress::Complete << 200 << QByteArray("hi") << QByteArray();
        QTest::newRow("until closed") << QByteArray("HTTP/1.0 200 OK\r\n\r\nall of it") << true << 0
                                      << Progress::Complete << 200 << QByteArray("all of it") << QByteArray();
        QTest::newRow("until closed, still open") << QByteArray("HTTP/1.0 200 OK\r\n\r\nall of it") << false << 0
                                                  << Progress::More << 200 << QByteArray("all of it") << QByteArray();
        QTest::newRow("interim answer skipped")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx") << false
            << 0 << Progress::Complete << 404 << QByteArray("x") << QByteArray("Content-Length: 1");
        QTest::newRow("no body after 204") << QByteArray("HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n")
                                           << false << 0 << Progress::Complete << 204 << QByteArray() << QByteArray();
        QTest::newRow("bare line feeds, folded header")
            << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\nX-Folded:  one \n\ttwo\n\nok") << false << 0
            << Progress::Complete << 200 << QByteArray("ok") << QByteArray("X-Folded: one two");
        QTest::newRow("longest line and a large header taken")
            << ok + "X-Long: " + QByteArray(HttpResponse::LineLimit - 8, 'l') + "\r\n" + headerLines(3, 15000)
                + "Content-Length: 2\r\n\r\nok"
            << false << 0 << Progress::Complete << 200 << QByteArray("ok") << QByteArray();

        // No whole answer: the connection closed early, or what came is no HTTP answer.
        QTest::newRow("nothing at all") << QByteArray() << true << 0 << Progress::Cut << 0 << QByteArray()
                                        << QByteArray();
        QTest::newRow("cut in the header")
            << ok + "Content-Len" << true << 0 << Progress::Cut << 200 << QByteArray() << QByteArray();
        QTest::newRow("cut in the body") << ok + "Content-Length: 10\r\n\r\nshort" << true << 0 << Progress::Cut << 200
                                         << QByteArray("short") << QByteArray();
        QTest::newRow("cut in the chunks")
            << chunked + "5\r\nhel" << true << 0 << Progress::Cut << 200 << QByteArray("hel") << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-Server\r\n") << false << 0 << Progress::Malformed << 0
                                  << QByteArray() << QByteArray();
        QTest::newRow("bad chunk size") << chunked + "zz\r\n"
                                        << false << 0 << Progress::Malformed << 200 << QByteArray() << QByteArray();
        QTest::newRow("chunk longer than its size")
            << chunked + "5\r\nhelloX\r\n"
            << false << 0 << Progress::Malformed << 200 << QByteArray("hello") << QByteArray();
        QTest::newRow("two lengths") << ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello" << false << 0
                                     << Progress::Malformed << 200 << QByteArray() << QByteArray();

        // Past a limit nothing more is read.
        QTest::newRow("line one byte too long")
            << ok + "X-Long: " + QByteArray(HttpResponse::LineLimit - 7, 'l') + "\r\n"
            << false << 0 << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("endless header line") << ok + "X-Long: " + QByteArray(1 << 20, 'l') << false << 0
                                             << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("endless header lines")
            << ok + headerLines(20000, 10) << false << 0 << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("endless interim answers") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(10000) << false
                                                 << 0 << Progress::TooLong << 0 << QByteArray() << QByteArray();
        QTest::newRow("endless status line") << QByteArray("HTTP/1.1 200 ") + QByteArray(1 << 20, 'O') << false << 0
                                             << Progress::TooLong << 0 << QByteArray() << QByteArray();
        QTest::newRow("endless chunk size line") << chunked + "5;" + QByteArray(1 << 20, 'x') << false << 0
                                                 << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("endless trailer") << chunked + "0\r\n" + headerLines(20000, 10) << false << 0
                                         << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("body at the limit") << ok + "Content-Length: 10\r\n\r\n0123456789" << false << 10
                                           << Progress::Complete << 200 << QByteArray("0123456789") << QByteArray();
        QTest::newRow("length over the limit, before any of the body")
            << ok + "Content-Length: 11\r\n\r\n"
            << false << 10 << Progress::TooLong << 200 << QByteArray() << QByteArray();
        QTest::newRow("chunks over the limit")
            << chunked + "6\r\n012345\r\n5\r\n"
            << false << 10 << Progress::TooLong << 200 << QByteArray("012345") << QByteArray();
        QTest::newRow("until closed, over the limit") << QByteArray("HTTP/1.0 200 OK\r\n\r\n0123456789A") << true << 10
                                                      << Progress::TooLong << 200 << QByteArray() << QByteArray();
    }
    void response()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, closed);
        QFETCH(int, bodyLimit);
        QFETCH(Progress, progress);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, lastHeader);
        for (const qsizetype piece : {raw.size(), qsizetype(1), qsizetype(7)}) {
            platform::HttpResponse response(bodyLimit);
            Progress got = Progress::More;
            for (qsizetype at = 0; at < raw.size() && got == Progress::More; at += piece)
                got = response.feed(QByteArrayView(raw).sliced(at, std::min(piece, raw.size() - at)));
            if (closed)
                got = response.closed();
            const QByteArray in = "in pieces of " + QByteArray::number(piece);
            QVERIFY2(got == progress, in.constData());
            QVERIFY2(response.status() == status, in.constData());
            if (progress != Progress::TooLong)
                QVERIFY2(response.body() == body, in.constData());
            if (!lastHeader.isEmpty()) {
                QVERIFY2(!response.headers().isEmpty(), in.constData());
                QCOMPARE(response.headers().constLast().first + ": " + response.headers().constLast().second,
                         lastHeader);
            }
            // The outcome stays, whatever follows.
            QVERIFY(response.feed("HTTP/1.1 200 OK\r\n\r\n") == progress || progress == Progress::More);
        }
    }

    // Every answer from the server is a page, whatever its status; redirects are not followed.
    void answersArePages_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("ok") << LoopbackServer::reply("200 OK", "<a>é</a>") << 200 << "<a>é</a>";
        QTest::newRow("not found") << LoopbackServer::reply("404 Not Found", "<h1>gone</h1>") << 404 << "<h1>gone</h1>";
        QTest::newRow("server error") << LoopbackServer::reply("500 Internal Server Error", "oops") << 500 << "oops";
        // The network layer files these under protocol and proxy errors, yet they are answers too.
        QTest::newRow("bad request") << LoopbackServer::reply("400 Bad Request", "bad") << 400 << "bad";
        QTest::newRow("proxy authentication")
            << LoopbackServer::reply("407 Proxy Authentication Required", "who") << 407 << "who";
        QTest::newRow("teapot") << LoopbackServer::reply("418 I'm a teapot", "tea") << 418 << "tea";
        QTest::newRow("redirect") << LoopbackServer::reply("301 Moved Permanently", "moved",
                                                           "Location: http://127.0.0.1:1/elsewhere\r\n")
                                  << 301 << "moved";
        QTest::newRow("empty") << LoopbackServer::reply("200 OK", "") << 200 << "";
        // The "é" is split across two chunks: the body is decoded whole.
        QTest::newRow("chunked") << LoopbackServer::chunkedReply("200 OK", {"<a>\xC3", "\xA9</a>"}) << 200
                                 << "<a>é</a>";
        QTest::newRow("ends by closing") << LoopbackServer::closingReply("404 Not Found", "gone") << 404 << "gone";
    }
    void answersArePages()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, status);
        QFETCH(QString, body);
        LoopbackServer server;
        server.answerWith(raw);
        platform::HttpGet get;
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        get.Get(server.address() + "/Updates/zentrivo.xml");
        QVERIFY(pages.wait(5000));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(pages.at(0).at(1).toInt(), status);
        QCOMPARE(pages.at(0).at(3).toString(), body);
        QCOMPARE(server.requestedPaths, QStringList{"/Updates/zentrivo.xml"});
        // Nothing here decompresses a body: it is asked for as it is.
        QVERIFY(server.requestHeads.at(0).contains("\r\nAccept-Encoding: identity\r\n"));
        QVERIFY(!get.busy());
    }

    // No answer, or none that is whole: the error comes once, and only after Get() has returned.
    void noAnswerIsAnError_data()
    {
        QTest::addColumn<QString>("address"); // empty: the server's
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("code");
        QTest::newRow("refused") << LoopbackServer::refusingAddress() << QByteArray()
                                 << int(QNetworkReply::ConnectionRefusedError);
        QTest::newRow("closed without a reply") << "" << QByteArray() << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("closed within the body")
            << "" << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort")
            << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("not HTTP") << "" << QByteArray("SSH-2.0-Server\r\n") << int(QNetworkReply::ProtocolFailure);
        QTest::newRow("not http") << "ftp://127.0.0.1/Updates/zentrivo.xml" << QByteArray()
                                  << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("no host") << "http:///Updates/zentrivo.xml" << QByteArray()
                                 << int(QNetworkReply::HostNotFoundError);
    }
    void noAnswerIsAnError()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, raw);
        QFETCH(int, code);
        LoopbackServer server;
        server.answerWith(raw);
        platform::HttpGet get;
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        get.Get(address.isEmpty() ? server.address() : address);
        QCOMPARE(errors.count(), 0);
        QVERIFY(get.busy());
        QVERIFY(errors.wait(5000));
        QCOMPARE(errors.at(0).at(0).toInt(), code);
        QCOMPARE(pages.count(), 0);
        QVERIFY(!get.busy());
        QVERIFY(LoopbackServer::roundTrip());
        QCOMPARE(errors.count(), 1);
    }

    // A body up to the limit is a page; one byte more is too long, and nothing of it is kept.
    void bodyLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("page");
        QTest::newRow("at the limit") << 100 << true;
        QTest::newRow("one byte over") << 101 << false;
        QTest::newRow("far over") << 3 * 1024 * 1024 << false;
    }
    void bodyLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, page);
        LoopbackServer server;
        server.answerWith(LoopbackServer::reply("404 Not Found", QByteArray(size, 'x')));
        platform::HttpGet get;
        get.setBodyLimit(100);
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy tooLong(&get, &platform::HttpGet::pageTooLong);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        get.Get(server.address());
        QTRY_COMPARE_WITH_TIMEOUT(pages.count() + tooLong.count() + errors.count(), 1, 5000);
        QCOMPARE(pages.count(), page ? 1 : 0);
        QCOMPARE(tooLong.count(), page ? 0 : 1);
        if (page)
            QCOMPARE(pages.at(0).at(3).toString(), QString(size, 'x'));
        else
            QCOMPARE(tooLong.at(0).at(1).toInt(), 404);
        QVERIFY(!get.busy());
        QVERIFY(LoopbackServer::roundTrip());
        QCOMPARE(pages.count() + tooLong.count() + errors.count(), 1);
    }

    // A server that never stops sending, in the body or in the header: the request ends once a
    // limit is passed and hangs up, while the event loop goes on serving timers.
    void endlessAnswerIsCutOff_data()
    {
        QTest::addColumn<int>("header"); // the endless header's kind; -1 for an endless body
        QTest::addColumn<qint64>("bodyLimit");
        QTest::newRow("endless body") << -1 << qint64(64 * 1024);
        // The header is bounded whether or not the body is.
        QTest::newRow("one endless header line") << int(LoopbackServer::EndlessHeader::OneLine) << qint64(0);
        QTest::newRow("header lines without end") << int(LoopbackServer::EndlessHeader::ManyLines) << qint64(0);
    }
    void endlessAnswerIsCutOff()
    {
        QFETCH(int, header);
        QFETCH(qint64, bodyLimit);
        LoopbackServer server;
        if (header < 0)
            server.answerEndlessly("<Update><CurrentVersion>9.9.9</CurrentVersion>", QByteArray(16 * 1024, ' '));
        else
            server.answerWithEndlessHeader(LoopbackServer::EndlessHeader(header));
        platform::HttpGet get;
        get.setBodyLimit(bodyLimit);
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy tooLong(&get, &platform::HttpGet::pageTooLong);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        // The loop turns between the request and its outcome (the whole exchange may take less
        // than a millisecond, so the ticker fires on every turn).
        int ticks = 0, ticksAtOutcome = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        connect(&get, &platform::HttpGet::pageTooLong, this, [&] { ticksAtOutcome = ticks; });
        ticker.start(0);
        get.Get(server.address());
        QVERIFY(tooLong.wait(5000));
        QCOMPARE(tooLong.at(0).at(1).toInt(), 200);
        QCOMPARE(pages.count() + errors.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(server.clientHungUp, 5000);
        QVERIFY(ticksAtOutcome > 0);
        QVERIFY(!get.busy());
    }

    // An https server must show a certificate that this machine trusts: else the request fails
    // as a secure connection that could not be made, and no request is sent. Trusted, the same
    // server answers.
    void certificateIsChecked_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("self-signed") << false;
        QTest::newRow("trusted") << true;
    }
    void certificateIsChecked()
    {
        QFETCH(bool, trusted);
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS on this machine");
        LoopbackServer server(LoopbackServer::Transport::Tls);
        server.answerWith(LoopbackServer::reply("200 OK", "<a/>"));
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(before); });
        if (trusted) {
            QSslConfiguration trusting = before;
            trusting.addCaCertificate(LoopbackServer::certificate());
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        platform::HttpGet get;
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        get.Get(server.address() + "/Updates/zentrivo.xml");
        QTRY_COMPARE_WITH_TIMEOUT(pages.count() + errors.count(), 1, 5000);
        QCOMPARE(pages.count(), trusted ? 1 : 0);
        if (trusted) {
            QCOMPARE(pages.at(0).at(3).toString(), QString("<a/>"));
            QCOMPARE(server.requestedPaths, QStringList{"/Updates/zentrivo.xml"});
        } else {
            QCOMPARE(errors.at(0).at(0).toInt(), int(QNetworkReply::SslHandshakeFailedError));
            QVERIFY(server.requestedPaths.isEmpty());
        }
    }

    // The server answers after the request was dropped: a second request, answered at the same
    // moment, shows that the late reply would have arrived by then.
    void abortedRequestReportsNothing()
    {
        LoopbackServer server;
        server.answerWith(LoopbackServer::reply("200 OK", "late"));
        server.holdReplies();
        platform::HttpGet get, witness;
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        QSignalSpy witnessed(&witness, &platform::HttpGet::pageReceived);
        get.Get(server.address());
        QTRY_COMPARE(server.requestedPaths.size(), 1);
        witness.Get(server.address());
        QTRY_COMPARE(server.requestedPaths.size(), 2);
        get.abort();
        server.releaseReplies();
        QVERIFY(witnessed.wait(5000));
        QVERIFY(LoopbackServer::roundTrip());
        QCOMPARE(pages.count() + errors.count(), 0);
        QVERIFY(!get.busy());
    }

    // Dropping the request while the header still trickles in closes the connection at once.
    void abortClosesTheConnection()
    {
        LoopbackServer server;
        server.answerWithEndlessHeader(LoopbackServer::EndlessHeader::OneLine, 10);
        platform::HttpGet get;
        QSignalSpy pages(&get, &platform::HttpGet::pageReceived);
        QSignalSpy tooLong(&get, &platform::HttpGet::pageTooLong);
        QSignalSpy errors(&get, &platform::HttpGet::error);
        get.Get(server.address());
        QTRY_VERIFY_WITH_TIMEOUT(server.endlessBytesSent > 200, 5000);
        QVERIFY(!server.clientHungUp);
        get.abort();
        QTRY_VERIFY_WITH_TIMEOUT(server.clientHungUp, 1000);
        QCOMPARE(pages.count() + tooLong.count() + errors.count(), 0);
    }
};

QTEST_MAIN(TestHttpGet)
#include "tst_httpGet.moc"
