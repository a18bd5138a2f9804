// Compound templates: the class records, the element tree's references,
// resolving and bounds, the editor's edits, debug drawing with hidden
// elements and the expansion guard against template cycles.
#include "CompoundTemplateTestKit.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/templates/CompoundExpansionStack.h"
#include "support/BoxExpectations.h"

#include <cstring>

namespace compoundtest
{
namespace
{
// The translation is the fourth row of the matrix, so the tests read x, y and z of an element's
// place from there.
Vector Position(const Matrix& m)
{
    return m.rows[3];
}

TEST(CompoundTemplateRecord, PropertiesCarryTheirFlagsInOrderAndTheSampleDefinition)
{
    const RTTIClass* compound = CompoundTemplate::GetStaticRTTIClass();
    // The size is asserted before the indexed checks, which would read past the list if a property
    // were gone. Since the checks go by index, reordering the properties fails the test as well.
    ASSERT_EQ(compound->GetProperties().Size(), 2);
    EXPECT_STREQ(compound->GetProperties()[0]->GetName(), "Definition");
    EXPECT_EQ(compound->GetProperties()[0]->GetFlags(), 0x10000100u);
    EXPECT_STREQ(compound->GetProperties()[1]->GetName(), "Elements");
    EXPECT_EQ(compound->GetProperties()[1]->GetFlags(), 0x100000u);

    struct Expected
    {
        const char* name;
        u32 flags;
    };
    // Row i is compared with property i, so this table has to stay in the order of the class
    // record. Template name and Location matrix are the only two that carry flags.
    const Expected elementProperties[] = {
        {"Name", 0},          {"Template name", 0x1000}, {"Location matrix", 0x10000},
        {"Shader preset", 0}, {"Animation", 0},          {"Children", 0},
        {"Hidden", 0},        {"HiddenInGame", 0}};
    const RTTIClass* element = CompoundTemplateElement::GetStaticRTTIClass();
    ASSERT_EQ(element->GetProperties().Size(), 8);
    for (i32 i = 0; i < 8; ++i)
    {
        EXPECT_STREQ(element->GetProperties()[i]->GetName(), elementProperties[i].name);
        EXPECT_EQ(element->GetProperties()[i]->GetFlags(), elementProperties[i].flags)
            << elementProperties[i].name;
    }

    // An untouched template shows the defaults: the definition holds a sample component, newline
    // included, while the element list is empty, so the sample text is not turned into an element.
    CompoundTemplate fresh;
    EXPECT_EQ(fresh.GetTypeId(), static_cast<u32>(ENTITY_COMPOUND));
    EXPECT_STREQ(fresh.GetDefinition(), "<Component Name=\"Test\" Template=\"test/test\" Position=\"0 0 0\" "
                                        "Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n");
    EXPECT_STREQ(fresh.GetTemplateClassName(), "CompoundTemplate");
    EXPECT_STREQ(fresh.GetEntityClassName(), "CompoundEntity");
    EXPECT_FALSE(fresh.AllowsReadAhead());
    EXPECT_TRUE(fresh.GetElements().IsEmpty());
}

// Writes a tree three levels deep (Top, Lid, Handle) and reads it into a second template. No
// element is resolved, so names, flags and matrices are compared rather than template pointers.
TEST(CompoundTemplateRecord, NestedElementsSurviveTheBinaryRecord)
{
    CompoundTemplate written;
    CompoundTemplateElement top = MakeElement("Top", "Props/Crate", Translation(1.0f, 2.0f, 3.0f));
    CompoundTemplateElement child = MakeElement("Lid", "Props/Lid", Translation(0.0f, 1.0f, 0.0f));
    child.m_hidden = true;
    child.m_children.Add(MakeElement("Handle", "Props/Handle"));
    // Add stores a copy, so the child needs its flag and its own children before this line. A
    // later change to the local would not reach the tree.
    top.m_children.Add(child);
    top.m_hiddenInGame = true;
    top.m_shaderPreset = NameString("Rusty");
    written.GetElements().Add(top);

    Dynarray<u8> record;
    ASSERT_TRUE(written.WriteBinaryRecord(record));
    CompoundTemplate read;
    ASSERT_TRUE(read.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())));

