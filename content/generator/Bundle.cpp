#include "generator/Bundle.h"

#include "base/File.h"
#include "base/Paths.h"
#include "platform/media/MovieWriter.h"

#include <stdexcept>

namespace Content {

namespace {

constexpr int kJPEGQuality = 95;

void Check(bool isWritten, std::string_view name, const std::string& reason = {})
{
    if (!isWritten)
        throw std::runtime_error("Cannot write " + std::string(name) + ". " + reason);
}

} // namespace

Bundle::Bundle(std::string root)
    : _root(std::move(root))
{
}

std::string Bundle::Prepare(std::string_view name) const
{
    std::string path = Base::JoinPath(_root, name);
    Check(Base::CreateFolder(Base::ParentFolder(path)), name);
    return path;
}

void Bundle::WriteFile(std::string_view name, std::string_view contents) const
{
    Check(Base::WriteFileAtomically(Prepare(name), contents), name);
}

void Bundle::WriteImage(std::string_view name, const QImage& image) const
{
    Check(image.save(QString::fromStdString(Prepare(name)), nullptr, name.ends_with(".jpg") ? kJPEGQuality : -1), name);
}

void Bundle::WriteMovie(std::string_view name, double seconds, const std::function<QImage(double)>& frameAt) const
{
    constexpr Base::MediaTime kFrameDuration{20, 600};
    const QSize size = frameAt(0).size();

    AV::Error error;
    const auto writer = AV::MovieWriter::Create(Prepare(name), {size.width(), size.height()}, kFrameDuration, &error);
    Check(writer != nullptr, name, error.description);
    for (Base::MediaTime time; time < Base::MediaTime::FromSeconds(seconds); time += kFrameDuration) {
        const QImage frame = frameAt(time.Seconds());
        writer->Append(frame.constBits(), size_t(frame.bytesPerLine()), time);
    }
    const bool isFinished = writer->Finish();
    Check(isFinished, name, writer->GetError().description);
}

} // namespace Content
