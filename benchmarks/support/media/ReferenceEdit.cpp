#include "benchmarks/support/media/ReferenceEdit.h"

#include "base/Container.h"
#include "benchmarks/support/Bench.h"
#include "support/TemporaryFolder.h"
#include "support/media/TestMedia.h"

#include <filesystem>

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

double ReferenceEdit::TranscodeTime() const
{
    const Support::TemporaryFolder folder;
    std::string list;
    for (const std::string& clip : clips)
        list += "file '" + clip + "'\noutpoint " + std::to_string(kSeconds / kClipCount) + "\n";
    const std::string listPath = folder.Write("clips.txt", list);
    return Milliseconds(
        [&] {
            Support::RunFfmpeg({"-f",
                                "concat",
                                "-safe",
                                "0",
                                "-i",
                                listPath,
                                "-t",
                                std::to_string(kSeconds),
                                "-s",
                                "1280x720",
                                "-c:v",
                                "libx264",
                                "-preset",
                                "veryfast",
                                "-crf",
                                "20",
                                "-b:a",
                                "192k",
                                "-aac_coder",
                                "twoloop",
                                "-movflags",
                                "+faststart",
                                folder.Path("out.mov")});
        },
        3);
}

} // namespace Bench
