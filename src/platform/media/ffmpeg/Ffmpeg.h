#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

// Owners for FFmpeg's objects. Nothing outside the media engine includes this.

namespace AV {

/// Adapts the release functions that take the address of the pointer.
template <auto Release>
struct ReleaseByAddress {
    template <typename T>
    void operator()(T* object) const
    {
        Release(&object);
    }
};

/// Adapts the release functions that take the pointer.
template <auto Release>
struct ReleaseByValue {
    template <typename T>
    void operator()(T* object) const
    {
        Release(object);
    }
};

using FramePtr = std::unique_ptr<AVFrame, ReleaseByAddress<av_frame_free>>;
using PacketPtr = std::unique_ptr<AVPacket, ReleaseByAddress<av_packet_free>>;
using CodecPtr = std::unique_ptr<AVCodecContext, ReleaseByAddress<avcodec_free_context>>;

/// Options by name, for the calls that open something.
class Options {
public:
    using Entry = std::pair<const char*, const char*>;

    Options(std::initializer_list<Entry> entries = {})
        : Options(std::span(entries.begin(), entries.size()))
    {
    }
    explicit Options(std::span<const Entry> entries)
    {
        for (const auto& [name, value] : entries)
            Set(name, value);
    }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    ~Options() { av_dict_free(&_entries); }

    void Set(const char* name, const char* value) { av_dict_set(&_entries, name, value, 0); }
    AVDictionary** Address() { return &_entries; }

private:
    AVDictionary* _entries = nullptr;
};

/// Keeps FFmpeg from writing to the terminal; what matters is reported as an `Error`.
inline void SilenceFfmpeg()
{
    [[maybe_unused]] static const bool once = (av_log_set_level(AV_LOG_QUIET), true);
}

} // namespace AV
