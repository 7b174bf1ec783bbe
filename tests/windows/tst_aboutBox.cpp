#include "ProductInfo.h"
#include "support/UrlCatcher.h"
#include "windows/AboutBox.h"

#include <QPushButton>
#include <QtTest>

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void form()
    {
        AboutBox* about = AboutBox::get();
        QCOMPARE(about->windowTitle(), QString("About..."));
        QCOMPARE(about->StaticText1()->text(), QString("Zentrivo"));
        QCOMPARE(about->StaticText4()->text(), QString::fromUtf8(product::LongVersion));
        // Return presses neither button.
        for (QPushButton* b : about->findChildren<QPushButton*>())
            QVERIFY(!b->isDefault());
        about->close();
    }

    // Each click hands the address to the system again; the box stays open.
    void reachTheMaker()
    {
        UrlCatcher urls;
        AboutBox* about = AboutBox::get();
        about->show();
        about->PushButton1()->click();
        about->PushButton1()->click();
        about->PushButton2()->click();
        const QString mail = "mailto:" + QString::fromUtf8(product::SupportMail);
        QCOMPARE(urls.opened, QStringList({mail, mail, product::WebSite()}));
        QVERIFY(about->isVisible());
        about->close();
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutBox.moc"
