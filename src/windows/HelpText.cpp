#include "windows/HelpText.h"

#include <QStringList>

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// The abort keys as a PC keyboard names them.
const QString AbortKeys = QStringLiteral("Ctrl, Alt and A");
const QString AbortChord = QStringLiteral("Ctrl+Alt+A");

const QString TestWarning = QStringLiteral("Test can only be run at the beginning of a Game Series.");
const QString PreferencesWarning
    = QStringLiteral("The Games To Play and Prize Unit options can only be set at the beginning of a Game Series.");
const QString SheetsWarning
    = QStringLiteral("Number of Copies MUST be set to one to avoid duplicate Sheets of Cards.  A winner must have a "
                     "ZTV Card with the Game Series Number and the Last (75th) Called Number.");
const QString Disclaimer
    = QStringLiteral("You alone are responsible for using the Zentrivo software in keeping with all laws that "
                     "apply.  The maker is not responsible for any problem with hardware or software.  Back up the "
                     "data on your computer often.");

} // namespace

QString helpText()
{
    const QStringList paragraphs{
        QStringLiteral("Introduction:"),
        QStringLiteral("Zentrivo (ZTV) is a program for entertaining groups of people who enjoy games of "
                       "chance.  All it needs is a computer and a way to show the computer's display to the "
                       "room, such as a television set, or a projector and a screen.  Every game series "
                       "calls all 75 numbers.  To win, a player must hold a ZTV card that carries the game "
                       "series number and the last (75th) number called."),
        QStringLiteral("Setup:"),
        QStringLiteral("Connect the projector to the computer, and the computer's audio output to the "
                       "public-address system.  Then power up and turn on all of the equipment.  Set the "
                       "display resolution to 800 x 600 or larger.  Once launched, the Zentrivo window grows "
                       "to fill the display.  Setting the desktop's panels to hide themselves automatically "
                       "(in the desktop's own settings) keeps them out of the way.  Start the zentrivo "
                       "program, from a terminal or from the desktop's list of applications, to launch "
                       "Zentrivo."),
        QStringLiteral("Features:"),
        QStringLiteral("Flash Board:  The board shows all 75 numbers in five rows of fifteen.  A number that "
                       "has not been called yet is a gray bullet, which turns into the number when it is "
                       "called."),
        QStringLiteral("Font Color:  The Font Color menu sets the color of the called numbers and of the "
                       "number displays that go with them: Black (the default), Blue or Green."),
        QStringLiteral("Test:  The \u201CTest\u201D button calls every number onto the board, "
                       "silently and quickly.  Pressing the ")
            + AbortKeys
            + QStringLiteral(" keys together (ABORT) stops a test.  A test shows that every "
                             "number will be called.  (")
            + TestWarning + QStringLiteral(")"),
        QStringLiteral("Game Series:  A game series is a schedule of games (1 to 50) in which all "
                       "75 numbers are called."),
        QStringLiteral("This Game:  The number of the game being played now."),
        QStringLiteral("Numbers Called:  How many numbers have been called so far in the current game "
                       "series."),
        QStringLiteral("Prize to Share:  The current prize, which all of the winners share."),
        QStringLiteral("Billboard:  Every number called is announced and shown for a short time over the "
                       "flash board in a large font."),
        QStringLiteral("Calling Modes:  In Auto mode the numbers are called at the rate set with the slider, "
                       "which is shown as the Calling Speed.  In Manual mode one number is called each time "
                       "the host clicks Get Number or presses Enter or Return.  A game begins with Start "
                       "(Auto) or Get Number (Manual).  The mode cannot be changed during a game.  The "
                       "calling speed is saved."),
        QStringLiteral("Call Back:  \u201CCall Back\u201D reads out the numbers that have been "
                       "called; with Shift held down it reads out the numbers not yet called "
                       "instead.  ")
            + AbortChord
            + QStringLiteral(" stops it.  Its speed is set with the slider, shown as the "
                             "\u201CCalling Speed\u201D and saved."),
        QStringLiteral("Game Schedule:  A schedule table built into Zentrivo sets how many numbers each game "
                       "calls, from 1 to 75, depending on Games To Play (1 - 50).  A single game calls all "
                       "75 numbers; two games call 37 and then 38."),
        QStringLiteral("End of Game:  When all numbers of a game have been called, the controls are disabled "
                       "(after 37 numbers in the two-game example) and the end of the game is announced.  "
                       "To go on with the next game, quit Zentrivo and launch it again."),
        QStringLiteral("End of Game Series:  At the 75th number the winning number is announced and stays "
                       "on the billboard.  The players whose card has the current game series and the "
                       "winning number share the prize.  The next launch starts the next game series."),
        QStringLiteral("ZTV Log:  Log / Show Log opens the log of game series, dates, games played, winning "
                       "numbers and shared prizes.  File / Print Log prints it."),
        QStringLiteral("Shut Down:  To shut Zentrivo down, close its main window: click the close button (x) "
                       "in the window's title bar, or press Alt+F4 while the window is in front.  The "
                       "series is saved and the program quits.  Any other Zentrivo window closes the same "
                       "way without ending the program."),
        QStringLiteral("Preferences:  ZTV Help / Preferences opens the preferences window, where Games To "
                       "Play (1 - 50), Prize To Share and Prize Unit ($ and other symbols) are set.  The "
                       "prize may be set at any time.  ")
            + PreferencesWarning,
        QStringLiteral("Reference:"),
        QStringLiteral("Controls:  The slider and the buttons let the host control play."),
        QStringLiteral("Displays:  The flash board and the other displays keep host and players informed "
                       "of the state of the game."),
        QStringLiteral("ZTV Sheets:  Sheets of four ZTV cards are printed in batches of 1, 5, 10, 20, 50 or "
                       "100 sheets; the batch size is chosen in the Batch Size menu, and File / Print Sheet "
                       "Batch prints a batch.  Each card has a five-by-five "
                       "matrix of random numbers (1 - 75) and the game series.  ")
            + SheetsWarning,
        QStringLiteral("Notes:"),
        QStringLiteral("1.  Zentrivo keeps Games to Play, This Game, Numbers Called, Prize to Share, the "
                       "font color, the flash board and the preference settings from one game of a series "
                       "to the next."),
        QStringLiteral("2.  Zentrivo speaks with a voice of its own, at its normal rate, through the computer's "
                       "sound output; the system's speech settings do not change it."),
        QStringLiteral("Icon Credit:"),
        QStringLiteral("The application icon was drawn for Zentrivo by its maker."),
        Disclaimer,
    };
    return paragraphs.join(QStringLiteral("\n\n"));
}

QList<HelpStyleRun> helpStyleRuns()
{
    auto blue = [](const char* heading) { return HelpStyleRun{QString::fromUtf8(heading), Blue}; };
    return {
        blue("Introduction:"),       blue("Setup:"),          blue("Features:"),       blue("Flash Board:"),
        blue("Font Color:"),         blue("Test:"),           {TestWarning, Red},      blue("Game Series:"),
        blue("This Game:"),          blue("Numbers Called:"), blue("Prize to Share:"), blue("Billboard:"),
        blue("Calling Modes:"),      blue("Call Back:"),      blue("Game Schedule:"),  blue("End of Game:"),
        blue("End of Game Series:"), blue("ZTV Log:"),        blue("Shut Down:"),      blue("Preferences:"),
        {PreferencesWarning, Red},   blue("Reference:"),      blue("Controls:"),       blue("Displays:"),
        blue("ZTV Sheets:"),         {SheetsWarning, Red},    blue("Notes:"),          blue("Icon Credit:"),
        {Disclaimer, Red},
    };
}
