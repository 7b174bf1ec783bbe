#include "windows/Preferences.h"

#include "board/GameQuota.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Numbers.h"
#include "settings/PersistedState.h"
#include "windows/PrizeFormat.h"

#include <QRegularExpression>
#include <QValidator>

namespace {

// The prize units offered, in order; the euro and the spesmilo signs are offered twice.
// clang-format off
const char16_t* const prizeUnits[] = {
    u"$",      u"\u20AC", u"\u00A3", u"\u00A5", u"\u20A3", u"\u20A4", u"\u20B7", u"\u20B1",
    u"\u20AC", u"D",      u"\u20A8", u"\u09F2", u"\u09F3", u"\u0AF1", u"\u0BF9", u"\uFDFC",
    u"\u20B9", u"\u20A9", u"\u0E3F", u"\u20AE", u"\u17DB", u"L",      u"\u20AD", u"\u20A6",
    u"\u20B4", u"\u20B2", u"\u20AA", u"\u20A1", u"K",      u"\u20AB", u"\u0192", u"\u2133",
    u"\u20A0", u"\u20A2", u"\u20B3", u"\u20AF", u"\u20A5", u"\u20B7", u"\u20B0",
};
// clang-format on

// Games to Play and the prize unit belong to the series: they can change only before its first
// number.
bool seriesAtStart() { return persisted().ThisGame == 1 && persisted().NumbersCalled == 0; }

} // namespace

// The prize as the host types it: at most five digits before the point and two after, seven
// characters in all. A stored prize may be wider (a prize above 99,999, or an edited settings
// file); it is shown whole, and edits that do not lengthen it are let through, so that the host
// can correct it from the keyboard without first clearing the field.
class PrizeValidator : public QValidator {
public:
    explicit PrizeValidator(QLineEdit* field)
        : QValidator(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }

    // The field's text is validated before it changes: a text set by the program is announced
    // here first, so that it counts as the text in the field.
    void expect(const QString& text) { shown_ = text; }

