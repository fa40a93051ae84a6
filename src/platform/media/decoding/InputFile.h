#pragma once

#include "platform/media/ffmpeg/Ffmpeg.h"

#include <string>

namespace AV {

using InputFile = std::unique_ptr<AVFormatContext, ReleaseByAddress<avformat_close_input>>;

/// How the times of an MPEG-4 or QuickTime stream follow its edit list. Other containers have none.
enum class EditTiming {
    /// FFmpeg's own: what the list leaves out is read but marked to be discarded, and the rest timed by its counting.
    Applied,
    /// Every sample at the time that the file's tables give it, its composition time less the start of the list's
    /// edit; nothing is marked. For a stream that FFmpeg's counting misplaces (see `IsStampedEarly`).
    ByTables,
};

/// Opens a regular local file in one of the containers that hold their own data, so that no file can
/// lead to another one or to the network. Null on failure.
InputFile OpenInputFile(const std::string& path, EditTiming timing = EditTiming::Applied);

} // namespace AV
