#pragma once

#include "support/Pictures.h"
#include "support/app/Application.h"

/// A user at the whole application, who has two videos, a photo and a song, each of one colour or one tone.
class Journey : public testing::Test {
protected:
    static constexpr Support::Pixel kRed{200, 40, 40};
    static constexpr Support::Pixel kGreen{40, 180, 60};
    static constexpr Support::Pixel kBlue{40, 60, 200};
    static constexpr double kRedHertz = 440;
    static constexpr double kGreenHertz = 700;
    static constexpr double kSongHertz = 1200;
    /// What two lossy encodings may do to a channel.
    static constexpr int kColourTolerance = 16;

    Journey();

    Support::Application& app() { return _app; }
    Support::Driver& driver() { return _app.driver(); }
    static Support::Studio::Project project();
    static ClipHandle clip(long index);

    /// Taps, and waits for what slides or fades.
    void choose(const QString& nameOrText);
    void createProject(const QString& name);

    /// Opens an album of the media browser, and scrolls to the asset with this title or file name.
    UI::View& browseTo(const QString& album, const std::string& name);
    /// The storyboard's tile for a clip of the primary track.
    UI::View& tile(long index);
    void carry(const UI::View& from, Support::Driver::Spot to);
    void append(const QString& album, const std::string& name);

    /// A place in the preview, as shares of its width and height.
    QPointF inPreview(double x, double y);
    [[nodiscard]] bool previewComesToShow(Support::Pixel colour, double x, double y);

    /// Shares the project at a quality, and answers the path of the movie in the camera roll.
    std::string saveToCameraRoll(std::string_view quality);
    /// The same from the share page.
    std::string saveFromSharePage(std::string_view quality);

private:
    Support::Application _app;
};
