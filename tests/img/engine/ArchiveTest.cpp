#include "img/engine/Archive.h"

#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace IMGEngine {
namespace {

Archive NewArchive()
{
    return {"", "Test", "1.0", adWrite};
}

ArchiveItem ReadElementWith(const std::string& content)
{
    Archive archive = NewArchive();
    EXPECT_TRUE(archive.ReadArchiveFromString("<imgDocument><x>" + content + "</x></imgDocument>"));
    return archive.GetRootItem().GetChild("x");
}

TEST(Archive, WritesAttributesInByteOrderAndBytesLowNibbleFirst)
{
    Archive archive = NewArchive();
    ArchiveItem& item = archive.GetRootItem().AddChild(ArchiveItem("x"));
    item.SetValue(5);
    item.AddAttribute("b", "2");
    item.AddAttribute("a", 1.5);
    const unsigned char bytes[] = {0x12, 0xAB};
    item.AddChild(ArchiveItem("c")).SetBinary(bytes, 2);

    EXPECT_EQ(archive.WriteArchiveToString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              R"(<imgDocument Name="" Type="Test" Version="1.0"><x a="1.5" b="2">5<c><![CDATA[21BA]]></c></x>)"
              "</imgDocument>\n");
}

TEST(Archive, ReadsBackAnyText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Tom & Jerry <1> &amp; \"é\" \U0001F3AC", nullptr},
        {" two\r\nlines\t", nullptr},
        {"add a face", nullptr},
        {"bell\a, cut \xC3, overlong \xC0\xAF", "bell\uFFFD, cut \uFFFD, overlong \uFFFD\uFFFD"},
    };
    for (const auto& [text, mended] : cases) {
        Archive archive = NewArchive();
        archive.GetRootItem().SetValue(text);
        archive.GetRootItem().AddAttribute("a", text);

        ASSERT_TRUE(archive.ReadArchiveFromString(archive.WriteArchiveToString())) << text;
        EXPECT_EQ(archive.GetRootItem().GetLiteralValue().AsString(), mended ? mended : text);
        EXPECT_EQ(archive.GetRootItem().GetAttributeAsString("a"), mended ? mended : text);
    }
}

TEST(Archive, TellsByteBlocksFromTexts)
{
    EXPECT_TRUE(ReadElementWith("1234567890").GetValue() == Value("\x21\x43\x65\x87\x09", 5));
    EXPECT_TRUE(ReadElementWith("<![CDATA[21  ba]]>").GetValue() == Value("\x12\xAB", 2));
    EXPECT_EQ(ReadElementWith("<![CDATA[XYZ]]>").GetBinarySize(), 0u);
    EXPECT_FALSE(ReadElementWith("12345678").HasBinary());
    EXPECT_FALSE(ReadElementWith("12345678901").HasBinary());
}

TEST(Archive, ReportsFailuresAndKeepsItsTree)
{
    const Support::TemporaryFolder folder;
    Archive archive = NewArchive();

    EXPECT_FALSE(archive.WriteArchiveToFile(folder.Path("missing/a.xml")));
    EXPECT_FALSE(archive.ReadArchiveFromFile(folder.Path("a.xml")));
    for (const char* text : {"", "<imgDocument>", "<other/>"})
        EXPECT_FALSE(archive.ReadArchiveFromString(text)) << text;
    EXPECT_EQ(archive.GetRootItem().GetAttributeAsString("Type"), "Test");
}

TEST(Archive, RefusesADocumentTypeSoThatNoEntityUnfolds)
{
    const char* declarations[] = {
        R"(<!DOCTYPE imgDocument [<!ENTITY e "a long text">]>)",
        R"(<!DOCTYPE imgDocument SYSTEM "file:///etc/hostname">)",
        "",
    };
    for (const char* declaration : declarations) {
        std::string text = std::string(declaration) + "<imgDocument a=\"";
        for (int count = 0; count < 1000; ++count)
            text += "&e;";
        text += "\"><x>&e;</x></imgDocument>";
        EXPECT_FALSE(NewArchive().ReadArchiveFromString(text)) << declaration;
    }

    // The predefined entities and character references are no declarations.
    Archive archive = NewArchive();
    ASSERT_TRUE(archive.ReadArchiveFromString(
        R"(<imgDocument a="&lt;&#233;&#x1F3AC;&amp;"><x>Tom &amp; Jerry &lt;1&gt; &quot;&#65;&#x42;&apos;</x></imgDocument>)"));
    EXPECT_EQ(archive.GetRootItem().GetAttributeAsString("a"), "<\u00E9\U0001F3AC&");
    EXPECT_EQ(archive.GetRootItem().GetChild("x").GetValue().AsString(), "Tom & Jerry <1> \"AB'");
}

} // namespace
} // namespace IMGEngine
