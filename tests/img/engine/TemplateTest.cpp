#include "img/engine/Template.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGEngine {
namespace {

class TemplateTest : public Stage {
protected:
    TemplateTest()
        : Stage({StageTypes::Scene::MyType::ConstructType})
    {
        inputs->AddDynamicParameter("Size", 0.0);
        inputs->AddDynamicParameter("Style", "");
        title->AddDynamicParameter("Text", "Hello World");
        title->AddDynamicParameter("Greek", "αβγδ");
        title->AddDynamicParameter("Result", "");
    }

    /// What a mapping writes when its input changes to `value`.
    std::string Evaluate(const char* input, const Value& value, const std::string& expression)
    {
        Set(inputs, {{input, 0}});
        Set(title, {{"Result", "nothing"}});
        mappings.AddMapping(input, "Title", "Result", expression);
        Set(inputs, {{input, value}});
        EXPECT_TRUE(mappings.DeleteMapping(input));
        return title->Parms()["Result"].GetValue().AsString();
    }

    ObjectPtr inputs = Add("Template", scene);
    ITemplate& mappings = *inputs->FindInterface<ITemplate>();
    ObjectPtr title = Add("Transform", scene, {{"Name", "Title"}});
};

TEST_F(TemplateTest, ComputesNumbers)
{
    Add("Transform", scene, {{"Name", "Text 1"}, {"PositionX", 3.0}});
    const std::pair<const char*, const char*> cases[] = {
        {"", "10"},
        {"Size*2", "20"},
        {"2+3*4", "14"},
        {"(2 + 3) * 4", "20"},
        {"10-4-3", "3"},
        {"8/2/2", "2"},
        {"1+Size%4", "3"},
        {"1.5e1", "15"},
        {"Text 1.PositionX/2", "1.5"},
        {"-1", "nothing"},
        {"()", "nothing"},
        {"1+2)", "nothing"},
        {"Nobody.PositionX", "nothing"},
        {"case(5,five,10,ten)", "ten"},
    };
    for (const auto& [expression, result] : cases)
        EXPECT_EQ(Evaluate("Size", 10, expression), result) << expression;
}

TEST_F(TemplateTest, ComputesTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"md(Title.Text, 6, 3)", "Wor"},
        {"rt(Title.Text,5)", "World"},
        {"lt(Title.Text,2)lt(Style,-1)lt(Title.Text,20)", "HeBoldHello World"},
        {"rp(Title.Text,World,Style)", "Hello Bold"},
        {"md(Title.Greek,1,2)", "βγ"},
        {"lt(Style,1)case(Light,Thin,Bold,New York)", "New York"},
        {"case(Light,Thin)", ""},
        {"Title.Text", ""},
        {"rt(Title.Text,20)", "nothing"},
        {"md(Title.Text,-1,2)", "nothing"},
        {"md(Title.Text,1)", "nothing"},
        {"case(Bold)", "nothing"},
    };
    for (const auto& [expression, result] : cases)
        EXPECT_EQ(Evaluate("Style", "Bold", expression), result) << expression;
}

TEST_F(TemplateTest, AFailingMappingDoesNotStopTheNext)
{
    mappings.AddMapping("Style", "Title", "Text", "rt(Title.Text,20)");
    mappings.AddMapping("Style", "Title", "Result", "lt(Title.Text,4)");
    RunFrame(0);
    EXPECT_EQ(title->Parms()["Result"].GetValue().AsString(), "Hell");
}

TEST_F(TemplateTest, MappingsOutlastChangesOfParametersAndTargets)
{
    inputs->AddDynamicParameter("Offset", 0.0);
    mappings.AddMapping("Offset", "Title", "PositionX", "");
    inputs->RemoveDynamicParameter("Size");
    for (int i = 0; i < 40; ++i)
        inputs->AddDynamicParameter("More" + std::to_string(i), i);
    Set(inputs, {{"Offset", 2.0}});
    EXPECT_EQ(Calc(title, "PositionX"), 2);

    graph->DestroyObject(title);
    const ObjectPtr successor = Add("Transform", scene, {{"Name", "Title"}});
    RunFrame(0);
    EXPECT_EQ(Calc(successor, "PositionX"), 2);
}

} // namespace
} // namespace IMGEngine
