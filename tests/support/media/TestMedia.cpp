#include "support/media/TestMedia.h"

#include "base/URL.h"
#include "platform/media/StillImage.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Support {
namespace {

using Arguments = std::vector<std::string>;
using namespace std::string_literals;

constexpr int kNumberBits = 16;

void Add(Arguments& arguments, const Arguments& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
}

std::string Run(Arguments arguments)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t child = 0;
    int status = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);

    std::string output;
    char buffer[65536];
    for (ssize_t count = 0; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(count));
    close(ends[0]);
    if (status != 0 || waitpid(child, &status, 0) < 0 || status != 0)
        throw std::runtime_error(arguments.front() + " failed on " + arguments.back());
    return output;
}

/// Free of the locale, unlike `std::to_string` of a fraction.
std::string Number(double value)
{
    return std::to_string(std::llround(value * 1000)) + "e-3";
}

std::string Duration(double seconds)
{
    return std::to_string(std::llround(seconds * 1e6)) + "us";
}

std::string ColourName(Pixel colour)
{
    char name[16];
    std::snprintf(name, sizeof name, "0x%02x%02x%02x", colour.red, colour.green, colour.blue);
    return name;
}

Arguments SoundInput(Sound sound, double hertz, double level, int sampleRate, int channels)
{
    const std::string wave = sound == Sound::Clicks ? "0.8*sin(2*PI*2000*t)*lt(t-floor(t),0.005)"
                             : sound == Sound::Tone ? Number(level) + "*sin(2*PI*" + Number(hertz) + "*t)"
                                                    : "0";
    return {"-f", "lavfi", "-i",
            "aevalsrc='" + wave + "':s=" + std::to_string(sampleRate) + ":c=" + std::to_string(channels) + "c"};
}

/// Drawn at one pixel for each bit and then enlarged, which keeps long movies quick to make.
std::string PictureSource(const MovieRecipe& recipe)
{
    std::string source = "color=" + ColourName(recipe.colour) + ":s=" + std::to_string(kNumberBits)
                         + "x4:r=" + recipe.frameRate + ",format=gbrp";
    if (recipe.numbered) {
        const std::string bit = "255*mod(floor((N+" + std::to_string(recipe.firstNumber) + ")/pow(2,X)),2)";
        const auto channel = [&](const std::string& name, int value) {
            return name + "='if(Y," + std::to_string(value) + "," + bit + ")'";
        };
        source += ",geq=" + channel("r", recipe.colour.red) + ":" + channel("g", recipe.colour.green) + ":"
                  + channel("b", recipe.colour.blue);
    }
    return source + ",scale=" + std::to_string(recipe.width) + ":" + std::to_string(recipe.height)
           + ":flags=neighbor+accurate_rnd:out_color_matrix=bt709,format=yuv420p,setsar=1"
           + (recipe.filter.empty() ? "" : "," + recipe.filter);
}

std::string Prepared(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return "file:" + path;
}

std::string BigEndian(uint32_t value, int length)
{
    std::string bytes;
    while (length-- > 0)
        bytes += char(value >> (8 * length));
    return bytes;
}

/// A TIFF header and its tables.
std::string ExifBlock(const PhotoRecipe& recipe)
{
    enum Type { Text = 2, Short = 3, Long = 4, Fraction = 5 };
    const auto entry = [](int tag, Type type, int count, uint32_t value) {
        return BigEndian(tag, 2) + BigEndian(type, 2) + BigEndian(count, 4) + BigEndian(value, 4);
    };
    const auto table = [](const std::string& entries) {
        return BigEndian(entries.size() / 12, 2) + entries + BigEndian(0, 4);
    };
    const auto degrees = [](double value) {
        const std::string zero = BigEndian(0, 4) + BigEndian(1, 4);
        return BigEndian(uint32_t(std::lround(std::abs(value) * 1e6)), 4) + BigEndian(1'000'000, 4) + zero + zero;
    };

    std::string block = "MM\0*\0\0\0\0"s;
    const auto put = [&](const std::string& bytes) { return uint32_t((block += bytes).size() - bytes.size()); };
    std::string main = entry(0x0112, Short, 1, recipe.orientation << 16);
    if (!recipe.date.empty()) {
        const uint32_t date = put(recipe.date + '\0'), offset = put("+00:00\0\0"s);
        main += entry(0x8769, Long, 1, put(table(entry(0x9003, Text, 20, date) + entry(0x9011, Text, 7, offset))));
    }
    if (const auto& place = recipe.location) {
        const uint32_t latitude = put(degrees(place->latitude)), longitude = put(degrees(place->longitude));
        main +=
            entry(0x8825, Long, 1,
                  put(table(entry(1, Text, 2, (place->latitude < 0 ? 'S' : 'N') << 24) + entry(2, Fraction, 3, latitude)
                            + entry(3, Text, 2, (place->longitude < 0 ? 'W' : 'E') << 24)
                            + entry(4, Fraction, 3, longitude))));
    }
    const uint32_t mainOffset = put(table(main));
    block.replace(4, 4, BigEndian(mainOffset, 4));
    return block;
}

