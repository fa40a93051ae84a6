#include "platform/desktop/WebEngine.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

// Qt runs this by itself only when the engine is linked into the program. It is exported, but in no public header.
namespace QtWebEngineCore {
void initialize();
}

namespace {

using Navigation = Platform::WebPageDelegate::Navigation;

/// A page that asks its delegate before it goes anywhere.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(const Platform::WebPageDelegate& delegate, QObject* parent)
        : QWebEnginePage(parent)
        , _delegate(delegate)
    {
        connect(this, &QWebEnginePage::loadFinished, this, _delegate.didFinishFirstLoad, Qt::SingleShotConnection);
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& request) {
            if (request.isUserInitiated() && _delegate.shouldStartLoad(request.requestedUrl(), Navigation::LinkTap))
                load(request.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool /*isMainFrame*/) override
    {
        return _delegate.shouldStartLoad(url, type == NavigationTypeLinkClicked     ? Navigation::LinkTap
                                              : type == NavigationTypeFormSubmitted ? Navigation::FormPost
                                                                                    : Navigation::Other);
    }

private:
    const Platform::WebPageDelegate _delegate;
};

} // namespace

QWidget* KivOpenWebPage(const QUrl& url, const Platform::WebPageDelegate& delegate)
{
    [[maybe_unused]] static const bool once = (QtWebEngineCore::initialize(), true);

    auto view = std::make_unique<QWebEngineView>();
    view->setPage(new GuardedPage(delegate, view.get()));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->load(url);
    return view.release();
}
