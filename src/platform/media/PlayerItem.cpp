#include "platform/media/PlayerItem.h"

namespace AV {

PlayerItem::PlayerItem(Composition composition)
    : _isLoaded(true)
    , _composition(std::move(composition))
{
}

PlayerItem::PlayerItem(std::string url)
    : _url(std::move(url))
    , _isLoaded(false)
{
}

MediaTime PlayerItem::Duration() const
{
    return _isLoaded ? _composition.Duration() : MediaTime{};
}

const Composition& PlayerItem::GetComposition()
{
    std::call_once(_loading, [this] {
        if (!_isLoaded)
            _composition = Composition::OfFile(_url);
        _isLoaded = true;
    });
    return _composition;
}

} // namespace AV