    State validate(QString& input, int&) const override
    {
        static const QRegularExpression typed(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{0,5}(\\.[0-9]{0,2})?")));
        static const QRegularExpression number(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*(\\.[0-9]*)?")));
        if (input.size() <= 7 && typed.match(input).hasMatch())
            return Acceptable;
        if (input.size() <= shown_.size() && number.match(input).hasMatch())
            return Acceptable;
        return Invalid;
    }

private:
    QString shown_;
};

Preferences::Preferences()
{
    Layout();
    CreateControls();
    // The window may stay open while play goes on: the series' first number locks the two
    // values at once, not only when the window is opened again.
    if (const Window1* main = Window1::existing())
        connect(main, &Window1::NumberCounted, this, &Preferences::lockSeriesValues);
}

void Preferences::lockSeriesValues()
{
    if (seriesAtStart())
        return;
    // A unit chosen before the first number but not yet applied would otherwise change the
    // prize's unit mid-game when the window closes.
    if (ComboBox1_->isEnabled())
        ComboBox1_->setText(persisted().PrizeUnit);
    ComboBox1_->setEnabled(false);
    UpDownArrows1_->setEnabled(false);
}

void Preferences::Layout() { setUpFixedWindow(QStringLiteral("Preferences"), 265, 170); }

void Preferences::CreateControls() { CreateControls0(); }

void Preferences::CreateControls0()
{
    QWidget* c = content();

    TextField1_ = new TextField(c, QStringLiteral("TextField1"));
    TextField1_->setReadOnly(true);
    TextField1_->setTextAlign(1);
    platform::setTextSize(TextField1_, 16);
    platform::setBold(TextField1_, true);
    TextField1_->setText(QStringLiteral("50"));
    platform::placeControl(TextField1_, 147, 19, 35, 22);

    UpDownArrows1_ = new UpDownArrows(c, QStringLiteral("UpDownArrows1"));
    UpDownArrows1_->setEnabled(false);
    UpDownArrows1_->setFocusPolicy(Qt::NoFocus);
    // The arrows take no focus; the field, reached by Tab, lends them its Up and Down keys.
    UpDownArrows1_->takeKeysOf(TextField1_);
    platform::placeControl(UpDownArrows1_, 190, 18, 13, 23);

    Label1_ = platform::makeLabel(c, QStringLiteral("Label1"), 20, 22, 125, 20, QStringLiteral("Games to Play:"), 16,
                                  true, 0);
    Label2_ = platform::makeLabel(c, QStringLiteral("Label2"), 20, 76, 158, 20, QStringLiteral("Prize to Share:"), 16,
                                  true, 0);

    // The seven characters are a limit for typing only (see PrizeValidator): a field length
    // would cut a wider stored prize, and closing would then store the cut value.
    TextField2_ = new TextField(c, QStringLiteral("TextField2"));
    prizeValidator_ = new PrizeValidator(TextField2_);
    TextField2_->setValidator(prizeValidator_);
    TextField2_->setTextAlign(1);
    platform::setTextSize(TextField2_, 16);
    platform::setBold(TextField2_, true);
    TextField2_->setText(QStringLiteral("9999.99"));
    platform::placeControl(TextField2_, 145, 73, 100, 22);

    Label3_
        = platform::makeLabel(c, QStringLiteral("Label3"), 20, 130, 85, 20, QStringLiteral("Prize Unit:"), 16, true, 0);

    ComboBox1_ = new ComboBox(c, QStringLiteral("ComboBox1"));
    // The font first: each font the 39 signs are measured in costs a search of the script fonts.
    platform::setTextSize(ComboBox1_, 16);
    platform::setBold(ComboBox1_, true);
    for (const char16_t* unit : prizeUnits)
        ComboBox1_->addItem(QString::fromUtf16(unit));
    ComboBox1_->setCurrentIndex(0);
    ComboBox1_->setEnabled(false);
    platform::placeControl(ComboBox1_, 111, 127, 46, 20);

    Label5_
        = platform::makeLabel(c, QStringLiteral("Label5"), 147, 53, 93, 20, QStringLiteral("(#####.##)"), 0, true, 0);
    Label5_->setTextAlign(1);

    setTabOrder(TextField1_, TextField2_);
    setTabOrder(TextField2_, ComboBox1_);

    connect(TextField1_, &TextField::TextChange, this, &Preferences::TextField1_TextChange);
    connect(UpDownArrows1_, &UpDownArrows::Up, this, &Preferences::UpDownArrows1_Up);
    connect(UpDownArrows1_, &UpDownArrows::Down, this, &Preferences::UpDownArrows1_Down);
}

void Preferences::TextField1_Open() { TextField1_->setText(QString::number(persisted().GamesToPlay)); }

void Preferences::TextField1_TextChange()
{
    persisted().GamesToPlay = platform::numberAtStart(TextField1_->Text());
    // The same rule as the main window's open handler; rows and columns outside the schedule
    // read as 0, so an edited settings file cannot make it read outside the table.
    if (const Window1* main = Window1::existing())
        runState().GameEndCount = gameEndCount(*main->GameSchedule(), persisted().GamesToPlay, persisted().ThisGame);
}

void Preferences::UpDownArrows1_Up()
{
    lockSeriesValues();
    if (!UpDownArrows1_->isEnabled())
        return;
    const int n = platform::numberAtStart(TextField1_->Text());
    if (n < 50)
        TextField1_->setText(QString::number(n + 1));
}

void Preferences::UpDownArrows1_Down()
{
    lockSeriesValues();
    if (!UpDownArrows1_->isEnabled())
        return;
    const int n = platform::numberAtStart(TextField1_->Text());
    if (n > 0)
        TextField1_->setText(QString::number(n - 1));
}

void Preferences::ComboBox1_Open() { ComboBox1_->setText(persisted().PrizeUnit); }

void Preferences::Event_Open()
{
    TextField1_Open();
    ComboBox1_Open();
    openWindow();
}

void Preferences::openWindow()
{
    // Games to Play and the unit can change only before the series' first number.
    if (seriesAtStart()) {
        ComboBox1_->setEnabled(true);
        UpDownArrows1_->setEnabled(true);
    }
    const QString prize = QString(persisted().PrizeToShare).remove(QLatin1Char(','));
    prizeValidator_->expect(prize);
    TextField2_->setText(prize);
    TextField2_->setFocus();
}

void Preferences::Event_Close()
{
    lockSeriesValues();
    persisted().PrizeToShare = formatPrize(platform::realAtStart(TextField2_->Text()));
    persisted().PrizeUnit = ComboBox1_->Text();
    // When the program quits with this window open, the main window may already be gone; it is
    // never built again just for these labels.
    if (Window1* main = Window1::existing()) {
        main->ThisCall1()->setText(persisted().PrizeUnit + persisted().PrizeToShare);
        main->Label6()->setText(QString::number(persisted().GameSeries));
        main->ThisCall2()->setText(QString::number(persisted().GamesToPlay));
    }
}
