#include "benchmarks/support/media/ReferenceEdit.h"

#include "base/Container.h"
#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/encoding/SoundEncoder.h"
#include "support/media/TestMedia.h"

#include <filesystem>
#include <fstream>

namespace Bench {
namespace {

constexpr int kClipCount = 6;

/// Moving shapes under grain, which costs about as much to decode and encode as a camera's picture.
void MakeClip(const std::string& path, int index)
{
    const std::string picture =
        "testsrc2=s=1920x1080:r=30,hue=h=" + std::to_string(60 * index) + ",noise=alls=8:allf=t";
    Support::RunFfmpeg({"-f",          "lavfi",   "-i",      picture,
                        "-f",          "lavfi",   "-i",      "anoisesrc=c=pink:a=0.2",
                        "-ac",         "2",       "-t",      std::to_string(ReferenceEdit::kClipSeconds),
                        "-c:v",        "libx264", "-preset", "veryfast",
                        "-b:v",        "12M",     "-g",      std::to_string(ReferenceEdit::kKeyFrameDistance),
                        "-colorspace", "bt709",   path});
}

ReferenceEdit Make()
{
    const std::filesystem::path folder =
        std::filesystem::canonical(Base::Container::InstalledBundle() + "/../..") / "cache/reference-edit";
    ReferenceEdit edit{.song = folder / "song.m4a"};
    for (int index = 0; index < kClipCount; ++index)
        edit.clips.push_back(folder / ("clip" + std::to_string(index) + ".mp4"));

    // The song comes last, so an interrupted run starts afresh.
    if (!std::filesystem::exists(edit.song)) {
        std::filesystem::create_directories(folder);
        for (int index = 0; index < kClipCount; ++index)
            MakeClip(edit.clips[index], index);
        Support::MakeSong(edit.song, {.seconds = ReferenceEdit::kSeconds});
    }
    return edit;
}

} // namespace

const ReferenceEdit& ReferenceEdit::Get()
{
    static const ReferenceEdit edit = Make();
    return edit;
}

Cost ReferenceEdit::Transcode(int seconds) const
{
    std::string list;
    for (int clip = 0; clip * kClipSeconds < seconds; ++clip)
        list += "file '" + clips[size_t(clip)] + "'\n";
    const std::string listPath = std::filesystem::path(song).replace_filename("clips.txt");
    std::ofstream(listPath) << list;

    std::vector<std::string> arguments{"ffmpeg",
                                       "-nostdin",
                                       "-y",
                                       "-v",
                                       "error",
                                       "-f",
                                       "concat",
                                       "-safe",
                                       "0",
                                       "-i",
                                       listPath,
                                       "-t",
                                       std::to_string(seconds),
                                       "-vf",
                                       "scale=1280:720",
                                       "-c:v",
                                       "libx264",
                                       "-pix_fmt",
                                       "yuv420p"};
    const auto add = [&](std::span<const AV::Options::Entry> settings, const char* stream) {
        for (const auto& [name, value] : settings)
            arguments.insert(arguments.end(), {"-" + std::string(name) + stream, value});
    };
    add(AV::PictureEncoder::kDeliverySettings, ":v");
    arguments.insert(arguments.end(), {"-c:a", "aac"});
    add(AV::SoundEncoder::kSettings, ":a");
    // The export's file is laid out for playing while it downloads, as this one.
    arguments.insert(arguments.end(), {"-movflags", "+faststart", Transcoded()});
    return RunProgram(arguments);
}

std::string ReferenceEdit::Transcoded() const
{
    return std::filesystem::path(song).replace_filename("transcoded.mov");
}

} // namespace Bench
