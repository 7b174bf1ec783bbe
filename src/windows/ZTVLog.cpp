#include "windows/ZTVLog.h"

#include "app/App.h"
#include "app/MenuBars.h"

namespace {

Label* makeHeading(QWidget* parent, const QString& name, const QString& text, int left, int width)
{
    return platform::makeLabel(parent, name, left, 14, width, 20, text, 0, true, 1);
}

} // namespace

ZTVLog::ZTVLog()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void ZTVLog::Layout()
{
    setMenuBar(MenuBar3::get());
    setUpFixedWindow(QStringLiteral("Zentrivo Log"), 540, 249);
}

void ZTVLog::CreateControls() { CreateControls0(); }

void ZTVLog::CreateControls0()
{
    QWidget* c = content();

    LB1_ = new Listbox(c, QStringLiteral("LB1"), 5);
    platform::placeControl(LB1_, 20, 34, 500, 195);
    LB1_->setHasHeading(false);
    LB1_->setColumnWidths(QStringLiteral("18%,20%,22%,16%"));
    LB1_->setShowGrid(true);
    LB1_->setGridStyle(Qt::SolidLine);
    LB1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::setBold(LB1_, true);
    LB1_->setFocusPolicy(Qt::StrongFocus);

    Label1_ = makeHeading(c, QStringLiteral("Label1"), QStringLiteral("Game Series"), 21, 86);
    Label2_ = makeHeading(c, QStringLiteral("Label2"), QStringLiteral("Date"), 111, 90);
    Label3_ = makeHeading(c, QStringLiteral("Label3"), QStringLiteral("Games Played"), 206, 100);
    Label4_ = makeHeading(c, QStringLiteral("Label4"), QStringLiteral("Winning #"), 312, 71);
    Label5_ = makeHeading(c, QStringLiteral("Label5"), QStringLiteral("Shared Prize"), 391, 107);
}

void ZTVLog::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FilePrintLog"), [this] { return FilePrintLog_Action(); });
}

void ZTVLog::Event_Open()
{
    for (int c = 0; c < 5; ++c)
        LB1_->setColumnAlignment(c, Qt::AlignCenter);
}

// The printout is made from the main window's log table, not from this list.
bool ZTVLog::FilePrintLog_Action()
{
    if (App* app = App::instance())
        app->printLog();
    return true;
}
