#include "generator/Camera.h"
#include "generator/DropZones.h"
#include "scenes/Designs.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <iostream>

using namespace Content;

namespace {

constexpr QSize kFrameSize(1280, 720);
constexpr int kGap = 6;
constexpr int kLabelHeight = 26;
/// As shares of a scene's duration.
constexpr double kMoments[] = {0.08, 0.2, 0.5, 0.76, 0.92};

std::vector<Design> DesignsOfGroups(const QStringList& groups)
{
    std::vector<Design> designs;
    for (const auto kind : {Titles(), Montages(), Presets()}) {
        std::ranges::copy_if(kind, std::back_inserter(designs),
                             [&](const Design& design) { return groups.isEmpty() || groups.contains(design.group); });
    }
    return designs;
}

std::vector<QImage> ReadPictures(const QStringList& paths)
{
    std::vector<QImage> pictures(paths.begin(), paths.end());
    return pictures.empty() ? PaintSceneries(kFrameSize) : pictures;
}

/// One row for each scene. An empty `text` leaves the scenes' own.
QImage DrawSheet(const std::vector<Design>& designs, Camera& camera, const QString& text, int cellWidth)
{
    const QSize cell = kFrameSize * cellWidth / kFrameSize.width();
    const QSize step(cell.width() + kGap, cell.height() + kLabelHeight);
    QImage sheet(kGap + step.width() * std::ssize(kMoments), kGap + step.height() * int(designs.size()),
                 QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 52));
    QPainter painter(&sheet);
    painter.setFont(QFont("Roboto", 11));
    painter.setPen(Qt::white);

    for (int top = kLabelHeight; const Design& design : designs) {
        painter.drawText(kGap, top - kGap, QString("%1 / %2").arg(design.group, design.title));
        camera.Load(design.ToDocument(), design.duration, design.zoneCount == 1 ? size_t(top / step.height()) : 0);
        if (!text.isEmpty())
            camera.SetText(text.toStdString());
        for (int left = kGap; const double moment : kMoments) {
            const QImage still = camera.Shoot(moment * design.duration);
            painter.drawImage(left, top, still.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            left += step.width();
        }
        top += step.height();
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Draws every shipped scene at five moments.");
    options.addHelpOption();
    options.addOptions({{"group", "Only this group; repeatable.", "name"},
                        {"picture", "For the next drop zone; repeatable.", "file"},
                        {"text", "In place of the scenes' own.", "text"},
                        {"width", "Of each picture on the sheet.", "pixels", "320"}});
    options.addPositionalArgument("sheet", "The image file to write.");
    options.process(application);
    if (options.positionalArguments().size() != 1)
        options.showHelp(EXIT_FAILURE);

    try {
        Camera camera(kFrameSize, ReadPictures(options.values("picture")));
        const QImage sheet = DrawSheet(DesignsOfGroups(options.values("group")), camera, options.value("text"),
                                       options.value("width").toInt());
        if (sheet.save(options.positionalArguments().first()))
            return EXIT_SUCCESS;
        std::cerr << "The sheet cannot be written.\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return EXIT_FAILURE;
}
