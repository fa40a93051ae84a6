#include "platform/desktop/Mail.h"

#include "base/Queue.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace Platform {
namespace {

/// `xdg-email` may stay until the mail program quits. One that has not failed by now has started it.
constexpr double kHandOverSeconds = 5;

class DesktopMailComposer : public MailComposer {
public:
    bool CanSendMail() const override
    {
        if (QStandardPaths::findExecutable("xdg-email").isEmpty())
            return false;
        QProcess query;
        query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
        return query.waitForFinished(5000) && !query.readAllStandardOutput().trimmed().isEmpty();
    }

    void Compose(const Mail& mail, std::function<void(MailResult)> done) override
    {
        const auto report = [waiting = std::make_shared<decltype(done)>(std::move(done))](MailResult result) {
            if (*waiting)
                Base::MainQueue().Async(std::bind_front(std::exchange(*waiting, nullptr), result));
        };

        // It has no parent, whose end would kill the mail program, and deletes itself.
        auto* process = new QProcess;
        const auto finish = [process, report](bool succeeded) {
            report(succeeded ? MailResult::HandedOver : MailResult::Failed);
            process->deleteLater();
        };
        QObject::connect(process, &QProcess::finished, [finish](int code) { finish(code == 0); });
        QObject::connect(process, &QProcess::errorOccurred, [finish] { finish(false); });
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start("xdg-email", Arguments(mail));
        Base::MainQueue().After(kHandOverSeconds, [report] { report(MailResult::HandedOver); });
    }

private:
    static QStringList Arguments(const Mail& mail)
    {
        QStringList arguments{"--utf8", "--subject", mail.subject};
        if (!mail.htmlBody.isEmpty())
            arguments << "--body" << QTextDocumentFragment::fromHtml(mail.htmlBody).toPlainText();
        if (!mail.attachmentPath.isEmpty())
            arguments << "--attach" << mail.attachmentPath;
        return arguments;
    }
};

std::unique_ptr<MailComposer> g_installed;

} // namespace

MailComposer& MailComposer::Current()
{
    static DesktopMailComposer desktop;
    return g_installed ? *g_installed : desktop;
}

void MailComposer::Install(std::unique_ptr<MailComposer> composer)
{
    g_installed = std::move(composer);
}

} // namespace Platform