    ASSERT_EQ(read.GetElements().Size(), 1);
    const CompoundTemplateElement& readTop = read.GetElements()[0];
    EXPECT_STREQ(readTop.GetTemplateName().c_str(), "Props/Crate");
    EXPECT_STREQ(readTop.GetShaderPreset().c_str(), "Rusty");
    EXPECT_TRUE(readTop.IsHiddenInGame());
    EXPECT_FLOAT_EQ(Position(readTop.GetLocationMatrix()).z, 3.0f);
    ASSERT_EQ(readTop.GetChildren().Size(), 1);
    EXPECT_TRUE(readTop.GetChildren()[0].IsHidden());
    ASSERT_EQ(readTop.GetChildren()[0].GetChildren().Size(), 1);
    EXPECT_STREQ(readTop.GetChildren()[0].GetChildren()[0].GetName().c_str(), "Handle");
}

// Every element that has a template set holds one reference on it, nested elements and copies
// included. The test follows the count through copying, assigning, clearing and leaving the scope.
TEST_F(CompoundTemplateTest, CopiesAndDestructionMoveTheTemplateReferencesWithTheTree)
{
    RecordingTemplate* leaf = AddLeaf("Leaf");
    const i32 base = leaf->GetReferenceCount();
    {
        CompoundTemplateElement top = MakeElement("Top", "Leaf");
        top.SetTemplate(leaf);
        CompoundTemplateElement child = MakeElement("Child", "Leaf");
        child.SetTemplate(leaf);
        top.m_children.Add(child); // a copy: one more reference
        // The three are top, the local child and the copy of child inside top.
        EXPECT_EQ(leaf->GetReferenceCount(), base + 3);

        CompoundTemplateElement copy = MakeElement("Other", "");
        copy = top;
        // Assigning copies the whole tree: one reference for the copied top and one for its nested
        // child, so 3 becomes 5.
        EXPECT_EQ(leaf->GetReferenceCount(), base + 5);
        EXPECT_EQ(copy.GetChildren()[0].GetTemplate(), leaf);

        copy.SetTemplate(nullptr);
        // Clearing the template releases the reference of that element alone; its child keeps its
        // own, so 5 becomes 4.
        EXPECT_EQ(leaf->GetReferenceCount(), base + 4);
        top.m_children.Clear();
        // The child inside top is gone. What remains is top, the local child and the child inside
        // copy, and the end of the scope releases those three.
        EXPECT_EQ(leaf->GetReferenceCount(), base + 3);
    }
    EXPECT_EQ(leaf->GetReferenceCount(), base);
}

TEST_F(CompoundTemplateTest, NestedElementsGrowTheBoxUnderTheirOwnMatrixOnly)
{
    AddLeaf("Leaf");
    // The box starts at 0 on each axis and is 4 high. Moved by (0, 5, 0) it spans x 0 to 1 and y 5
    // to 9, so it alone supplies the smallest x of 0 and the largest y of 9, while Leaf at x 10
    // supplies the largest x of 11.
    AddLeaf("Tall", BoundingBox4{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 4.0f, 1.0f, 1.0f)});
    CompoundTemplate* compound = AddCompound("Compound");
    CompoundTemplateElement top = MakeElement("Top", "Leaf", Translation(10.0f, 0.0f, 0.0f));
    CompoundTemplateElement child = MakeElement("Child", "Tall", Translation(0.0f, 5.0f, 0.0f));
    // The offset is far outside the other boxes, so counting this element by mistake would push
    // the corners out to about 100.
    child.m_children.Add(MakeElement("Missing", "NoSuchTemplate", Translation(100.0f, 100.0f, 100.0f)));
    top.m_children.Add(child);
    compound->GetElements().Add(top);

    compound->ResolveElementTemplates();

    // Resolving changes the elements stored in the compound, not the local top they were copied
    // from, so the pointers are read from the compound. Leaves is indexed in the order of the
    // AddLeaf calls.
    const CompoundTemplateElement& resolvedTop = compound->GetElements()[0];
    EXPECT_EQ(resolvedTop.GetTemplate(), Leaves[0].get());
    EXPECT_EQ(resolvedTop.GetChildren()[0].GetTemplate(), Leaves[1].get());
    EXPECT_EQ(resolvedTop.GetChildren()[0].GetChildren()[0].GetTemplate(), nullptr);
    // The child's box sits at (0, 5, 0) (x from 0), not at the parent's
    // (10, 0, 0) plus that (x from 10); the unresolved grandchild adds nothing.
    ExpectBoxCorners(compound->GetStaticBounds(), Vector(0.0f, -1.0f, -1.0f, 1.0f),
                     Vector(11.0f, 9.0f, 1.0f, 1.0f));
}

