/*
 * Builds the program's three menu bars and keeps each for the whole run. Each get() makes its bar
 * on the first call and returns that same bar afterwards. Each constructor runs its build methods
 * in a fixed order. Each build method appends one menu and then that menu's items, so menus sit on
 * the bar in call order and items sit within their menu in append order. Later code finds an item
 * by the name given here: App, for example, asks MenuBar1 for "FontColorGreen" through Child.
 */
#include "app/MenuBars.h"

using Kind = MenuBar::Kind;

MenuBar1* MenuBar1::get()
{
    // A function-local static is initialised once, even when several threads call at once, and the
    // bar is never deleted.
    static MenuBar1* bar = new MenuBar1;
    return bar;
}

MenuBar1::MenuBar1()
{
    // Virtual calls from a constructor reach this class's own build methods, which is what we want.
    MenuBar1::Untitled0();
    // The order of these calls is the order of the menus on the bar, so File comes first and ZTV
    // Help comes last.
    MenuBar1::Untitled1();
    MenuBar1::Untitled2();
    MenuBar1::Untitled3();
    MenuBar1::Untitled4();
    MenuBar1::Untitled5();
    MenuBar1::Untitled6();
}

void MenuBar1::Untitled0()
{
    appendMenu("FileMenu", "&File");
    appendItem("FileMenu", "FilePrintHelp", "Print Help", "Cmd+P");
    appendItem("FileMenu", "FilePrint", "Print Sheet Batch", "Cmd+Shift+P");
    appendItem("FileMenu", "FilePrintLog", "Print Log");
}

void MenuBar1::Untitled1()
{
    appendMenu("EditMenu", "Edit");
    appendItem("EditMenu", "EditCopy", "Copy", "Cmd+C");
    appendItem("EditMenu", "EditPaste", "Paste", "Cmd+V");
}

void MenuBar1::Untitled2()
{
    appendMenu("PrintBatchSizeMenu", "Batch Size");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize1Sheet", "1 Sheet");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize5Sheets", "5 Sheets");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize10Sheets", "10 Sheets");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize20Sheets", "20 Sheets");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize50Sheets", "50 Sheets");
    appendItem("PrintBatchSizeMenu", "PrintBatchSize100Sheets", "100 Sheets");
}

void MenuBar1::Untitled3()
{
    appendMenu("FontColorMenu", "Font Color");
    appendItem("FontColorMenu", "FontColorBlack", "Black");
    appendItem("FontColorMenu", "FontColorBlue", "Blue");
    appendItem("FontColorMenu", "FontColorGreen", "Green");
}

void MenuBar1::Untitled4()
{
    appendMenu("Log", "Log");
    appendItem("Log", "LogShowLog", "Show Log");
}

void MenuBar1::Untitled5()
{
    appendMenu("CheckforUpdateMenu", "Check for Update", Kind::AppleMenuItem);
    appendItem("CheckforUpdateMenu", "CheckforUpdateCheckNow", "Check Now");
}

void MenuBar1::Untitled6()
{
    appendMenu("HelpMenu", "ZTV Help");
    appendItem("HelpMenu", "HelpShow", "Show Help");
    appendItem("HelpMenu", "ZTVHelpAbout", "About...", {}, Kind::AppleMenuItem);
    appendItem("HelpMenu", "ZTVHelpPreferences", "Preferences", {}, Kind::PrefsMenuItem);
}

MenuBar2* MenuBar2::get()
{
    static MenuBar2* bar = new MenuBar2;
    return bar;
}

MenuBar2::MenuBar2()
{
    // This uses the same qualified calls as MenuBar1, so these build methods run in this class's
    // constructor.
    MenuBar2::Untitled0();
    MenuBar2::Untitled1();
}

void MenuBar2::Untitled0()
{
    appendMenu("FileMenu", "&File");
    appendItem("FileMenu", "FilePrintHelp", "Print Help", "Cmd+P");
}

// The second menu comes from the shared appendEditMenu, which is given this bar's own two names.
void MenuBar2::Untitled1() { appendEditMenu("UntitledMenu1", "UntitledMenu0"); }

MenuBar3* MenuBar3::get()
{
    static MenuBar3* bar = new MenuBar3;
    return bar;
}

MenuBar3::MenuBar3()
{
    MenuBar3::Untitled0();
    MenuBar3::Untitled1();
}

void MenuBar3::Untitled0()
{
    appendMenu("FileMenu", "&File");
    appendItem("FileMenu", "FilePrintLog", "Print Log");
    appendItem("FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::QuitMenuItem);
}

void MenuBar3::Untitled1() { appendEditMenu("EditSeparator1", "EditSeparator2"); }
