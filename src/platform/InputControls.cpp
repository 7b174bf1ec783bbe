#include "platform/InputControls.h"

#include "platform/Controls.h"

#include <QToolButton>

TextField::TextField(QWidget* parent, const QString& name)
    : QLineEdit(parent)
{
    platform::markControl(this, name);
    connect(this, &QLineEdit::textChanged, this, &TextField::TextChange);
}

void TextField::setTextAlign(int align)
{
    const Qt::Alignment h = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

ComboBox::ComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent)
{
    platform::markControl(this, name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

UpDownArrows::UpDownArrows(QWidget* parent, const QString& name)
    : QWidget(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    platform::markControl(this, name);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_})
        b->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}
