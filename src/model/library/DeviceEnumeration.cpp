#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"

namespace LibraryModel {

void PI_Library_EnumerateAssets(Enumeration& run)
{
    if (!run.IsCameraRollOnly())
        PI_Library_EnumerateContentAssets(run);
    run.BeginPhase("PROGRESS_CLEANUP", "", 0);
    run.Write([](AssetLibrary& library) { library.FinishUpdateFromDevice(); });
}

} // namespace LibraryModel
