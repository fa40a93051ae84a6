#include "app/trimmer/TemplateStill.h"

#include "app/globals/KivGlobals.h"
#include "base/Queue.h"
#include "model/timeline/Ticks.h"
#include "platform/media/Bitmap.h"
#include "render/IRender.h"

TemplateStill::TemplateStill(UI::View& preview, PlayerTouchDelegate& touches)
    : _renderer(globals().getRMRender())
    , _view(preview.add<PlayerView>(&touches))
{
    _view->setFrame(preview.bounds());
    _view->setFlexibility(UI::View::FlexibleSize);
    _view->setHidden(true);
}

TemplateStill::~TemplateStill()
{
    if (_clip)
        _renderer->CancelJob(_clip);
}

void TemplateStill::show(const ClipHandle& clip, int64_t time)
{
    _request.Invalidate();
    // A step asks again at once, and the frame that it replaces need not hold up the renderer. The other side never
    // shows the same clip.
    if (clip == _clip)
        _renderer->CancelJob(clip);
    else
        _view->showBitmap(nullptr);
    _clip = clip;
    _view->setHidden(false);

    using Frame = std::shared_ptr<const AV::Bitmap>;
    const auto deliver = _request.Guard([this](const Frame& frame) { _view->showBitmap(frame); });
    // Before its in point a template has nothing of its own: the film shows its first frame there.
    _renderer->SubmitImageJob(clip, TimelineModel::Ticks(std::max<int64_t>(time, 0)), globals().getTimeline(),
                              [deliver](ClipHandle, RenderModel::RenderJobResult, Frame frame) {
                                  if (frame && !frame->IsEmpty())
                                      Base::MainQueue().Async(std::bind_front(deliver, std::move(frame)));
                              });
}

void TemplateStill::hide()
{
    _request.Invalidate();
    _clip = nullptr;
    _view->setHidden(true);
    _view->showBitmap(nullptr);
}
