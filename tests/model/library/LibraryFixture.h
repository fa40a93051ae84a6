#pragma once

#include "model/library/AssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"

#include <gmock/gmock.h>

namespace LibraryModel {

/// An open, empty library over a bundle and a media folder of its own.
class LibraryFixture : public testing::Test {
protected:
    using Texts = std::vector<std::string>;

    LibraryFixture()
    {
        Platform::InstallMediaFolders(Platform::MediaFolders({_media.Path()}));
        EXPECT_TRUE(_library.OpenLibrary(false));
    }

    std::string URL(std::string_view name) const { return Platform::LibraryURLForPath(_media.Path(name)); }

    void WaitUntilIdle()
    {
        ASSERT_TRUE(Support::WaitUntil([&] { return !_library.IsUpdating(); }));
    }

    void Update()
    {
        ASSERT_TRUE(_library.StartUpdateFromDevice());
        WaitUntilIdle();
    }

    bool CheckFindsDifference()
    {
        EXPECT_TRUE(_library.StartDeviceCheck());
        WaitUntilIdle();
        return _library.IsUpdateNeeded();
    }

    void Restart()
    {
        _library.CloseLibrary();
        ASSERT_TRUE(_library.OpenLibrary(false));
    }

    /// Each group as "name=count". Also checks that the stored counts and the lists in memory agree with the rows.
    Texts Groups(AssetType type, const std::string& category)
    {
        Texts groups;
        while (const auto group = _library.GetGroupData(type, category, std::ssize(groups))) {
            EXPECT_EQ(group->itemCount, _library.GetAssetForGroupCount(type, category, group->name)) << group->name;
            groups.push_back(group->name + '=' + std::to_string(group->itemCount));
        }
        EXPECT_EQ(_library.GetGroupCount(type, category), std::ssize(groups));
        return groups;
    }

    Support::TemporaryFolder _bundle;
    Support::TemporaryFolder _media;
    Support::TemporaryContainer _container{_bundle.Path()};
    AssetLibrary _library;
};

} // namespace LibraryModel
