#include "base/Paths.h"
#include "content/Catalogue.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/SoundReader.h"

#include <cmath>
#include <numeric>

using namespace LibraryModel;

namespace {

std::vector<double> ReadSamples(AV::SoundReader& reader)
{
    std::vector<double> samples;
    for (auto block = reader.Next(); !block.empty(); block = reader.Next()) {
        for (const int16_t sample : block)
            samples.push_back(sample / 32768.0);
    }
    return samples;
}

/// In decibels below full scale.
double LoudestMoment(const std::vector<double>& samples, AV::SoundFormat format)
{
    const auto window = ptrdiff_t(0.4 * format.sampleRate * format.channels);
    double energy = 0;
    for (auto from = samples.begin(); samples.end() - from >= window; from += window / 4)
        energy = std::max(energy, std::inner_product(from, from + window, from, 0.0));
    return 10 * std::log10(energy / double(window));
}

TEST_F(Catalogue, SoundEffectsAreNamedEvenlyLoudAndFreeOfClicksAndClipping)
{
    const Base::StringTable& strings = Base::StringTable::Named("Localizable");
    EXPECT_EQ(Library().GetGroupCount(atAudio, "Sound Effects"), 3);
    EXPECT_EQ(Library().GetAssetCount(atAudio), 16);

    for (const auto& effect : AssetsOf(atAudio)) {
        SCOPED_TRACE(effect->GetTitle());
        EXPECT_TRUE(strings.Contains(effect->GetTitle()) && strings.Contains(effect->GetKeyValue("Sound Effects")));
        const auto reader = AV::SoundReader::Open(effect->GetURL());
        ASSERT_TRUE(reader);
        const std::vector<double> samples = ReadSamples(*reader);
        ASSERT_FALSE(samples.empty());

        // Evenness goes by the ear, to which a high sound is louder than this measure says.
        EXPECT_NEAR(LoudestMoment(samples, reader->Format()), -22, 3.5);
        EXPECT_LT(std::ranges::max(samples), 0.9);
        EXPECT_GT(std::ranges::min(samples), -0.9);
        EXPECT_NEAR(samples.front(), 0, 0.001);
        EXPECT_NEAR(samples.back(), 0, 0.001);
    }
}

TEST_F(Catalogue, TransitionsTellTheirEffectAndHaveASample)
{
    EXPECT_EQ(Library().GetAssetCount(atVTransition), 2);
    for (const auto& [title, effect] : {std::pair("Cross Dissolve", "crossdissolve"), {"Dip to Black", "diptoblack"}}) {
        const auto transition = Library().GetAssetForTitle(title);
        ASSERT_TRUE(transition) << title;
        EXPECT_NE(transition->GetURL().find(effect), std::string::npos);
        EXPECT_TRUE(AV::Probe(transition->GetURL())->Track(AV::TrackKind::Video));
        EXPECT_GT(transition->GetIconDataSize(), 0);
        EXPECT_EQ(transition->GetInputStartPercent(1), 0.5);
    }
}

TEST_F(Catalogue, PlaceholderMoviesHaveTheirPictureInTheFirstTrack)
{
    for (const auto& [name, seconds] : {std::pair("BlankVideo.mov", 4.0), {"MissingVideo.mov", 0.1}}) {
        const auto movie = AV::Probe(Base::PathToFileURL(Base::JoinPath(Base::Container::Bundle(), name)));
        const AV::TrackInfo* picture = movie->Track(AV::TrackKind::Video);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->id, 1);
        EXPECT_EQ(picture->naturalSize, (AV::PixelSize{1280, 720}));
        EXPECT_GE(movie->duration.Seconds(), seconds);
    }
}

} // namespace
