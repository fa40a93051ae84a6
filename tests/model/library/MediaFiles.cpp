#include "MediaFiles.h"

#include "base/File.h"
#include "base/Paths.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/StillImage.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

AV::Bitmap Picture()
{
    AV::Bitmap picture({96, 64});
    picture.Fill(0xffe0a020);
    return picture;
}

void Write(const std::string& path, std::string_view bytes)
{
    ASSERT_TRUE(Base::CreateFolder(Base::ParentFolder(path)) && Base::WriteFileAtomically(path, bytes));
}

std::string Chunk(const std::string& name, const std::string& contents)
{
    const auto size = static_cast<uint32_t>(contents.size());
    return name + std::string(reinterpret_cast<const char*>(&size), 4) + contents + std::string(size % 2, '\0');
}

} // namespace

void WritePhoto(const std::string& path, int exifOrientation)
{
    const std::string exif = "\xff\xe1\0\042Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s
                             + static_cast<char>(exifOrientation) + std::string(6, '\0');
    const std::vector<uint8_t> jpeg = AV::EncodeJpeg(Picture(), 0.9);
    Write(path, std::string(jpeg.begin(), jpeg.end()).insert(2, exif));
}

void WriteMovie(const std::string& path)
{
    Base::CreateFolder(Base::ParentFolder(path));
    const auto writer = AV::MovieWriter::Create(Base::PathToFileURL(path), Picture().GetSize(), {1, 10});
    ASSERT_TRUE(writer);
    for (int frame = 0; frame < 10; ++frame)
        writer->Append(Picture(), {frame, 10});
    ASSERT_TRUE(writer->Finish());
}

void WriteSong(const std::string& path, const std::map<std::string, std::string>& tags)
{
    const std::string mono16BitsAt8kHz = "\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0"s;
    std::string info = "INFO";
    for (const auto& [name, text] : tags)
        info += Chunk(name, text + '\0');
    Write(path, Chunk("RIFF", "WAVE" + Chunk("fmt ", mono16BitsAt8kHz) + Chunk("LIST", info)
                                  + Chunk("data", std::string(16000, '\0'))));
}
