// Linked into both sides of the start-up benchmark, unchanged: the real program (its own main.cpp)
// and the bare floor program. It watches the main window from the inside and, at its first frame
// on screen, prints the time (CLOCK_MONOTONIC, ns) and what the window holds, then ends the
// process at once, so nothing after the first frame is counted. Built with FIRST_FRAME_CLOSE, it
// closes the window at its first paint instead (on screen or not: a window may be painted while
// parked off screen), as a host would, and lets the process end by itself.
//
// The main window is the first top-level widget of the class FIRST_FRAME_WINDOW (set by the build).
// Its first frame on screen is the first paint while it lies on the screen, or, once it has been
// painted, the first exposure while it lies there: a window painted while parked off screen shows
// its stored image when it is moved into view, without painting again.
//
// A message box stops the start for a host's answer; the probe answers the one the program shows
// when the system-wide hot key cannot be had (always so without an X server), as a host would
// with Return, one event-loop turn after it appears. Any other box ends the run as a failure.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifndef FIRST_FRAME_WINDOW
#error "FIRST_FRAME_WINDOW names the class of the main window to watch"
#endif

namespace {

const char* const HotKeyBox = "The Hotkey could not be registered!";
constexpr int GiveUpMs = 30000;

class FirstFrameProbe : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(object))
                answer(box);
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!widget || !widget->isWindow() || !widget->inherits(FIRST_FRAME_WINDOW))
                return false;
            if (!window_)
                window_ = widget;
            if (widget != window_)
                return false;
            painted_ = true;
#ifdef FIRST_FRAME_CLOSE
            if (true) // closed at its first paint, wherever the window lies
#else
            if (onScreen())
#endif
                QTimer::singleShot(0, this, &FirstFrameProbe::report); // after the flush
        } else if (event->type() == QEvent::Expose && window_ && painted_ && onScreen()
                   && object == window_->windowHandle()) {
            QTimer::singleShot(0, this, &FirstFrameProbe::report); // the stored image, flushed
        }
        return false;
    }

private:
    bool onScreen() const
    {
        const QScreen* screen = window_->screen();
        return screen && window_->isVisible() && window_->frameGeometry().intersects(screen->geometry());
    }

    void answer(QMessageBox* box)
    {
        if (box->text() != QLatin1String(HotKeyBox)) {
            std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(box->text()));
            std::_Exit(3);
        }
        ++answered_;
        QTimer::singleShot(0, box, [box = QPointer<QMessageBox>(box)] {
            if (box && box->defaultButton())
                box->defaultButton()->click();
            else if (box)
                box->buttons().value(0)->click();
        });
    }

    void report()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        const auto count
            = [this](auto* type) { return window_->findChildren<std::remove_pointer_t<decltype(type)>*>().size(); };
        int menuItems = 0;
        for (const QMenuBar* bar : window_->findChildren<QMenuBar*>())
            for (const QAction* menu : bar->actions())
                menuItems += menu->menu() ? int(menu->menu()->actions().size()) : 0;
        std::printf("first-frame-ns %lld\n", t.tv_sec * 1000000000LL + t.tv_nsec);
        std::printf("window %dx%d at %d,%d; labels %lld, push buttons %lld, radio buttons %lld, sliders %lld, "
                    "group boxes %lld, tables %lld, menu items %d; boxes answered %d\n",
                    window_->width(), window_->height(), window_->x(), window_->y(),
                    static_cast<long long>(count(static_cast<QLabel*>(nullptr))),
                    static_cast<long long>(count(static_cast<QPushButton*>(nullptr))),
                    static_cast<long long>(count(static_cast<QRadioButton*>(nullptr))),
                    static_cast<long long>(count(static_cast<QSlider*>(nullptr))),
                    static_cast<long long>(count(static_cast<QGroupBox*>(nullptr))),
                    static_cast<long long>(count(static_cast<QTableView*>(nullptr))), menuItems, answered_);
        QMap<QString, int> fonts; // the labels' fonts, the costliest part of a first frame
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            const QFont f = label->font();
            fonts[QStringLiteral("%1 %2px%3")
                      .arg(f.family())
                      .arg(QFontInfo(f).pixelSize())
                      .arg(f.bold() ? " bold" : "")]++;
        }
        std::printf("label fonts:");
        for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
            std::printf(" %s x%d;", qPrintable(it.key()), it.value());
        std::printf("\n");
        std::fflush(stdout);
#ifdef FIRST_FRAME_CLOSE
        // Closed as a host would close it: the process then ends its own way.
        if (!closing_) {
            closing_ = true;
            window_->close();
        }
#else
        std::_Exit(0);
#endif
    }

    QPointer<QWidget> window_;
    bool painted_ = false;
    bool closing_ = false;
    int answered_ = 0;
};

void installProbe()
{
    auto* probe = new FirstFrameProbe;
    qApp->installEventFilter(probe);
    QTimer::singleShot(GiveUpMs, probe, [] {
        std::fprintf(stderr, "no first frame within %d ms\n", GiveUpMs);
        std::_Exit(2);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
