/*
 * Runs the update check of updateWindow end to end against a LoopbackServer that serves a prepared
 * reply, with product::setWebSite pointing the program at it. init replaces the upgrade dialog
 * with a runner that records what the box holds and returns a chosen answer, so no modal loop
 * blocks a test. RecordedServices collects the messages shown to the host. Most tests show the
 * window and wait for it to close itself. cleanup then clears the runner, closes any window left
 * open, runs pending deletes and restores the built-in web site, so each test starts with no
 * window.
 */
#include "ProductInfo.h"
#include "platform/Services.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"
#include "support/UrlCatcher.h"
#include "windows/UpdateDescription.h"
#include "windows/selfTest.h"
#include "windows/updateWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The running build's major.minor.bug version, used for replies that must count as current.
QString running()
{
    return QStringLiteral("%1.%2.%3").arg(product::MajorVersion).arg(product::MinorVersion).arg(product::BugVersion);
}

// Wraps the given elements in an XML prolog and an Update root element and returns the result as
// UTF-8.
QByteArray document(const QString& inner) { return ("<?xml version=\"1.0\"?><Update>" + inner + "</Update>").toUtf8(); }

// The exact question the upgrade dialog must show: the version goes in as given, blanks included,
// and the free or paid sentence is chosen by the flag.
QString offer(const QString& version, bool free)
{
    return "Version " + version + " is now available. (You are using version "
        + QString::fromUtf8(product::ShortVersion) + ".) "
        + (free ? "This is a free upgrade. Would you like to automatically download this update (using your web "
                  "browser)?"
                : "This is a paid upgrade. Would you like to automatically download the trial version (using your "
                  "web browser)?");
}

// The single message expected when the check fails with this code.
QStringList failure(int code)
{
    return {"There was a communication error with the website. Please try again later. (Code: " + QString::number(code)
            + ")"};
}

// An update description offering version 9.0.0, compressed with gzip (as `gzip -9n` writes it).
const QByteArray gzippedOffer
    = QByteArray::fromHex("1f8b0800000000000203b3b1afc8cd51284b2d2acecccfb35532d43350b2b7b3092d4849"
                          "2c49b5b3712e2d2a4acd2b098348db59ea19e819d8e8a389dab8a416271765169480386e"
                          "89c525a9450ac9893939c57a36fac85236fa506301879ec5d774000000");

// What the upgrade dialog showed, and which button the "host" presses.
struct DialogRecord {
    // Counts how often the runner ran, so a row can require no dialog or exactly one.
    int shown = 0;
    QString title, text, explanation;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Button texts with the & mnemonic marks removed, so they compare as plain words.
    QStringList buttons;
    QString defaultButton;
    // Turns false if any label in the box uses a format other than plain text or opens external
    // links, which would let markup from the reply be rendered or followed.
    bool everyLabelPlain = true;
    // Time taken to show the box and handle pending events once, in milliseconds; it stays -1 if
    // the box never opened.
    qint64 showMs = -1; // how long the dialog took to show itself
    // What the runner returns; init resets it to Cancel, and a test sets it before showing the
    // window.
    updateWindow::UpgradeChoice answer = updateWindow::UpgradeChoice::Cancel;
};

} // namespace

class TestUpdateWindow : public QObject {
    Q_OBJECT

    DialogRecord dialog;

private slots:
    void init()
    {
        // Resetting the record here clears shown, the texts and the answer left by the last test.
        dialog = DialogRecord();
        // The runner never runs the box's own event loop; it shows the box, measures that, hides
        // it and returns dialog.answer as the host's choice.
        updateWindow::setUpgradeDialogRunner([this](QMessageBox& box) {
            ++dialog.shown;
            dialog.title = box.windowTitle();
            dialog.text = box.text();
            dialog.explanation = box.informativeText();
            dialog.icon = box.icon();
            for (QAbstractButton* b : box.buttons())
                dialog.buttons << b->text().remove('&');
            dialog.defaultButton = box.defaultButton() ? box.defaultButton()->text().remove('&') : QString();
            for (QLabel* label : box.findChildren<QLabel*>())
                if (label->textFormat() != Qt::PlainText || label->openExternalLinks())
                    dialog.everyLabelPlain = false;
            QElapsedTimer clock;
            clock.start();
            box.show();
            // One round of event handling lets the box lay out and draw its text, so a slow layout
            // of a long description shows up in showMs.
            QCoreApplication::processEvents();
            dialog.showMs = clock.elapsed();
            box.hide();
            return dialog.answer;
        });
    }
    void cleanup()
    {
        // An empty runner is installed so that no later code calls a lambda that refers to this
        // test object.
        updateWindow::setUpgradeDialogRunner({});
        if (updateWindow* w = updateWindow::existing())
            w->close();
        // Pending deletes run here so that updateWindow::existing() is null when the next test
        // starts.
        flushDeletes();
        product::setWebSite(QString::fromUtf8(product::BuiltInWebSite));
    }

