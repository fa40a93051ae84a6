#include "base/PropertyList.h"
#include "generator/Landscape.h"
#include "generator/Parts.h"

#include <algorithm>

namespace Content {

namespace {

constexpr QSize kSampleSize(960, 540);
constexpr int kIconSide = 180;
constexpr double kDuration = 1;
/// How long a sample rests on either picture.
constexpr double kRest = 0.5;

/// How much is seen of each picture; the rest is black.
struct Mix {
    double outgoing;
    double incoming;
};

struct Transition {
    const char* name; ///< Compositions tell the effect by this part of the URL.
    const char* title;
    Mix (*mixAt)(double progress);
};

constexpr Transition kTransitions[] = {
    {"crossdissolve", "Cross Dissolve",
     [](double t) {
         return Mix{1 - t, t};
     }},
    {"diptoblack", "Dip to Black",
     [](double t) {
         return Mix{std::max(1 - 2 * t, 0.0), std::max(2 * t - 1, 0.0)};
     }},
};

/// `progressAt` tells for each column how far the transition has got there.
QImage Blend(const Transition& transition, const QImage& from, const QImage& to, const auto& progressAt)
{
    QImage result(from.size(), QImage::Format_RGB32);
    for (int x = 0; x < result.width(); ++x) {
        const auto [outgoing, incoming] = transition.mixAt(std::clamp(progressAt(x), 0.0, 1.0));
        for (int y = 0; y < result.height(); ++y) {
            const QRgb a = from.pixel(x, y);
            const QRgb b = to.pixel(x, y);
            const auto mixed = [&](int (*channel)(QRgb)) {
                return qRound(channel(a) * outgoing + channel(b) * incoming);
            };
            result.setPixel(x, y, qRgb(mixed(qRed), mixed(qGreen), mixed(qBlue)));
        }
    }
    return result;
}

QImage MiddleSquare(const QImage& picture)
{
    const int side = picture.height();
    return picture.copy((picture.width() - side) / 2, 0, side, side)
        .scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void MakeTransitions(const Bundle& bundle)
{
    const QImage from = kMorning.Paint(kSampleSize);
    const QImage to = kEvening.Paint(kSampleSize);

    Base::PropertyList list;
    for (const Transition& transition : kTransitions) {
        const std::string stem = std::string("Content/Transitions/") + transition.name;
        bundle.WriteMovie(stem + ".mov", kDuration + 2 * kRest, [&](double time) {
            return Blend(transition, from, to, [time](int) { return (time - kRest) / kDuration; });
        });

        // The icon shows the transition running from left to right.
        const auto acrossIcon = [](int x) { return 1.4 * x / kIconSide - 0.2; };
        bundle.WriteImage(stem + ".png", Blend(transition, MiddleSquare(from), MiddleSquare(to), acrossIcon));

        list.Set(transition.name, Base::PropertyList::Dictionary{
                                      {"URL", stem + ".mov"},
                                      {"iconpath", stem + ".png"},
                                      {"title", transition.title},
                                      {"duration", kDuration},
                                      {"inputastart", 0.0},
                                      {"inputaduration", 0.5},
                                      {"inputbstart", 0.5},
                                      {"inputbduration", 0.5},
                                  });
    }
    bundle.WriteFile("Transitions.plist", list.ToXML());
}

} // namespace Content
