#include "img/engine/TransactionManager.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

#include <set>

namespace IMGEngine {
namespace {

using namespace StageTypes;

/// Makes a dependent of its own, as every geometry does.
struct Plane : Transform {
    static constexpr char ClassName[] = "Plane";
    using MyType = TypeOf<Plane, Transform>;
    using Transform::Transform;

    bool Initialize(bool create) override
    {
        if (create) {
            const ObjectPtr material = GetGraphFactory()->CreateObject("Transform");
            material->SetIsDependent(true);
            GetGraphFactory()->CreateConnection(ctObjectToMaterial, GetThisPtr(), material);
        }
        SetHasDependents(true);
        return true;
    }
};

class TransactionTest : public Stage {
protected:
    TransactionTest()
        : Stage({Scene::MyType::ConstructType, Plane::MyType::ConstructType, TextLayer::MyType::ConstructType})
    {
    }

    /// Every stored value and every connection of the graph, a line each.
    std::multiset<std::string> Describe() const
    {
        std::multiset<std::string> lines;
        for (const ObjectPtr& object : graph->GetObjects()) {
            const std::string id = std::to_string(object->GetObjectID()) + " ";
            for (const Parameter& parameter : object->Parms()) {
                if (parameter.GetValue() != parameter.GetDefaultValue())
                    lines.insert(id + parameter.GetName() + "=" + parameter.GetValue().AsString());
            }
            for (const ConnectionPtr& connection : object->Children().GetAll())
                lines.insert(id + std::to_string(connection->GetType()) + ">"
                             + std::to_string(connection->GetChildObject()->GetObjectID()));
        }
        return lines;
    }

    void Edit(const ObjectPtr& object, const char* name, const Value& value)
    {
        graph->GetTransactionManager()->RecordSetValue(object, TransactionManager::kNoDivision, 0, name, value);
        object->Parms()[name].SetValue(value);
    }

