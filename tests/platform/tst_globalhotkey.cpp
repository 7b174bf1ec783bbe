#include "platform/GlobalHotKey.h"

#include <QtTest>
#include <functional>

using namespace platform;

namespace {
class Recorder : public HotKeyListener {
public:
    QList<QPair<std::int32_t, std::int32_t>> presses;
    std::function<void()> onPress;
    void Event_HotKeyPressed(std::int32_t signature, std::int32_t identifier) override
    {
        presses.append({signature, identifier});
        if (onPress)
            onPress();
    }
};
} // namespace

class TestGlobalHotKey : public QObject {
    Q_OBJECT
private slots:
    void signatureIsFourCharacterCode() { QCOMPARE(fourCharCode("MBSG"), 0x4D425347u); }

    void addKeyReportsWhyItFailed_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("error");
        // The tests run without an X11 connection.
        QTest::newRow("abort key, no X11") << KeyCodeA << (CommandKeyFlag | OptionKeyFlag) << HotKeyNoX11;
        QTest::newRow("unknown key code") << 1 << (CommandKeyFlag | OptionKeyFlag) << HotKeyUnknownKey;
        QTest::newRow("unknown modifier flag") << KeyCodeA << (CommandKeyFlag | 1) << HotKeyUnknownKey;
    }
    void addKeyReportsWhyItFailed()
    {
        QFETCH(int, keyCode);
        QFETCH(int, modifiers);
        QFETCH(int, error);
        GlobalHotKey key;
        QCOMPARE(key.LastError(), 0);
        key.AddKey(keyCode, modifiers, fourCharCode("MBSG"), 0);
        QCOMPARE(key.LastError(), error);
    }

    void pressesReachListeningListenersOnly()
    {
        Recorder listening, deaf;
        listening.Listen();
        listening.Listen(); // a second Listen does not double the delivery
        HotKeyListener::raiseHotKeyPressed(fourCharCode("MBSG"), 7);
        QCOMPARE(listening.presses.size(), 1);
        QCOMPARE(listening.presses.first(), qMakePair(std::int32_t(0x4D425347), std::int32_t(7)));
        QVERIFY(deaf.presses.isEmpty());
    }

    void listenerGoneBeforeOrDuringDeliveryIsNotCalled()
    {
        Recorder first;
        auto* second = new Recorder;
        first.Listen();
        second->Listen();
        first.onPress = [&] { delete std::exchange(second, nullptr); };
        HotKeyListener::raiseHotKeyPressed(0, 0);
        QCOMPARE(first.presses.size(), 1);
        QVERIFY(!second);
        HotKeyListener::raiseHotKeyPressed(0, 0);
        QCOMPARE(first.presses.size(), 2);
    }
};

QTEST_MAIN(TestGlobalHotKey)
#include "tst_globalhotkey.moc"
