// Menu bars that outlive the windows showing them, and commands dispatched by item name.
#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>

class QMenuBar;

// A menu bar's menus and items. A window shows the bar by attaching it to its own QMenuBar;
// the menus and their items stay with this object, so a window built again shows the same ones.
class MenuBar : public QObject {
    Q_OBJECT
public:
    enum class Kind { Normal, AppleMenuItem, PrefsMenuItem, QuitMenuItem };

    ~MenuBar() override;

    // A menu or item by its name (case ignored); nullptr when the bar has none of that name.
    QAction* Child(const QString& name) const;
    const QList<QMenu*>& Menus() const { return menus_; }
    void attachTo(QMenuBar* view) const;

protected:
    MenuBar() = default;
    void appendMenu(const QString& name, const QString& caption, Kind kind = Kind::Normal);
    // Appends an item to the menu named `menuName`; a caption of "-" is a separator line.
    void appendItem(const QString& menuName, const QString& name, const QString& caption, const QString& shortcut = {},
                    Kind kind = Kind::Normal);

    // The full Edit menu of a window with text to edit: Undo, Cut, Copy, Paste, Clear and Select
    // All, with the two separators named as given.
    void appendEditMenu(const QString& firstSeparator, const QString& secondSeparator);

private:
    QList<QMenu*> menus_;
};

// Sets an item's check mark (items show a mark only once one has been set).
void setChecked(QAction* item, bool checked);

namespace menu {

// Binds an application-wide command handler to an item name; names are matched ignoring case.
void bindApp(const QString& name, std::function<bool()> handler);
// What the Quit command does when no handler takes it.
void setQuitCommand(std::function<void()> quit);
// Runs a command: the frontmost window's handler for the name, then the application's, then the
// standard command (the edit commands on the focused text control, Quit).
void dispatch(const QString& name);
void clearAppBindings();

} // namespace menu
