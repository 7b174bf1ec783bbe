// The application object: start-up, the application-wide menu commands and the printouts.
#pragma once

#include <QObject>

class QAction;

// Home position of the main window, set once when the application opens.
inline int StartTop = 0;
inline int StartLeft = 0;

struct HomePosition {
    int top;
    int left;
};
// The main window's home position for a main screen's available size: the 760 x 540 design
// centred, 30 points lower; fractions are dropped.
HomePosition homePosition(int availableWidth, int availableHeight);

// The program's text font and colours, set for the whole application at start-up; the toolkit's
// notes on fonts it passes over while finding a prize unit's sign are kept off the output.
void applyProgramLook();

class App : public QObject {
    Q_OBJECT
public:
    App();
    ~App() override;
    // The one application object, while it exists.
    static App* instance();

    // Binds the seventeen application-wide menu commands by item name.
    void bindMenuCommands();

    void Event_Open();
    bool Helpshow_Action();
    bool FilePrint_Action();
    bool PrintBatchSize5Sheets_Action();
    bool PrintBatchSize10Sheets_Action();
    bool PrintBatchSize20Sheets_Action();
    bool PrintBatchSize1Sheet_Action();
    bool PrintBatchSize50Sheets_Action();
    bool PrintBatchSize100Sheets_Action();
    bool ZTVHelpAbout_Action();
    bool FilePrintHelp_Action();
    bool CheckforUpdateCheckNow_Action();
    bool FontColorBlue_Action();
    bool FontColorGreen_Action();
    bool FontColorBlack_Action();
    bool ZTVHelpPreferences_Action();
    bool LogShowLog_Action();
    bool FilePrintLog_Action();
    void SheetPrint();
    void printLog();

    // The menu items whose check marks the commands set, looked up by name in MenuBar1.
    QAction* FontColorGreen() const;
    QAction* FontColorBlue() const;
    QAction* FontColorBlack() const;
    QAction* PrintBatchSize100Sheets() const;
    QAction* PrintBatchSize50Sheets() const;
    QAction* PrintBatchSize20Sheets() const;
    QAction* PrintBatchSize10Sheets() const;
    QAction* PrintBatchSize5Sheets() const;
    QAction* PrintBatchSize1Sheet() const;

private:
    bool chooseBatchSize(int size);
    bool chooseFontColor(const QString& color);
};
