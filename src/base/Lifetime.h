#pragma once

#include <memory>
#include <utility>

namespace Base {

/// Lets an object hand out callbacks that do nothing once it is gone or has called them off. Keep it as a member.
/// A guarded callback may be carried through any thread, but must be called on the thread that owns the object.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    template <typename Callback>
    auto Guard(Callback callback) const
    {
        return [alive = std::weak_ptr(_token), callback = std::move(callback)](auto&&... arguments) mutable {
            if (!alive.expired())
                callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// Calls off all callbacks handed out so far.
    void Invalidate() { _token = std::make_shared<char>(); }

private:
    std::shared_ptr<char> _token = std::make_shared<char>();
};

} // namespace Base