std::string ExifSegment(const PhotoRecipe& recipe)
{
    const std::string block = ExifBlock(recipe);
    return "\xFF\xE1" + BigEndian(block.size() + 8, 2) + "Exif\0\0"s + block;
}

/// The pixels as a camera held in the recipe's orientation would store them, made one row at a time.
class StoredPhoto {
public:
    explicit StoredPhoto(const PhotoRecipe& recipe)
        : _size(recipe.orientation >= 5 ? AV::PixelSize{recipe.height, recipe.width}
                                        : AV::PixelSize{recipe.width, recipe.height})
        , _colour(recipe.colour)
    {
        constexpr bool kIsRight[] = {false, true, true, false, false, false, true, true};
        constexpr bool kIsBelow[] = {false, false, true, true, false, true, true, false};
        const int markWidth = recipe.marked ? _size.width / 2 : 0;
        _markLeft = kIsRight[recipe.orientation - 1] ? _size.width - markWidth : 0;
        _markRight = _markLeft + markWidth;
        _markTop = kIsBelow[recipe.orientation - 1] ? _size.height - _size.height / 2 : 0;
        _markBottom = _markTop + _size.height / 2;
    }

    AV::PixelSize Size() const { return _size; }
    Pixel At(int x, int y) const
    {
        const bool isMarked = x >= _markLeft && x < _markRight && y >= _markTop && y < _markBottom;
        return isMarked ? Pixel{255, 255, 255} : _colour;
    }

    AV::Bitmap Bitmap() const
    {
        AV::Bitmap photo(_size);
        for (int y = 0; y < _size.height; ++y) {
            for (int x = 0; x < _size.width; ++x) {
                const Pixel pixel = At(x, y);
                std::memcpy(photo.PixelAt(x, y), std::array<uint8_t, 4>{pixel.blue, pixel.green, pixel.red, 255}.data(),
                            4);
            }
        }
        return photo;
    }

private:
    const AV::PixelSize _size;
    const Pixel _colour;
    int _markLeft, _markRight, _markTop, _markBottom;
};

