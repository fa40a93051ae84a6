#pragma once

#include "support/model/Studio.h"

#include <algorithm>
#include <random>
#include <string>

namespace TimelineModel {

/// Makes any edit that the storyline could ask for, and many that it should not, on the primary track and on two
/// tracks of freely placed clips. Only the assets that are in the library are put into the project.
class RandomEditor {
public:
    RandomEditor(Support::Studio::Project project, std::vector<Support::Studio::Asset> assets,
                 std::vector<Support::Studio::Asset> songs, unsigned seed = 2012)
        : _project(std::move(project))
        , _assets(std::move(assets))
        , _songs(std::move(songs))
        , _random(seed)
    {
    }

    /// After the project has been opened again.
    void SetProject(Support::Studio::Project project) { _project = std::move(project); }
    void SetAway(const Support::Studio::Asset& asset, bool isAway)
    {
        std::erase(_away, asset);
        if (isAway)
            _away.push_back(asset);
    }

    enum Choice { Remove, Move, Replace, Split, Trim, Resize, Fade, Insert, Choices = Insert + 3 };

    /// Answers which kind of edit it tried; it may have changed nothing.
    Choice Edit()
    {
        const long trackIndex = Below(4) == 0 ? 1 + Below(2) : 0;
        const auto track = _project->GetTrack(trackIndex);
        const bool packed = track->GetTrackEditType() == tePacked;
        const auto anyClip = [&] { return track->GetClip(Below(track->GetClipCount() + 1)); };
        const auto clip = anyClip();
        const auto newClip = track->CreateClip(AnyOf(packed ? _assets : _songs));
        if (const auto media = AsClip(newClip)->GetMediaAt(0))
            Name(*media);
        const Time time = Ticks(Below(track->GetTrackDuration().value + 300));

        const bool crowded = track->GetClipCount() > 15;
        const Choice choice = !clip ? Insert : crowded ? Remove : Choice(Below(Choices));
        switch (choice) {
        case Remove:
            track->RemoveClip(clip);
            break;
        case Move:
            packed ? track->MoveClip(clip, anyClip()) : track->MoveClipToTime(clip, time);
            break;
        case Replace:
            // The storyboard offers a plain replace, and one that keeps the length; between clips of one length
            // only the first.
            if (Below(3) == 0)
                AsClip(newClip)->Resize(
                    SnapToFrame(std::min(clip->GetDuration().value, AsClip(newClip)->LongestFromSourceStart())));
            if (track->CanReplaceClip(newClip, clip))
                track->ReplaceClip(newClip, clip, Below(2));
            break;
        case Split:
            track->SplitClip(time);
            break;
        case Trim:
            track->TrimClip(clip, TrimPosition(Below(2)), TrimDirection(Below(2)), Ticks(Below(700)));
            break;
        case Resize:
            track->ChangeClipDuration(clip, Ticks(20 + Below(900)));
            break;
        case Fade:
            if (const auto media = clip->GetMedia(0)) {
                // As the sound section allows: within the media, beside the fade-out.
                const int64_t room = media->GetDuration().value - kUnfadedTicks - media->GetFadeOutDuration().value;
                media->SetFadeInDuration(Ticks(Below(std::max<long>(room, 1))));
                media->SetVolume(double(Below(8)) / 4);
                media->UpdateArchive();
            }
            break;
        default:
            packed ? track->InsertClip(newClip, anyClip()) : track->PlaceClipAtTime(newClip, time);
        }
        // The second part of a split, and blank clips that a transition brought along.
        for (const auto& other : std::static_pointer_cast<Track>(track)->GetAllClips()) {
            if (const auto media = other->GetMediaAt(0); media && media->GetSourceRefID().empty())
                Name(*media);
        }
        return choice;
    }

    long Below(long limit) { return static_cast<long>(_random() % static_cast<unsigned long>(limit)); }

private:
    /// Gives a clip a name that it keeps through moves, undo and redo.
    void Name(Media& media)
    {
        media.SetSourceRefID("clip " + std::to_string(++_clipCount));
        media.UpdateArchive();
    }

    /// One of `assets` that is in the library.
    Support::Studio::Asset AnyOf(const std::vector<Support::Studio::Asset>& assets)
    {
        std::vector<Support::Studio::Asset> present;
        std::ranges::copy_if(assets, std::back_inserter(present),
                             [&](const auto& asset) { return std::ranges::find(_away, asset) == _away.end(); });
        return present[size_t(Below(std::ssize(present)))];
    }

    Support::Studio::Project _project;
    std::vector<Support::Studio::Asset> _assets;
    std::vector<Support::Studio::Asset> _songs;
    std::vector<Support::Studio::Asset> _away;
    std::mt19937 _random;
    long _clipCount = 0;
};

} // namespace TimelineModel
