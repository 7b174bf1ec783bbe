// The help viewer: the styled help text in one editable text area, and "Print Help".
#pragma once

#include "platform/Controls.h"
#include "platform/TextArea.h"
#include "platform/Window.h"

class QAction;

class Help : public Window, public SingleInstance<Help> {
    Q_OBJECT
public:
    // Builds the window and shows it.
    Help();

    // Form construction.
    void Layout();
    void CreateControls();
    void CreateControls0();

    TextArea* TextArea1() const { return TextArea1_; }
    PushButton* PushButton1() const { return PushButton1_; }

    // Styles the headings and warnings of the help text and puts the caret at its start.
    void TextArea1_Open(TextArea* area);
    // Shows where the selection of the text area is.
    void PushButton1_Action(PushButton* button);

    // The items of the window's menu bar, by name.
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* FilePrintHelp() const;

    // Binds the window's own "Print Help".
    void AddMenuHandlers(Window* window);
    // Prints the help text and closes this window; the command goes no further.
    bool FilePrintHelp_Action();

private:
    QAction* item(const QString& name) const;

    TextArea* TextArea1_ = nullptr;
    PushButton* PushButton1_ = nullptr;
};