// An unknown name and an empty name both leave an element without a template. With no box to
// merge, the old bounds have to stay rather than collapse to an empty box.
TEST_F(CompoundTemplateTest, WithoutAnyResolvedElementTheBoxKeepsItsValue)
{
    CompoundTemplate* compound = AddCompound("Compound");
    const BoundingBox4 before{Vector(-2.0f, -3.0f, -4.0f, 1.0f), Vector(2.0f, 3.0f, 4.0f, 1.0f)};
    compound->SetStaticBounds(before);
    compound->GetElements().Add(MakeElement("Ghost", "NoSuchTemplate"));
    compound->GetElements().Add(MakeElement("Empty", ""));

    compound->ResolveElementTemplates();

    EXPECT_EQ(compound->GetStaticBounds(), before);
    EXPECT_EQ(compound->GetElements()[0].GetTemplate(), nullptr);
}

TEST_F(CompoundTemplateTest, ResolvingAgainReplacesTheHeldReference)
{
    RecordingTemplate* first = AddLeaf("First");
    RecordingTemplate* second = AddLeaf("Second");
    const i32 firstBase = first->GetReferenceCount();
    const i32 secondBase = second->GetReferenceCount();
    CompoundTemplate* compound = AddCompound("Compound");
    compound->GetElements().Add(MakeElement("Part", "First"));
    compound->ResolveElementTemplates();
    // The second pass finds the same template again. The count must stay at one above the base, or
    // each resolve would leak a reference.
    compound->ResolveElementTemplates();
    EXPECT_EQ(first->GetReferenceCount(), firstBase + 1);

    // Setting the name does not move the reference by itself. The next resolve releases First,
    // back to its base, and takes one on Second.
    compound->GetElements()[0].m_templateName = NameString("Second");
    compound->ResolveElementTemplates();
    EXPECT_EQ(first->GetReferenceCount(), firstBase);
    EXPECT_EQ(second->GetReferenceCount(), secondBase + 1);
}

TEST_F(CompoundTemplateTest, ATemplateNameEditPlacesTheLastTopLevelElementAtTheIdentity)
{
    AddLeaf("Leaf");
    CompoundTemplate* compound = AddCompound("Compound");
    compound->GetElements().Add(MakeElement("First", "Leaf", Translation(1.0f, 0.0f, 0.0f)));
    // This element is not at the identity, so the reset after the edit can be seen.
    compound->GetElements().Add(MakeElement("Last", "", Translation(2.0f, 0.0f, 0.0f)));

    // The first element is the one edited; the rule resets the last.
    compound->GetElements()[0].m_templateName = NameString("leaf");
    // The property name and the template name "leaf" both differ in case from the registered ones,
    // and both still have to match. The notification also resolves the elements, as no explicit
    // resolve comes before the pointer check.
    compound->OnPropertyChanged("template NAME");

    EXPECT_TRUE(compound->GetElements()[1].GetLocationMatrix().Equals(Matrix::ONE));
    EXPECT_FLOAT_EQ(Position(compound->GetElements()[0].GetLocationMatrix()).x, 1.0f);
    EXPECT_EQ(compound->GetElements()[0].GetTemplate(), Leaves[0].get());

    // Other properties leave the matrices alone; an empty list is harmless.
    compound->GetElements()[1].m_locationMatrix = Translation(5.0f, 0.0f, 0.0f);
    compound->OnPropertyChanged("Name");
    EXPECT_FLOAT_EQ(Position(compound->GetElements()[1].GetLocationMatrix()).x, 5.0f);
    // With the list emptied there is no last element to reset, and the second call passes no
    // property name at all. Both have to return without touching an element.
    compound->GetElements().Free();
    compound->OnPropertyChanged("Template name");
    compound->OnPropertyChanged(nullptr);
    EXPECT_TRUE(compound->GetElements().IsEmpty());
}

TEST_F(CompoundTemplateTest, ADefinitionEditEmptiesTheElementsAndReleasesTheirTemplates)
{
    RecordingTemplate* leaf = AddLeaf("Leaf");
    const i32 base = leaf->GetReferenceCount();
    CompoundTemplate* compound = AddCompound("Compound");
    CompoundTemplateElement top = MakeElement("Top", "Leaf");
    top.m_children.Add(MakeElement("Child", "Leaf"));
    compound->GetElements().Add(top);
    compound->ResolveElementTemplates();
    // One reference comes from the top element and one from its nested child, so a return to the
    // base later proves that the whole tree was released.
    ASSERT_EQ(leaf->GetReferenceCount(), base + 2);
    const BoundingBox4 resolved = compound->GetStaticBounds();

    // The text is stored first and the notification follows, as two separate steps. The text stays
    // exactly as given even though it describes no component.
    ASSERT_TRUE(compound->SetPropertyFromString("Definition", "anything at all"));
    compound->OnPropertyChanged("DEFINITION");

    EXPECT_TRUE(compound->GetElements().IsEmpty());
    EXPECT_EQ(leaf->GetReferenceCount(), base);
    EXPECT_STREQ(compound->GetDefinition(), "anything at all");
    // Emptying the list does not recompute the bounds: they still describe the elements that were
    // just removed.
    EXPECT_EQ(compound->GetStaticBounds(), resolved);
}

