#pragma once

#include "base/URL.h"
#include "support/Waiting.h"
#include "support/render/RenderStudio.h"

#include <gmock/gmock.h>

namespace Support {

inline constexpr int64_t kSecond = 600;

inline constexpr Pixel kBlack{0, 0, 0};
inline constexpr Pixel kWhite{255, 255, 255};
inline constexpr Pixel kRed{220, 30, 30};
inline constexpr Pixel kGreen{30, 200, 30};
inline constexpr Pixel kBlue{30, 30, 220};

/// The pixel at fractions of the picture's width and height, within what lossy coding does to a colour.
inline testing::AssertionResult Shows(const Picture& picture, double x, double y, Pixel colour)
{
    return IsNear(picture.At(int(x * picture.width), int(y * picture.height)), colour, 16) << " at " << x << ", " << y;
}

/// An empty project in a studio that can draw it.
class RenderTest : public testing::Test, protected RenderStudio {
protected:
    static std::string MovieOf(const Clip& clip)
    {
        return PI_Paths_FileURLToPath(clip->GetMedia(0)->GetRenderedURL()).value_or("");
    }

    const Project _project = NewProject("Día de playa");
};

} // namespace Support
