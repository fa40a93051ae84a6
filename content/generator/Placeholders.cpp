#include "generator/Parts.h"

#include <QPainter>

namespace Content {

namespace {

constexpr QSize kFrameSize(1280, 720);
constexpr QColor kBackground(24, 24, 26);
constexpr QColor kQuiet(140, 140, 146);
constexpr QColor kBright(232, 232, 236);
constexpr QColor kAmber(255, 176, 32);

QImage FilledFrame(QColor colour)
{
    QImage frame(kFrameSize, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

QPen LinePen(QColor colour, double width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

/// A frame of film, 24 x 18 units about the origin.
void DrawFilm(QPainter& painter, QColor colour)
{
    painter.setPen(LinePen(colour, 1));
    painter.drawRoundedRect(QRectF(-12, -9, 24, 18), 2, 2);
    for (const double side : {-1, 1}) {
        painter.drawLine(QLineF(side * 7.5, -9, side * 7.5, 9));
        for (const double y : {-4.5, 0.0, 4.5})
            painter.drawLine(QLineF(side * 7.5, y, side * 12, y));
    }
}

void DrawCaption(QPainter& painter, const QString& text, int centreY, int pixels, QFont::Weight weight, QColor colour)
{
    QFont font("Roboto Condensed");
    font.setPixelSize(pixels);
    font.setWeight(weight);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, centreY - pixels, kFrameSize.width(), 2 * pixels), Qt::AlignCenter, text);
}

QImage BlankIcon()
{
    QImage icon = FilledFrame(Qt::black);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(icon.rect()).center());
    painter.scale(13, 13);
    DrawFilm(painter, kQuiet.darker(170));
    painter.end();
    return icon.scaled(kFrameSize / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage MissingCard()
{
    QImage card = FilledFrame(kBackground);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // A file put back is found when the project is opened.
    DrawCaption(painter, "This clip is missing", 440, 68, QFont::Bold, kBright);
    DrawCaption(painter, "Its file was moved or deleted.", 516, 36, QFont::Normal, kQuiet);
    DrawCaption(painter, "Put it back and open the project again, or replace the clip.", 562, 36, QFont::Normal,
                kQuiet);

    painter.translate(kFrameSize.width() / 2.0, 270);
    painter.scale(8, 8);
    DrawFilm(painter, kQuiet);
    painter.setPen(LinePen(kAmber, 1.5));
    painter.drawLine(QLineF(0, -4.5, 0, 1.2));
    painter.drawPoint(QPointF(0, 4.5));
    return card;
}

} // namespace

void MakePlaceholders(const Bundle& bundle)
{
    bundle.WriteMovie("BlankVideo.mov", 4, [black = FilledFrame(Qt::black)](double) { return black; });
    bundle.WriteImage("BlankVideoIcon.png", BlankIcon());
    bundle.WriteMovie("MissingVideo.mov", 0.2, [card = MissingCard()](double) { return card; });
}

} // namespace Content
