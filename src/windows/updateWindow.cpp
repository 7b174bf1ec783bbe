#include "windows/updateWindow.h"

#include "ProductInfo.h"
#include "platform/Services.h"
#include "windows/UpdateDescription.h"
#include "windows/selfTest.h"

#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace {

std::function<updateWindow::UpgradeChoice(QMessageBox&)>& upgradeRunner()
{
    static std::function<updateWindow::UpgradeChoice(QMessageBox&)> runner;
    return runner;
}

} // namespace

updateWindow::updateWindow()
{
    Layout();
    CreateControls();
}

void updateWindow::Layout() { setUpFixedWindow(QStringLiteral("Update"), 300, 120); }

void updateWindow::CreateControls() { CreateControls0(); }

void updateWindow::CreateControls0()
{
    QWidget* c = content();

    StaticText1_ = new Label(c, QStringLiteral("StaticText1"));
    QFont f = StaticText1_->font();
    f.setFamily(QStringLiteral("Arial"));
    StaticText1_->setFont(f);
    StaticText1_->setTextSize(12);
    StaticText1_->setTextAlign(0);
    StaticText1_->setText(QStringLiteral("Checking for updates..."));
    platform::placeControl(StaticText1_, 20, 19, 266, 20);

    ProgressBar1_ = new QProgressBar(c);
    platform::markControl(ProgressBar1_, QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setTextVisible(false);
    platform::placeControl(ProgressBar1_, 20, 46, 260, 12);

    hp_ = new platform::HttpGet(this);
    hp_->setObjectName(QStringLiteral("hp"));
    // The update description is a few hundred bytes; a reply far longer is no update description.
    hp_->setBodyLimit(MaximumReply);

    PushButton1_ = new PushButton(c, QStringLiteral("PushButton1"));
    PushButton1_->setCaption(QStringLiteral("Cancel"));
    PushButton1_->setDefault(true);
    platform::placeControl(PushButton1_, 208, 80, 72, 20);
    // Also the cancel button: Escape presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, PushButton1_, &QPushButton::click);

    connect(hp_, &platform::HttpGet::pageReceived, this, &updateWindow::hp_PageReceived);
    connect(hp_, &platform::HttpGet::pageTooLong, this, &updateWindow::hp_PageTooLong);
    connect(hp_, &platform::HttpGet::error, this, &updateWindow::hp_Error);
    connect(PushButton1_, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);
}

QString updateWindow::descriptionAddress() { return product::WebSite() + QStringLiteral("/Updates/zentrivo.xml"); }

// The reply names no address; the download is always sought on the maker's own site.
QString updateWindow::downloadAddress() { return product::WebSite() + QStringLiteral("/Downloads"); }

QString updateWindow::returnValue(const QString& body, const QString& name) { return update::returnValue(body, name); }

void updateWindow::Event_Open()
{
    ProgressBar1_->setMaximum(0);
    hp_->Get(descriptionAddress());
    if (selfTest* versionWindow = selfTest::existing(); versionWindow && versionWindow->isVisible())
        versionWindow->close();
}

void updateWindow::Event_Close()
{
    closed_ = true;
    // The check ends with the window: a reply still under way is dropped.
    hp_->abort();
    if (modalLoop_) {
        modalLoop_->quit();
        modalLoop_ = nullptr;
    }
}

void updateWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    if (closed_)
        return;
    QEventLoop loop;
    modalLoop_ = &loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    // The window may be gone by now: nothing of it is touched here.
}

