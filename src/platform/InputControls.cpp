#include "platform/InputControls.h"

#include "platform/Controls.h"

#include <QKeyEvent>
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

void UpDownArrows::takeKeysOf(QWidget* field)
{
    if (field_)
        field_->removeEventFilter(this);
    field_ = field;
    if (field_)
        field_->installEventFilter(this);
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_ || event->type() != QEvent::KeyPress || !isEnabled())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Plain arrows only, from the main block or the keypad: Shift+Up and the like keep their meaning.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key->key() == Qt::Key_Up) {
        emit Up();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        emit Down();
        return true;
    }
    return false;
}