    // One request to the update description address; the reply decides what the host sees.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("dialogText");
        QTest::addColumn<QString>("explanation");

        const QStringList current{"You are using the current version. No update is available."};
        // Major version plus one, so the offered version always differs from the running one.
        const QString higher = QString::number(product::MajorVersion + 1) + ".0.0";
        // A version with major 0; it differs from the running one, and a differing version is
        // offered even if it is not higher.
        const QString lower = QStringLiteral("0.%1.9").arg(product::MinorVersion);
        auto ok = [](const QByteArray& body) { return LoopbackServer::reply("200 OK", body); };

        QTest::newRow("same version") << ok(document("<CurrentVersion>" + running() + "</CurrentVersion>")) << current
                                      << ""
                                      << "";
        // Added only when the bug version is 0, because a missing third field counts as 0 and
        // could not match any other bug number.
        if (product::BugVersion == 0)
            QTest::newRow("two fields, bug version 0")
                << ok(document(QStringLiteral("<CurrentVersion>%1.%2</CurrentVersion>")
                                   .arg(product::MajorVersion)
                                   .arg(product::MinorVersion)))
                << current << ""
                << "";
        QTest::newRow("fourth field ignored")
            << ok(document("<CurrentVersion>" + running() + ".7</CurrentVersion>")) << current << ""
            << "";
        // Only the first CurrentVersion element counts, so a higher second one is ignored.
        QTest::newRow("first of two elements") << ok(document("<CurrentVersion>" + running()
                                                              + "</CurrentVersion>"
                                                                "<CurrentVersion>"
                                                              + higher + "</CurrentVersion>"))
                                               << current << ""
                                               << "";
        // Free counts as free for Yes, yes and YES, and as paid for Y or when it is missing, so
        // the value is compared with "yes" with case ignored.
        QTest::newRow("higher, free Yes") << ok(document(
            "<CurrentVersion>" + higher + "</CurrentVersion><Description>Faster calls.</Description><Free>Yes</Free>"))
                                          << QStringList() << offer(higher, true) << "Faster calls.";
        QTest::newRow("lower, free yes") << ok(
            document("<CurrentVersion>" + lower + "</CurrentVersion><Free>yes</Free>"))
                                         << QStringList() << offer(lower, true) << "";
        QTest::newRow("free YES") << ok(document("<CurrentVersion>" + higher + "</CurrentVersion><Free>YES</Free>"))
                                  << QStringList() << offer(higher, true) << "";
        QTest::newRow("free Y is paid") << ok(document("<CurrentVersion>" + higher + "</CurrentVersion><Free>Y</Free>"))
                                        << QStringList() << offer(higher, false) << "";
        QTest::newRow("free missing is paid") << ok(document("<CurrentVersion>" + higher + "</CurrentVersion>"))
                                              << QStringList() << offer(higher, false) << "";
        // The blanks still count for the comparison, which ignores them, but the message shows the
        // version exactly as the reply gives it.
        QTest::newRow("blanks kept in the message") << ok(document("<CurrentVersion> " + higher + " </CurrentVersion>"))
                                                    << QStringList() << offer(" " + higher + " ", false) << "";
        // Tags, an image at a local address that nothing answers, an entity and a link: the
        // explanation must hold all of it as literal text, and everyLabelPlain must stay true.
        const QString markup = "<b>New</b> <img src=\"http://127.0.0.1:1/x.png\"> &amp;\n<a href=\"http://x\">more</a>";
        QTest::newRow("markup in the description")
            << ok(document("<CurrentVersion>" + higher + "</CurrentVersion><Description>" + markup + "</Description>"))
            << QStringList() << offer(higher, false) << markup;