/// Written by the format's own library a row at a time, so that a photo of any size is cheap to make.
std::string EncodedPng(const PhotoRecipe& recipe)
{
    const StoredPhoto photo(recipe);
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep data, size_t length) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
    };
    png_set_write_fn(png, &bytes, append, nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, uint32_t(photo.Size().width), uint32_t(photo.Size().height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::string exif = ExifBlock(recipe);
    png_set_eXIf_1(png, info, png_uint_32(exif.size()), reinterpret_cast<png_bytep>(exif.data()));
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(photo.Size().width) * 3);
    for (int y = 0; y < photo.Size().height; ++y) {
        for (int x = 0; x < photo.Size().width; ++x) {
            const Pixel pixel = photo.At(x, y);
            std::memcpy(&row[size_t(x) * 3], std::array<uint8_t, 3>{pixel.red, pixel.green, pixel.blue}.data(), 3);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// Lossy, as cameras write it. The colours go straight into the encoder's own planes, a quarter of the size of
/// full pixels.
std::string EncodedWebp(const PhotoRecipe& recipe)
{
    const StoredPhoto photo(recipe);
    WebPConfig config;
    WebPPicture picture;
    WebPConfigInit(&config);
    WebPPictureInit(&picture);
    // The modes of a picture this large fill the format's first partition at a higher quality, even in one segment.
    config.method = 0;
    config.quality = 75;
    config.partition_limit = 100;
    config.segments = 1;
    picture.width = photo.Size().width;
    picture.height = photo.Size().height;
    if (!WebPPictureAlloc(&picture))
        throw std::runtime_error("no memory for a WebP picture");

    // Studio-range BT.601, as the format has it.
    const auto luma = [](Pixel p) {
        return uint8_t(std::lround(16 + (65.481 * p.red + 128.553 * p.green + 24.966 * p.blue) / 255));
    };
    const auto blue = [](Pixel p) {
        return uint8_t(std::lround(128 + (-37.797 * p.red - 74.203 * p.green + 112.0 * p.blue) / 255));
    };
    const auto red = [](Pixel p) {
        return uint8_t(std::lround(128 + (112.0 * p.red - 93.786 * p.green - 18.214 * p.blue) / 255));
    };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.y[y * picture.y_stride + x] = luma(photo.At(x, y));
    }
    for (int y = 0; y < (picture.height + 1) / 2; ++y) {
        for (int x = 0; x < (picture.width + 1) / 2; ++x) {
            const Pixel pixel = photo.At(2 * x, 2 * y);
            picture.u[y * picture.uv_stride + x] = blue(pixel);
            picture.v[y * picture.uv_stride + x] = red(pixel);
        }
    }

    WebPMemoryWriter stream;
    WebPMemoryWriterInit(&stream);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &stream;
    const bool isEncoded = WebPEncode(&config, &picture);
    const int failure = picture.error_code;
    WebPPictureFree(&picture);
    const std::string exif = ExifBlock(recipe);
    const WebPData image{stream.mem, stream.size},
        exifChunk{reinterpret_cast<const uint8_t*>(exif.data()), exif.size()};
    WebPData file{};
    WebPMux* mux = WebPMuxNew();
    const bool isMuxed = isEncoded && WebPMuxSetImage(mux, &image, 0) == WEBP_MUX_OK
                         && WebPMuxSetChunk(mux, "EXIF", &exifChunk, 0) == WEBP_MUX_OK
                         && WebPMuxAssemble(mux, &file) == WEBP_MUX_OK;
    WebPMuxDelete(mux);
    WebPMemoryWriterClear(&stream);
    std::string bytes(reinterpret_cast<const char*>(file.bytes), file.size);
    WebPDataClear(&file);
    if (!isMuxed)
        throw std::runtime_error("the WebP encoder failed: " + std::to_string(failure));
    return bytes;
}

/// Written to the file a row or a row of tiles at a time, so that a photo of any size is cheap to make, and
/// compressed. The orientation is the file's own tag.
void WriteTiff(const std::string& path, const PhotoRecipe& recipe)
{
    const StoredPhoto photo(recipe);
    const AV::PixelSize size = photo.Size();
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    if (!tiff)
        throw std::runtime_error("cannot write " + path);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, uint32_t(size.width));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, uint32_t(size.height));
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, uint16_t(recipe.orientation));
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, recipe.isCompressed ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
    if (recipe.isCompressed)
        TIFFSetField(tiff.get(), TIFFTAG_ZIPQUALITY, 1);
    if (!recipe.colourProfile.empty())
        TIFFSetField(tiff.get(), TIFFTAG_ICCPROFILE, uint32_t(recipe.colourProfile.size()),
                     recipe.colourProfile.data());
    const int side = recipe.tileSide;
    if (side > 0) {
        TIFFSetField(tiff.get(), TIFFTAG_TILEWIDTH, uint32_t(side));
        TIFFSetField(tiff.get(), TIFFTAG_TILELENGTH, uint32_t(side));
    } else {
        TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, uint32_t(size.height));
    }

    const int bandRows = side > 0 ? side : 1;
    const size_t rowSize = size_t(size.width) * 3;
    std::vector<uint8_t> band(rowSize * size_t(bandRows)), tile(size_t(side) * size_t(side) * 3);
    for (int top = 0; top < size.height; top += bandRows) {
        for (int y = top; y < std::min(top + bandRows, size.height); ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Pixel pixel = photo.At(x, y);
                std::memcpy(&band[size_t(y - top) * rowSize + size_t(x) * 3],
                            std::array<uint8_t, 3>{pixel.red, pixel.green, pixel.blue}.data(), 3);
            }
        }
        if (side == 0) {
            TIFFWriteScanline(tiff.get(), band.data(), uint32_t(top), 0);
            continue;
        }
        for (int left = 0; left < size.width; left += side) {
            for (int row = 0; row < side; ++row) {
                const size_t copied = size_t(std::min(side, size.width - left)) * 3;
                std::memcpy(&tile[size_t(row) * size_t(side) * 3], &band[size_t(row) * rowSize + size_t(left) * 3],
                            copied);
            }
            TIFFWriteTile(tiff.get(), tile.data(), uint32_t(left), uint32_t(top), 0, 0);
        }
    }
}

