#pragma once
#include "ai/TestActions.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// A behaviour-tree template read from its XML form, and entities made from
// it. The test actions record their calls in TestActionLog.
class BehaviourTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override { TestActionLog::Get().Clear(); }
    void TearDown() override
    {
        for (BehaviourTreeEntity* entity : m_entities)
            delete entity;
        TestActionLog::Get().Clear();
    }

    // `trees` is the text of the "Trees" property's entries.
    static std::string TemplateXML(const std::string& trees)
    {
        return "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\">"
               "<Prop Name=\"Trees\">" +
               trees + "</Prop></Properties></BehaviourTreeTemplate>";
    }
    // One node of a fixture tree in its XML form.
    struct Node
    {
        std::string className;
        std::string name;
        // The class's own "Prop" elements.
        std::string ownProps;
        // Children, each made by AsChild.
        std::string children;
        // More "Prop" elements of the BehaviourNode level.
        std::string nodeProps;

        std::string Body() const
        {
            return "<Properties ClassName=\"" + className + "\">" + ownProps +
                   "</Properties><Properties ClassName=\"BehaviourNode\"><Prop Name=\"Name\" Value=\"" +
                   name + "\"/>" + nodeProps + "<Prop Name=\"BehaviourChildren\">" + children +
                   "</Prop></Properties>";
        }
        std::string AsRoot() const
        {
            return "<Prop Name=\"Root\" Class=\"" + className + "\">" + Body() + "</Prop>";
        }
        std::string AsChild() const { return "<Entry Class=\"" + className + "\">" + Body() + "</Entry>"; }
    };

    static std::string Prop(const std::string& name, const std::string& value)
    {
        return "<Prop Name=\"" + name + "\" Value=\"" + value + "\"/>";
    }
    // A test action: its Execute, Condition and Start lists.
    static Node Action(const std::string& name, const std::string& statuses,
                       const std::string& conditions = "", const std::string& starts = "",
                       bool interruptible = true)
    {
        return Node{"BTTaskTestAction", name,
                    Prop("Statuses", statuses) + Prop("Conditions", conditions) + Prop("Starts", starts), "",
                    Prop("Interrupted", interruptible ? "1" : "0")};
    }
    // One tree entry: its name and its root (no root when null).
    static std::string Tree(const std::string& name, const Node* root)
    {
        return "<Entry><Properties ClassName=\"BehaviourTree\">" + Prop("Tree Name", name) +
               (root != nullptr ? root->AsRoot() : std::string()) + "</Properties></Entry>";
    }
    static std::string Tree(const std::string& name, const Node& root) { return Tree(name, &root); }

    void Load(BehaviourTreeTemplate& treeTemplate, const std::string& trees)
    {
        const std::string xml = TemplateXML(trees);
        ASSERT_TRUE(XMLDeserializeFromText(treeTemplate, xml.c_str(), "fixture")) << m_log.All();
    }

    BehaviourTreeEntity& MakeEntity(BehaviourTreeTemplate& treeTemplate)
    {
        auto* entity = new BehaviourTreeEntity();
        entity->InitFromTemplate(&treeTemplate, ENTITYCREATION_NOGUIDGENERATION |
                                                    ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        m_entities.push_back(entity);
        return *entity;
    }

    static std::string Calls() { return TestActionLog::Get().Take(); }

    BehaviourTreeTemplate m_template;
    // A second template for tests that need one; like the first, it outlives
    // the entities made from it.
    BehaviourTreeTemplate m_otherTemplate;
    LogCapture m_log;
    std::vector<BehaviourTreeEntity*> m_entities;
};
