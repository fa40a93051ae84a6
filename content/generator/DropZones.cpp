#include "generator/DropZones.h"

#include "generator/Landscape.h"
#include "generator/Parts.h"

#include <QPainter>

namespace Content {

namespace {

constexpr QSize kPictureSize(1280, 720);

/// Neighbours differ in hue, as they often lie side by side.
constexpr Landscape kSceneries[] = {
    {0x1F5C8F, 0x8CC4D6, 0xFFF6DC, {0.76, 0.26}, {0x5A9FAE, 0x337885, 0x1A4C5C}, 0.4},
    {0x5B2A5E, 0xFFA640, 0xFFE7B0, {0.27, 0.46}, {0xC9603F, 0x8A3640, 0x45203A}, 2.9},
    {0x2E7D78, 0xCFE3A8, 0xFFFBE0, {0.22, 0.28}, {0x7DB074, 0x47875C, 0x245643}, 4.6},
    {0x1B1F4B, 0x7C6BB0, 0xF1ECFF, {0.78, 0.24}, {0x544B94, 0x363470, 0x1C1D45}, 1.5},
    {0xD9803A, 0xF8DC9A, 0xFFFBEA, {0.72, 0.36}, {0xDDA055, 0xB9733A, 0x7E4628}, 5.5},
    {0x8C4A78, 0xF6B9AE, 0xFFF1E4, {0.25, 0.38}, {0xC67C92, 0x91537A, 0x56325A}, 3.7},
    {0x4C6580, 0xD3DEE6, 0xFFFFFF, {0.30, 0.24}, {0x9BB0C2, 0x6A849E, 0x3D536C}, 2.2},
    {0x7A2530, 0xF0845A, 0xFFDDB0, {0.75, 0.48}, {0xB8483F, 0x7F2C35, 0x451A28}, 0.9},
    {0x0D2B3E, 0x2F8F8A, 0xE4FFF4, {0.20, 0.25}, {0x1F6E72, 0x144D58, 0x0A2E3A}, 4.1},
};

/// In the middle, which every layout keeps in view, but high enough to stay clear of a line of text there.
void DrawNumber(QImage& picture, int number)
{
    constexpr QRectF kBadge(565, 105, 150, 150);
    QFont font("Roboto");
    font.setPixelSize(96);
    font.setWeight(QFont::Medium);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(kBadge);
    painter.drawText(kBadge, Qt::AlignCenter, QString::number(number));
}

} // namespace

std::vector<QImage> PaintSceneries(QSize size)
{
    std::vector<QImage> pictures;
    for (const Landscape& scenery : kSceneries)
        pictures.push_back(scenery.Paint(size));
    return pictures;
}

void MakeDropZones(const Bundle& bundle)
{
    for (int zone = 1; zone <= std::ssize(kSceneries); ++zone) {
        QImage picture = kSceneries[zone - 1].Paint(kPictureSize);
        DrawNumber(picture, zone);
        bundle.WriteImage("Content/IMG-Templates/-Assets/DropZone0" + std::to_string(zone) + ".jpg", picture);
    }
}

} // namespace Content