uint32_t ReadBigEndian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | uint8_t(bytes.at(at + i));
    return value;
}

/// Where the duration lies in each box that has one, after the box's header, version and flags.
std::optional<size_t> DurationOffset(std::string_view type)
{
    constexpr std::pair<std::string_view, size_t> kOffsets[] = {{"mvhd", 12}, {"mdhd", 12}, {"tkhd", 16}, {"mehd", 0}};
    const auto found = std::ranges::find(kOffsets, type, &std::pair<std::string_view, size_t>::first);
    return found != std::end(kOffsets) ? std::optional(found->second) : std::nullopt;
}

void RewriteLengthsIn(std::string& bytes, size_t begin, size_t end, uint32_t length)
{
    for (size_t at = begin; at + 8 <= end;) {
        const size_t size = ReadBigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (size < 8 || at + size > end)
            throw std::runtime_error("damaged box " + type);
        if (type == "moov" || type == "trak" || type == "mdia" || type == "mvex")
            RewriteLengthsIn(bytes, at + 8, at + size, length);
        if (const auto offset = DurationOffset(type)) {
            if (bytes.at(at + 8) != 0)
                throw std::runtime_error("64-bit durations in " + type);
            bytes.replace(at + 12 + *offset, 4, BigEndian(length, 4));
        }
        at += size;
    }
}

struct Box {
    std::string type;
    std::string body;
};

std::vector<Box> BoxesIn(const std::string& bytes)
{
    std::vector<Box> boxes;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const size_t size = ReadBigEndian(bytes, at);
        if (size < 8 || at + size > bytes.size())
            throw std::runtime_error("damaged box " + bytes.substr(at + 4, 4));
        boxes.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, size - 8)});
        at += size;
    }
    return boxes;
}

std::string Boxed(const Box& box)
{
    return BigEndian(uint32_t(box.body.size() + 8), 4) + box.type + box.body;
}

std::string ChildOf(const std::string& body, const std::string& type)
{
    const std::vector<Box> boxes = BoxesIn(body);
    const auto child = std::ranges::find(boxes, type, &Box::type);
    return child != boxes.end() ? child->body : std::string();
}

/// The value of each sample in a table of runs, as `stts` and `ctts` hold them: a count and a value each.
std::vector<int64_t> EachSample(const std::string& table, bool isSigned)
{
    std::vector<int64_t> values;
    for (size_t entry = 0; entry < ReadBigEndian(table, 4); ++entry) {
        const uint32_t value = ReadBigEndian(table, 12 + 8 * entry);
        values.insert(values.end(), ReadBigEndian(table, 8 + 8 * entry), isSigned ? int32_t(value) : int64_t(value));
    }
    return values;
}

/// A table of one run for each sample, of `version`.
std::string TableOf(const std::vector<int64_t>& values, int version)
{
    std::string table = BigEndian(uint32_t(version) << 24, 4) + BigEndian(uint32_t(values.size()), 4);
    for (const int64_t value : values)
        table += BigEndian(1, 4) + BigEndian(uint32_t(value), 4);
    return table;
}

