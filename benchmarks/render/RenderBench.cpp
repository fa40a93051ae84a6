#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "benchmarks/support/Bench.h"
#include "benchmarks/support/media/ReferenceEdit.h"
#include "img/adapter/TitleScene.h"
#include "model/library/IAssetLibrary.h"
#include "platform/gl/GLDrawable.h"
#include "render/Frame.h"
#include "render/IPlayer.h"
#include "render/IRender.h"
#include "render/composition/CompositionBuilders.h"
#include "render/composition/CompositionServices.h"
#include "support/Waiting.h"
#include "support/render/RenderStudio.h"

using namespace LibraryModel;
using namespace TimelineModel;
using Bench::ReferenceEdit;
using Support::RenderStudio;
using Lettering = RenderStudio::Lettering;

namespace {

constexpr double kTitleMilliseconds = 4000;
constexpr int kFilmSeconds = 30;
/// The most that the process may hold while it renders a film's templates, in MiB: what an export may hold. The
/// montage of four videos takes some 385 on its own, and some 470 beside the pan and zoom over a photo.
constexpr double kRenderingMemoryLimit = ReferenceEdit::kMemoryLimit;
/// The templates' rendering against a transcode of the film's length. Two at a time it read 1.13 to 1.26 under other
/// work, one after another 1.28 to 1.65.
constexpr double kRenderingAgainstTranscode = 1.4;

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

/// A film of 30 seconds as a user makes it from the shipped content: an opening title, a four-zone montage, a
/// picture in picture and a pan and zoom over a phone's photo, with footage between them. Answers its templates.
std::vector<RenderStudio::Clip> AppendFilmWithTemplates(const RenderStudio& studio,
                                                        const RenderStudio::Project& project)
{
    LibraryModel::InstallTitleSceneFactory(IMGAdapter::CreateTitleScene);
    auto& library = *LibraryModel::GetAssetLibrary();
    KIV_ASSERT(library.StartUpdateFromDevice());
    KIV_ASSERT(Support::WaitUntil([&] { return !library.IsUpdating(); }));

    std::vector<RenderStudio::Asset> videos;
    for (const std::string& path : ReferenceEdit::Get().clips)
        videos.push_back(studio.AddAsset(atVideo, path, ReferenceEdit::kClipSeconds));
    const std::string photo = studio.Files().Path("photo.jpg");
    Support::MakePhoto(photo, {.width = 4032, .height = 3024});

    std::vector<RenderStudio::Clip> templates;
    const auto append = [&](const char* title, std::vector<RenderStudio::Asset> inputs) {
        const auto clip = studio.Append(project, library.GetAssetForTitle(title));
        for (size_t input = 0; input < inputs.size(); ++input)
            studio.Drop(clip, long(input) + 1, inputs[input]);
        templates.push_back(clip);
    };
    const auto footage = [&](const RenderStudio::Asset& video, int seconds) {
        studio.Append(project, video, seconds * kTicksPerSecond, kTicksPerSecond);
    };
    append("01M - Opening", {videos[0]});
    footage(videos[1], 5);
    append("04M - Quartet", {videos[2], videos[3], videos[4], videos[5]});
    footage(videos[0], 4);
    append("01M - Pip", {videos[1], videos[2]});
    footage(videos[3], 4);
    append("panandzoom", {studio.AddAsset(atPhoto, photo, 4)});
    KIV_ASSERT(project->GetTimelineDuration().value == kFilmSeconds * kTicksPerSecond);
    return templates;
}

/// Microseconds per clip of building the composition of a project of 500 clips and of one of 50, taking turns.
Bench::InTurns BuildMicrosecondsPerClip()
{
    const RenderStudio studio;
    const RenderStudio::Asset videos[] = {studio.AddVideo("a.mov", 1), studio.AddVideo("b.mov", 1)};
    const auto filled = [&](int clips) {
        const auto project = studio.NewProject();
        project->BeginTransaction("", Ticks(0), nullptr);
        for (int index = 0; index < clips; ++index)
            studio.Append(project, videos[index % 2]);
        project->CommitTransaction(Ticks(0), nullptr);
        return project;
    };
    const auto many = filled(500), few = filled(50);

    // A build reads only the model, so it does not miss the file.
    PI_Paths_RemoveFile(studio.Files().Path("a.mov"));
    const auto build = [&](const RenderStudio::Project& project, int clips) {
        const double milliseconds = Bench::Milliseconds([&] {
            const auto composition = RenderModel::CreateInternalComposition(project, RenderModel::kFrameSize, true);
            KIV_ASSERT(composition.tracks[0].segments[0].url == videos[0]->GetURL());
        });
        return Bench::Cost{.milliseconds = 1000 * milliseconds / clips};
    };
    constexpr int kRuns = 51;
    return Bench::MeasureInTurns([&] { return build(many, 500); }, [&] { return build(few, 50); }, kRuns);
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

KIV_BENCHMARK(FirstExportWithTemplates)
{
    const RenderStudio studio;
    const auto project = studio.NewProject();
    const std::vector<RenderStudio::Clip> templates = AppendFilmWithTemplates(studio, project);

    // As the export does: every template rendered from nothing, by a renderer that starts afresh, then the film.
    const auto render = studio.Manager().GetRender();
    std::vector<Bench::Cost> renderings;
    const auto firstExport = [&] {
        render->Shutdown();
        for (const auto& clip : templates)
            clip->ResetIsRendered();
        renderings.push_back(Bench::Measure([&] {
            for (const auto& clip : templates)
                render->SubmitJob(clip, project, {});
            render->WaitForCompletion();
        }));
        for (const auto& clip : templates)
            KIV_ASSERT(clip->IsRendered());
        studio.Export(project, kExportPreset1280x720);
    };
    const Bench::InTurns costs = Bench::MeasureInTurns([&] { return Bench::Measure(firstExport); },
                                                       [&] { return ReferenceEdit::Get().Transcode(kFilmSeconds); }, 3);
    // The rendering decodes, draws and encodes on every core, as the transcode does, so each round is judged against
    // the transcode just before it: the machine's speed moves both alike, where against the clock alone the same
    // build read 0.40 to 0.51 of the templates' length within ten minutes.
    const Bench::InTurns rendering{.ours = renderings, .reference = costs.reference};
    Bench::Report(rendering.PairedRowOf("templates of a film, rendered from nothing / the transcode",
                                        &Bench::Cost::milliseconds, kRenderingAgainstTranscode));
    const auto [fastest, slowest] = std::ranges::minmax(renderings, {}, &Bench::Cost::milliseconds);
    Bench::Report({"templates of a film, rendered from nothing / the film's length",
                   Bench::Median(renderings, &Bench::Cost::milliseconds),
                   1000.0 * kFilmSeconds,
                   0.5,
                   "ms",
                   {fastest.milliseconds / (1000.0 * kFilmSeconds), slowest.milliseconds / (1000.0 * kFilmSeconds)}});
    Bench::Report({"templates of a film, rendered from nothing: peak memory / limit",
                   Bench::Median(renderings, &Bench::Cost::peakMiB), kRenderingMemoryLimit, 1, "MiB"});
    Bench::Report(
        costs.RowOf("first export of a film with templates / the transcode", &Bench::Cost::milliseconds, 2.6));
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
    Bench::Report(BuildMicrosecondsPerClip().RowOf("composition of 500 clips / of 50, per clip",
                                                   &Bench::Cost::milliseconds, 1.3, "us"));
}
