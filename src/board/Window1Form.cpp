// The main window's form: its frame and its 118 controls with their design values.
#include "board/Window1.h"

#include "app/MenuBars.h"
#include "board/ScheduleTable.h"
#include "platform/TrueGeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int boardLeft = 42;
constexpr int cellWidth = 45;
constexpr int cellHeight = 52;
// The board's rows are not evenly spaced.
constexpr int rowTops[5] = {42, 92, 144, 195, 245};

// Every rectangle made here gets its name from the caller and its bounds from the shared placement
// helper, so it sizes like the other controls.
Rectangle* makeRectangle(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* rect = new Rectangle(parent, name);
    platform::placeControl(rect, left, top, width, height);
    return rect;
}

// Every slider made here lands on the same bounds, with a single step of 1. Slider2 and Slider1
// therefore overlap, and Slider2 is hidden at once.
Slider* makeSlider(QWidget* parent, const QString& name, int minimum, int maximum, int value, int pageStep)
{
    auto* slider = new Slider(parent, name);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setSingleStep(1);
    slider->setPageStep(pageStep);
    platform::placeControl(slider, 54, 354, 195, 19);
    return slider;
}

} // namespace

// Every cell shares the object name "Digit". Only index_ tells the 75 cells apart.
Window1::Digit::Digit(QWidget* parent, int index)
    : Label(parent, QStringLiteral("Digit"))
    , index_(index)
{
}

// Layout must run first: it sets the menu bar, sizes and frame handling before any control is
// built into content().
Window1::Window1()
{
    Layout();
    CreateControls();
}

Window1::~Window1() = default;

