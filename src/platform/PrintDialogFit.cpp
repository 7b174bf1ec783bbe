#include "platform/PrintDialogFit.h"

#include <QApplication>
#include <QChildEvent>
#include <QLayout>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace platform {

namespace {

// The names the toolkit gives the parts that may scroll: the print dialog's option tabs, and the
// tabs of its printer properties dialog. Where a part is not found, its dialog is still kept inside
// the screen, only not made lower.
const QString OptionsPane = QStringLiteral("QPrintSettingsOutput");
const QString PropertiesPane = QStringLiteral("QPrintPropertiesWidget");

// A pane in a scroll area: it asks for the pane's whole height, but can be made as low as a few
// lines, the rest then reached by scrolling.
class PaneScroll : public QScrollArea {
public:
    explicit PaneScroll(QWidget* parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // No stop of its own for Tab: the controls inside are scrolled to as they get the focus.
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

    // As wide as the pane with a scroll bar beside it, so that it never needs to scroll across.
    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
                4 * fontMetrics().height()};
    }
};

class KeepOnScreen : public QObject {
public:
    KeepOnScreen(QDialog& dialog, const QString& paneName)
        : QObject(&dialog)
        , dialog_(dialog)
    {
        pane_ = dialog.findChild<QWidget*>(paneName, Qt::FindDirectChildrenOnly);
        QLayout* layout = dialog.layout();
        if (pane_ && layout) {
            scroll_ = new PaneScroll(&dialog);
            const bool shown = !pane_->isHidden();
            delete layout->replaceWidget(pane_, scroll_);
            scroll_->setWidget(pane_); // which shows the pane
            pane_->setVisible(shown);
            scroll_->setVisible(shown);
            pane_->installEventFilter(this);
            // Tab into the pane from outside it scrolls to the control it reaches, as within it.
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
                if (now && scroll_->isAncestorOf(now))
                    scroll_->ensureWidgetVisible(now);
            });
        }
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == pane_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
            scroll_->setVisible(type == QEvent::ShowToParent);
            // After the toolkit's own resize, which follows the hiding.
            fitSoon();
        } else if (watched == &dialog_ && (type == QEvent::Show || type == QEvent::Move)) {
            // A window manager frames the dialog after it is shown, which moves it: only then is
            // the height of its title bar known.
            fitSoon();
        } else if (watched == &dialog_ && type == QEvent::ChildPolished) {
            // The properties dialog is made when first asked for; it is whole once polished.
            auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
            if (child && child->findChild<QWidget*>(PropertiesPane, Qt::FindDirectChildrenOnly))
                new KeepOnScreen(*child, PropertiesPane);
        }
        return false;
    }

private:
    void fitSoon()
    {
        if (!fitQueued_)
            QMetaObject::invokeMethod(this, &KeepOnScreen::fit, Qt::QueuedConnection);
        fitQueued_ = true;
    }

    void fit()
    {
        fitQueued_ = false;
        const QScreen* screen = dialog_.screen();
        if (!screen || !dialog_.isVisible() || !dialog_.layout())
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = dialog_.frameGeometry(), inner = dialog_.geometry();
        const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                              frame.bottom() - inner.bottom());
        dialog_.layout()->activate();
        // The low end wins where the two cross: a dialog that cannot be made small enough keeps its
        // top left corner on the screen.
        const auto within = [](int low, int value, int high) { return std::max(low, std::min(value, high)); };
        const QSize least = dialog_.minimumSize();
        const int width = within(least.width(), inner.width(), area.width() - border.left() - border.right());
        const int height
            = within(least.height(), dialog_.sizeHint().height(), area.height() - border.top() - border.bottom());
        const int left = within(area.left() + border.left(), inner.left(), area.right() - border.right() - width + 1);
        const int top = within(area.top() + border.top(), inner.top(), area.bottom() - border.bottom() - height + 1);
        dialog_.setGeometry(left, top, width, height);
    }

    QDialog& dialog_;
    QWidget* pane_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool fitQueued_ = false;
};

} // namespace

void fitToScreen(QPrintDialog& dialog) { new KeepOnScreen(dialog, OptionsPane); }

} // namespace platform
