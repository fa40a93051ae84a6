#include "platform/media/stills/JpegReading.h"

#include "base/Log.h"

#include <algorithm>
#include <cstdlib>

#include <jerror.h>

namespace AV {

JpegReading::JpegReading(std::span<const uint8_t> bytes)
    : _bytes(bytes)
{
    _info.err = jpeg_std_error(&_errors);
    _errors.error_exit = Fail;
    _errors.emit_message = Complain;
    _info.client_data = this;
}

JpegReading::~JpegReading()
{
    std::free(_profile);
    jpeg_destroy_decompress(&_info);
}

template <typename Step>
bool JpegReading::Run(const Step& step)
{
    if (setjmp(_jump))
        return false;
    return step();
}

bool JpegReading::ReadHeader()
{
    return Run([this] {
        jpeg_create_decompress(&_info);
        jpeg_mem_src(&_info, _bytes.data(), static_cast<unsigned long>(_bytes.size()));
        constexpr int kProfileMarker = JPEG_APP0 + 2, kLongestSegment = 0xFFFF;
        jpeg_save_markers(&_info, kProfileMarker, kLongestSegment);
        return jpeg_read_header(&_info, TRUE) == JPEG_HEADER_OK;
    });
}

bool JpegReading::ReadColourProfile(std::span<const uint8_t>& profile)
{
    return Run([&] {
        if (!_profile && !jpeg_read_icc_profile(&_info, &_profile, &_profileLength))
            _profileLength = 0;
        profile = {_profile, _profileLength};
        return true;
    });
}

bool JpegReading::CalculateSizes()
{
    return Run([this] {
        jpeg_calc_output_dimensions(&_info);
        return true;
    });
}

bool JpegReading::Start()
{
    return Run([this] { return jpeg_start_decompress(&_info) != FALSE; });
}

bool JpegReading::ReadRows(JSAMPARRAY rows, JDIMENSION count)
{
    // Bytes in memory never keep the library waiting for more, so it always gives at least a row.
    return Run([&] { return jpeg_read_scanlines(&_info, rows, count) > 0; });
}

bool JpegReading::ConsumeInput(int& status)
{
    return Run([&] {
        status = jpeg_consume_input(&_info);
        return true;
    });
}

bool JpegReading::StartOutput(int scan)
{
    return Run([&] { return jpeg_start_output(&_info, scan) != FALSE; });
}

void JpegReading::Fail(j_common_ptr common)
{
    auto* reading = static_cast<JpegReading*>(common->client_data);
    char message[JMSG_LENGTH_MAX];
    common->err->format_message(common, message);
    PI_LOG(AREA_PI, LOG_WARN, "JPEG: %s", message);
    reading->_errorCode = common->err->msg_code;
    std::longjmp(reading->_jump, 1);
}

void JpegReading::Complain(j_common_ptr common, int level)
{
    // Above nought are the library's traces, which say nothing of the file's faults.
    if (level >= 0)
        return;
    auto* reading = static_cast<JpegReading*>(common->client_data);
    const int code = common->err->msg_code;
    // Only the end of the file ends the data: a marker met within it is damage, from which the library finds its way
    // at the next restart marker.
    if (code == JWRN_JPEG_EOF && !reading->_dataEnd) {
        const auto& info = reading->_info;
        reading->_dataEnd = DataEnd{info.input_scan_number, info.input_iMCU_row};
    }
    constexpr int kDamage[] = {JWRN_JPEG_EOF, JWRN_HIT_MARKER, JWRN_MUST_RESYNC, JWRN_HUFF_BAD_CODE,
                               JWRN_ARITH_BAD_CODE};
    if (std::ranges::find(kDamage, code) != std::end(kDamage))
        reading->_isDamaged = true;
    // A damaged file may complain at every row of blocks: the first says what is wrong.
    if (!reading->_hasWarned) {
        char message[JMSG_LENGTH_MAX];
        common->err->format_message(common, message);
        PI_LOG(AREA_PI, LOG_DETAIL, "JPEG: %s", message);
        reading->_hasWarned = true;
    }
    ++common->err->num_warnings;
}

} // namespace AV
