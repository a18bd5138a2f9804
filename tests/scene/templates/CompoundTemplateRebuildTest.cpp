// Editor edits of a compound template reach the live compound entities made
// from it: their parts are rebuilt from the edited elements.
#include "scene/compound/CompoundTestKit.h"

namespace compoundkit
{
namespace
{
class CompoundTemplateRebuild : public CompoundScene
{
};

TEST_F(CompoundTemplateRebuild, EditsRebuildThePartsOfEveryLiveCompoundOfTheTemplate)
{
    MeshTemplate* chair = MakeMesh("Props/Chair");
    MeshTemplate* table = MakeMesh("Props/Table");
    CompoundTemplate* furniture = MakeCompound("Props/Furniture", {Element("Seat", "Props/Chair", At(1.0f))});
    CompoundTemplate* other = MakeCompound("Props/Other", {Element("Seat", "Props/Chair")});
    furniture->ResolveElementTemplates();
    other->ResolveElementTemplates();
    CompoundEntity* first = Create(furniture);
    CompoundEntity* second = Create(furniture);
    CompoundEntity* unrelated = Create(other);
    ASSERT_TRUE(first && second && unrelated);
    ASSERT_EQ(PartsOf(first).Size(), 1);

    // A new element with its template named: the last element is placed at
    // the identity and every compound of the template gets its part.
    furniture->GetElements().Add(Element("Top", "", At(9.0f)));
    furniture->GetElements().Last().m_templateName.Set("Props/Table");
    furniture->OnPropertyChanged("Template name");
    for (CompoundEntity* compound : {first, second})
    {
        const Dynarray<Entity*> parts = PartsOf(compound);
        ASSERT_EQ(parts.Size(), 2);
        EXPECT_EQ(parts[0]->GetTemplate(), chair);
        EXPECT_EQ(parts[1]->GetTemplate(), table);
        EXPECT_FLOAT_EQ(parts[1]->GetLocalLocationMatrix().rows[3].x, 0.0f);
    }
    EXPECT_EQ(PartsOf(unrelated).Size(), 1);

    // Whatever the new definition says, the elements go and no part returns.
    furniture->OnPropertyChanged("Definition");
    EXPECT_EQ(PartsOf(first).Size(), 0);
    EXPECT_EQ(PartsOf(second).Size(), 0);
    EXPECT_EQ(PartsOf(unrelated).Size(), 1);
}
} // namespace
} // namespace compoundkit
