#include "windows/AboutBox.h"

#include "ProductInfo.h"
#include "platform/Services.h"

namespace {

PushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    return platform::makeButton(parent, name, 78, top, 120, 21, caption);
}

} // namespace

AboutBox::AboutBox()
{
    Layout();
    CreateControls();
}

void AboutBox::Layout() { setUpFixedWindow(QStringLiteral("About..."), 276, 289); }

void AboutBox::CreateControls() { CreateControls0(); }

void AboutBox::CreateControls0()
{
    QWidget* c = content();
    PushButton1_ = makeButton(c, QStringLiteral("PushButton1"), QStringLiteral("Email Author"), 208);
    StaticText2_ = platform::makeLabel(
        c, QStringLiteral("StaticText2"), 86, 113, 104, 87,
        QStringLiteral("A caller board\nfor 75-number\ngames, made by\nthe Zentrivo team"), 0, false, 1);
    StaticText2_->setWordWrap(true);
    StaticText1_ = platform::makeLabel(c, QStringLiteral("StaticText1"), 20, 13, 236, 71, QStringLiteral("Zentrivo"),
                                       30, true, 1);
    platform::setFontFamily(StaticText1_, QStringLiteral("Arial"));
    StaticText3_ = platform::makeLabel(c, QStringLiteral("StaticText3"), 82, 88, 56, 20, QStringLiteral("Version:"), 12,
                                       true, 0);
    platform::setFontFamily(StaticText3_, QStringLiteral("Arial"));
    StaticText4_ = platform::makeLabel(c, QStringLiteral("StaticText4"), 139, 88, 55, 20, QStringLiteral("3.2.0 Intel"),
                                       12, true, 2);
    platform::setFontFamily(StaticText4_, QStringLiteral("Arial"));
    PushButton2_ = makeButton(c, QStringLiteral("PushButton2"), QStringLiteral("Visit Web Site"), 248);

    connect(PushButton1_, &QPushButton::clicked, this, &AboutBox::PushButton1_Action);
    connect(PushButton2_, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
    StaticText4_Open();
}

void AboutBox::StaticText4_Open() { StaticText4_->setText(QString::fromUtf8(product::LongVersion)); }

void AboutBox::PushButton1_Action()
{
    platform::openUrl(QStringLiteral("mailto:") + QString::fromUtf8(product::SupportMail));
}

void AboutBox::PushButton2_Action() { platform::openUrl(product::WebSite()); }
