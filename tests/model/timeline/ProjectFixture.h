#pragma once

#include "base/Text.h"
#include "support/model/Studio.h"

#include <gmock/gmock.h>

namespace TimelineModel {

/// A new project, and a video of two seconds to put into it.
class ProjectFixture : public testing::Test, protected Support::Studio {
protected:
    /// The track as "title[start,end)@source start", a clip after the other.
    static std::string Layout(const std::shared_ptr<ITrack>& track)
    {
        std::string text;
        for (const auto& clip : std::static_pointer_cast<Track>(track)->GetAllClips()) {
            const std::string title = clip->IsTransition() ? "T" : Base::Split(clip->GetAsset()->GetTitle(), ".")[0];
            text += Base::Format(" %s[%ld,%ld)", title.c_str(), clip->Start(), clip->End());
            if (const auto media = clip->GetMedia(0); media && media->GetStartTime().value != 0)
                text += Base::Format("@%ld", media->GetStartTime().value);
        }
        return std::string(Base::Trim(text));
    }

    /// No movie or song plays past the end of its file, nor starts before it, and neither do the transitions beside
    /// it, which show the halves that they took from it beyond its edges.
    void ExpectClipsWithinTheirSources() const
    {
        for (const auto& track : _project->GetAllTracks()) {
            const std::vector<Clip> clips = std::static_pointer_cast<Track>(track)->GetAllClips();
            const auto halfAt = [&](size_t at) {
                return at < clips.size() && clips[at]->IsTransition() ? HalfOf(clips[at]->Length()) : 0;
            };
            for (size_t at = 0; at < clips.size(); ++at) {
                const Clip& clip = clips[at];
                const auto type = clip->GetAssetType();
                const auto media = clip->GetMediaAt(0);
                if (clip->IsIMG() || !media || (type != LibraryModel::atVideo && type != LibraryModel::atAudio))
                    continue;
                const int64_t start = media->GetStartTime().value;
                EXPECT_GE(start, 0) << "clip " << clip->GetClipID();
                EXPECT_LE(start + clip->Length(), media->GetMaxDuration().value)
                    << "clip " << clip->GetClipID() << " of " << clip->GetAssetURL() << " outlasts its file";
                EXPECT_GE(start - (at > 0 ? halfAt(at - 1) : 0), 0)
                    << "the transition before clip " << clip->GetClipID() << " starts before its file";
                EXPECT_LE(start + clip->Length() + halfAt(at + 1), media->GetMaxDuration().value)
                    << "the transition after clip " << clip->GetClipID() << " outlasts its file";
            }
        }
    }

    bool Step(const std::function<void()>& edit)
    {
        EXPECT_TRUE(_project->BeginTransaction("Edit", {}, nullptr));
        edit();
        return _project->CommitTransaction({}, nullptr);
    }

    bool Undo() { return _project->UndoTransaction(_time, _selection); }
    bool Redo() { return _project->RedoTransaction(_time, _selection); }

    std::string InMemory() const { return Support::Describe(_project); }
    std::string InFile() const { return Support::Describe(Reopen(_project)); }

    Project _project = NewProject();
    std::shared_ptr<ITrack> _primary = _project->GetTrack(0);
    std::shared_ptr<ITrack> _music = _project->GetTrack(1);
    Asset _video = AddVideo("A.mov", 2);
    Time _time;
    std::shared_ptr<IClip> _selection;
};

} // namespace TimelineModel