void Window1::Layout()
{
    setMenuBar(MenuBar1::get());
    setWindowTitle(QStringLiteral("Zentrivo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The minimum below is larger than this content size because the menu bar sits inside the
    // window.
    setContentSize(760, 540);
    // The menu bar sits inside this window, so it counts inside the 800 x 600 minimum.
    setMinimumSize(800, 600);
    setContentMaximumSize(25000, 25000);
    // This must follow setMinimumSize, since it may lower that minimum for a small screen.
    fitIntoAvailableArea();
    // The frame the window manager will add, known before the window is first shown, and the
    // window's true geometry afterwards, whatever the window manager did with a request.
    platform::requestFrameExtents(this);
    platform::followTrueGeometry(this);
}

void Window1::fitIntoAvailableArea()
{
    // A screen smaller than the minimum (a projector at a high scale) lowers it, and the form
    // scales down with the window as it scales up. Frame included, as a window manager may
    // otherwise correct the size for good (by maximizing a window that cannot be maximized).
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = platform::frameExtents(this);
    // Example: an available area of 1280 x 720 and a frame of 30 above leave 1280 x 690, then 1279
    // x 689 after the step below. The minimum stays 800 x 600.
    QSize room = screen->availableGeometry().size().shrunkBy(frame);
    // Some take a frame exactly as large as the area for one that does not fit.
    if (!frame.isNull())
        room -= QSize(1, 1);
    // On an available area of 800 x 600 with that frame, the room is 799 x 569, and that becomes
    // the minimum.
    setMinimumSize(QSize(800, 600).boundedTo(room));
    // The current size is first cut to the room and then raised to the new minimum, so the result
    // always lies between the two.
    resize(QSize(size()).boundedTo(room).expandedTo(minimumSize()));
}

void Window1::CreateControls()
{
    QWidget* c = content();

    // The heading above the board.
    Label11_ = platform::makeLabel(c, "Label11", 42, 2, 675, 40, "Called Numbers", 24, true, 1);
    // Timer1 starts off. Event_Open sets its period from Slider1, and Event_Close turns it off
    // before the board is saved.
    Timer1_ = new Timer(this, 5000, Timer::Off);
    GetNewNumber_ = platform::makeButton(c, "GetNewNumber", 615, 312, 120, 30, "Get Number");
    GetNewNumber_->setVisible(false);
    Timer5_ = new Timer(this, 1000, Timer::Off);
    Timer3_ = new Timer(this, 3000, Timer::Off);
    DelayTimer_ = new Timer(this, 10000, Timer::Off);
    Slider2_ = makeSlider(c, "Slider2", 2, 15, 10, 1);
    Slider2_->setVisible(false);
    Timer9_ = new Timer(this, 2000, Timer::Off);
    Timer10_ = new Timer(this, 3000, Timer::Off);

    // Each number n from 1 to 75 goes into column (n-1)%15 and row (n-1)/15. Example: i = 74 gives
    // column 14 and row 4, so left = 42 + 45*14 = 672 and top = rowTops[4] = 245, showing "75". i
    // = 0 lands at (42, 42), showing "1".
    for (int i = 74; i >= 0; --i) {
        // The elaborated "class" names the nested type, not Window1's member function Digit(i).
        auto* cell = new class Digit(c, i);
        cell->setTextSize(30);
        cell->setBold(true);
        cell->setTextAlign(1);
        cell->setText(QString::number(i + 1));
        platform::placeControl(cell, boardLeft + cellWidth * (i % 15), rowTops[i / 15], cellWidth, cellHeight);
        // Digit_[i] holds the cell for number i+1.
        Digit_[static_cast<std::size_t>(i)] = cell;
    }

    Timer11_ = new Timer(this, 100, Timer::Off);
    Rectangle1_ = makeRectangle(c, "Rectangle1", 25, 10, 712, 280);
    Rectangle1_->setVisible(false);
    StaticText16_ = platform::makeLabel(Rectangle1_, "StaticText16", 46, 252, 99, 52, QString(), 30, true, 1);
    GroupBox1_ = new GroupBox(c, "GroupBox1");
    platform::placeControl(GroupBox1_, 448, 312, 140, 30);
    MyManual_ = new RadioButton(GroupBox1_, "MyManual");
    MyManual_->setText("Manual");
    platform::setBold(MyManual_, true);
    platform::placeControl(MyManual_, 514, 316, 71, 20);
    MyAuto_ = new RadioButton(GroupBox1_, "MyAuto");
    MyAuto_->setText("Auto");
    platform::setBold(MyAuto_, true);
    platform::placeControl(MyAuto_, 453, 316, 55, 20);
    // Auto is only the design default. Event_Open checks Auto or Manual from the saved Mode.
    MyAuto_->setChecked(true);
    // PauseContinue shares GetNewNumber's bounds exactly. Event_Open gives focus to whichever of
    // the two is not hidden.
    PauseContinue_ = platform::makeButton(c, "PauseContinue", 615, 312, 120, 30, "Start");
    Rectangle2_ = makeRectangle(c, "Rectangle2", 158, 418, 120, 72);
    ThisGameLabel_ = platform::makeLabel(Rectangle2_, "ThisGameLabel", 158, 404, 120, 80, "4", 54, true, 1);
    Test_ = platform::makeButton(c, "Test", 22, 312, 120, 30, "Test");
    // Test and CallBack start disabled. Initialize enables Test only when a new game series
    // begins.
    Test_->setEnabled(false);
    CallBack_ = platform::makeButton(c, "CallBack", 162, 312, 120, 30, "Call Back");
    CallBack_->setEnabled(false);
    // The range is 0 to 100, starting at 50 with a page step of 20. Event_Open replaces the value
    // with the saved NormalRate.
    Slider1_ = makeSlider(c, "Slider1", 0, 100, 50, 20);
    StaticText8_ = platform::makeLabel(c, "StaticText8", 49, 365, 40, 20, "Slow", 0, true, 2);
    StaticText9_ = platform::makeLabel(c, "StaticText9", 216, 365, 40, 20, "Fast", 0, true, 0);
    StaticText10_ = platform::makeLabel(c, "StaticText10", 311, 317, 100, 20, "Calling Speed", 0, true, 1);
    Speed_ = platform::makeLabel(c, "Speed", 311, 345, 100, 35, "10 Sec", 24, true, 1);
    Label1_ = platform::makeLabel(c, "Label1", 164, 385, 108, 30, "This Game", 16, true, 1);
    Rectangle7_ = makeRectangle(c, "Rectangle7", 437, 418, 300, 72);
    ThisCall1_ = platform::makeLabel(Rectangle7_, "ThisCall1", 437, 404, 300, 80, "$10.50", 54, true, 1);
    Label3_ = platform::makeLabel(c, "Label3", 438, 385, 298, 30, "Prize to Share", 16, true, 1);
    Rectangle8_ = makeRectangle(c, "Rectangle8", 23, 418, 120, 74);
    ThisCall2_ = platform::makeLabel(Rectangle8_, "ThisCall2", 23, 404, 120, 80, "50", 54, true, 1);
    Label4_ = platform::makeLabel(c, "Label4", 23, 385, 120, 30, "Games to Play", 16, true, 1);
    Label5_ = platform::makeLabel(c, "Label5", 24, 501, 105, 30, "Game Series: ", 16, true, 0);
    Label6_ = platform::makeLabel(c, "Label6", 135, 501, 36, 30, "200", 16, true, 0);
    // A negative left, like those of GameSchedule and LB1 below, puts the control past the
    // content's left edge, out of the host's sight.
    ZTVSchedule_ = platform::makeButton(c, "ZTVSchedule", -105, 481, 80, 20, "Schedule");
    platform::setBold(ZTVSchedule_, false);
    GameSchedule_ = new Listbox(c, "GameSchedule", 51);
    platform::placeControl(GameSchedule_, -225, 587, 1187, 451);
    // The listbox holds the schedule table. Event_Open reads each game's quota from it through
    // gameEndCount.
    GameSchedule_->setInitialValue(scheduleTableText());
    GameSchedule_->setVisible(false);
    Label2_ = platform::makeLabel(c, "Label2", 291, 385, 133, 30, "Numbers Called", 16, true, 1);
    Rectangle3_ = makeRectangle(c, "Rectangle3", 292, 418, 130, 72);
    ThisCall3_ = platform::makeLabel(Rectangle3_, "ThisCall3", 292, 404, 130, 80, "4", 54, true, 1);
    LB1_ = new Listbox(c, "LB1", 5);
    platform::placeControl(LB1_, -325, 0, 300, 195);
    RubberViews1_ = new ControlScaler(c, "RubberViews1");
    platform::placeControl(RubberViews1_, 202, 502, 20, 20);
    // Unlike the other timers, BloomTimer starts in Once mode. If it fires before Event_Open has
    // finished, BloomTimer_Action only records that it waited, and Event_Open starts it again.
    BloomTimer_ = new Timer(this, 1000, Timer::Once);
    Banner_ = platform::makeLabel(c, "Banner", 23, 4, 712, 280, "88", 210, false, 1);
    Banner_->setVisible(false);
    // The keyboard reaches the row of controls the host sees, in reading order; the schedule
    // button and the log table off the window's edge are never reached, nor is any label.
    for (QWidget* offWindow :
         {static_cast<QWidget*>(ZTVSchedule_), static_cast<QWidget*>(LB1_), static_cast<QWidget*>(GameSchedule_)})
        offWindow->setFocusPolicy(Qt::NoFocus);
    // Hidden members such as Slider2 and GetNewNumber stay in the chain, but the toolkit skips
    // invisible widgets when tabbing.
    QWidget* const readingOrder[]
        = {Test_, CallBack_, Slider1_, Slider2_, MyAuto_, MyManual_, PauseContinue_, GetNewNumber_};
    // Each adjacent pair is linked, so these 8 controls give 7 calls.
    for (std::size_t i = 0; i + 1 < std::size(readingOrder); ++i)
        setTabOrder(readingOrder[i], readingOrder[i + 1]);

    // Each of these 17 connections sends a control's signal to its same-named handler. A control
    // added above needs its own line here.
    connect(Timer1_, &Timer::Action, this, &Window1::Timer1_Action);
    connect(GetNewNumber_, &QPushButton::clicked, this, &Window1::GetNewNumber_Action);
    connect(Timer5_, &Timer::Action, this, &Window1::Timer5_Action);
    connect(Timer3_, &Timer::Action, this, &Window1::Timer3_Action);
    connect(DelayTimer_, &Timer::Action, this, &Window1::DelayTimer_Action);
    connect(Slider2_, &QSlider::valueChanged, this, &Window1::Slider2_ValueChanged);
    connect(Timer9_, &Timer::Action, this, &Window1::Timer9_Action);
    connect(Timer10_, &Timer::Action, this, &Window1::Timer10_Action);
    connect(Timer11_, &Timer::Action, this, &Window1::Timer11_Action);
    connect(MyManual_, &RadioButton::Action, this, &Window1::MyManual_Action);
    connect(MyAuto_, &RadioButton::Action, this, &Window1::MyAuto_Action);
    connect(PauseContinue_, &QPushButton::clicked, this, &Window1::PauseContinue_Action);
    connect(Test_, &QPushButton::clicked, this, &Window1::Test_Action);
    connect(CallBack_, &QPushButton::clicked, this, &Window1::CallBack_Action);
    connect(Slider1_, &QSlider::valueChanged, this, &Window1::Slider1_ValueChanged);
    connect(ZTVSchedule_, &QPushButton::clicked, this, &Window1::ZTVSchedule_Action);
    connect(BloomTimer_, &Timer::Action, this, &Window1::BloomTimer_Action);
}

// With no menu bar model this returns nullptr. Otherwise the item is looked up by its name.
QAction* Window1::menuItem(const QString& name) const { return menuBarModel() ? menuBarModel()->Child(name) : nullptr; }
