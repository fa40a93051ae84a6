#include "platform/media/Player.h"

#include "base/Assert.h"
#include "platform/media/playback/PictureFeed.h"
#include "platform/media/playback/SoundFeed.h"

#include <algorithm>

namespace AV {
namespace {

int64_t IntervalsIn(MediaTime time, MediaTime interval)
{
    return time.Rescaled(interval.timescale, Base::Rounding::Down).value / interval.value;
}

bool HasPictures(const std::shared_ptr<PlayerItem>& item)
{
    return item && item->GetComposition().HasTrack(TrackKind::Video) && item->GetComposition().FrameCount() > 0;
}

} // namespace

Player::Player(std::unique_ptr<Speaker> speaker)
    : _pictures(std::make_unique<PictureFeed>(UpdateRequest()))
    , _sound(std::make_unique<SoundFeed>(std::move(speaker), UpdateRequest()))
{
}

Player::~Player() = default;

void Player::SetPictureHandler(PictureHandler handler)
{
    _pictureHandler = std::move(handler);
}

void Player::SetItemHandler(std::function<void()> handler)
{
    _itemHandler = std::move(handler);
}

Player::ObserverId Player::AddPeriodicObserver(MediaTime interval, std::function<void(MediaTime)> observer)
{
    KIV_ASSERT(interval.value > 0);
    _observers[++_lastObserverId] = {interval, std::move(observer)};
    return _lastObserverId;
}

void Player::RemoveObserver(ObserverId id)
{
    _observers.erase(id);
}

void Player::ReplaceItem(std::shared_ptr<PlayerItem> item)
{
    _item.reset();
    _isLoading = true;
    _time = {};
    _pictures->SetItem(nullptr);
    _sound->MoveTo(nullptr, {});
    ReplaceSeek({});

    _loading.Invalidate();
    _loader.Async([item, take = _loading.Guard([this, item] { TakeItem(item); })] {
        if (item)
            item->GetComposition();
        Base::MainQueue().Async(take);
    });
}

void Player::TakeItem(std::shared_ptr<PlayerItem> item)
{
    _item = std::move(item);
    _isLoading = false;
    _pictures->SetItem(HasPictures(_item) ? _item : nullptr);

    // A seek that the handler makes, or queues, comes first, so the item's first picture does not flash up.
    Post([this] { Base::MainQueue().Async(_loading.Guard([this] { BeginSeek(); })); });
    if (const auto handler = _itemHandler)
        handler();
}

std::shared_ptr<PlayerItem> Player::CurrentItem() const
{
    return _item;
}

void Player::Play()
{
    if (std::exchange(_isPlaying, true))
        return;
    NotifyObservers();
    Post([this] { Update(); });
}

void Player::Pause()
{
    if (!std::exchange(_isPlaying, false))
        return;
    _sound->SetRunning(false);
    NotifyObservers();
}

bool Player::IsPlaying() const
{
    return _isPlaying;
}

void Player::Seek(MediaTime time, SeekTolerance tolerance, std::function<void(bool finished)> done)
{
    _time = std::max(time, MediaTime{});
    ReplaceSeek({tolerance, std::move(done)});
    BeginSeek();
}

void Player::ReplaceSeek(PendingSeek seek)
{
    if (_seek && _seek->done)
        Post([done = std::move(_seek->done)] { done(false); });
    _seek = std::move(seek);
    _shownFrame.reset();
}

void Player::BeginSeek()
{
    if (_isLoading || !_seek || std::exchange(_seek->hasBegun, true))
        return;
    _time = std::min(_time, _item ? _item->Duration() : MediaTime{});
    _sound->MoveTo(_item, _time);
    if (HasPictures(_item))
        _pictures->Seek(_item->GetComposition().FrameAt(_time), _seek->tolerance == SeekTolerance::Tolerant);
    Post([this] { Update(); });
}

MediaTime Player::CurrentTime() const
{
    return _time;
}

PlaybackStatistics Player::Statistics() const
{
    PlaybackStatistics statistics = _statistics;
    statistics.soundUnderruns = _sound->Underruns();
    return statistics;
}

void Player::Update()
{
    if (_seek && !_seek->hasBegun)
        return;
    if (_isPlaying && !_seek)
        FollowClock();
    ShowLatestPicture();

    if (_seek && (_shownFrame || !HasPictures(_item))) {
        if (SeekHandler done = std::exchange(_seek, std::nullopt)->done)
            Post([done = std::move(done)] { done(true); });
        NotifyObservers();
    }
    if (!_isPlaying || _seek)
        return;
    if (!_item || _time >= _item->Duration())
        Pause();
    else if (_pictures->IsPrimed())
        _sound->SetRunning(true);
}

void Player::FollowClock()
{
    if (!_item)
        return;
    const MediaTime before = _time;
    _time = std::clamp(_sound->Time(), before, _item->Duration());
    _pictures->Advance(_item->GetComposition().FrameAt(_time));
    NotifyObservers(before);
}

void Player::ShowLatestPicture()
{
    if (!HasPictures(_item)) {
        Show(nullptr, _time);
        return;
    }
    const std::optional<PictureFeed::Picture> picture = _pictures->Latest();
    if (!picture || (picture->frame == _shownFrame && !picture->isInterim))
        return;
    Show(picture->bitmap, _item->GetComposition().TimeOfFrame(picture->frame));
    if (picture->isInterim)
        return;
    ++_statistics.picturesShown;
    _statistics.picturesDropped += _shownFrame ? picture->frame - *_shownFrame - 1 : 0;
    _shownFrame = picture->frame;
}

void Player::Show(std::shared_ptr<const Bitmap> bitmap, MediaTime time)
{
    if (std::exchange(_shownBitmap, bitmap) == bitmap)
        return;
    Post([this, bitmap = std::move(bitmap), time] {
        if (const auto handler = _pictureHandler)
            handler(bitmap, time);
    });
}

void Player::NotifyObservers(std::optional<MediaTime> playedFrom)
{
    for (const auto& [id, observer] : _observers) {
        if (playedFrom && IntervalsIn(*playedFrom, observer.interval) == IntervalsIn(_time, observer.interval))
            continue;
        Post([this, observerId = id] {
            if (const auto entry = _observers.find(observerId); entry != _observers.end())
                Observer(entry->second).call(_time); // A copy, as it may remove itself.
        });
    }
}

void Player::Post(std::function<void()> task)
{
    Base::MainQueue().Async(_lifetime.Guard(std::move(task)));
}

std::function<void()> Player::UpdateRequest()
{
    return [update = _lifetime.Guard([this] { Update(); })] { Base::MainQueue().Async(update); };
}

} // namespace AV