        // Only a 200 reply that holds a version answers; anything else fails the check with a code:
        // the HTTP status, else one for a reply that holds no version or was cut at the limit.
        const QByteArray offering = document("<CurrentVersion>" + higher + "</CurrentVersion>");
        // A status other than 200 fails with that status as the code, whatever the body holds.
        QTest::newRow("not found page") << LoopbackServer::reply("404 Not Found", "<html><body>Not Found</body></html>")
                                        << failure(404) << ""
                                        << "";
        QTest::newRow("server error, even with a version")
            << LoopbackServer::reply("500 Internal Server Error", offering) << failure(500) << ""
            << "";
        QTest::newRow("no content") << LoopbackServer::reply("204 No Content", "") << failure(204) << ""
                                    << "";
        // A 301 fails with code 301, and requestedPaths shows that the Location address was never
        // asked for.
        QTest::newRow("redirect is not followed")
            << LoopbackServer::reply("301 Moved Permanently", offering, "Location: /Updates/other.xml\r\n")
            << failure(301) << ""
            << "";
        // A 200 reply without a usable version fails with updateWindow::NoVersionCode. That covers
        // an empty body, a missing element, a missing end tag, and a version that is empty or only
        // blanks.
        QTest::newRow("empty body") << ok("") << failure(updateWindow::NoVersionCode) << ""
                                    << "";
        QTest::newRow("no version element") << ok(document("<Description>Faster calls.</Description><Free>Yes</Free>"))
                                            << failure(updateWindow::NoVersionCode) << ""
                                            << "";
        QTest::newRow("version without its end tag")
            << ok(document("<CurrentVersion>" + higher)) << failure(updateWindow::NoVersionCode) << ""
            << "";
        QTest::newRow("empty version") << ok(document("<CurrentVersion></CurrentVersion><Free>Yes</Free>"))
                                       << failure(updateWindow::NoVersionCode) << ""
                                       << "";
        QTest::newRow("blank version") << ok(document("<CurrentVersion> \t </CurrentVersion>"))
                                       << failure(updateWindow::NoVersionCode) << ""
                                       << "";
        // Asked for uncompressed, a server may still compress: such a body holds no elements.
        QTest::newRow("gzip body") << LoopbackServer::reply("200 OK", gzippedOffer, "Content-Encoding: gzip\r\n")
                                   << failure(updateWindow::NoVersionCode) << ""
                                   << "";
        // The description alone is updateWindow::MaximumReply characters, so the whole document is
        // larger than the limit.
        const QByteArray overLimit = document("<CurrentVersion>" + higher + "</CurrentVersion><Description>"
                                              + QString(updateWindow::MaximumReply, 'w') + "</Description>");
        // The reply states its length, and that length is over the limit, so the check fails with
        // updateWindow::TooLongCode.
        QTest::newRow("length over the limit") << ok(overLimit) << failure(updateWindow::TooLongCode) << ""
                                               << "";
        // closingReply gives no length, so the reply is read until the limit is reached and then
        // cut, and that fails with updateWindow::TooLongCode too.
        QTest::newRow("cut at the limit, no length")
            << LoopbackServer::closingReply("200 OK", overLimit) << failure(updateWindow::TooLongCode) << ""
            << "";
        // 3 << 20 is 3,145,728 bytes, well over the limit. The code is still 404, so the status
        // decides before the length does.
        QTest::newRow("error page over the limit keeps its status")
            << LoopbackServer::reply("404 Not Found", QByteArray(3 << 20, 'x')) << failure(404) << ""
            << "";
    }
    // Shows the window and waits up to five seconds for it to close itself. Then it checks the
    // request, the messages and, when an offer is expected, every part of the dialog.
    void replies()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, messages);
        QFETCH(QString, dialogText);
        QFETCH(QString, explanation);

        RecordedServices services;
        LoopbackServer server;
        server.answerWith(raw);
        product::setWebSite(server.address());

        updateWindow* w = updateWindow::get();
        w->show();
        // A progress bar with maximum 0 shows a busy indicator rather than a percentage.
        QCOMPARE(w->ProgressBar1()->maximum(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);

        // Exactly one request, always to this fixed path, with no retries and no redirect
        // followed.
        QCOMPARE(server.requestedPaths, QStringList{"/Updates/zentrivo.xml"});
        QCOMPARE(services.messages, messages);
        // The dialog must appear exactly once when an offer is expected, and never otherwise.
        QCOMPARE(dialog.shown, dialogText.isEmpty() ? 0 : 1);
        if (!dialogText.isEmpty()) {
            QCOMPARE(dialog.title, QString("New version available!"));
            QCOMPARE(dialog.text, dialogText);
            QCOMPARE(dialog.explanation, explanation);
            QCOMPARE(dialog.icon, QMessageBox::Question);
            // The buttons must come in this order, with OK as the default, which the runner reads
            // from the box.
            QCOMPARE(dialog.buttons, QStringList({"OK", "Cancel", "Go to Website"}));
            QCOMPARE(dialog.defaultButton, QString("OK"));
            QVERIFY(dialog.everyLabelPlain);
        }
    }

    // A long description within the limit: only its first part is shown, and the dialog opens at once.
    void longDescriptions_data()
    {
        QTest::addColumn<QString>("description");
        QString manyLines;
        for (int i = 0; i < 10000; ++i)
            manyLines += "line\n";
        // 60 * 1024 is 61,440 characters, which is within the reply limit but far over what is
        // shown.
        QTest::newRow("long description") << QString(60 * 1024, 'w');
        // 10,000 lines of "line\n" make 50,000 characters, enough to pass the line limit long
        // before the character limit.
        QTest::newRow("description of many lines") << manyLines;
    }
    void longDescriptions()
    {
        QFETCH(QString, description);
        const QString higher = QString::number(product::MajorVersion + 1) + ".0.0";
        RecordedServices services;
        LoopbackServer server;
        server.answerWith(LoopbackServer::reply(
            "200 OK",
            document("<CurrentVersion>" + higher + "</CurrentVersion><Description>" + description + "</Description>")));
        product::setWebSite(server.address());

        updateWindow::get()->show();
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(dialog.text, offer(higher, false));
        // The explanation must equal what update::shownText makes of the description, so the
        // dialog cuts the text with the same helper.
        QCOMPARE(dialog.explanation, update::shownText(description));
        // The dialog must show in under a second, which the cut text keeps possible.
        QVERIFY2(dialog.showMs < 1000, qPrintable(QString::number(dialog.showMs)));
        QVERIFY(services.messages.isEmpty());
    }

    // A reply that never ends, in its header or its body, is cut at the limit: the check fails
    // and the connection is closed.
    void endlessReplies_data()
    {
        QTest::addColumn<int>("header"); // the endless header's kind; -1 for an endless body
        QTest::newRow("one endless header line") << int(LoopbackServer::EndlessHeader::OneLine);
        QTest::newRow("header lines without end") << int(LoopbackServer::EndlessHeader::ManyLines);
        QTest::newRow("endless body") << -1;
    }
    void endlessReplies()
    {
        QFETCH(int, header);
        RecordedServices services;
        LoopbackServer server;
        // The Description element is opened and never closed, and 16 KiB blocks of text follow for
        // as long as the client reads.
        if (header < 0)
            server.answerEndlessly(document("<CurrentVersion>99.0.0</CurrentVersion><Description>"),
                                   QByteArray(16 * 1024, 'w'));
        else
            server.answerWithEndlessHeader(LoopbackServer::EndlessHeader(header));
        product::setWebSite(server.address());

        updateWindow::get()->show();
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);
        // A header that never ends and a body that never ends both fail with
        // updateWindow::TooLongCode.
        QCOMPARE(services.messages, failure(updateWindow::TooLongCode));
        QCOMPARE(dialog.shown, 0);
        // The server must see the client hang up; stopping the read without closing the connection
        // would not pass.
        QTRY_VERIFY_WITH_TIMEOUT(server.clientHungUp, 5000);
    }

    // Cancel while the header trickles in: the window closes and so does the connection.
    void cancelWhileTheHeaderTrickles()
    {
        RecordedServices services;
        LoopbackServer server;
        // The header lines keep coming, so the reply never reaches its body.
        server.answerWithEndlessHeader(LoopbackServer::EndlessHeader::ManyLines, 10);
        product::setWebSite(server.address());

        updateWindow* w = updateWindow::get();
        w->show();
        // More than 1000 bytes of header must arrive first, so that Cancel is pressed while the
        // reply is being read.
        QTRY_VERIFY_WITH_TIMEOUT(server.endlessBytesSent > 1000, 5000);
        w->PushButton1()->click();
        // Pending deletes run first, so that existing() shows the window is really gone.
        flushDeletes();
        QVERIFY(!updateWindow::existing());
        // Closing the window must close the connection within a second.
        QTRY_VERIFY_WITH_TIMEOUT(server.clientHungUp, 1000);
        QVERIFY(services.messages.isEmpty());
        QCOMPARE(dialog.shown, 0);
    }

    // The message box that follows a reply leaves the window's label readable, however soon the
    // reply comes (the box is centred over the window otherwise, right on the label).
    void messageLeavesTheLabelVisible_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("label");
        const QByteArray current
            = LoopbackServer::reply("200 OK", document("<CurrentVersion>" + running() + "</CurrentVersion>"));
        // Each row waits a different time before replying, so the message follows the window's
        // placement at once or after it has settled.
        QTest::newRow("current, at once") << current << 0 << "This version is current.";
        QTest::newRow("current, after a moment") << current << 400 << "This version is current.";
        // An empty reply gives a failure message; the label still reads "Checking for updates..."
        // when it shows.
        QTest::newRow("error, after a moment") << QByteArray() << 400 << "Checking for updates...";
    }
    void messageLeavesTheLabelVisible()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, delay);
        QFETCH(QString, label);
        LoopbackServer server;
        server.answerWith(raw, delay);
        product::setWebSite(server.address());

        updateWindow* w = updateWindow::get();
        w->show();
        const QRect screen = w->screen()->availableGeometry();
        // Centring the window on the screen places a box centred over the window right on the
        // label, unless the box is moved away.
        w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        QRect boxAt, labelAt;
        QString labelText;
        QTimer watch;
        // Every 20 ms the timer looks for a visible modal QMessageBox. When it finds one, it
        // records the box's frame, the label's place on the screen and the label's text, then
        // accepts the box so the check can finish.
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxAt = box->frameGeometry();
            QLabel* text = updateWindow::existing()->StaticText1();
            labelAt = QRect(text->mapToGlobal(QPoint(0, 0)), text->size());
            labelText = text->text();
            box->accept();
        });
        watch.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);
        QCOMPARE(labelText, label);
        QVERIFY(!boxAt.isEmpty());
        QVERIFY2(!boxAt.intersects(labelAt),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 label %5,%6 %7x%8")
                                .arg(boxAt.x())
                                .arg(boxAt.y())
                                .arg(boxAt.width())
                                .arg(boxAt.height())
                                .arg(labelAt.x())
                                .arg(labelAt.y())
                                .arg(labelAt.width())
                                .arg(labelAt.height())));
        // Moving the box off the label must not push it past the screen's usable area.
        QVERIFY(screen.contains(boxAt));
    }

    // The window updates before the message: when the message appears, the label already says the
    // version is current, and the progress bar is hidden.
    void currentVersionShowsItBehindTheMessage()
    {
        RecordedServices services;
        LoopbackServer server;
        server.answerWith(
            LoopbackServer::reply("200 OK", document("<CurrentVersion>" + running() + "</CurrentVersion>")));
        product::setWebSite(server.address());
        QString labelAtMessage;
        bool barHidden = false;
        // The replaced message box reads the window's state at the moment the message is shown.
        platform::setMessageBox([&](const QString&) {
            labelAtMessage = updateWindow::existing()->StaticText1()->text();
            barHidden = updateWindow::existing()->ProgressBar1()->isHidden();
        });
        updateWindow::get()->show();
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);
        QCOMPARE(labelAtMessage, QString("This version is current."));
        QVERIFY(barHidden);
    }

    void refusedConnectionReportsTheCode()
    {
        RecordedServices services;
        // Nothing accepts connections at this address, so the connection fails, and the code shown
        // is 1.
        product::setWebSite(LoopbackServer::refusingAddress());
        updateWindow::get()->show();
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing(), 5000);
        QCOMPARE(services.messages,
                 QStringList{"There was a communication error with the website. Please try again later. (Code: 1)"});
        QCOMPARE(dialog.shown, 0);
    }

    void upgradeChoices_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("staysOpen");
        // Action opens the configured web site followed by "/Downloads"; Cancel opens nothing;
        // Alternate opens the web site and leaves the window open.
        QTest::newRow("action opens the download") << int(updateWindow::UpgradeChoice::Action) << "/Downloads" << false;
        QTest::newRow("cancel") << int(updateWindow::UpgradeChoice::Cancel) << "" << false;
        QTest::newRow("go to website") << int(updateWindow::UpgradeChoice::Alternate) << "" << true;
    }
    void upgradeChoices()
    {
        QFETCH(int, answer);
        QFETCH(QString, opened);
        QFETCH(bool, staysOpen);
        RecordedServices services;
        UrlCatcher urls;
        LoopbackServer server;
        // The reply names an address of its own; the program never goes there.
        server.answerWith(LoopbackServer::reply(
            "200 OK", document("<CurrentVersion>99.0.0</CurrentVersion><Download>http://evil.example/x</Download>")));
        product::setWebSite(server.address());
        // Set before the window is shown, so the runner returns this choice the first time it
        // runs.
        dialog.answer = updateWindow::UpgradeChoice(answer);

        updateWindow::get()->show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.shown, 1, 5000);
        flushDeletes();
        if (staysOpen) {
            updateWindow* w = updateWindow::existing();
            QVERIFY(w);
            QCOMPARE(urls.opened, QStringList{server.address()});
            // After Go to Website, the window stays with its progress bar hidden and its label
            // back to the checking text, until Cancel closes it.
            QVERIFY(w->ProgressBar1()->isHidden());
            QCOMPARE(w->StaticText1()->text(), QString("Checking for updates..."));
            w->PushButton1()->click();
            flushDeletes();
        } else {
            QCOMPARE(urls.opened, opened.isEmpty() ? QStringList() : QStringList{server.address() + opened});
        }
        QVERIFY(!updateWindow::existing());
        QVERIFY(services.messages.isEmpty());
    }

    // Return and Escape both press Cancel; the reply that arrives afterwards is not handled. A
    // second request, answered at the same moment, shows that the reply would have arrived.
    void cancelWhileWaiting_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void cancelWhileWaiting()
    {
        QFETCH(int, key);
        RecordedServices services;
        LoopbackServer server;
        server.answerWith(LoopbackServer::reply("200 OK", document("<CurrentVersion>99</CurrentVersion>")));
        // The reply is held back, so the window is still waiting when the key is pressed.
        server.holdReplies();
        product::setWebSite(server.address());

        updateWindow* w = updateWindow::get();
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The key is pressed only once the request has reached the server.
        QTRY_COMPARE(server.requestedPaths.size(), 1);
        // Both Escape and Return press Cancel and close the window.
        QTest::keyClick(w, Qt::Key(key));
        flushDeletes();
        QVERIFY(!updateWindow::existing());

        // A second, separate request gets the same held reply. Once the replies are let through,
        // it proves that a reply was sent after the cancel.
        platform::HttpGet witness;
        QSignalSpy witnessed(&witness, &platform::HttpGet::pageReceived);
        witness.Get(server.address());
        QTRY_COMPARE(server.requestedPaths.size(), 2);
        server.releaseReplies();
        QVERIFY(witnessed.wait(5000));
        QVERIFY(LoopbackServer::roundTrip());
        // The cancelled check must still show no message and no dialog when its reply arrives.
        QVERIFY(services.messages.isEmpty());
        QCOMPARE(dialog.shown, 0);
    }

    // "Check for Updates" runs the whole check modally; no version window is left afterwards.
    void versionWindowStartsTheCheck()
    {
        RecordedServices services;
        LoopbackServer server;
        server.answerWith(
            LoopbackServer::reply("200 OK", document("<CurrentVersion>" + running() + "</CurrentVersion>")));
        server.holdReplies();
        product::setWebSite(server.address());

        selfTest* version = selfTest::get();
        version->show();
        // The version window shows the full version string, and its Check for Updates button is
        // the default.
        QCOMPARE(version->StaticText2()->text(), QString::fromUtf8(product::LongVersion));
        QVERIFY(version->PushButton1()->isDefault());
        // Once the request is out, the version window must be gone; then the reply is let through.
        bool versionGoneWhileWaiting = false;
        QTimer watch;
        // Every 10 ms the timer checks whether the request has reached the server. Once it has,
        // the timer stops, notes whether the version window is gone or hidden, and lets the reply
        // through.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (server.requestedPaths.isEmpty())
                return;
            watch.stop();
            versionGoneWhileWaiting = !selfTest::existing() || !selfTest::existing()->isVisible();
            server.releaseReplies();
        });
        watch.start(10);
        // This call returns only when the whole check is done, so the timer's work happens inside
        // it.
        version->PushButton1_Action();
        // The single message is the one saying the version is current.
        QCOMPARE(services.messages.size(), 1);
        QVERIFY(versionGoneWhileWaiting);
        flushDeletes();
        // Pending deletes must leave neither the update window nor the version window behind.
        QVERIFY(!updateWindow::existing());
        QVERIFY(!selfTest::existing());
    }
};

QTEST_MAIN(TestUpdateWindow)
#include "tst_updateWindow.moc"
