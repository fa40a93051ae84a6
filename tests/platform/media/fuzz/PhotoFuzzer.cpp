#include "platform/media/fuzz/PhotoFuzzer.h"

#include "base/Assert.h"
#include "platform/media/StillImage.h"

#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

using namespace std::literals;

/// The bytes by which the files of each reader begin.
struct Mark {
    std::string_view reader;
    size_t offset;
    std::string_view bytes;
};

constexpr Mark kMarks[] = {
    {"tiff", 0, "II*\0"sv}, {"tiff", 0, "MM\0*"sv},    {"tiff", 0, "II+\0"sv},
    {"tiff", 0, "MM\0+"sv}, {"webp", 8, "WEBP"sv},     {"png", 0, "\x89PNG"sv},
    {"gif", 0, "GIF8"sv},   {"jpeg", 0, "\xFF\xD8"sv}, {"heif", 4, "ftyp"sv},
};

/// Empty for all of them.
std::string_view g_reader;

bool IsForReader(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const Mark& mark : kMarks) {
        if (mark.reader == g_reader && text.substr(std::min(mark.offset, text.size())).starts_with(mark.bytes))
            return true;
    }
    return false;
}

bool IsKnownReader(std::string_view name)
{
    return std::any_of(std::begin(kMarks), std::end(kMarks), [&](const Mark& mark) { return mark.reader == name; });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Smooth scaling shares its work among Qt's pool threads, each of which starts an event dispatcher of GLib. When a
    // thread ends after a while idle, the leak check now and then takes GLib's cache of that thread for lost memory.
    // Kept for good, the threads never end while the fuzzer runs.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    if (const char* reader = std::getenv("KIV_PHOTO_READER")) {
        g_reader = reader;
        if (!IsKnownReader(g_reader)) {
            std::fprintf(stderr, "KIV_PHOTO_READER: no reader is called %s\n", reader);
            std::exit(EXIT_FAILURE);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (!g_reader.empty() && !IsForReader(bytes))
        return -1;

    constexpr AV::PixelSize kIcon{180, 180};
    const AV::Bitmap icon = AV::DecodeImage(bytes, kIcon, AV::ImageFit::Cover);
    KIV_ASSERT(icon.IsEmpty() || icon.GetSize() == kIcon);

    constexpr AV::PixelSize kFrame{1920, 1080};
    const AV::Bitmap frame = AV::DecodeImage(bytes, kFrame, AV::ImageFit::Fit);
    KIV_ASSERT(frame.IsEmpty() || (frame.Width() <= kFrame.width && frame.Height() <= kFrame.height));
    return 0;
}
