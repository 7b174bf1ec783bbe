// The update check: fetches the update description from the maker's web site and compares its
// version with the running one.
#pragma once

#include "platform/Controls.h"
#include "platform/HttpGet.h"
#include "platform/Window.h"

#include <functional>

class QEventLoop;
class QMessageBox;
class QProgressBar;

class updateWindow : public Window, public SingleInstance<updateWindow> {
    Q_OBJECT
public:
    updateWindow();

    void Layout();
    void CreateControls();

    Label* StaticText1() const { return StaticText1_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }
    platform::HttpGet* hp() const { return hp_; }
    PushButton* PushButton1() const { return PushButton1_; }

    void hp_PageReceived(const QString& url, int status, const platform::HttpGet::Headers& headers,
                         const QString& body);
    void hp_PageTooLong(const QString& url, int status, const platform::HttpGet::Headers& headers);
    void hp_Error(int code);
    void PushButton1_Action();
    void Event_Open() override;
    void Event_Close() override;

    static QString returnValue(const QString& body, const QString& name);
    void askUpgrade(const QString& version, const QString& description, const QString& downloadAddress,
                    bool freeUpgrade);

    // Shows the window application-modally and returns once it has closed.
    void ShowModal();

    // The update description's address and where the upgrade dialog's action button leads.
    static QString descriptionAddress();
    static QString downloadAddress();

    // Which button of the upgrade dialog the host pressed.
    enum class UpgradeChoice { Cancel, Action, Alternate };
    // Shows the upgrade dialog modally; tests replace it (an empty function restores it).
    static void setUpgradeDialogRunner(std::function<UpgradeChoice(QMessageBox&)> runner);

    // The most bytes of a reply that are read.
    static constexpr qint64 MaximumReply = 64 * 1024;

    // The codes the communication error shows for a reply that is no update description; an
    // answer other than 200 shows its HTTP status. Neither is a status that HTTP defines.
    static constexpr int NoVersionCode = 299; // the toolkit's "unknown content" error
    static constexpr int TooLongCode = 399;   // the toolkit's "protocol failure", as for an answer not in HTTP

private:
    void CreateControls0();
    // Acts on the values read from a reply.
    void answer(const QString& version, const QString& description, bool freeUpgrade);

    Label* StaticText1_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    platform::HttpGet* hp_ = nullptr;
    PushButton* PushButton1_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    bool closed_ = false;
};