std::string StretchedTables(const std::string& tables, int count, int factor)
{
    const std::string decodingTable = ChildOf(tables, "stts");
    const std::string offsetTable = ChildOf(tables, "ctts");
    const std::vector<int64_t> steps = EachSample(decodingTable, false);
    std::vector<int64_t> offsets =
        offsetTable.empty() ? std::vector<int64_t>(steps.size()) : EachSample(offsetTable, offsetTable.at(0) != 0);
    std::vector<int64_t> stretched = steps;
    for (size_t sample = 0, decoded = 0, redecoded = 0; sample < steps.size(); ++sample) {
        if (int(sample) < count)
            stretched[sample] *= factor;
        offsets[sample] += int64_t(decoded) - int64_t(redecoded);
        decoded += size_t(steps[sample]);
        redecoded += size_t(stretched[sample]);
    }

    std::string rewritten;
    for (const Box& box : BoxesIn(tables)) {
        if (box.type == "stts")
            rewritten += Boxed({"stts", TableOf(stretched, 0)}) + Boxed({"ctts", TableOf(offsets, 1)});
        else if (box.type != "ctts")
            rewritten += Boxed(box);
    }
    return rewritten;
}

std::string WithStretchedSteps(const std::string& bytes, int count, int factor, bool isPicture)
{
    std::string rewritten;
    for (Box box : BoxesIn(bytes)) {
        const bool isTrackOfPictures =
            box.type == "trak" ? ChildOf(ChildOf(box.body, "mdia"), "hdlr").substr(8, 4) == "vide" : isPicture;
        if (box.type == "stbl" && isPicture)
            box.body = StretchedTables(box.body, count, factor);
        else if (box.type == "moov" || box.type == "trak" || box.type == "mdia" || box.type == "minf")
            box.body = WithStretchedSteps(box.body, count, factor, isTrackOfPictures);
        rewritten += Boxed(box);
    }
    return rewritten;
}

std::string WithSoundSteps(const std::string& bytes, const std::map<size_t, int64_t>& steps, bool isSound)
{
    std::string rewritten;
    for (Box box : BoxesIn(bytes)) {
        const bool isTrackOfSound =
            box.type == "trak" ? ChildOf(ChildOf(box.body, "mdia"), "hdlr").substr(8, 4) == "soun" : isSound;
        if (box.type == "stts" && isSound) {
            std::vector<int64_t> durations = EachSample(box.body, false);
            for (const auto& [sample, duration] : steps)
                durations.at(sample) = duration;
            box.body = TableOf(durations, 0);
        } else if (box.type == "moov" || box.type == "trak" || box.type == "mdia" || box.type == "minf"
                   || box.type == "stbl") {
            box.body = WithSoundSteps(box.body, steps, isTrackOfSound);
        }
        rewritten += Boxed(box);
    }
    return rewritten;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The samples stay where they are only while nothing before them grows.
void RequireHeaderAfterSamples(const std::string& bytes)
{
    const std::vector<Box> boxes = BoxesIn(bytes);
    if (std::ranges::find(boxes, "moov", &Box::type) < std::ranges::find(boxes, "mdat", &Box::type))
        throw std::runtime_error("the header comes before the samples");
}

} // namespace

void SetSoundSteps(const std::string& path, const std::map<size_t, int64_t>& steps)
{
    const std::string bytes = ReadWhole(path);
    RequireHeaderAfterSamples(bytes);
    std::ofstream(path, std::ios::binary) << WithSoundSteps(bytes, steps, false);
}

void StretchFirstDecodingSteps(const std::string& path, int count, int factor)
{
    const std::string bytes = ReadWhole(path);
    RequireHeaderAfterSamples(bytes);
    std::ofstream(path, std::ios::binary) << WithStretchedSteps(bytes, count, factor, false);
}

