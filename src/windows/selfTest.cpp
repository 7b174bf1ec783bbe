#include "windows/selfTest.h"

#include "ProductInfo.h"
#include "windows/updateWindow.h"

selfTest::selfTest()
{
    Layout();
    CreateControls();
}

void selfTest::Layout() { setUpFixedWindow(QStringLiteral("Self Test"), 212, 103); }

void selfTest::CreateControls() { CreateControls0(); }

void selfTest::CreateControls0()
{
    QWidget* c = content();

    StaticText1_ = new Label(c, QStringLiteral("StaticText1"));
    StaticText1_->setBold(true);
    StaticText1_->setTextAlign(0);
    StaticText1_->setText(QStringLiteral("Version:"));
    platform::placeControl(StaticText1_, 38, 19, 67, 20);

    StaticText2_ = new Label(c, QStringLiteral("StaticText2"));
    StaticText2_->setTextAlign(2);
    StaticText2_->setText(QStringLiteral("1.1.0 UB"));
    platform::placeControl(StaticText2_, 99, 19, 76, 20);

    PushButton1_ = new PushButton(c, QStringLiteral("PushButton1"));
    platform::setBold(PushButton1_, true);
    PushButton1_->setCaption(QStringLiteral("Check for Updates"));
    PushButton1_->setDefault(true);
    platform::placeControl(PushButton1_, 28, 61, 157, 22);

    connect(PushButton1_, &QPushButton::clicked, this, &selfTest::PushButton1_Action);
    StaticText2_Open();
}

void selfTest::StaticText2_Open() { StaticText2_->setText(QString::fromUtf8(product::LongVersion)); }

void selfTest::PushButton1_Action()
{
    // The update window closes this one as it opens and runs the whole check inside ShowModal.
    updateWindow::get()->ShowModal();
    if (selfTest* self = selfTest::existing(); self && self->isVisible())
        self->close();
}
