#pragma once
#include "../TestActions.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeClasses.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Trees of generic nodes read from their XML form, ticked for one or two
// agents (instances built straight on the tree's root). The test actions
// record their calls in TestActionLog.
namespace generic_tree
{
// A node's XML: its class and the levels inside its element.
struct XNode
{
    std::string cls;
    std::string body;
};

inline std::string Prop(const std::string& name, const std::string& value)
{
    return "<Prop Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

inline std::string Entries(const std::vector<XNode>& nodes)
{
    std::string text;
    for (const XNode& node : nodes)
        text += "<Entry Class=\"" + node.cls + "\">" + node.body + "</Entry>";
    return text;
}

// A listener entry driving input `property` from speaker name `name`.
inline std::string Listener(const std::string& property, const std::string& name)
{
    return "<Entry Class=\"BehaviourTreePropertyListener\"><Properties "
           "ClassName=\"BehaviourTreePropertyListener\">" +
           Prop("Property", property) + Prop("Listener", name) + "</Properties></Entry>";
}

inline std::string Speaker(const std::string& name, const std::string& value)
{
    return "<Entry Class=\"BehaviourTreePropertySpeaker\"><Properties "
           "ClassName=\"BehaviourTreePropertySpeaker\">" +
           Prop("Listener", name) + Prop("Value", value) + "</Properties></Entry>";
}

// `nodeProps` go to the BehaviourNode level (with "Listeners" entries in
// `listeners`), `ownProps` to the class's own level.
inline XNode Node(const std::string& cls, const std::string& name, const std::vector<XNode>& children = {},
                  const std::string& ownProps = "", const std::string& nodeProps = "",
                  const std::string& listeners = "")
{
    std::string body = "<Properties ClassName=\"BehaviourNode\">" + Prop("Name", name) + nodeProps;
    if (!listeners.empty())
        body += "<Prop Name=\"Listeners\">" + listeners + "</Prop>";
    if (!children.empty())
        body += "<Prop Name=\"BehaviourChildren\">" + Entries(children) + "</Prop>";
    body += "</Properties>";
    if (!ownProps.empty())
        body += "<Properties ClassName=\"" + cls + "\">" + ownProps + "</Properties>";
    return {cls, body};
}

// A test action: Execute plays `statuses`, Condition `conditions`.
inline XNode Action(const std::string& name, const std::string& statuses, const std::string& conditions = "",
                    const std::string& nodeProps = "", const std::string& listeners = "")
{
    return Node("BTTaskTestAction", name, {}, Prop("Statuses", statuses) + Prop("Conditions", conditions),
                nodeProps, listeners);
}

inline std::string TreeXML(const std::string& name, const XNode& root)
{
    return "<Properties ClassName=\"BehaviourTree\">" + Prop("Tree Name", name) +
           "<Prop Name=\"Root\" Class=\"" + root.cls + "\">" + root.body + "</Prop></Properties>";
}

// Finds a node by "Name" below (and including) `node`.
inline BehaviourNode* FindNode(BehaviourNode* node, const char* name)
{
    if (node == nullptr)
        return nullptr;
    if (std::string(node->GetName()) == name)
        return node;
    for (BehaviourNode* child : node->GetChildren())
    {
        if (BehaviourNode* found = FindNode(child, name))
            return found;
    }
    return nullptr;
}
} // namespace generic_tree

class GenericTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LinkBehaviourTreeClasses();
        TestActionLog::Get().Clear();
    }
    void TearDown() override
    {
        if (m_built)
        {
            Root()->ReleaseInstanceData(m_agent, 0);
            Root()->ReleaseInstanceData(m_other, 0);
        }
        TestActionLog::Get().Clear();
    }

    // Reads the tree and builds both agents' instances on it.
    void Load(const generic_tree::XNode& root)
    {
        const std::string xml = "<BehaviourTree>" + generic_tree::TreeXML("t", root) + "</BehaviourTree>";
        ASSERT_TRUE(XMLDeserializeFromText(m_tree, xml.c_str(), "fixture")) << m_log.All();
        ASSERT_NE(Root(), nullptr) << m_log.All();
        ASSERT_TRUE(m_agent.Build(Root()));
        ASSERT_TRUE(m_other.Build(Root()));
        m_built = true;
        Calls();
    }

    BehaviourNode* Root() const { return m_tree.GetRoot(); }
    BehaviourNode* Find(const char* name) const { return generic_tree::FindNode(Root(), name); }
    BTTaskTestAction* Leaf(const char* name) const { return dynamic_cast<BTTaskTestAction*>(Find(name)); }
    template <class T> T* As(const char* name) const { return dynamic_cast<T*>(Find(name)); }

    i32 Tick(BehaviourTreeInstance& agent) { return agent.TickTree(Root()); }
    i32 Tick() { return Tick(m_agent); }
    static std::string Calls() { return TestActionLog::Get().Take(); }

    LogCapture m_log;
    BehaviourTree m_tree;
    bool m_built = false;
    BehaviourTreeInstance m_agent;
    BehaviourTreeInstance m_other;
};