void RewriteStatedLengths(const std::string& path, uint32_t length)
{
    std::string bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    RewriteLengthsIn(bytes, 0, bytes.size(), length);
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string RunFfmpeg(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-y", "-v", "error"});
    return Run(std::move(arguments));
}

std::string MakeMovie(const std::string& path, const MovieRecipe& recipe)
{
    Arguments arguments{"-f", "lavfi", "-i", PictureSource(recipe)};
    if (recipe.sound != Sound::None)
        Add(arguments, SoundInput(recipe.sound, recipe.toneHertz, recipe.toneLevel, 48000, 2));
    Add(arguments, {"-t", Duration(recipe.seconds), "-c:v", "libx264", "-preset", "veryfast", "-crf", "14", "-threads",
                    "1", "-g", std::to_string(recipe.keyFrameDistance), "-colorspace", "bt709", "-aac_coder", "fast"});
    Add(arguments, recipe.options);
    Add(arguments, {Prepared(path)});
    RunFfmpeg(arguments);

    // The command sets a rotation only while copying, and counts it anticlockwise.
    if (recipe.rotation != 0) {
        const std::string unturned = path + ".unturned";
        std::filesystem::rename(path, unturned);
        RunFfmpeg({"-i", "file:" + unturned, "-c", "copy", "-metadata:s:v",
                   "rotate=" + std::to_string(360 - recipe.rotation), "file:" + path});
        std::filesystem::remove(unturned);
    }
    return Base::PathToFileURL(path);
}

std::string MakeSong(const std::string& path, const SongRecipe& recipe)
{
    Arguments arguments{"-t", Duration(recipe.seconds)};
    Add(arguments, SoundInput(recipe.sound, recipe.toneHertz, recipe.toneLevel, recipe.sampleRate, recipe.channels));
    if (recipe.cover)
        Add(arguments, {"-f", "lavfi", "-i", "color=" + ColourName(*recipe.cover) + ":s=64x64:r=1:d=1", "-map", "0",
                        "-map", "1", "-c:v", "mjpeg", "-disposition:v", "attached_pic"});
    Add(arguments, {"-metadata", "title=" + recipe.title, "-metadata", "artist=" + recipe.artist, "-metadata",
                    "album=" + recipe.album, "-metadata", "genre=" + recipe.genre});
    Add(arguments, recipe.options);
    Add(arguments, {Prepared(path)});
    RunFfmpeg(arguments);
    return Base::PathToFileURL(path);
}

std::string MakePhoto(const std::string& path, const PhotoRecipe& recipe)
{
    if (path.ends_with(".tif")) {
        Prepared(path);
        WriteTiff(path, recipe);
        return Base::PathToFileURL(path);
    }
    std::string bytes;
    if (path.ends_with(".png")) {
        bytes = EncodedPng(recipe);
    } else if (path.ends_with(".webp")) {
        bytes = EncodedWebp(recipe);
    } else {
        const std::vector<uint8_t> encoded = AV::EncodeJpeg(StoredPhoto(recipe).Bitmap(), 0.95);
        bytes.assign(encoded.begin(), encoded.end());
        bytes.insert(2, ExifSegment(recipe));
    }
    Prepared(path);
    std::ofstream(path, std::ios::binary) << bytes;
    return Base::PathToFileURL(path);
}

int FrameNumber(const Picture& picture)
{
    int number = 0;
    for (int bit = 0; bit < kNumberBits; ++bit)
        number |= (picture.At((2 * bit + 1) * picture.width / (2 * kNumberBits), picture.height / 8).green > 127)
                  << bit;
    return number;
}

Picture ToPicture(const AV::Bitmap& bitmap)
{
    return Picture::FromBGRA(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.Stride());
}

std::vector<Picture> DecodeFrames(const std::string& path, int width, int height)
{
    const std::string scale =
        "scale=" + std::to_string(width) + ":" + std::to_string(height) + ":flags=area+accurate_rnd+full_chroma_int";
    const std::string pixels = RunFfmpeg({"-i", "file:" + path, "-an", "-fps_mode", "passthrough", "-vf", scale,
                                          "-pix_fmt", "rgba", "-f", "rawvideo", "-"});
    std::vector<Picture> frames;
    for (size_t at = 0; at < pixels.size(); at += size_t(width) * height * 4)
        frames.push_back(Picture::FromRGBA(pixels.data() + at, width, height, width * 4));
    return frames;
}

std::vector<float> DecodeSound(const std::string& path)
{
    const std::string bytes =
        RunFfmpeg({"-i", "file:" + path, "-vn", "-af", "pan=mono|c0=c0", "-ar", "48000", "-f", "f32le", "-"});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
}

std::string ProbeEntries(const std::string& path, const std::string& entries)
{
    std::string text = Run({"ffprobe", "-v", "error", "-show_entries", entries, "-of", "csv=p=0", "file:" + path});
    text.erase(text.find_last_not_of('\n') + 1);
    return text;
}

} // namespace Support
