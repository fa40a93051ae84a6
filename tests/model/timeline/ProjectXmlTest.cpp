#include "base/Queue.h"
#include "model/library/ITitleScene.h"
#include "model/timeline/CMediaList.h"
#include "model/timeline/CXmlUtils.h"
#include "model/timeline/ProjectFixture.h"

#include <clocale>
#include <libxml/parser.h>
#include <libxml/xpath.h>

namespace TimelineModel {
namespace {

using namespace LibraryModel;

/// A scene with one keyframer for the position and one for the scale.
class ScriptedScene final : public ITitleScene {
public:
    void CreateSceneFromFile(const std::string&) override {}
    bool CreateSceneFromString(const std::string& xml) override { return (_xml = xml) != "unreadable"; }
    std::string WriteSceneToString(const std::string& description) override { return description + _xml; }
    double GetDuration() override { return 0; }
    std::vector<stSceneInput> GetInputs() override { return {}; }
    std::vector<long> GetObjects(const std::string&) override { return {1, 2}; }
    std::string GetParmString(long id, const std::string&) override
    {
        return id == 1 ? "PositionX,PositionY" : "ScaleX,ScaleY";
    }
    double GetKeyValue(long id, const std::string& name, long key) override
    {
        return double(id * 10 + key) + (name.ends_with('Y') ? 0.5 : 0);
    }

private:
    std::string _xml;
};

class ProjectXmlTest : public ProjectFixture {
protected:
    ProjectXmlTest()
    {
        InstallTitleSceneFactory([] { return std::make_unique<ScriptedScene>(); });
        // Where it is installed, a locale with a decimal comma.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }

    ~ProjectXmlTest() override
    {
        InstallTitleSceneFactory({});
        std::setlocale(LC_NUMERIC, "C");
    }

    /// Exports the project and reads its UTF-16 dump back.
    bool Export()
    {
        XmlNodePtr root;
        Base::SerialQueue("export").Sync([&] { root = _project->GetData(_files, _error); });
        CMemory dump;
        if (!root || !CXmlUtils::XmlNodeToMemoryAsDoc(*root, "1.0", xeUTF16, dump))
            return false;
        _document.reset(xmlReadMemory(dump.Pointer(), int(dump.AllocSize()), nullptr, nullptr, 0));
        return _document != nullptr;
    }

    std::string Find(const std::string& xpath) const
    {
        const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
            xmlXPathNewContext(_document.get()), xmlXPathFreeContext);
        const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
            xmlXPathEval(BAD_CAST("string(" + xpath + ")").c_str(), context.get()), xmlXPathFreeObject);
        return reinterpret_cast<const char*>(result->stringval);
    }

    CMediaList _files;
    std::string _error;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> _document{nullptr, xmlFreeDoc};
};

TEST_F(ProjectXmlTest, DescribesTheProjectForTheDesktopEditor)
{
    Append(_project, _video, 600);
    const Clip secondCut = Append(_project, _video, 600, 600);
    Append(_project, AddTemplate(atTitle, "title.xml", "<a>&</a>", 2));
    Append(_project, AddTemplate(atPreset, "preset.xml", "<b/>", 1));
    _primary->InsertClip(MakeClip(_project, AddTransition()), secondCut);
    ASSERT_TRUE(Export()) << _error;

    const std::pair<const char*, const char*> expected[] = {
        {"/KivProject[@version='0.1']/Timeline[@Scale=600][@Step=20]/@Name", "Trip"},
        {"count(//Track)", "4"},
        {"//Track[2]/@trackType", "ttBackgroundAudio"},
        {"//Clip[1]/Media/@streams", "sbVideo|sbAudio"},
        {"//Clip[1]/Media/@mediaVolume", "1.000000"},
        {"//Clip[1]/Media/@assetTimeStep", "20"},
        {"name(//Clip[1]/Media/@*[7])", "UTI"},
        {"//Clip[2][@startTime=300][@duration=600][not(*)]/@transType", "Default"},
        {"//Clip[3]/Media/@startTime", "900"},
        {"//Clip[4]/XMLProperty", "movraV2<a>&</a>"},
        {"count(//Clip[4]/Media)", "2"},
        {"//Clip[5]/PanAndZoom/Start/@PosY", "10.500000"},
        {"//Clip[5]/PanAndZoom/End/@ScaleX", "21.000000"},
    };
    for (const auto& [xpath, value] : expected)
        EXPECT_EQ(Find(xpath), value) << xpath;

    ASSERT_EQ(_files.Count(), 5);
    EXPECT_EQ(_files[1].source, Files().Path("A.mov"));
    EXPECT_EQ(_files[1].archiveName, "Video1.mov");
    EXPECT_EQ(_files[1].fileID, 1);
    EXPECT_EQ(_files[2].fileID, 2);
}

TEST_F(ProjectXmlTest, FailsOnWhatTheDesktopEditorCouldNotRead)
{
    const Clip title = Append(_project, AddTemplate(atTitle, "title.xml", "unreadable", 0));
    EXPECT_FALSE(Export());

    title->SetIMGXML("<a/>", true, false);
    _primary->InsertClip(MakeClip(_project, AddTransition("wipe")), Append(_project, _video));
    EXPECT_FALSE(Export());
    EXPECT_EQ(_error, "Unknown Transition Type;");
}

} // namespace
} // namespace TimelineModel
