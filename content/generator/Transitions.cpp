#include "base/PropertyList.h"
#include "generator/Parts.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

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

/// Hills under a sun, on a canvas of 1 x 1.
struct Landscape {
    QRgb zenith;
    QRgb horizon;
    QRgb sun;
    QPointF sunCentre;
    QRgb hills[3]; ///< From far to near.
    double phase;  ///< Tells one range of hills from another.
};

constexpr Landscape kMorning{0x2F7FB8, 0xBFE3EA, 0xFFFBEA, {0.36, 0.30}, {0x6FB1B8, 0x3C8590, 0x1D5566}, 0.4};
constexpr Landscape kEvening{0x5B2A5E, 0xFFA640, 0xFFE7B0, {0.64, 0.44}, {0xC9603F, 0x8A3640, 0x45203A}, 2.9};

QPainterPath Ridge(double level, double phase)
{
    constexpr int kSteps = 120;
    QPainterPath ridge({0, 1});
    for (int step = 0; step <= kSteps; ++step) {
        const double x = double(step) / kSteps;
        ridge.lineTo(x, level + 0.045 * std::sin(6 * x + phase) + 0.018 * std::sin(14 * x + 2 * phase));
    }
    ridge.lineTo(1, 1);
    return ridge;
}

QImage Paint(const Landscape& landscape)
{
    constexpr double kSunRadius = 0.1;
    QImage picture(kSampleSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.scale(picture.width(), picture.height());

    QLinearGradient sky(0, 0, 0, 0.65);
    sky.setStops({{0, landscape.zenith}, {1, landscape.horizon}});
    painter.fillRect(QRectF(0, 0, 1, 1), sky);
    painter.setBrush(QColor(landscape.sun));
    painter.drawEllipse(landscape.sunCentre, kSunRadius * picture.height() / picture.width(), kSunRadius);
    for (int row = 0; row < std::ssize(landscape.hills); ++row)
        painter.fillPath(Ridge(0.6 + 0.12 * row, landscape.phase + 1.9 * row), QColor(landscape.hills[row]));
    return picture;
}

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
    const QImage from = Paint(kMorning);
    const QImage to = Paint(kEvening);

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
