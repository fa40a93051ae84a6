#pragma once

#include <memory>

/// The base of the library's delegates. They are not owned, and replies come late: a `Ref` to a delegate that has
/// been destroyed is empty, so nobody has to unregister. Main thread only.
class OLDelegate {
public:
    template <class Role>
    class Ref {
    public:
        Ref(Role* delegate = nullptr)
            : _delegate(delegate)
            , _alive(delegate ? delegate->_alive : nullptr)
        {
        }

        Role* get() const { return _alive.expired() ? nullptr : _delegate; }

    private:
        Role* _delegate;
        std::weak_ptr<void> _alive;
    };

    OLDelegate() = default;
    OLDelegate(const OLDelegate&) = delete;
    OLDelegate& operator=(const OLDelegate&) = delete;
    virtual ~OLDelegate() = default;

private:
    std::shared_ptr<void> _alive = std::make_shared<bool>();
};
