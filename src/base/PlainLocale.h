#pragma once

#include <clocale>

namespace Base {

/// While it lives, the C library ignores the user's locale on this thread. For libraries that print or read numbers.
class PlainLocale {
public:
    PlainLocale()
    {
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
        _previous = uselocale(plain);
    }
    ~PlainLocale() { uselocale(_previous); }

    PlainLocale(const PlainLocale&) = delete;
    PlainLocale& operator=(const PlainLocale&) = delete;

private:
    locale_t _previous;
};

} // namespace Base
