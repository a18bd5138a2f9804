#include "GameTaskFixture.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/GameTaskClasses.h"
#include "game/bt/tasks/AIConstantsScopeTask.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"

#include <string>
#include <vector>

// The AI-constants scope on real game entities: what a child's parameter
// bound to a tree variable reads inside the scope (the agent's constant, or
// the speaker's own value where the constant is empty) and outside it (its
// stored value), which outer variables reach the branch, and that the
// constants are asked again at every visit, its preparation included.
namespace
{
// A leaf that notes what its bound "Heard" reads at its check and at its
// start, and succeeds.
class AIConstantsScopeProbe
    : public RTTIReflectedNode<AIConstantsScopeProbe, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "AIConstantsScopeProbe";
    static void RegisterRTTI(RTTIClassBuilder<AIConstantsScopeProbe>& builder)
    {
        builder.Add("Heard", &AIConstantsScopeProbe::m_heard, kBehaviourPropertyListenable, "Probe");
    }

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        m_checks.push_back(Read(ctx));
        return kBehaviourSuccess;
    }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        m_starts.push_back(Read(ctx));
        return kBehaviourSuccess;
    }
    std::string Read(BehaviourTreeInstance& ctx) const
    {
        return ReadBoundName(*this, &ctx, "Heard", m_heard).c_str();
    }

    NameString m_heard;
    std::vector<std::string> m_checks;
    std::vector<std::string> m_starts;
};

class AIConstantsScope : public GameTaskFixture
{
protected:
    // A probe storing "stored", bound to `variable`.
    static AIConstantsScopeProbe* Probe(const char* variable)
    {
        auto* probe = new AIConstantsScopeProbe();
        probe->m_heard = NameString("stored");
        Bind(*probe, "Heard", variable);
        return probe;
    }
    // `value` null leaves the speaker without a value.
    static void Speak(BTTaskChangePropertyDecorator& decorator, const char* name, const char* value)
    {
        auto* speaker = new BehaviourTreePropertySpeaker();
        speaker->SetListenerName(name);
        if (value != nullptr)
            speaker->SetValue(value);
        ASSERT_TRUE(decorator.AddSpeaker(speaker));
    }
    static void SetConstant(DravonGameEntity& entity, const char* name, const char* value)
    {
        for (DravonAIConstantEntry& constant : entity.GetAIConstants())
        {
            if (constant.m_name == NameString(name))
            {
                constant.m_value.Set(value);
                return;
            }
        }
        DravonAIConstantEntry constant;
        constant.m_name = NameString(name);
        constant.m_value = NameString(value);
        entity.GetAIConstants().Add(constant);
    }
};
} // namespace

TEST_F(AIConstantsScope, ABoundChildReadsTheConstantInsideAndItsStoredValueOutside)
{
    struct ConstantCase
    {
        const char* name;
        // The agent's listing of "Temperament": null for none.
        const char* constant;
        // The speaker's own value: null for none.
        const char* speakerValue;
        const char* inside;
    };
    const std::vector<ConstantCase> cases = {
        {"the agent's constant", "Steady", "Unknown", "Steady"},
        {"the constant over a speaker without a value", "Steady", nullptr, "Steady"},
        {"a constant listed empty falls back to the speaker", "", "Unknown", "Unknown"},
        {"a constant the agent lacks falls back to the speaker", nullptr, "Unknown", "Unknown"},
        // The variable exists in the scope with no text: the empty name, not
        // the stored value.
        {"neither", nullptr, nullptr, ""},
    };
    for (const ConstantCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* scope = new BTTaskDravonEntityGetAIConstantsDecorator();
        Speak(*scope, "Temperament", c.speakerValue);
        AIConstantsScopeProbe* inside = Probe("Temperament");
        scope->AddChild(inside);
        AIConstantsScopeProbe* outside = Probe("Temperament");
        auto* root = new BTTaskSequence();
        root->AddChild(scope);
        root->AddChild(outside);
        Own(root);

        Agent& agent = MakeAgent(*root);
        if (c.constant != nullptr)
            SetConstant(*agent.entity, "Temperament", c.constant);
        EXPECT_EQ(Step(agent), 0);
        EXPECT_EQ(inside->m_checks, std::vector<std::string>{c.inside});
        EXPECT_EQ(inside->m_starts, std::vector<std::string>{c.inside});
        EXPECT_EQ(outside->m_starts, std::vector<std::string>{"stored"});
        // The scope is gone once the branch has been visited.
        EXPECT_EQ(agent.instance->GetSpeakerTable(), nullptr);
        // A bound text reads no "NULL value" line.
        EXPECT_FALSE(m_log.Contains("NULL value")) << m_log.All();
    }
}