// Supplies one tree that mixes visible, hidden, nested and unresolved elements. Leaves[0] is Leaf,
// used by both Visible and Hidden, and Leaves[1] is Other, used by Deep.
class CompoundDrawTest : public CompoundTemplateTest
{
protected:
    // Compound: "Visible" (Leaf at x=1) with child "Hidden" (Leaf at y=2,
    // hidden) with grandchild "Deep" (Other at z=3); "Unresolved" (no
    // template) at x=7.
    CompoundTemplate* MakeTree()
    {
        AddLeaf("Leaf");
        AddLeaf("Other");
        CompoundTemplate* compound = AddCompound("Compound");
        CompoundTemplateElement visible = MakeElement("Visible", "Leaf", Translation(1.0f, 0.0f, 0.0f));
        // Only the top-level element gets a preset, so a draw of Deep with an empty preset shows
        // that presets are not inherited.
        visible.m_shaderPreset = NameString("Shiny");
        CompoundTemplateElement hidden = MakeElement("Hidden", "Leaf", Translation(0.0f, 2.0f, 0.0f));
        hidden.m_hidden = true;
        // The tree is built from the inside out because each Add copies what it is given: Deep
        // goes into Hidden before Hidden goes into Visible.
        hidden.m_children.Add(MakeElement("Deep", "Other", Translation(0.0f, 0.0f, 3.0f)));
        visible.m_children.Add(hidden);
        compound->GetElements().Add(visible);
        compound->GetElements().Add(MakeElement("Unresolved", "", Translation(7.0f, 0.0f, 0.0f)));
        compound->ResolveElementTemplates();
        return compound;
    }
};

TEST_F(CompoundDrawTest, HiddenElementsAreSkippedButTheirChildrenAreDrawnUnderTheChain)
{
    CompoundTemplate* compound = MakeTree();
    int extra = 0;
    // The preset passed in is not used: the draws carry each element's own preset, "Shiny" and
    // then an empty one. The address of extra serves only as a marker to recognise in the recorded
    // draws.
    EXPECT_TRUE(compound->DrawDebug(Translation(100.0f, 0.0f, 0.0f), HDRColor(), 0, "Ignored", &extra));

    ASSERT_EQ(Draws.size(), 2u);
    EXPECT_EQ(Draws[0].leaf, "Leaf");
    EXPECT_EQ(Draws[0].preset, "Shiny");
    EXPECT_EQ(Draws[0].extra, &extra);
    EXPECT_FLOAT_EQ(Position(Draws[0].matrix).x, 101.0f);
    EXPECT_EQ(Draws[1].leaf, "Other");
    EXPECT_EQ(Draws[1].preset, "");
    EXPECT_EQ(Draws[1].extra, nullptr) << "only top-level elements get the extra argument";
    // Deep at (0, 0, 3) goes through Hidden (0, 2, 0), Visible (1, 0, 0) and the caller's (100, 0,
    // 0), giving (101, 2, 3). Hidden is not drawn, yet its matrix still counts. Drawing chains the
    // parents' matrices, unlike the bounds, which use each element's own matrix only.
    const Vector deep = Position(Draws[1].matrix);
    EXPECT_FLOAT_EQ(deep.x, 101.0f);
    EXPECT_FLOAT_EQ(deep.y, 2.0f);
    EXPECT_FLOAT_EQ(deep.z, 3.0f);
    EXPECT_EQ(GetCompoundExpansionDepth(), 0);
}

