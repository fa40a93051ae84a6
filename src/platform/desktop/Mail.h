#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Platform {

struct Mail {
    QString subject;
    QString htmlBody;
    QString attachmentPath;
};

enum class MailResult {
    HandedOver, ///< The mail program has it; what the user does there is unknown.
    Sent,
    Failed,
};

/// Lets the user finish and send a mail. Main thread only.
class MailComposer {
public:
    virtual ~MailComposer() = default;

    /// The user's mail program, unless another composer was installed; null puts it back.
    static MailComposer& Current();
    static void Install(std::unique_ptr<MailComposer> composer);

    virtual bool CanSendMail() const = 0;
    /// `done` is called once, on the main thread, after this has returned.
    virtual void Compose(const Mail& mail, std::function<void(MailResult)> done) = 0;
};

} // namespace Platform
