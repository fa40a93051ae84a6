#pragma once

#include "base/StringTable.h"
#include "img/adapter/TitleScene.h"
#include "model/library/IAssetLibrary.h"
#include "support/Waiting.h"
#include "support/model/Studio.h"

#include <gtest/gtest.h>

/// The library, filled from the bundle that the build has made.
class Catalogue : public testing::Test {
protected:
    void SetUp() override
    {
        LibraryModel::InstallTitleSceneFactory(IMGAdapter::CreateTitleScene);
        ASSERT_TRUE(Library().StartUpdateFromDevice());
        ASSERT_TRUE(Support::WaitUntil([] { return !Library().IsUpdating(); }));
    }

    static LibraryModel::IAssetLibrary& Library() { return *LibraryModel::GetAssetLibrary(); }

    static std::vector<Support::Studio::Asset> AssetsOf(LibraryModel::AssetType type)
    {
        std::vector<Support::Studio::Asset> assets;
        for (long index = 0; index < Library().GetAssetCount(type); ++index)
            assets.push_back(Library().GetAsset(type, index));
        return assets;
    }

    Support::Studio _studio;
};
