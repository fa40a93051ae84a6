#include "platform/media/stills/GifLineReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace AV {

GifLineReader::GifLineReader(std::span<const uint8_t> data, int width, int height)
    : _data(data)
    , _width(width)
{
    const uint8_t size[] = {uint8_t(width & 0xFF), uint8_t(width >> 8 & 0xFF), uint8_t(height & 0xFF),
                            uint8_t(height >> 8 & 0xFF)};
    constexpr size_t kScreenAt = 6, kFrameAt = 13, kFrameSizeAt = kFrameAt + 5;
    std::ranges::copy(std::string_view("GIF89a"), _header.begin());
    // The screen, then the frame at its top left, each of the frame's size; neither has colours, and the rows are as
    // stored.
    std::ranges::copy(size, _header.begin() + kScreenAt);
    _header[kFrameAt] = ',';
    std::ranges::copy(size, _header.begin() + kFrameSizeAt);
    if (!Open())
        _gif.reset();
}

bool GifLineReader::Open()
{
    int error = 0;
    _gif.reset(DGifOpen(this, ReadFrom, &error));
    if (!_gif)
        return false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(_gif.get(), &record) != GIF_OK || record != IMAGE_DESC_RECORD_TYPE)
        return false;
    return DGifGetImageDesc(_gif.get()) == GIF_OK;
}

bool GifLineReader::ReadRow(uint8_t* indices)
{
    return _gif && DGifGetLine(_gif.get(), indices, _width) == GIF_OK;
}

int GifLineReader::ReadFrom(GifFileType* gif, GifByteType* bytes, int count)
{
    auto* reader = static_cast<GifLineReader*>(gif->UserData);
    int given = 0;
    for (std::span<const uint8_t> from = reader->Unread(); given < count && !from.empty(); from = reader->Unread()) {
        const size_t taken = std::min(from.size(), size_t(count - given));
        std::memcpy(bytes + given, from.data(), taken);
        given += int(taken);
        reader->_at += taken;
    }
    return given;
}

std::span<const uint8_t> GifLineReader::Unread() const
{
    if (_at < kHeaderBytes)
        return std::span<const uint8_t>(_header).subspan(_at);
    const size_t at = _at - kHeaderBytes;
    return at < _data.size() ? _data.subspan(at) : std::span<const uint8_t>();
}

void GifLineReader::Close::operator()(GifFileType* gif) const
{
    int error = 0;
    DGifCloseFile(gif, &error);
}

} // namespace AV
