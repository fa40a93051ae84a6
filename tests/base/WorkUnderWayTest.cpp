#include "base/WorkUnderWay.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

TEST(WorkUnderWayTest, TheEndNamesEachPieceStillUnderWayInTheOrderTheyBegan)
{
    std::optional<Base::WorkUnderWay> finished("the export of Done.mov");
    const Base::WorkUnderWay export_("the export of Trip.mov");
    const Base::WorkUnderWay copy("the copy of Beach.mov into the camera roll");
    finished.reset();

    testing::internal::CaptureStderr();
    Base::WorkUnderWay::LogDropped();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[AREA_UIAPP,LOG_ERROR] Quit before the end of the export of Trip.mov, which is dropped unfinished\n"
              "[AREA_UIAPP,LOG_ERROR] Quit before the end of the copy of Beach.mov into the camera roll, which is "
              "dropped unfinished\n");
}

} // namespace
