#include "platform/media/Errors.h"

#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV::Errors {
namespace {

std::string Quoted(const std::string& name)
{
    return "“" + name.substr(name.rfind('/') + 1) + "”";
}

constexpr const char* kChooseAnother = "Replace it with another file.";

} // namespace

Error NotFound(const std::string& name)
{
    return {Quoted(name) + " could not be found.", "Put the file back, or replace it with another one."};
}

Error Unreadable(const std::string& name)
{
    return {Quoted(name) + " is damaged or in a format that cannot be read.", kChooseAnother};
}

Error TooLarge(const std::string& name)
{
    return {Quoted(name) + " is too large to be read.", "Replace it with a smaller copy."};
}

Error NotSupported(const std::string& name)
{
    return {Quoted(name) + " is in a form that cannot be read.", kChooseAnother};
}

Error NoPicture(const std::string& name)
{
    return {Quoted(name) + " has no picture.", kChooseAnother};
}

Error NoSound(const std::string& name)
{
    return {Quoted(name) + " has no sound.", kChooseAnother};
}

Error NothingToExport()
{
    return {"There is nothing to export.", "Add a clip and try again."};
}

Error CannotWrite(const std::string& name, int code)
{
    if (code == AVERROR(ENOSPC) || code == AVERROR(EDQUOT) || code == AVERROR(EFBIG))
        return {"There is not enough space on the disk for " + Quoted(name) + ".", "Free some space and try again."};

    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    return {Quoted(name) + " could not be written: " + reason + ".",
            "Check that the folder exists and can be written to, then try again."};
}

} // namespace AV::Errors