void updateWindow::hp_PageReceived(const QString&, int status, const platform::HttpGet::Headers&, const QString& body)
{
    // Only the update description itself holds an answer: an error page or a redirect is the site
    // failing to give one, whatever text it carries.
    if (status != 200) {
        hp_Error(status);
        return;
    }
    const QString version = returnValue(body, QStringLiteral("CurrentVersion"));
    // A reply without a version (an empty body, another document, a compressed body) tells nothing
    // about updates: the host is told the check failed rather than left to think it ran.
    if (version.trimmed().isEmpty()) {
        hp_Error(NoVersionCode);
        return;
    }
    const QString description = returnValue(body, QStringLiteral("Description"));
    const bool freeUpgrade
        = returnValue(body, QStringLiteral("Free")).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    answer(version, description, freeUpgrade);
}

// Only the first part of the reply was read, so what it says is unknown: an error page keeps its
// status as the code.
void updateWindow::hp_PageTooLong(const QString&, int status, const platform::HttpGet::Headers&)
{
    hp_Error(status != 0 && status != 200 ? status : TooLongCode);
}

void updateWindow::answer(const QString& version, const QString& description, bool freeUpgrade)
{
    ProgressBar1_->hide();

    if (update::sameVersion(version, product::MajorVersion, product::MinorVersion, product::BugVersion)) {
        StaticText1_->setText(QStringLiteral("This version is current."));
        StaticText1_->repaint();
        QPointer<updateWindow> self(this);
        platform::messageBox(QStringLiteral("You are using the current version. No update is available."),
                             StaticText1_);
        if (self)
            close();
        return;
    }
    askUpgrade(version, description, downloadAddress(), freeUpgrade);
}

void updateWindow::hp_Error(int code)
{
    platform::beep();
    QPointer<updateWindow> self(this);
    platform::messageBox(QStringLiteral("There was a communication error ")
                             + QStringLiteral("with the website. Please try ") + QStringLiteral("again later. (Code: ")
                             + QString::number(code) + QStringLiteral(")"),
                         StaticText1_);
    if (self)
        close();
}

void updateWindow::PushButton1_Action() { close(); }

void updateWindow::askUpgrade(const QString& version, const QString& description, const QString& download,
                              bool freeUpgrade)
{
    // Both texts come from the reply: a long one is cut short, so that the dialog opens at once.
    QString message = QStringLiteral("Version ") + update::shownText(version) + QStringLiteral(" is now available. ");
    message
        += QStringLiteral("(You are using version ") + QString::fromUtf8(product::ShortVersion) + QStringLiteral(".) ");
    if (freeUpgrade)
        message += QStringLiteral("This is a free upgrade. ")
            + QStringLiteral("Would you like to automatically download ")
            + QStringLiteral("this update (using your web browser)?");
    else
        message += QStringLiteral("This is a paid upgrade. ")
            + QStringLiteral("Would you like to automatically download ")
            + QStringLiteral("the trial version (using your web browser)?");

    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QStringLiteral("New version available!"));
    // The texts come from the reply: shown as written, never as markup, and no link is followed.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.setInformativeText(update::shownText(description));
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    box.setIcon(QMessageBox::Question);
    QPushButton* action = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    QPushButton* alternate = box.addButton(QStringLiteral("Go to Website"), QMessageBox::ActionRole);
    box.setDefaultButton(action);
    box.setEscapeButton(cancel);

    QPointer<updateWindow> self(this);
    UpgradeChoice choice = UpgradeChoice::Cancel;
    if (upgradeRunner()) {
        choice = upgradeRunner()(box);
    } else {
        box.exec();
        if (box.clickedButton() == action)
            choice = UpgradeChoice::Action;
        else if (box.clickedButton() == alternate)
            choice = UpgradeChoice::Alternate;
    }
    if (!self)
        return;
    switch (choice) {
    case UpgradeChoice::Cancel:
        close();
        break;
    case UpgradeChoice::Action:
        platform::openUrl(download);
        close();
        break;
    case UpgradeChoice::Alternate:
        platform::openUrl(product::WebSite());
        break;
    }
}

void updateWindow::setUpgradeDialogRunner(std::function<UpgradeChoice(QMessageBox&)> runner)
{
    upgradeRunner() = std::move(runner);
}
