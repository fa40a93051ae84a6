#pragma once

#include "support/img/SceneMaker.h"
#include "support/img/ScenePlayer.h"

#include <gmock/gmock.h>

using IMGEngine::ObjectPtr;
using Support::IsNear;
using Support::Picture;
using Support::Pixel;
using Support::SceneMaker;
using Support::ScenePlayer;

inline constexpr Pixel kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kYellow{255, 255, 0};

/// The pixel at a point of the frame, which runs from (0, 0) at the top left to (1, 1).
inline Pixel PixelAt(const Picture& picture, double x, double y)
{
    return picture.At(int(x * picture.width), int(y * picture.height));
}

/// Red and green above, blue and yellow below.
inline Picture Quarters()
{
    Picture picture = Picture::Filled(320, 180, kRed);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = y < 90 ? (x < 160 ? kRed : kGreen) : (x < 160 ? kBlue : kYellow);
    }
    return picture;
}

/// The upright rectangle around some pixels, in fractions of the frame.
struct Area {
    double left = 1, top = 1, right = 0, bottom = 0;
    int pixelCount = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double CenterX() const { return (left + right) / 2; }
    double CenterY() const { return (top + bottom) / 2; }
};

inline Area AreaOf(const Picture& picture, Pixel colour, int tolerance = 40)
{
    Area area;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Pixel pixel = picture.At(x, y);
            if (std::abs(pixel.red - colour.red) > tolerance || std::abs(pixel.green - colour.green) > tolerance
                || std::abs(pixel.blue - colour.blue) > tolerance)
                continue;
            area = {std::min(area.left, double(x) / picture.width), std::min(area.top, double(y) / picture.height),
                    std::max(area.right, (x + 1.0) / picture.width), std::max(area.bottom, (y + 1.0) / picture.height),
                    area.pixelCount + 1};
        }
    }
    return area;
}

/// A scene to build, and then to play at a small size.
class SceneTest : public testing::Test {
protected:
    using Settings = SceneMaker::Settings;

    /// The first input shows Quarters.
    ScenePlayer& Play(int width = 320, int height = 180)
    {
        _player.emplace(_maker.ToText(), width, height);
        if (_player->Engine().GetProcessing()->GetInputCount() > 0)
            _player->SetInput(0, Quarters());
        return *_player;
    }

    ObjectPtr AddPlane(Pixel colour, const Settings& settings = {}, const ObjectPtr& parent = nullptr)
    {
        const ObjectPtr plane = _maker.Add("Plane", settings, parent);
        SceneMaker::Set(plane, WithColour("ObjectColor", colour));
        return plane;
    }

    static Settings Fill(Pixel colour, const Settings& more = {}) { return WithColour("FillColor", colour, more); }

    static Settings WithColour(const std::string& prefix, Pixel colour, Settings settings = {})
    {
        settings.emplace_back(prefix + "Red", colour.red / 255.0);
        settings.emplace_back(prefix + "Green", colour.green / 255.0);
        settings.emplace_back(prefix + "Blue", colour.blue / 255.0);
        return settings;
    }

    SceneMaker _maker;
    std::optional<ScenePlayer> _player;
};
