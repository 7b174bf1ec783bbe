#include "windows/Help.h"

#include "app/MenuBars.h"
#include "platform/Services.h"
#include "printing/HelpPrintout.h"
#include "windows/HelpText.h"

Help::Help()
{
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    TextArea1_Open(TextArea1());
    show();
}

void Help::Layout()
{
    setMenuBar(MenuBar2::get());
    setWindowTitle(QStringLiteral("Zentrivo Help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setContentSize(546, 494);
    // A fixed size: no resizing at all.
    setContentMinimumSize(546, 494);
    setContentMaximumSize(546, 494);
}

void Help::CreateControls() { CreateControls0(); }

void Help::CreateControls0()
{
    TextArea1_ = new TextArea(content(), QStringLiteral("TextArea1"));
    TextArea1_->setFrameShape(QFrame::StyledPanel);
    TextArea1_->setLineWrapMode(QTextEdit::WidgetWidth);
    TextArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1_->setAcceptRichText(true);
    QPalette colours = TextArea1_->palette();
    colours.setColor(QPalette::Text, QColor(0, 0, 0));
    colours.setColor(QPalette::Base, QColor(255, 255, 255));
    TextArea1_->setPalette(colours);
    TextArea1_->setHideSelection(true);
    TextArea1_->setReadOnly(false);
    TextArea1_->setTabChangesFocus(true);
    TextArea1_->setFocusPolicy(Qt::StrongFocus);
    TextArea1_->setText(helpText());
    TextArea1_->setAutomaticallyCheckSpelling(true);
    platform::placeControl(TextArea1_, 20, 20, 506, 454);

    // Beyond the right edge of the content area: never seen, reachable only from the keyboard.
    PushButton1_ = new PushButton(content(), QStringLiteral("PushButton1"));
    PushButton1_->setCaption(QString());
    platform::placeControl(PushButton1_, 563, 476, 17, 18);
    connect(PushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(PushButton1_); });
}

void Help::TextArea1_Open(TextArea* area)
{
    const QString text = area->Text();
    for (const HelpStyleRun& run : helpStyleRuns()) {
        const int start = static_cast<int>(text.indexOf(run.passage));
        if (start < 0)
            continue;
        area->setSelStart(start);
        area->setSelLength(static_cast<int>(run.passage.size()));
        area->setSelBold(true);
        area->setSelTextColor(run.color);
    }
    area->setSelStart(0);
    area->setSelLength(0);
    // The styles are part of the text as shown, not edits of the host's to undo.
    area->document()->clearUndoRedoStacks();
}

void Help::PushButton1_Action(PushButton*)
{
    platform::messageBox(QStringLiteral("Start: ") + QString::number(TextArea1()->SelStart())
                         + QStringLiteral(" Length: ") + QString::number(TextArea1()->SelLength()));
}

QAction* Help::item(const QString& name) const { return menuBarModel() ? menuBarModel()->Child(name) : nullptr; }

QAction* Help::EditMenu() const { return item(QStringLiteral("EditMenu")); }
QAction* Help::EditSelectAll() const { return item(QStringLiteral("EditSelectAll")); }
QAction* Help::UntitledMenu0() const { return item(QStringLiteral("UntitledMenu0")); }
QAction* Help::EditClear() const { return item(QStringLiteral("EditClear")); }
QAction* Help::EditPaste() const { return item(QStringLiteral("EditPaste")); }
QAction* Help::EditCopy() const { return item(QStringLiteral("EditCopy")); }
QAction* Help::EditCut() const { return item(QStringLiteral("EditCut")); }
QAction* Help::UntitledMenu1() const { return item(QStringLiteral("UntitledMenu1")); }
QAction* Help::EditUndo() const { return item(QStringLiteral("EditUndo")); }
QAction* Help::FileMenu() const { return item(QStringLiteral("FileMenu")); }
QAction* Help::FilePrintHelp() const { return item(QStringLiteral("FilePrintHelp")); }

void Help::AddMenuHandlers(Window* window)
{
    window->bindMenuHandler(QStringLiteral("FilePrintHelp"), [this] { return FilePrintHelp_Action(); });
}

bool Help::FilePrintHelp_Action() { return printing::printHelpText(); }
