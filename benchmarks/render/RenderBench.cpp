#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "benchmarks/support/Bench.h"
#include "benchmarks/support/media/ReferenceEdit.h"
#include "platform/gl/GLDrawable.h"
#include "render/Frame.h"
#include "render/IPlayer.h"
#include "render/IRender.h"
#include "render/composition/CompositionBuilders.h"
#include "render/composition/CompositionServices.h"
#include "support/render/RenderStudio.h"

using namespace LibraryModel;
using namespace TimelineModel;
using Bench::ReferenceEdit;
using Support::RenderStudio;
using Lettering = RenderStudio::Lettering;

namespace {

constexpr double kTitleMilliseconds = 4000;

/// Four seconds of lettering over footage of the reference edit.
RenderStudio::Clip AppendTitle(const RenderStudio& studio, const RenderStudio::Project& project, Lettering lettering)
{
    const auto title = studio.Append(project, studio.AddTitle("t.ixl", "Summer Days", {255, 200, 40}, lettering));
    studio.Drop(title, 1, studio.AddAsset(atVideo, ReferenceEdit::Get().clips[0], ReferenceEdit::kClipSeconds));
    return title;
}

double RenderTime(Lettering lettering)
{
    const RenderStudio studio;
    const auto project = studio.NewProject();
    const auto title = AppendTitle(studio, project, lettering);
    const auto render = studio.Manager().GetRender();
    return Bench::Milliseconds(
        [&] {
            title->ResetIsRendered();
            render->SubmitJob(title, project, {});
            render->WaitForCompletion();
            KIV_ASSERT(title->IsRendered());
        },
        3);
}

double BuildMicrosecondsPerClip(int clips)
{
    const RenderStudio studio;
    const auto project = studio.NewProject();
    const RenderStudio::Asset videos[] = {studio.AddVideo("a.mov", 1), studio.AddVideo("b.mov", 1)};
    project->BeginTransaction("", Ticks(0), nullptr);
    for (int index = 0; index < clips; ++index)
        studio.Append(project, videos[index % 2]);
    project->CommitTransaction(Ticks(0), nullptr);

    // A build reads only the model, so it does not miss the file.
    PI_Paths_RemoveFile(studio.Files().Path("a.mov"));
    const auto build = [&] {
        const auto composition = RenderModel::CreateInternalComposition(project, RenderModel::kFrameSize, true);
        KIV_ASSERT(composition.tracks[0].segments[0].url == videos[0]->GetURL());
    };
    return 1000 * Bench::Milliseconds(build, 51) / clips;
}

} // namespace

KIV_BENCHMARK(ExportOfAProject)
{
    const ReferenceEdit& edit = ReferenceEdit::Get();
    const RenderStudio studio;
    const auto project = studio.NewProject();
    const int64_t length = ReferenceEdit::kSeconds * kTicksPerSecond / std::ssize(edit.clips);
    const auto dissolve = studio.AddTransition();
    for (const std::string& path : edit.clips) {
        const auto video = studio.AddAsset(atVideo, path, ReferenceEdit::kClipSeconds);
        const auto clip = studio.Append(project, video, length, ReferenceEdit::kDissolveSeconds * kTicksPerSecond);
        if (clip->Start() > 0)
            KIV_ASSERT(project->GetTrack(0)->InsertClip(studio.MakeClip(project, dissolve), clip));
    }
    studio.Place(project, studio.AddAsset(atAudio, edit.song, ReferenceEdit::kSeconds), 0);

    const Bench::InTurns costs =
        Bench::MeasureInTurns([&] { return Bench::Measure([&] { studio.Export(project, kExportPreset1280x720); }); },
                              [&] { return edit.Transcode(); }, 3);
    Bench::Report({"export of the reference project, peak memory", Bench::Median(costs.ours, &Bench::Cost::peakMiB),
                   ReferenceEdit::kMemoryLimit, 1, "MiB"});
    Bench::Report(costs.RowOf("export of the reference project / the transcode", &Bench::Cost::milliseconds, 1));
}

KIV_BENCHMARK(BackgroundRender)
{
    Bench::Report({"render of a title, face only / real time", RenderTime(Lettering::Face), kTitleMilliseconds, 1});
    Bench::Report({"render of a title with shadow and edge / real time", RenderTime(Lettering::FaceEdgeAndShadow),
                   kTitleMilliseconds, 2});
}

KIV_BENCHMARK(LiveFrame)
{
    const RenderStudio studio;
    const auto project = studio.NewProject();
    AppendTitle(studio, project, Lettering::FaceEdgeAndShadow);

    const auto player = studio.Manager().GetPlayer();
    KIV_ASSERT(player->Initialize(std::make_shared<GLDrawable>(640, 360), 640, 360, 1, 30, project));
    player->SetIsPlaying(true);
    int frames = 0;
    player->SetFrameFinishedCallback([&] { ++frames; });
    const auto drawNext = [&] {
        player->SetCurrentTime(Ticks(frames * kFrameTicks));
        player->RenderSample();
        for (const int before = frames; frames == before; Base::MainQueue().RunDue())
            Base::MainQueue().WaitForTask(1);
    };
    drawNext();
    Bench::Report(
        {"live frame of a title with shadow and edge / 1/30 s", Bench::Milliseconds(drawNext, 99), 1000.0 / 30, 1});
}

KIV_BENCHMARK(CompositionBuild)
{
    Bench::Report({"composition of 500 clips / of 50, per clip", BuildMicrosecondsPerClip(500),
                   BuildMicrosecondsPerClip(50), 1.3, "us"});
}
