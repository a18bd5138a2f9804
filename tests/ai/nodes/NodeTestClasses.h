#pragma once
#include "../TestActions.h"
#include "reflection/xml/XMLObjectText.h"

#include <memory>
#include <string>

// Minimal parents over the node templates, so the template protocol is
// tested apart from the engine's generic nodes.

// Ticks its enabled children in order; a failing child fails the sequence,
// a running one keeps its index in the record's state.
class BTTaskTestSequence : public RTTIReflectedNode<BTTaskTestSequence, BaseBehaviourTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskTestSequence";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskTestSequence>& builder) { (void)builder; }

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        Record* record = GetNodeRecord(ctx, base);
        const i32 count = record->enabledChildCount;
        for (i32 i = record->state < 0 ? 0 : record->state; i < count; ++i)
        {
            const i32 result = GetEnabledChild(ctx, base, i)->Tick(ctx, base);
            if (result == kBehaviourRunning)
            {
                record->state = i;
                return kBehaviourRunning;
            }
            if (result != kBehaviourSuccess)
                return result;
        }
        return kBehaviourSuccess;
    }
};

// A plain decorator whose Start and Execute results can be set; it logs its
// own calls like the test actions.
class BTTaskTestDecorator : public RTTIReflectedNode<BTTaskTestDecorator, BaseBehaviourDecorator<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskTestDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskTestDecorator>& builder)
    {
        builder.Add("Start result", &BTTaskTestDecorator::m_startResult);
        builder.Add("Execute result", &BTTaskTestDecorator::m_executeResult);
        builder.Add("Condition result", &BTTaskTestDecorator::m_conditionResult);
    }

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), "cond");
        return m_conditionResult;
    }
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), "condfailed");
    }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), "start");
        return m_startResult;
    }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), "exec");
        return m_executeResult;
    }
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), interrupted ? "finish!" : "finish");
    }

    i32 m_startResult = kBehaviourRunning;
    i32 m_executeResult = kBehaviourRunning;
    i32 m_conditionResult = kBehaviourSuccess;
};

// An action decorator whose own Execute plays "Statuses" like a test action.
class BTTaskTestActionDecorator
    : public RTTIReflectedNode<BTTaskTestActionDecorator, BaseBehaviourActionDecorator<TestActionData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskTestActionDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskTestActionDecorator>& builder)
    {
        builder.Add("Statuses", &BTTaskTestActionDecorator::m_statuses, 0x100);
    }
    ~BTTaskTestActionDecorator() override { MemFree(m_statuses); }

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        TestActionLog::Get().Record(&ctx, GetName(), "exec");
        const std::vector<i32> values = BTTaskTestAction::Parse(m_statuses);
        const i32 index = GetDataRecord(ctx, base)->executeCount++;
        if (values.empty())
            return kBehaviourSuccess;
        return values[static_cast<size_t>(index) < values.size() ? static_cast<size_t>(index)
                                                                 : values.size() - 1];
    }
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), interrupted ? "finish!" : "finish");
    }

private:
    RTTIText m_statuses = nullptr;
};

inline const RTTIRegistration<BTTaskTestSequence> g_testSequenceRegistration;
inline const RTTIRegistration<BTTaskTestDecorator> g_testDecoratorRegistration;
inline const RTTIRegistration<BTTaskTestActionDecorator> g_testActionDecoratorRegistration;

// A node tree from its XML form: `xml` is the root element (named after the
// root's class); parents are linked as after loading. Null when the text
// does not read.
template <class Root> std::unique_ptr<Root> ReadNodeTree(const std::string& xml)
{
    auto root = std::make_unique<Root>();
    if (!XMLDeserializeFromText(*root, xml.c_str(), "fixture"))
        return nullptr;
    root->SetParentLinks();
    root->BindListeners();
    return root;
}

// The XML element of one node: its class, its "Name", extra <Prop> lines for
// the class's own level (`own`) and for the node level (`node`), and the
// children's elements.
inline std::string NodeXML(const std::string& className, const std::string& name, const std::string& own = "",
                           const std::string& children = "", const std::string& node = "",
                           const char* element = nullptr)
{
    const std::string tag = element != nullptr ? element : className;
    std::string text = "<" + tag + (element != nullptr ? " Class=\"" + className + "\"" : "") + ">";
    text += "<Properties ClassName=\"" + className + "\">" + own + "</Properties>";
    text += "<Properties ClassName=\"BehaviourNode\"><Prop Name=\"Name\" Value=\"" + name + "\"/>" + node;
    text += "<Prop Name=\"BehaviourChildren\">" + children + "</Prop></Properties>";
    text += "</" + tag + ">";
    return text;
}

// A child entry of a BehaviourChildren list.
inline std::string ChildXML(const std::string& className, const std::string& name,
                            const std::string& own = "", const std::string& children = "",
                            const std::string& node = "")
{
    return NodeXML(className, name, own, children, node, "Entry");
}

inline std::string PropXML(const std::string& name, const std::string& value)
{
    return "<Prop Name=\"" + name + "\" Value=\"" + value + "\"/>";
}
