#include "LibraryFixture.h"
#include "base/Paths.h"

namespace LibraryModel {
namespace {

class Catalogue : public LibraryFixture {
protected:
    std::shared_ptr<IAsset> Make(AssetType type, const std::string& name, const std::string& album = {})
    {
        auto asset = _library.CreateAsset();
        asset->SetURL(URL(name));
        asset->SetAssetType(type);
        asset->SetTitle(name);
        if (!album.empty()) {
            asset->SetKeyValue("Album", album);
            _library.AddGroup(type, "Album", album);
        }
        return asset;
    }

    /// Asks the file itself, through a second connection.
    static std::string Stored(const std::string& sql)
    {
        Base::Sqlite::Database db;
        db.Open(PI_Paths_BuildLibPath("asset_library9.db"));
        auto row = db.Query(sql);
        return row.Step() ? row.Text(0) : "no row";
    }
};

TEST_F(Catalogue, KeepsEveryPartOfARecord)
{
    std::string title;
    while (title.size() < 5000)
        title += "Bob's \"%s\"); --";
    const auto asset = Make(atMontage, "a");
    asset->SetURL(Base::PathToFileURL(PI_Paths_GetContentPath() + "/a b.ixl"));
    asset->SetTitle(title);
    asset->SetAssetSource(asAppBundle);
    asset->SetDuration(2.5);
    asset->SetPixelWidth(1280);
    asset->SetPixelHeight(720);
    asset->SetFrameAspect(16.0 / 9);
    asset->SetIsAssetDRMProtected(true);
    asset->SetOrientation(270);
    asset->SetIconData({1, 0, 2});
    asset->SetInput(1, 0.5, 1.5, true, "1002", PI_Paths_GetContentPath() + "/zone.jpg");
    asset->SetKeyValue("Library", "It's");
    ASSERT_TRUE(_library.AddAsset(asset));
    EXPECT_THAT(Stored("SELECT url FROM Assets"), testing::StartsWith("file://?{app}/"));
    EXPECT_THAT(Stored("SELECT filePath FROM AssetInputs WHERE inputIndex = 1"), testing::StartsWith("?{app}/"));

    Restart();
    EXPECT_FALSE(_library.OpenLibrary(true));
    const auto read = _library.GetAssetForTitle(title);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetID(), asset->GetID());
    EXPECT_EQ(read->GetURL(), asset->GetURL());
    EXPECT_TRUE(read->IsIMG() && read->IsAssetDRMProtected());
    EXPECT_EQ(std::tuple(read->GetAssetSource(), read->GetDuration(), read->GetPixelWidth(), read->GetPixelHeight(),
                         read->GetFrameAspect(), read->GetOrientation()),
              std::tuple(asAppBundle, 2.5, 1280, 720, 1.777778, 270));
    EXPECT_EQ(read->GetIconData(), asset->GetIconData());
    EXPECT_EQ(read->GetKeyValue("Library"), "It's");

    double start = 0;
    double duration = 0;
    bool isPlaceholder = false;
    EXPECT_EQ(read->GetInput(1, start, duration, isPlaceholder), PI_Paths_GetContentPath() + "/zone.jpg");
    EXPECT_EQ(std::tuple(start, duration, isPlaceholder, read->GetInputSourceRefID(1)),
              std::tuple(0.5, 1.5, true, "1002"));
    EXPECT_EQ(read->GetInput(2, start, duration, isPlaceholder), "");
    EXPECT_EQ(std::tuple(start, duration, isPlaceholder), std::tuple(0, 0, false));

    _library.CloseLibrary();
    EXPECT_FALSE(_library.GetAssetForTitle(title));
    EXPECT_TRUE(_library.OpenLibrary(true));
    EXPECT_EQ(_library.GetAssetCount(atAll), 0);
}

TEST_F(Catalogue, WalksAreIndependentAndStayEnded)
{
    _library.AddAsset(Make(atPhoto, "photo"));
    for (int i = 1; i <= 20; ++i)
        _library.AddAsset(Make(atVideo, std::to_string(i), i % 2 ? "Odd" : "Even"));
    EXPECT_EQ(_library.GetFirstAsset(atAll)->GetTitle(), "photo");
    EXPECT_EQ(_library.GetFirstAssetForGroupCached(atVideo, "Album", "Even", 8, 5, false)->GetTitle(), "18");

    Texts window;
    for (auto asset = _library.GetFirstAssetCached(atVideo, 10, 5, true); asset;
         asset = _library.GetNextAssetCached(atVideo, true)) {
        EXPECT_EQ(asset->GetKeyValueCount(), 0);
        window.push_back(asset->GetTitle());
    }
    EXPECT_EQ(window, (Texts{"11", "12", "13", "14", "15"}));
    EXPECT_FALSE(_library.GetNextAssetCached(atVideo, true));

    EXPECT_EQ(_library.GetAssetForGroup(atVideo, "Album", "Odd", 9)->GetTitle(), "19");
    EXPECT_EQ(_library.GetNextAssetForGroupCached(false)->GetTitle(), "20");
    EXPECT_EQ(_library.GetNextAsset(atAll)->GetTitle(), "1");
    EXPECT_EQ(_library.GetAsset(atVideo, 19)->GetTitle(), "20");
    EXPECT_FALSE(_library.GetAsset(atVideo, 20));
}

TEST_F(Catalogue, FailedEditsChangeNothing)
{
    const auto second = Make(atAudio, "b", "B");
    ASSERT_TRUE(_library.AddAsset(Make(atAudio, "a", "A")) && _library.AddAsset(second));
    EXPECT_TRUE(_library.HaveAssetsChanged());

    EXPECT_FALSE(_library.AddAsset(Make(atAudio, "a", "B")));
    second->SetURL(URL("a"));
    EXPECT_FALSE(_library.UpdateAsset(second));

    EXPECT_FALSE(_library.HaveAssetsChanged());
    EXPECT_EQ(_library.GetAssetForURL(URL("b"))->GetID(), second->GetID());
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM AssetKeyValues"), "2");
    Restart();
    EXPECT_EQ(Groups(atAudio, "Album"), (Texts{"A=1", "B=1"}));
}

TEST_F(Catalogue, AGroupGoesWithItsLastMember)
{
    const auto song = Make(atAudio, "a", "Bob's");
    ASSERT_TRUE(_library.AddAsset(song) && _library.AddAsset(Make(atAudio, "b", "Other")));
    const int firstID = song->GetID();

    ASSERT_TRUE(_library.UpdateAsset(song));
    EXPECT_NE(song->GetID(), firstID);
    EXPECT_EQ(Groups(atAudio, "Album"), (Texts{"Bob's=1", "Other=1"}));

    song->SetKeyValue("Album", "Other");
    ASSERT_TRUE(_library.UpdateAsset(song));
    EXPECT_EQ(Groups(atAudio, "Album"), Texts{"Other=2"});

    ASSERT_TRUE(_library.RemoveAsset(song) && _library.RemoveAsset(_library.GetAssetForTitle("b")));
    EXPECT_EQ(Groups(atAudio, "Album"), Texts{});
    EXPECT_FALSE(_library.HasAssetForURL(URL("a")));
}

} // namespace
} // namespace LibraryModel