    std::string Record(const std::function<void()>& edits, bool recordState = false)
    {
        EXPECT_TRUE(graph->BeginTransaction(recordState));
        edits();
        return graph->EndTransaction();
    }
};

TEST_F(TransactionTest, UndoAndRedoPassThroughTheStatesFirstSeen)
{
    ObjectPtr first;
    ObjectPtr second;
    const std::function<void()> steps[] = {
        [&] {
            first = Add("Plane", scene);
            second = Add("Plane", scene);
        },
        [&] {
            Edit(first, "PositionX", 0.25);
            Edit(second, "Name", "Tom & Jerry\n<1>");
            Edit(second, "Visible", false);
            Edit(scene, "SceneWidth", 2.6);
            graph->DestroyObject(first);
        },
        [&] { Add("Plane", second); },
    };
    std::vector<std::string> transactions;
    std::vector states{Describe()};
    for (const auto& step : steps) {
        transactions.push_back(Record(step));
        states.push_back(Describe());
    }

    for (int round = 0; round < 2; ++round) {
        for (size_t step = transactions.size(); step-- > 0;) {
            ASSERT_TRUE(graph->UndoTransaction(transactions[step]));
            ASSERT_EQ(Describe(), states[step]) << "undo " << step;
        }
        for (size_t step = 0; step < transactions.size(); ++step) {
            ASSERT_TRUE(graph->RedoTransaction(transactions[step]));
            ASSERT_EQ(Describe(), states[step + 1]) << "redo " << step;
        }
    }
}

TEST_F(TransactionTest, UndoingADestructionBringsBackAllOfTheObject)
{
    const ObjectPtr title = Add("Plane", scene, {{"Name", "Title"}, {"PositionX", 0.25}});
    Add("Transform", title, {{"Name", "Shadow"}});
    Add("Transform", title, {{"Name", "Made at run time"}})->SetNoSerialize(true);
    title->AddDynamicParameter("Caption", "Tom & Jerry");
    title->SetObjectTime({2, 5});
    const auto snapshot = [&] { return graph->WriteStateToArchiveXMLString(scene, "").AsString(); };
    const auto document = [&] { return graph->WriteToArchiveXMLString(scene).AsString(); };
    const std::string before = snapshot();
    const std::string written = document();
    ASSERT_THAT(written, testing::Not(testing::HasSubstr("Made at run time")));

    const std::string transaction = Record([&] { graph->DestroyObject(title, true); });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(graph->UndoTransaction(transaction));
        EXPECT_EQ(snapshot(), before) << "round " << round;
        EXPECT_EQ(document(), written) << "round " << round;
        ASSERT_TRUE(graph->RedoTransaction(transaction));
        EXPECT_EQ(graph->GetObjectCount(), 1);
    }
}

TEST_F(TransactionTest, AConnectionIsFoundByItsEndsAfterItsIdHasChanged)
{
    const ObjectPtr a = Add("Transform", scene);
    const ObjectPtr b = Add("Transform", scene);
    const auto disconnect = [&](const ObjectPtr& object) {
        return Record([&] { graph->DestroyConnectionsForObject(object); });
    };
    const std::string first = disconnect(a);
    const std::string second = disconnect(b);

    graph->UndoTransaction(second);
    graph->UndoTransaction(first);
    graph->RedoTransaction(first);
    EXPECT_THAT(scene->GetChildObjects(ctSceneToRoot), testing::ElementsAre(b));
}

TEST_F(TransactionTest, AStateTransactionRestoresTheSceneBelowItsRenderEngine)
{
    graph->CreateConnection(ctRenderToScene, graph->CreateObject("RenderEngine"), scene);
    const ObjectPtr plane = Add("Plane", scene, {{"Name", "Tom & Jerry"}});
    const auto before = Describe();
    const std::string transaction = Record(
        [&] {
            Set(plane, {{"PositionX", 2.0}});
            Add("Plane", plane);
        },
        true);
    const auto after = Describe();
    EXPECT_THAT(transaction, testing::Not(testing::HasSubstr("CreateObject")));

    graph->UndoTransaction(transaction);
    EXPECT_EQ(Describe(), before);
    graph->RedoTransaction(transaction);
    EXPECT_EQ(Describe(), after);
}

TEST_F(TransactionTest, RestoresTheValuesOfItems)
{
    const auto text = std::static_pointer_cast<TextLayer>(Add("TextLayer", scene));
    text->SetLetterCount(2);
    const std::string transaction =
        Record([&] { graph->GetTransactionManager()->RecordSetValue(text, TextLayer::kLetters, 1, "ScaleX", 3.0); });

    graph->RedoTransaction(transaction);
    EXPECT_THAT(CalcOfItems(text, "Letters", "ScaleX"), testing::ElementsAre(1, 3));
    graph->UndoTransaction(transaction);
    EXPECT_THAT(CalcOfItems(text, "Letters", "ScaleX"), testing::ElementsAre(1, 1));
}

TEST_F(TransactionTest, SkipsRecordsThatWouldDamageTheGraph)
{
    const ObjectPtr object = Add("Transform", scene);
    ASSERT_EQ(object->GetObjectID(), 2);
    EXPECT_TRUE(graph->RedoTransaction(R"(<imgDocument>
        <CreateObject simpleClassName="Object" objectID="7"/>
        <CreateObject simpleClassName="Unheard" objectID="8"/>
        <CreateObject simpleClassName="Transform" objectID="2000000000"/>
        <CreateConnection connectionType="8" fromObjectID="2" toObjectID="2000000000"/>
        <CreateConnection connectionType="8" fromObjectID="2" toObjectID="1"/>
        <CreateConnection connectionType="20" fromObjectID="1" toObjectID="2"/>
        <DestroyConnection connectionType="-1" fromObjectID="1" toObjectID="2"/>
        <SetValue objectID="2" division="0" itemIndex="0" parmName="ScaleX" newValue="5"/>
        <Custom objectID="2"/>
        <SetObjectTime objectID="2" newStart="1" newEnd="2"/>
    </imgDocument>)"));

    EXPECT_EQ(graph->GetObjectCount(), 3);
    EXPECT_THAT(object->GetChildObjects(ctParentToChild), testing::ElementsAre(graph->GetObjectByID(3)));
    EXPECT_EQ(Calc(object, "ScaleX"), 1);
    EXPECT_EQ(object->GetObjectTime(), ObjectTime(1, 2));
}

TEST_F(TransactionTest, RefusesWhatIsOutOfTurn)
{
    EXPECT_EQ(graph->EndTransaction(), "");
    EXPECT_FALSE(graph->UndoTransaction(""));
    EXPECT_TRUE(graph->BeginTransaction(false));
    EXPECT_FALSE(graph->BeginTransaction(true));
    EXPECT_TRUE(graph->UndoTransaction(graph->EndTransaction()));
}

} // namespace
} // namespace IMGEngine
