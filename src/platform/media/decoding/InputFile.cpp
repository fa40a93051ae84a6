#include "platform/media/decoding/InputFile.h"

#include <boost/algorithm/string/predicate.hpp>

#include <sys/stat.h>

namespace AV {
namespace {

constexpr const char* kContainers = "mov,matroska,avi,mpegts,mpeg,flv,asf,ogg,mxf,dv,nut,ivf,rm,gif,yuv4mpegpipe,"
                                    "mp3,aac,flac,wav,w64,aiff,caf,au,ac3,eac3,dts,amr,ape,wv,tta,mpc,mpc8";

InputFile OpenAs(const std::string& path, const AVInputFormat* format, EditTiming timing)
{
    Options options{{"protocol_whitelist", "file"}, {"format_whitelist", kContainers}};
    // Without its newer handling of edit lists, FFmpeg keeps every sample and moves the times back by the edit's start.
    if (timing == EditTiming::ByTables)
        options.Set("advanced_editlist", "0");
    AVFormatContext* context = nullptr;
    avformat_open_input(&context, ("file:" + path).c_str(), format, options.Address());
    return InputFile(context);
}

/// QuickTime and MPEG-4 describe their streams in the header, which spares decoding a sample of each.
bool DescribesItself(const AVFormatContext& file)
{
    return file.iformat == av_find_input_format("mov");
}

} // namespace

InputFile OpenInputFile(const std::string& path, EditTiming timing)
{
    SilenceFfmpeg();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;

    InputFile file = OpenAs(path, nullptr, timing);
    // MP3 has no signature, so junk at its start hides it.
    if (!file && boost::iends_with(path, ".mp3"))
        file = OpenAs(path, av_find_input_format("mp3"), timing);
    if (file && !DescribesItself(*file) && avformat_find_stream_info(file.get(), nullptr) < 0)
        return nullptr;
    return file;
}

} // namespace AV
