#include "platform/media/MediaTest.h"

#include "platform/media/StillImage.h"

namespace AV {
namespace {

using namespace std::literals;
using HeifReadingTest = MediaTest;

/// Bytes written as hexadecimal digits.
std::string FromHex(std::string_view digits)
{
    std::string bytes;
    for (size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes.push_back(char(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16)));
    return bytes;
}

/// A HEIC of 32 x 24 pixels, made as a grid of one tile of 64 x 64 pixels.
const std::string kGridHeic =
    FromHex("0000001c6674797068656963000000006d696631686569636d696166000001ad6d657461000000000000002168646c7200000000"
            "0000000070696374000000000000000000000000000000000e7069746d0000000000020000001069646174000000000020001800"
            "000038696c6f630100000044400002000100000000000001d1000100000000000000e80002000100000000000000010000000000"
            "0000080000003869696e6600000000000200000015696e66650200000100010000687663310000000015696e6665020000000002"
            "00006772696400000000d869707270000000b66970636f00000076687663430103700000000000000000001ef000fcfdf8f80000"
            "0f03200001001840010c01ffff03700000030090000003000003001eba0240210001002a42010103700000030090000003000003"
            "001ea020810596eaae9ae6e04040c0800000030080000003008422000100064401c173c189000000146973706500000000000000"
            "40000000400000001469737065000000000000002000000018000000107069786900000000030808080000001a69706d61000000"
            "0000000002000102810200020203840000001a69726566000000000000000e64696d67000200010001000000f06d646174000000"
            "e42801af1320888370e8e960322ddac70b2f23837df1f94ccc2be66f1b4dcac8169246ec525cdbe8e5e36df8ce07cd7fdffb8637"
            "2be8f7221145b33d6affa59dd530c0ace1747310054e2ffc1d11b6843d8200f28ce867a1a3057bd30282f1a21fb059243d2249e3"
            "c96618216464cfc67859293aa35c08e1244c1286e23d87932c7beddb2f0f9c84c97e30456205969b157fe8a2e7f5a6af1f640346"
            "38d2e9a57825d67b3658e984335ea861481dd21951af7777ba4bdc7c94f55f0dff8b2dd96ce129f5f684d931ff213dfeb7fb279f"
            "6d535df136531df55e80170047a39fd0bf60488f7c");

/// An AVIF of 32 x 24 pixels.
const std::string kAvif =
    FromHex("0000001c667479706176696600000000617669666d6966316d696166000000ea6d657461000000000000002168646c7200000000"
            "0000000070696374000000000000000000000000000000000e7069746d00000000000100000022696c6f63000000004440000100"
            "0100000000010e000100000000000000920000002369696e6600000000000100000015696e666502000000000100006176303100"
            "0000006a697072700000004b6970636f00000013636f6c726e636c78000200020006800000000c6176314381000c000000001469"
            "737065000000000000002000000018000000107069786900000000030808080000001769706d6100000000000000010001048182"
            "03840000009a6d64617412000a0918113f76081010342032820118000a28a28500cfa1a81dbd585cbc8e2dfac5d00423cababcfd"
            "7d8fd721a7a4d44a7112f947f1149993141587b577dd526a88eca63d97d37efc1eb105f9f19762b34c50d916aa733007e8bd496e"
            "58093c618b67770db17a34fb591efca39ec8a031bd32607a46a4b7d612933a82e9f7ef7160e59f38dd5402080153a067f0567403");

/// Where the grid's picture states its sizes, a width and a height each.
constexpr size_t kCanvasSize = 99;    // in the grid's data, of two bytes each
constexpr size_t kGridDeclared = 381; // in the grid's picture size, of four bytes each
constexpr size_t kTileDeclared = 361; // in the tile's
/// The byte of the tile's sequence parameter set that holds most of the code of its width.
constexpr size_t kCodedWidth = 315;

std::string Patched(std::string file, size_t at, std::string_view bytes)
{
    file.replace(at, bytes.size(), bytes);
    return file;
}

TEST_F(HeifReadingTest, ReadsGridsAndCodedPictures)
{
    for (const auto& [name, file] : {std::pair{"grid.heic", kGridHeic}, std::pair{"still.avif", kAvif}}) {
        SCOPED_TRACE(name);
        const std::string url = _folder.Write(name, file);
        EXPECT_EQ(ProbeImage(url)->size, (PixelSize{32, 24}));
        EXPECT_EQ(ReadImage(url).GetSize(), (PixelSize{32, 24}));
        EXPECT_EQ(ReadImage(url, {180, 180}, ImageFit::Cover).GetSize(), (PixelSize{180, 180}));
    }
}

TEST_F(HeifReadingTest, APhotoLargerThanAnyReaderAllowsIsTooLarge)
{
    Error error;
    const std::string url =
        _folder.Write("huge.heic", Patched(kGridHeic, kGridDeclared, "\0\x01\x11\x70\0\x01\x11\x70"sv));
    // It is catalogued, as photos of any size are.
    const std::optional<ImageInfo> info = ProbeImage(url);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, (PixelSize{70000, 70000}));
    EXPECT_TRUE(ReadImage(url, {180, 180}, ImageFit::Cover, &error).IsEmpty());
    EXPECT_EQ(error.description, "“huge.heic” is too large to be read.");
}

TEST_F(HeifReadingTest, RefusesAPictureWhosePartsContradictIt)
{
    // Each would otherwise be decoded at a size that its picture does not declare: the first two on a canvas of
    // 8192 x 6144 pixels, 340 MiB as the library holds it, for a photo of 32 x 24 or for one tile of 64 x 64.
    const std::string largeCanvas = Patched(kGridHeic, kCanvasSize, "\x20\0\x18\0"sv);
    const std::pair<const char*, std::string> cases[] = {
        {"canvas.heic", largeCanvas},
        {"tiles.heic", Patched(largeCanvas, kGridDeclared, "\0\0\x20\0\0\0\x18\0"sv)},
        {"coded.heic", Patched(kGridHeic, kCodedWidth, "\x3c"sv)},
        {"declared.heic", Patched(kGridHeic, kTileDeclared, "\0\0\x01\0\0\0\x01\0"sv)},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        const std::string url = _folder.Write(name, file);
        PeakGrowth();
        Error error;
        EXPECT_TRUE(ReadImage(url, {180, 180}, ImageFit::Cover, &error).IsEmpty());
        EXPECT_THAT(error.description, testing::HasSubstr("is damaged"));
#if !defined(__SANITIZE_THREAD__)
        EXPECT_LT(PeakGrowth(), 16 << 20);
#endif
    }
}

TEST_F(HeifReadingTest, APictureOfACodecThatTheLibraryLacksIsNotSupported)
{
    // The grid's tile, of the AVC codec, and an AVIF whose picture is of JPEG.
    std::string avc = kGridHeic;
    avc.replace(avc.find("hvc1"), 4, "avc1");
    std::string jpeg = kAvif;
    jpeg.replace(jpeg.find("av01"), 4, "jpeg");
    for (const auto& [name, file] : {std::pair{"avc.heic", avc}, std::pair{"jpeg.avif", jpeg}}) {
        SCOPED_TRACE(name);
        Error error;
        EXPECT_TRUE(ReadImage(_folder.Write(name, file), {180, 180}, ImageFit::Cover, &error).IsEmpty());
        EXPECT_EQ(error.description, "“"s + name + "” is in a form that cannot be read.");
    }
}

} // namespace
} // namespace AV
