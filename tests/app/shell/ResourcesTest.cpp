#include "base/StringTable.h"
#include "platform/ui/Image.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace {

/// What the pattern's one group captures anywhere in a folder of the sources.
QStringList literalsIn(const QString& folder, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    QStringList literals;
    QDirIterator files(KIV_SOURCES "/src/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QFile::ReadOnly));
        for (const QRegularExpressionMatch& match : expression.globalMatch(QString::fromUtf8(file.readAll())))
            literals << match.captured(1);
    }
    EXPECT_FALSE(literals.empty()) << pattern.toStdString();
    return literals;
}

TEST(ResourcesTest, EveryImageThatTheCodeNamesExists)
{
    const QStringList names = literalsIn("app", R"re((?:Image::named|allocInitImageButton)\(\s*"([^"]+)"\s*[,)])re")
                              + literalsIn("app", R"re("(\w+\.png)")re");
    for (const QString& name : names)
        EXPECT_FALSE(UI::Image::named(name).isNull()) << name.toStdString();
}

TEST(ResourcesTest, EveryTextThatTheCodeNamesExists)
{
    const QStringList keys = literalsIn("app", R"re((?<!OLError::)\b[Ll]ocalized\(\s*"([^"]+)"\s*[,)])re")
                             + literalsIn("model/library", R"re("(PROGRESS_\w+)")re");
    for (const QString& key : keys)
        EXPECT_TRUE(Base::StringTable::Named("Localizable").Contains(key.toStdString())) << key.toStdString();
}

} // namespace
