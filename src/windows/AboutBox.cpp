#include "windows/AboutBox.h"

#include "ProductInfo.h"
#include "platform/Services.h"

namespace {

Label* makeLabel(QWidget* parent, const QString& name, const QString& text, const QString& family, int size,
                 bool bold, int align, int left, int top, int width, int height)
{
    auto* label = new Label(parent, name);
    if (!family.isEmpty()) {
        QFont f = label->font();
        f.setFamily(family);
        label->setFont(f);
    }
    if (size > 0)
        label->setTextSize(size);
    label->setBold(bold);
    label->setTextAlign(align);
    label->setText(text);
    platform::placeControl(label, left, top, width, height);
    return label;
}

PushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* button = new PushButton(parent, name);
    platform::setBold(button, true);
    button->setCaption(caption);
    platform::placeControl(button, 78, top, 120, 21);
    return button;
}

} // namespace

AboutBox::AboutBox()
{
    Layout();
    CreateControls();
}

void AboutBox::Layout()
{
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setContentSize(276, 289);
    setContentMinimumSize(276, 289);
    setContentMaximumSize(276, 289);
}

void AboutBox::CreateControls() { _CreateControls0(); }

void AboutBox::_CreateControls0()
{
    QWidget* c = content();
    PushButton1_ = makeButton(c, QStringLiteral("PushButton1"), QStringLiteral("Email Author"), 208);
    StaticText2_ = makeLabel(c, QStringLiteral("StaticText2"),
                             QStringLiteral("A caller board\nfor 75-number\ngames, made by\nthe Zentrivo team"), {},
                             0, false, 1, 86, 113, 104, 87);
    StaticText2_->setWordWrap(true);
    StaticText1_ = makeLabel(c, QStringLiteral("StaticText1"), QStringLiteral("Zentrivo"), QStringLiteral("Arial"), 30,
                             true, 1, 20, 13, 236, 71);
    StaticText3_ = makeLabel(c, QStringLiteral("StaticText3"), QStringLiteral("Version:"), QStringLiteral("Arial"), 12,
                             true, 0, 82, 88, 56, 20);
    StaticText4_ = makeLabel(c, QStringLiteral("StaticText4"), QStringLiteral("3.2.0 Intel"), QStringLiteral("Arial"),
                             12, true, 2, 139, 88, 55, 20);
    PushButton2_ = makeButton(c, QStringLiteral("PushButton2"), QStringLiteral("Visit Web Site"), 248);

    connect(PushButton1_, &QPushButton::clicked, this, &AboutBox::PushButton1_Action);
    connect(PushButton2_, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
    StaticText4_Open();
}

void AboutBox::StaticText4_Open() { StaticText4_->setText(QString::fromUtf8(product::LongVersion)); }

void AboutBox::PushButton1_Action() { platform::openUrl(QStringLiteral("mailto:") + QString::fromUtf8(product::SupportMail)); }

void AboutBox::PushButton2_Action() { platform::openUrl(product::WebSite()); }
