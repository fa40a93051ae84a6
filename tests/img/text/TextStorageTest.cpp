#include "img/engine/ArchiveItem.h"
#include "img/text/TextLayerImpl2.h"

#include <gtest/gtest.h>

namespace IMGEngine {
namespace {

TextLayerImpl2 Read(const ArchiveItem& letters, long version)
{
    ArchiveItem parent("imgObject");
    parent.AddChild(ArchiveItem("imgTextLayer")).AddChild(letters).AddAttribute("Ver", version);
    TextLayerImpl2 layer(720, 480, 1);
    layer.AddString("old", 1, 1, 0, 0);
    layer.ReadLayerDescription(parent);
    return layer;
}

ArchiveItem Block(const std::vector<unsigned char>& bytes)
{
    ArchiveItem letters("Letters");
    letters.SetBinary(bytes.data(), bytes.size());
    return letters;
}

const std::vector<unsigned char> kRecord = {65, 0, 0, 0, 0xED, 3, 0, 0, 255, 255, 255, 255, 2, 0, 0, 0, 3, 0, 0, 0};

TEST(TextStorage, WritesLittleEndianRecords)
{
    TextLayerImpl2 layer(720, 480, 1);
    layer.AddString("A", 0x3ED, -1, 2, 3);
    ArchiveItem parent;
    layer.WriteLayerDescription(parent);

    const ArchiveItem& letters = parent.GetChild("imgTextLayer").GetChild("Letters");
    const Value& block = letters.GetValue();
    EXPECT_EQ(letters.GetAttributeAsLong("Ver"), 3);
    EXPECT_EQ(std::vector(block.AsData(), block.AsData() + block.GetDataLength()), kRecord);
}

TEST(TextStorage, ReadsEveryVersion)
{
    EXPECT_EQ(Read(Block(kRecord), 3).GetLetter(0), (TextLetter2{L'A', 0x3ED, -1, 2, 3}));
    EXPECT_FALSE(Read(Block(kRecord), 3).IsFontIDInUse(1));
    EXPECT_EQ(Read(Block(kRecord), 2).GetLetter(0), (TextLetter2{L'A', 0x3ED, -1, 2, 0}));
    EXPECT_EQ(Read(Block(kRecord), 2).GetLetterCount(), 1);
    EXPECT_EQ(Read(ArchiveItem("Letters"), 3).GetLetterCount(), 0);

    ArchiveItem elements("Letters");
    elements.AddChild(ArchiveItem("L0")).AddAttribute("C", 72);
    elements.AddChild(ArchiveItem("L1")).AddAttribute("C", 0);
    EXPECT_EQ(Read(elements, 0).GetSimpleText(), "H");
}

} // namespace
} // namespace IMGEngine
