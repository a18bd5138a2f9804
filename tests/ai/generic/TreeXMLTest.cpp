/*
 * Writes a loaded tree to XML, reads that text into a second tree and compares both the text and
 * the structure.
 */
#include "GenericTreeFixture.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"

using namespace generic_tree;

namespace
{
std::string ToText(const RTTIPolyBaseClass& object)
{
    Dynarray<char> text;
    EXPECT_TRUE(XMLSerializeToText(object, text));
    // The length is passed explicitly, so the text needs no terminator.
    return std::string(text.Data, static_cast<size_t>(text.CurrentSize));
}
} // namespace

using TreeXMLTest = GenericTreeFixture;

TEST_F(TreeXMLTest, ChildrenListenersAndSpeakersSurviveTheXMLForm)
{
    Load(Node(
        "BTTaskChangePropertyDecorator", "scope",
        {Node("BTTaskPrioritySelector", "pri",
              {Action("a", "0", "", "", Listener("Disabled", "Off")), Node("BTTaskDummyDecorator", "d")})},
        "<Prop Name=\"Speakers\">" + Speaker("Off", "1") + "</Prop>"));
    const std::string written = ToText(m_tree);

    BehaviourTree copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, written.c_str(), "copy")) << m_log.All();
    // Equal texts alone would not reveal a part already lost in the first load, as it would be
    // missing from both. The checks below therefore look for the speaker, listener and children in
    // the copy itself.
    EXPECT_EQ(ToText(copy), written);
    auto* scope = dynamic_cast<BTTaskChangePropertyDecorator*>(copy.GetRoot());
    ASSERT_NE(scope, nullptr);
    ASSERT_EQ(scope->GetSpeakers().Size(), 1);
    BehaviourNode* priority = scope->GetChild(0);
    ASSERT_NE(priority, nullptr);
    EXPECT_STREQ(priority->GetClassName(), "BTTaskPrioritySelector");
    ASSERT_EQ(priority->GetChildCount(), 2);
    EXPECT_EQ(priority->GetChild(0)->GetListeners().Size(), 1);
    EXPECT_STREQ(priority->GetChild(1)->GetClassName(), "BTTaskDummyDecorator");
}