TEST_F(CompoundDrawTest, OnlyTopLevelDrawsCountAndSimpleDrawsIncludeHiddenElements)
{
    CompoundTemplate* compound = MakeTree();
    Leaves[0]->drawResult = false; // the top-level element draws nothing
    EXPECT_FALSE(compound->DrawDebug(Matrix::ONE, HDRColor(), 0, nullptr, nullptr))
        << "the deep element's draw does not count";

    // The draw above was recorded too, so the list is cleared before counting the simple draws.
    Draws.clear();
    EXPECT_TRUE(compound->DrawDebugSimple(Matrix::ONE, 0));
    // Visible, Hidden and Deep are drawn; Unresolved has no template and adds nothing. The answer
    // is true although Leaf is still set to report that it drew nothing.
    ASSERT_EQ(Draws.size(), 3u);
    EXPECT_EQ(Draws[1].leaf, "Leaf");
    EXPECT_FLOAT_EQ(Position(Draws[1].matrix).y, 2.0f);
    EXPECT_TRUE(Draws[2].simple);
}

TEST_F(CompoundDrawTest, WithoutResolvedTemplatesOnlyTheSimpleDrawAnswersTrue)
{
    CompoundTemplate* compound = AddCompound("Compound");
    compound->GetElements().Add(MakeElement("Nothing", "NoSuchTemplate"));
    compound->ResolveElementTemplates();
    EXPECT_FALSE(compound->DrawDebug(Matrix::ONE, HDRColor(), 0, nullptr, nullptr));
    // The simple draw answers true as soon as the compound has an element, even one without a
    // template. Once the list is freed it answers false.
    EXPECT_TRUE(compound->DrawDebugSimple(Matrix::ONE, 0));
    compound->GetElements().Free();
    EXPECT_FALSE(compound->DrawDebugSimple(Matrix::ONE, 0));
    EXPECT_TRUE(Draws.empty());
}

// Outer and Inner name each other, so an unguarded walk would never end. The guard stops at a
// compound that is already being expanded further up the same chain.
TEST_F(CompoundDrawTest, ACycleDrawsEachTemplateOncePerChain)
{
    AddLeaf("Leaf");
    CompoundTemplate* outer = AddCompound("Outer");
    CompoundTemplate* inner = AddCompound("Inner");
    outer->GetElements().Add(MakeElement("Inner", "Inner", Translation(1.0f, 0.0f, 0.0f)));
    outer->GetElements().Add(MakeElement("OuterLeaf", "Leaf"));
    inner->GetElements().Add(MakeElement("Back", "Outer", Translation(0.0f, 1.0f, 0.0f)));
    inner->GetElements().Add(MakeElement("InnerLeaf", "Leaf", Translation(0.0f, 0.0f, 1.0f)));
    outer->ResolveElementTemplates();
    inner->ResolveElementTemplates();

    // Outer -> Inner -> (Outer again: true, nothing drawn) and Inner's leaf;
    // then Outer's own leaf.
    EXPECT_TRUE(outer->DrawDebug(Matrix::ONE, HDRColor(), 0, nullptr, nullptr));
    // The first draw is InnerLeaf: z 1 from its own matrix and x 1 from the Inner element, so (1,
    // 0, 1). The second is OuterLeaf at the origin. Back leads to Outer again and draws nothing.
    ASSERT_EQ(Draws.size(), 2u);
    EXPECT_FLOAT_EQ(Position(Draws[0].matrix).x, 1.0f);
    EXPECT_FLOAT_EQ(Position(Draws[0].matrix).z, 1.0f);
    EXPECT_FLOAT_EQ(Position(Draws[1].matrix).x, 0.0f);
    // The depth has to return to 0 even when a repetition cut the walk short; a leftover entry
    // would make later draws skip that compound.
    EXPECT_EQ(GetCompoundExpansionDepth(), 0);

    Draws.clear();
    EXPECT_TRUE(inner->DrawDebugSimple(Matrix::ONE, 0));
    EXPECT_EQ(Draws.size(), 2u) << "Inner -> Outer (Inner again stops) -> leaves";
    EXPECT_EQ(GetCompoundExpansionDepth(), 0);

    // Dependency requests reach every element template and stop at the
    // repetition as well.
    inner->RequestDependencies();
    // Leaf is asked twice, once through OuterLeaf and once through InnerLeaf. The guard only stops
    // repeats along one chain, so a template named in two places is still reached from both.
    EXPECT_EQ(Leaves[0]->dependencyRequests, 2);

    // Resource flags reach the whole tree, the nested compound and its
    // elements included, and stop at the repetition too.
    outer->SetResourceFlags(0x40);
    EXPECT_TRUE(inner->HasFlag(0x40));
    EXPECT_TRUE(Leaves[0]->HasFlag(0x40));
    EXPECT_TRUE(outer->HasFlag(0x40));
}
} // namespace
} // namespace compoundtest
