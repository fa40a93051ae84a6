#include "img/adapter/SceneTest.h"

using namespace IMGEngine;

namespace {

constexpr double kOnePercent = 0.01;
/// Bounds leave this much of the frame's height around their object.
constexpr double kMargin = 0.0075;
constexpr double kMarginAcross = kMargin * 9 / 16;

class TouchTest : public SceneTest {
protected:
    /// Moves, scales and turns the object as the preview's gestures do.
    void Handle(long objectID)
    {
        const std::pair<const char*, double> edits[] = {
            {"PositionX", 0.15}, {"PositionY", -0.1}, {"ScaleX", 0.4}, {"ScaleY", 0.3}, {"RotationZ", 25}};
        for (const auto& [name, value] : edits)
            _player->Engine().SetParmDouble(objectID, name, value);
    }

    Area BoundsOf(long objectID)
    {
        Area area;
        for (const auto& [x, y] : _player->Engine().GetGeometry()->GetGeometryBounds(objectID).points)
            area = {std::min<double>(area.left, x), std::min<double>(area.top, y), std::max<double>(area.right, x),
                    std::max<double>(area.bottom, y)};
        return area;
    }

    std::vector<long> HitsAt(double x, double y)
    {
        const auto feedback = _player->Engine().GetMouseFeedback();
        const FeedbackResult result = feedback->MouseFeedback(x, y);
        std::vector<long> hits;
        for (long index = 0; index < feedback->GetCount(); ++index)
            hits.push_back(feedback->GetObject(index));
        EXPECT_EQ(result, std::min<long>(std::ssize(hits), frMultiple));
        return hits;
    }

    /// Every white pixel is hit, and the bounds less their margin lie within 1% of them.
    void ExpectBoundsAroundTheWhite(long objectID)
    {
        const Picture frame = _player->Draw();
        const Area drawn = AreaOf(frame, kWhite), bounds = BoundsOf(objectID);
        EXPECT_NEAR(bounds.left + kMarginAcross, drawn.left, kOnePercent);
        EXPECT_NEAR(bounds.top + kMargin, drawn.top, kOnePercent);
        EXPECT_NEAR(bounds.right - kMarginAcross, drawn.right, kOnePercent);
        EXPECT_NEAR(bounds.bottom - kMargin, drawn.bottom, kOnePercent);

        for (int y = 0; y < frame.height; y += 3) {
            for (int x = 0; x < frame.width; x += 3) {
                if (frame.At(x, y).red > 128) {
                    ASSERT_THAT(HitsAt((x + 0.5) / frame.width, (y + 0.5) / frame.height), testing::Contains(objectID));
                }
            }
        }
    }
};

TEST_F(TouchTest, BoundsFollowAnInset)
{
    const long inset = _maker.AddDropZone("PIP")->GetObjectID();
    Play(640, 360).SetInput(0, Picture::Filled(2, 2, kWhite));
    Handle(inset);
    ExpectBoundsAroundTheWhite(inset);
}

TEST_F(TouchTest, BoundsFollowAChildInDepth)
{
    const ObjectPtr parent = _maker.Add("NullObject", {{"Distance", 80.0}, {"RotationY", 20.0}, {"PivotX", 0.2}});
    const Settings placement{{"Distance", 120.0}, {"PositionZ", 15.0}, {"RotationX", 30.0},
                             {"PivotY", 0.4},     {"PivotZ", 5.0},     {"Width", 0.8}};
    const long child = AddPlane(kWhite, placement, parent)->GetObjectID();
    Play(640, 360);
    Handle(child);
    ExpectBoundsAroundTheWhite(child);
}

TEST_F(TouchTest, BoundsFollowAText)
{
    for (const auto& [horizontal, vertical] : {std::pair{"tjhCenter", "tjvCenter"}, {"tjhLeft", "tjvTop"}}) {
        SceneMaker maker;
        // Full blocks fill their line.
        const long text = maker
                              .AddText("████", maker.AddFont(160), maker.AddLook({Fill(kWhite)}),
                                       {{"JustifyHorizontal", horizontal}, {"JustifyVertical", vertical}})
                              ->GetObjectID();
        _player.emplace(maker.ToText(), 640, 360);
        Handle(text);
        ExpectBoundsAroundTheWhite(text);
    }
}

TEST_F(TouchTest, HitsAreTheVisibleUnlockedObjectsFrontFirst)
{
    const Settings small{{"ScaleX", 0.5}, {"ScaleY", 0.5}};
    AddPlane(kWhite, {{"Locked", true}});
    const long back = AddPlane(kRed, small)->GetObjectID();
    const ObjectPtr moving = AddPlane(kBlue, small);
    _maker.Animate(moving, "PositionX", 0, 1);
    AddPlane(kGreen, {{"Visible", false}});

    Play().Draw(0);
    EXPECT_THAT(HitsAt(0.5, 0.5), testing::ElementsAre(moving->GetObjectID(), back));
    EXPECT_THAT(HitsAt(0.05, 0.05), testing::IsEmpty());
    _player->Draw(2);
    EXPECT_THAT(HitsAt(0.5, 0.5), testing::ElementsAre(back));
}

TEST_F(TouchTest, AKeyThatIsWrittenBackMovesTheObject)
{
    const ObjectPtr plane = AddPlane(kRed, {{"ScaleX", 0.2}, {"ScaleY", 0.2}});
    const long keyframerID = _maker.Animate(plane, "PositionX", 0, 0.4)->GetObjectID();
    const auto edit = Play().Engine().GetSceneEdit();
    const auto keyframer = edit->GetObjectByID(keyframerID)->GetKeyframer();
    _player->Draw(0);

    IMGAdapter::CurveKey key = keyframer->GetKey("PositionX", 0);
    key.value = -0.3;
    keyframer->SetKey("PositionX", key, true);
    EXPECT_NEAR(AreaOf(_player->Draw(0), kRed).CenterX(), 0.2, 0.005);
    EXPECT_NEAR(BoundsOf(plane->GetObjectID()).CenterX(), 0.2, 0.005);
    EXPECT_EQ(keyframer->GetKey("PositionX", 0).ckcOutX, 0.5);

    EXPECT_NEAR(edit->GetObjectByID(plane->GetObjectID())->GetParameter("PositionX")->GetCalcValueAsDouble(), -0.3,
                1e-6);
    EXPECT_EQ(_player->Engine().GetParmDouble(plane->GetObjectID(), "PositionX"), 0);

    // The key of a failed lookup must not be taken as a new one.
    keyframer->SetKey("PositionX", keyframer->GetKey("PositionX", 2), false);
    EXPECT_EQ(keyframer->GetKey("PositionX", 0).value, -0.3);
}

} // namespace
