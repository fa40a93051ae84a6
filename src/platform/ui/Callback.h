#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace UI {

/// A function tied to the object that it works on: once that owner is gone, calling it does nothing.
/// Written in place as `{this, [this] { ... }}`. An owner of null stands for one that lives as long as the program.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(const QObject* owner, std::function<void(Args...)> function)
        : _owner(owner)
        , _hasOwner(owner != nullptr)
        , _function(std::move(function))
    {
    }

    void operator()(Args... args) const
    {
        if (_function && (_owner || !_hasOwner))
            _function(args...);
    }

private:
    QPointer<const QObject> _owner;
    bool _hasOwner = false;
    std::function<void(Args...)> _function;
};

} // namespace UI
