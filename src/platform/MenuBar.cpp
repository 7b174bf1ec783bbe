/*
 * Holds menus built by name and sends each item's click to a single dispatcher. A MenuBar subclass
 * appends menus and items with appendMenu, appendItem and appendEditMenu. The bar owns its QMenus
 * and deletes them itself, and attachTo only hands them to a window's QMenuBar. Every
 * non-separator item calls menu::dispatch with its own name. Dispatch lowercases the name and
 * tries the active Window's handler, then a handler bound with bindApp, then the built-in Quit and
 * edit commands on the focused widget.
 */
#include "platform/MenuBar.h"

#include "platform/Window.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Only an Apple-menu item whose caption begins with "About" gets the About role; any other caption
// in that menu is marked application-specific.
QAction::MenuRole roleOf(MenuBar::Kind kind, const QString& caption)
{
    switch (kind) {
    case MenuBar::Kind::AppleMenuItem:
        return caption.startsWith(QLatin1String("About")) ? QAction::AboutRole : QAction::ApplicationSpecificRole;
    case MenuBar::Kind::PrefsMenuItem:
        return QAction::PreferencesRole;
    case MenuBar::Kind::QuitMenuItem:
        return QAction::QuitRole;
    case MenuBar::Kind::Normal:
        break;
    }
    return QAction::NoRole;
}

QKeySequence shortcutOf(const QString& text)
{
    // "Cmd" is the platform's command key: Qt's Ctrl, shown as Command on macOS.
    QString qt = text;
    qt.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    return QKeySequence(qt);
}

} // namespace

MenuBar::~MenuBar() { qDeleteAll(menus_); }

// Menus are searched in the order they were appended, each menu's own action before its items, so
// with duplicate names the earliest wins. Submenus' items are not searched.
QAction* MenuBar::Child(const QString& name) const
{
    for (QMenu* menu : menus_) {
        if (menu->menuAction()->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return menu->menuAction();
        for (QAction* item : menu->actions())
            if (item->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return item;
    }
    return nullptr;
}

void MenuBar::attachTo(QMenuBar* view) const
{
    for (QMenu* menu : menus_)
        view->addMenu(menu);
}

void MenuBar::appendMenu(const QString& name, const QString& caption, Kind kind)
{
    auto* menu = new QMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setMenuRole(roleOf(kind, caption));
    menus_.append(menu);
}

void MenuBar::appendItem(const QString& menuName, const QString& name, const QString& caption, const QString& shortcut,
                         Kind kind)
{
    // An unknown menu name, or a name that matches an item rather than a menu, gives no QMenu, and
    // the item is silently dropped.
    QAction* menuAction = Child(menuName);
    QMenu* menu = menuAction ? menuAction->menu() : nullptr;
    if (!menu)
        return;
    QAction* item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    // Separators get names too, so Child finds them, but they are never wired to dispatch.
    item->setObjectName(name);
    item->setMenuRole(roleOf(kind, caption));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcutOf(shortcut));
    if (!item->isSeparator())
        QObject::connect(item, &QAction::triggered, item, [name] { menu::dispatch(name); });
}

void MenuBar::appendEditMenu(const QString& firstSeparator, const QString& secondSeparator)
{
    appendMenu("EditMenu", "&Edit");
    appendItem("EditMenu", "EditUndo", "&Undo", "Cmd+Z");
    appendItem("EditMenu", firstSeparator, "-");
    appendItem("EditMenu", "EditCut", "Cu&t", "Cmd+X");
    appendItem("EditMenu", "EditCopy", "&Copy", "Cmd+C");
    appendItem("EditMenu", "EditPaste", "&Paste", "Cmd+V");
    appendItem("EditMenu", "EditClear", "Clear");
    appendItem("EditMenu", secondSeparator, "-");
    appendItem("EditMenu", "EditSelectAll", "Select &All", "Cmd+A");
}

void setChecked(QAction* item, bool checked)
{
    if (!item)
        return;
    item->setCheckable(true);
    item->setChecked(checked);
}

namespace menu {

namespace {
QHash<QString, std::function<bool()>>& appHandlers()
{
    static QHash<QString, std::function<bool()>> handlers;
    return handlers;
}
std::function<void()>& quitCommand()
{
    static std::function<void()> quit;
    return quit;
}

// Edit > Clear removes the selected text and nothing else: with nothing selected it does nothing
// (a Delete key would take the next character).
template <typename Edit> void removeSelectedText(Edit* edit)
{
    if (edit->isReadOnly())
        return;
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

// Only an editable combo box has a line edit; for any other combo lineEdit() gives nullptr, and
// nothing is done.
void clearSelection(QWidget* focus)
{
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        focus = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // QLineEdit::del with no selection deletes the next character, so it runs only over
        // selected text.
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        removeSelectedText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        removeSelectedText(plain);
    }
}

bool runStandardCommand(const QString& key)
{
    // Quit is always taken as handled, even with no focused widget; without a quit command set,
    // every window is asked to close.
    if (key == QLatin1String("filequit")) {
        if (quitCommand())
            quitCommand()();
        else
            QApplication::closeAllWindows();
        return true;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    static const QHash<QString, const char*> editSlots = {
        {QStringLiteral("editundo"), "undo"},           {QStringLiteral("editcut"), "cut"},
        {QStringLiteral("editcopy"), "copy"},           {QStringLiteral("editpaste"), "paste"},
        {QStringLiteral("editselectall"), "selectAll"},
    };
    if (key == QLatin1String("editclear")) {
        clearSelection(focus);
        return true;
    }
    const auto it = editSlots.find(key);
    // The slot is invoked by name, so a focused widget lacking it (a button, say) gives false.
    return it != editSlots.end() && QMetaObject::invokeMethod(focus, it.value());
}
} // namespace

void bindApp(const QString& name, std::function<bool()> handler)
{
    appHandlers().insert(name.toLower(), std::move(handler));
}

void setQuitCommand(std::function<void()> quit) { quitCommand() = std::move(quit); }

void clearAppBindings() { appHandlers().clear(); }

// A window handler returning false falls through to the application handlers. An application
// handler's result and the standard command's result are both ignored.
void dispatch(const QString& name)
{
    const QString key = name.toLower();
    if (auto* window = qobject_cast<Window*>(QApplication::activeWindow())) {
        if (auto handler = window->menuHandler(key); handler && handler())
            return;
    }
    if (const auto it = appHandlers().constFind(key); it != appHandlers().constEnd()) {
        it.value()();
        return;
    }
    runStandardCommand(key);
}

} // namespace menu