TEST_F(AIConstantsScope, OnlyTheOuterVariablesItsOwnListenersNameReachTheBranch)
{
    auto* outer = new BTTaskChangePropertyDecorator();
    Speak(*outer, "Room", "Hall");
    Speak(*outer, "Hidden", "Attic");
    Speak(*outer, "Temperament", "Loud");
    auto* scope = new BTTaskDravonEntityGetAIConstantsDecorator();
    Speak(*scope, "Temperament", "Unknown");
    Bind(*scope, "Forwarded", "Room");
    auto* branch = new BTTaskSequence();
    AIConstantsScopeProbe* forwarded = Probe("Forwarded");
    AIConstantsScopeProbe* hidden = Probe("Hidden");
    AIConstantsScopeProbe* constant = Probe("Temperament");
    branch->AddChild(forwarded);
    branch->AddChild(hidden);
    branch->AddChild(constant);
    scope->AddChild(branch);
    outer->AddChild(scope);
    Own(outer);

    Agent& agent = MakeAgent(*outer);
    SetConstant(*agent.entity, "Temperament", "Steady");
    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(forwarded->m_starts, std::vector<std::string>{"Hall"});
    EXPECT_EQ(hidden->m_starts, std::vector<std::string>{"stored"});
    // The agent's constant, not the outer speaker of the same name.
    EXPECT_EQ(constant->m_starts, std::vector<std::string>{"Steady"});
}

TEST_F(AIConstantsScope, TheConstantsAreAskedAtEveryVisitFromPreparationOn)
{
    // Prepared with the agent's "Timid" in force, the first child is
    // disabled for this agent; the second reads "Temperament" anew at each
    // update.
    auto* scope = new BTTaskDravonEntityGetAIConstantsDecorator();
    Speak(*scope, "Timid", "0");
    Speak(*scope, "Temperament", "Unknown");
    auto* branch = new BTTaskSequence();
    AIConstantsScopeProbe* shy = Probe("Temperament");
    Bind(*shy, "Disabled", "Timid");
    AIConstantsScopeProbe* reader = Probe("Temperament");
    branch->AddChild(shy);
    branch->AddChild(reader);
    scope->AddChild(branch);
    Own(scope);

    auto entity = std::make_shared<DravonGameEntity>();
    SetConstant(*entity, "Timid", "1");
    SetConstant(*entity, "Temperament", "Steady");
    Agent& agent = MakeTree(*scope, entity);
    EXPECT_EQ(Step(agent), 0);
    SetConstant(*entity, "Temperament", "Restless");
    EXPECT_EQ(Step(agent), 0);
    EXPECT_TRUE(shy->m_starts.empty());
    EXPECT_EQ(reader->m_starts, (std::vector<std::string>{"Steady", "Restless"}));

    // Without a game-entity agent the speakers keep their own values.
    BehaviourTreeEntity ownerless;
    BehaviourTreeInstance instance(&ownerless);
    ASSERT_TRUE(instance.Build(scope));
    EXPECT_EQ(instance.TickTree(scope), 0);
    EXPECT_EQ(reader->m_starts, (std::vector<std::string>{"Steady", "Restless", "Unknown"}));
    EXPECT_EQ(shy->m_starts.size(), 1u);
    scope->ReleaseInstanceData(instance, 0);
}

TEST_F(AIConstantsScope, RegistersAsAChangePropertyDecoratorWithoutParametersOfItsOwn)
{
    LinkGameTaskClasses();
    const char* name = "BTTaskDravonEntityGetAIConstantsDecorator";
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(name);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetBaseClass(), nullptr);
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "BTTaskChangePropertyDecorator");
    EXPECT_EQ(record->GetProperties().Size(), 0);
    EXPECT_NE(record->FindPropertyInHierarchy("Speakers"), nullptr);
    const DravonTaskClassEntry* entry = FindDravonTaskClass(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shape, DravonTaskShape::Decorator);
    EXPECT_NE(entry->helpText, nullptr);
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(name));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<BTTaskDravonEntityGetAIConstantsDecorator*>(made.get()), nullptr);
    EXPECT_STREQ(static_cast<BehaviourNode*>(made.get())->GetClassName(), name);
}
