#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"
#include "core/memory/Memory.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Test leaves for behaviour trees: a BTTaskTestAction plays a list of
// statuses (per agent when one is set, else its "Statuses" property) and
// records every call in TestActionLog, so tests can assert the exact order
// of Condition, Start, Execute and Finish across a tree.

// One line per call: "<node name>.<call>", calls being cond, start, exec,
// finish and finish! (interrupted).
class TestActionLog
{
public:
    static TestActionLog& Get()
    {
        static TestActionLog s_log;
        return s_log;
    }

    void Clear() { m_entries.clear(); }
    void Record(const BehaviourTreeInstance* agent, const char* node, const char* call)
    {
        m_entries.push_back({agent, std::string(node) + "." + call});
    }
    // The calls of one agent (null: of all agents) joined by spaces.
    std::string Text(const BehaviourTreeInstance* agent = nullptr) const
    {
        std::string text;
        for (const Entry& entry : m_entries)
        {
            if (agent != nullptr && entry.agent != agent)
                continue;
            if (!text.empty())
                text += ' ';
            text += entry.call;
        }
        return text;
    }
    // Takes the text and empties the log.
    std::string Take(const BehaviourTreeInstance* agent = nullptr)
    {
        std::string text = Text(agent);
        Clear();
        return text;
    }

private:
    struct Entry
    {
        const BehaviourTreeInstance* agent;
        std::string call;
    };
    std::vector<Entry> m_entries;
};

// Counts per agent, kept in the node's record like any node's state.
struct TestActionData
{
    i32 executeCount;
    i32 conditionCount;
    i32 startCount;
};

// Execute returns the next status of its list ("Statuses": numbers separated
// by blanks or commas; the last one repeats; an empty list succeeds).
// Condition and Start play their own lists the same way ("Conditions",
// default 0; "Starts", default 2). Per-agent lists set from C++ win over the
// properties.
class BTTaskTestAction : public RTTIReflectedNode<BTTaskTestAction, BaseBehaviourAction<TestActionData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskTestAction";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskTestAction>& builder)
    {
        builder.Add("Statuses", &BTTaskTestAction::m_statuses, 0x100);
        builder.Add("Conditions", &BTTaskTestAction::m_conditions, 0x100);
        builder.Add("Starts", &BTTaskTestAction::m_starts, 0x100);
    }

    BTTaskTestAction() = default;
    ~BTTaskTestAction() override
    {
        MemFree(m_statuses);
        MemFree(m_conditions);
        MemFree(m_starts);
    }

    void SetStatuses(const BehaviourTreeInstance* agent, std::vector<i32> statuses)
    {
        m_agentStatuses[agent] = std::move(statuses);
    }
    void SetConditions(const BehaviourTreeInstance* agent, std::vector<i32> statuses)
    {
        m_agentConditions[agent] = std::move(statuses);
    }
    void SetStarts(const BehaviourTreeInstance* agent, std::vector<i32> statuses)
    {
        m_agentStarts[agent] = std::move(statuses);
    }
    void SetDefaultStatuses(const char* text) { Replace(m_statuses, text); }
    void SetDefaultConditions(const char* text) { Replace(m_conditions, text); }
    void SetDefaultStarts(const char* text) { Replace(m_starts, text); }

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override
    {
        TestActionLog::Get().Record(&ctx, GetName(), "cond");
        return Play(m_agentConditions, m_conditions, ctx, GetDataRecord(ctx, base)->conditionCount, 0);
    }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        TestActionLog::Get().Record(&ctx, GetName(), "start");
        return Play(m_agentStarts, m_starts, ctx, GetDataRecord(ctx, base)->startCount, kBehaviourRunning);
    }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        TestActionLog::Get().Record(&ctx, GetName(), "exec");
        return Play(m_agentStatuses, m_statuses, ctx, GetDataRecord(ctx, base)->executeCount, 0);
    }
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override
    {
        (void)base;
        TestActionLog::Get().Record(&ctx, GetName(), interrupted ? "finish!" : "finish");
    }

    static std::vector<i32> Parse(const char* text)
    {
        std::vector<i32> values;
        while (text != nullptr && *text != '\0')
        {
            char* end = nullptr;
            const long value = std::strtol(text, &end, 10);
            if (end == text)
            {
                ++text;
                continue;
            }
            values.push_back(static_cast<i32>(value));
            text = end;
        }
        return values;
    }

private:
    using AgentLists = std::map<const BehaviourTreeInstance*, std::vector<i32>>;

    static i32 Play(const AgentLists& lists, const char* fallback, const BehaviourTreeInstance& ctx,
                    i32& cursor, i32 empty)
    {
        const auto found = lists.find(&ctx);
        const std::vector<i32> values = found != lists.end() ? found->second : Parse(fallback);
        const i32 index = cursor++;
        if (values.empty())
            return empty;
        return values[static_cast<size_t>(index) < values.size() ? static_cast<size_t>(index)
                                                                 : values.size() - 1];
    }
    static void Replace(RTTIText& field, const char* text)
    {
        char* copy = MemCopyText(text);
        MemFree(field);
        field = copy;
    }

    RTTIText m_statuses = nullptr;
    RTTIText m_conditions = nullptr;
    RTTIText m_starts = nullptr;
    AgentLists m_agentStatuses;
    AgentLists m_agentConditions;
    AgentLists m_agentStarts;
};

inline const RTTIRegistration<BTTaskTestAction> g_testActionRegistration;
