#pragma once

namespace AV {

/// The containers that the engine writes.
enum class FileType { QuickTime, Mpeg4, M4V, M4A };

/// The uniform type identifier, such as "com.apple.quicktime-movie".
constexpr const char* TypeIdentifier(FileType type)
{
    constexpr const char* kIdentifiers[] = {"com.apple.quicktime-movie", "public.mpeg-4", "com.apple.m4v-video",
                                            "com.apple.m4a-audio"};
    return kIdentifiers[int(type)];
}

} // namespace AV
