/*
 * These tests pin down how a tree of layer groups is searched, hidden, coloured, reset, edited and
 * saved. A fixture builds one fixed tree, in which names such as Lamp and Walls occur at several
 * depths, so each lookup shows which of the duplicates wins. Results are checked by comparing
 * pointers kept from the set-up, or by asking EntityLayerTable, which finds a layer by id and is
 * shared by all trees alive at the time. The saving tests write the tree out, read it into a
 * second system and check shape, null entries and ids there.
 */
#include "reflection/SolidStream.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/layers/EntityLayerTable.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace
{
// The layer is allocated here and handed to the group, so the returned pointer is only a handle
// for later comparisons and must not be deleted by the caller. Layers made without an id share 0,
// so a test that looks one up in the id table gives it an id of its own first.
EntityLayer* AddLayer(EntityLayerGroup& group, const char* name, u8 id = 0)
{
    auto* layer = new EntityLayer();
    layer->SetName(name);
    layer->SetId(id);
    group.AddLayer(layer);
    return layer;
}

// The new group is handed to its parent in the same way; its place among the parent's children is
// the order of the calls.
EntityLayerGroup* AddGroup(EntityLayerGroup& parent, const char* name)
{
    auto* group = new EntityLayerGroup();
    group->SetName(name);
    parent.AddChild(group);
    return group;
}

// LAYERS: [Default]
//   Props: [Crate, Lamp]
//     Deep: [Lamp, Lamp2]
//       Walls: [Wall]
//   Walls: [Wall, Lamp]
class LayerTree : public ::testing::Test
{
protected:
    // The root already holds its Default layer at index 0 when this runs. The order of the calls
    // is part of the fixture: Props must become child 0 and Walls child 1, and Lamp must follow
    // Crate, because the tests check indices and the first match of a search.
    void SetUp() override
    {
        EntityLayerGroup& root = System.GetRoot();
        Props = AddGroup(root, "Props");
        Crate = AddLayer(*Props, "Crate");
        PropLamp = AddLayer(*Props, "Lamp");
        Deep = AddGroup(*Props, "Deep");
        DeepLamp = AddLayer(*Deep, "Lamp");
        Lamp2 = AddLayer(*Deep, "Lamp2");
        DeepWalls = AddGroup(*Deep, "Walls");
        DeepWall = AddLayer(*DeepWalls, "Wall");
        Walls = AddGroup(root, "Walls");
        Wall = AddLayer(*Walls, "Wall");
        WallLamp = AddLayer(*Walls, "Lamp");
    }

    // The system owns the tree that the pointers below point into, so they dangle once a test
    // resets the system, and a single one does once its layer is deleted.
    EntityLayerSystem System;
    EntityLayerGroup* Props = nullptr;
    EntityLayerGroup* Deep = nullptr;
    EntityLayerGroup* DeepWalls = nullptr;
    EntityLayerGroup* Walls = nullptr;
    EntityLayer* Crate = nullptr;
    EntityLayer* PropLamp = nullptr;
    EntityLayer* DeepLamp = nullptr;
    EntityLayer* Lamp2 = nullptr;
    EntityLayer* DeepWall = nullptr;
    EntityLayer* Wall = nullptr;
    EntityLayer* WallLamp = nullptr;
};

TEST_F(LayerTree, SearchesTakeDirectEntriesBeforeDeeperOnes)
{
    const EntityLayerGroup& root = System.GetRoot();
    // A group search looks at all direct children before it descends. Going depth first would meet
    // the Walls under Props and Deep before the root's own child of that name.
    EXPECT_EQ(root.FindGroup("Walls"), Walls) << "a direct child before a deeper group of that name";
    EXPECT_EQ(Props->FindGroup("Walls"), DeepWalls);
    EXPECT_EQ(root.FindGroup("LAYERS"), nullptr) << "the searching group is no candidate";
    EXPECT_EQ(root.FindGroup("walls"), nullptr) << "names compare case-sensitively";

    // A layer search works differently from a group search: it takes the group's own layers, then
    // each child's whole subtree in turn. For "Wall" it passes Default, then Props and Deep
    // without a match, and stops at DeepWalls, although the Walls group directly under the root
    // has a Wall as well.
    EXPECT_EQ(root.FindLayer("Lamp"), PropLamp) << "first child's own layers before its children";
    EXPECT_EQ(root.FindLayer("Wall"), DeepWall) << "the first child's subtree before the second child";
    EXPECT_EQ(Deep->FindLayer("Lamp"), DeepLamp);
    EXPECT_EQ(root.FindLayer("Default"), root.GetLayer(0));
    EXPECT_EQ(root.FindLayer("Missing"), nullptr);

    // This lookup goes by the layer's address and not by its name, so WallLamp leads to Walls even
    // though Props holds an earlier layer called Lamp. A layer outside the searched subtree gives
    // null.
    EXPECT_EQ(root.FindGroupOfLayer(Lamp2), Deep);
    EXPECT_EQ(root.FindGroupOfLayer(WallLamp), Walls);
    EXPECT_EQ(Walls->FindGroupOfLayer(Crate), nullptr);
    EXPECT_EQ(Props->FindLayerIndex("Lamp"), 1);
    EXPECT_EQ(Props->FindLayerIndex(Lamp2), -1) << "only the group's own layers";
    EXPECT_EQ(Deep->FindLayerIndex(Lamp2), 1);
    // The index lookups do not descend: Deep exists, but as a grandchild of the root, so it has no
    // index there.
    EXPECT_EQ(System.GetRoot().FindChildGroupIndex("Walls"), 1);
    EXPECT_EQ(System.GetRoot().FindChildGroupIndex("Deep"), -1);
}

// A null name is accepted both when naming a layer and when searching, and GetName still returns a
// usable string afterwards instead of null.
TEST_F(LayerTree, NullNamesMatchTheEmptyText)
{
    EntityLayer* unnamed = AddLayer(*Walls, nullptr);
    EXPECT_EQ(Walls->FindLayer(""), unnamed);
    EXPECT_EQ(Walls->FindLayer(nullptr), unnamed);
    EXPECT_STREQ(unnamed->GetName(), "");
}

TEST_F(LayerTree, HidingByNameChangesTheFirstMatchByGroupAllBelowByPatternEveryMatch)
{
    // The flag means hide, so true makes IsVisibleInGame false. The call returns the layer it
    // changed, here the first Lamp in search order, or null when no layer has the name.
    EXPECT_EQ(System.HideLayerInGame("Lamp", true), PropLamp);
    EXPECT_FALSE(PropLamp->IsVisibleInGame());
    EXPECT_TRUE(DeepLamp->IsVisibleInGame());
    EXPECT_TRUE(WallLamp->IsVisibleInGame());
    EXPECT_EQ(System.HideLayerInGame("Nothing", true), nullptr);

    System.HideLayerGroupInGame("Deep", true);
    EXPECT_FALSE(DeepLamp->IsVisibleInGame());
    EXPECT_FALSE(Lamp2->IsVisibleInGame());
    EXPECT_FALSE(DeepWall->IsVisibleInGame()) << "groups below the named one too";
    EXPECT_TRUE(Wall->IsVisibleInGame());
    EXPECT_TRUE(Crate->IsVisibleInGame());

    // The pattern matches anywhere in a name, so "amp" finds the three Lamp layers and Lamp2.
    // Passing false shows them again, whichever earlier call hid them, while DeepWall, which does
    // not match, stays hidden.
    System.HideLayersInGameByPattern("amp", false);
    for (EntityLayer* lamp : {PropLamp, DeepLamp, Lamp2, WallLamp})
        EXPECT_TRUE(lamp->IsVisibleInGame()) << lamp->GetName();
    EXPECT_FALSE(DeepWall->IsVisibleInGame());
    System.HideLayersInGameByPattern("L", true);
    EXPECT_FALSE(WallLamp->IsVisibleInGame());
    EXPECT_TRUE(Crate->IsVisibleInGame()) << "the pattern is case-sensitive";
}

TEST_F(LayerTree, DeleteLayerTakesOnlyOwnLayersAndKeepsTheOrder)
{
    // Lamp2 belongs to Deep, a child of Props, so asking Props to delete it changes nothing and
    // Deep still has two layers.
    Props->DeleteLayer(Lamp2);
    EXPECT_EQ(Deep->GetLayerCount(), 2);
    // With Chair added, Props holds Crate, Lamp, Chair. Removing Crate has to give Lamp, Chair;
    // filling the gap with the last entry would give Chair, Lamp and fail the checks below.
    AddLayer(*Props, "Chair");
    Props->DeleteLayer(Crate);
    ASSERT_EQ(Props->GetLayerCount(), 2);
    EXPECT_STREQ(Props->GetLayer(0)->GetName(), "Lamp");
    EXPECT_STREQ(Props->GetLayer(1)->GetName(), "Chair");
}

TEST_F(LayerTree, ResetLeavesOnlyThePersistentDefaultLayer)
{
    System.SetActiveLayerId(9);
    // The GUID is copied by value because Reset replaces the layer it is read from. The fixture's
    // pointers into the old tree must not be used after that call either.
    const SimpleGUID before = System.GetRoot().GetLayer(0)->GetGUID();
    System.Reset();
    const EntityLayerGroup& root = System.GetRoot();
    EXPECT_STREQ(root.GetName(), "LAYERS");
    EXPECT_TRUE(root.IsExpanded());
    EXPECT_EQ(root.GetChildCount(), 0);
    // Asserting the count stops the test here if the layer is missing, since index 0 is read and
    // dereferenced next.
    ASSERT_EQ(root.GetLayerCount(), 1);
    const EntityLayer* layer = root.GetLayer(0);
    EXPECT_STREQ(layer->GetName(), "Default");
    EXPECT_EQ(layer->GetId(), 1);
    EXPECT_TRUE(layer->IsPersistent());
    EXPECT_FALSE(layer->GetGUID().IsNull());
    EXPECT_FALSE(layer->GetGUID() == before);
    // The new Default layer must also be the one registered under id 1, and the active id falls
    // back from 9 to that same id.
    EXPECT_EQ(EntityLayerTable::Find(1), layer);
    EXPECT_EQ(System.GetActiveLayerId(), 1);
}

// SetColor does two jobs: it decides from the colour whether it counts as the object's own, and on
// a group it passes the colour down the whole subtree. The copying skips proprietary groups and
// layers but still visits what lies below them.
TEST_F(LayerTree, AGroupColourReachesEveryNonProprietaryLayerBelow)
{
    const HDRColor red(200, 0, 0, 255, 1.0f);
    const HDRColor blue(0, 0, 200, 255, 1.0f);
    // This equals the colour a new layer or group starts with, which is why the untouched Wall
    // compares equal to it at the end.
    const HDRColor black(0, 0, 0, 255, 1.0f);
    Crate->SetColor(blue);
    EXPECT_FALSE(Crate->IsProprietaryColorSet()) << "a tinted colour is inherited";
    Lamp2->SetColor(black);
    EXPECT_TRUE(Lamp2->IsProprietaryColorSet()) << "black marks the layer's own colour";
    // The flag is set directly, without a colour, so Deep keeps its starting black. DeepWalls is
    // left unflagged and therefore takes red, although its parent does not.
    Deep->SetProprietaryColorSet(true);

    Props->SetColor(red);
    EXPECT_FALSE(Props->IsProprietaryColorSet());
    EXPECT_EQ(Crate->GetColor(), red);
    EXPECT_EQ(PropLamp->GetColor(), red);
    EXPECT_EQ(Deep->GetColor(), black) << "a proprietary group keeps its colour";
    EXPECT_EQ(DeepLamp->GetColor(), red) << "but the copying continues below it";
    EXPECT_EQ(Lamp2->GetColor(), black);
    EXPECT_EQ(DeepWalls->GetColor(), red);
    EXPECT_EQ(DeepWall->GetColor(), red);
    EXPECT_EQ(Wall->GetColor(), black) << "other branches are untouched";
}

struct ColourRuleCase
{
    HDRColor colour;
    bool proprietary;
};

TEST(EntityLayerColour, TintedColoursWithIntensityAreInheritedEverythingElseIsOwn)
{
    // A colour is inherited when red, green or blue is non-zero and the intensity is non-zero.
    // Alpha plays no part: {0, 1, 0, 0, 1} is inherited and {0, 0, 0, 0, 5} is not. A negative
    // intensity still counts as non-zero, as the last case shows.
    const ColourRuleCase cases[] = {
        {{0, 0, 0, 255, 1.0f}, true}, {{0, 0, 0, 0, 5.0f}, true},   {{1, 0, 0, 255, 1.0f}, false},
        {{0, 1, 0, 0, 1.0f}, false},  {{0, 0, 9, 255, 0.0f}, true}, {{9, 9, 9, 255, -1.0f}, false},
    };
    for (const ColourRuleCase& c : cases)
    {
        EntityLayer layer;
        // The flag starts out as the opposite of the expected result, so a setter that left it
        // alone would fail in each case.
        layer.SetProprietaryColorSet(!c.proprietary);
        layer.SetColor(c.colour);
        EXPECT_EQ(layer.IsProprietaryColorSet(), c.proprietary)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << " x"
            << c.colour.intensity;
        // An edit through the record runs the same rule.
        layer.SetProprietaryColorSet(!c.proprietary);
        // The colour is already stored, so the flag has to be worked out again from the stored
        // value when the record reports a change.
        layer.OnPropertyChanged("Color");
        EXPECT_EQ(layer.IsProprietaryColorSet(), c.proprietary);
    }
}

TEST_F(LayerTree, TheSolidFormKeepsTheTreeAndNullEntriesAndReadingReplacesTheOldTree)
{
    // Ids other than 0 let the id table tell the original layers from the ones read back.
    Wall->SetId(60);
    Crate->SetId(61);
    Crate->SetFrozen(true);
    Walls->AddLayer(nullptr);
    Dynarray<u8> image;
    ASSERT_TRUE(System.SolidSerializeToImage(image, 0));

    EntityLayerSystem copy;
    // Giving the second system's own Default layer an id makes its deletion visible: once reading
    // has replaced the tree, the table no longer finds 62.
    copy.GetRoot().GetLayer(0)->SetId(62);
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(EntityLayerTable::Find(62), nullptr) << "the replaced tree's layers were deleted";
    const EntityLayerGroup& root = copy.GetRoot();
    ASSERT_EQ(root.GetChildCount(), 2);
    const EntityLayerGroup* walls = root.GetChild(1);
    EXPECT_STREQ(walls->GetName(), "Walls");
    // Wall, Lamp and the null entry make three; dropping the null while writing would leave two.
    ASSERT_EQ(walls->GetLayerCount(), 3);
    EXPECT_EQ(walls->GetLayer(2), nullptr);
    // Both trees are alive here and each has a layer with id 60. The one read later takes over the
    // table entry, so the lookup gives the copy's layer and not the fixture's.
    EXPECT_EQ(EntityLayerTable::Find(60), walls->GetLayer(0)) << "read layers claim their ids";
    const EntityLayer* crate = root.FindLayer("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->IsFrozen());
    EXPECT_EQ(EntityLayerTable::Find(61), crate);
    // The path goes through Props, Deep and the inner Walls, so nesting and order must both have
    // survived for the search to end there.
    EXPECT_EQ(root.FindLayer("Wall"), root.GetChild(0)->GetChild(0)->GetChild(0)->GetLayer(0));
}

TEST_F(LayerTree, TheXMLFormKeepsNullEntriesAsEmptyEntries)
{
    Walls->AddLayer(nullptr);
    Wall->SetId(70);
    TiXmlElement element("EntityLayerSystem");
    System.XMLSerialize(element, 0);

    EntityLayerSystem copy;
    copy.XMLDeserialize(element, 0);
    const EntityLayerGroup* walls = copy.GetRoot().FindGroup("Walls");
    // Nothing above reports whether reading succeeded, so this check also stops the test before a
    // missing group is dereferenced.
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->GetLayerCount(), 3);
    EXPECT_EQ(walls->GetLayer(2), nullptr);
    EXPECT_EQ(EntityLayerTable::Find(70), walls->GetLayer(0));
    EXPECT_EQ(copy.GetRoot().FindLayer("Lamp2"), copy.GetRoot().GetChild(0)->GetChild(0)->GetLayer(1));
}

// Property names, their order and their flags are compared entry by entry with two parallel
// tables, so adding, renaming or moving a property of EntityLayer means changing both tables
// together.
TEST(EntityLayerRecord, KeysAndFlagsAreTheStoredOnes)
{
    const RTTIClass* record = EntityLayer::GetStaticRTTIClass();
    const char* const keys[] = {"Name",
                                "GUID",
                                "Visible",
                                "Frozen",
                                "Visible in game",
                                "Persistent",
                                "Proprietary color set",
                                "Selection editor selected",
                                "Color",
                                "Id",
                                "Optimization sector size",
                                "UserData",
                                "Scene variation mask",
                                "Platforms",
                                "Present in iPhone build",
                                "Present in iPad build",
                                "Required distro tag"};
    const u32 flags[] = {0, 0, 0, 0, 0, 2, 2, 2, 8, 6, 0, 0, 2, 0, 0, 0, 0};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // The loop below indexes both tables by the record's size, so a different count has to end the
    // test before it reads past their ends.
    ASSERT_EQ(properties.Size(), 17);
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), keys[i]);
        EXPECT_EQ(properties[i]->GetFlags(), flags[i]) << keys[i];
    }
    EntityLayer layer;
    EXPECT_STREQ(layer.GetPropertyValueAsString("Optimization sector size"), "100.000000");
    EXPECT_TRUE(layer.SetPropertyFromString("Id", "33"));
    // The table returns the address of the layer on the stack, which shows that writing the
    // property registers the object itself and does more than fill a field.
    EXPECT_EQ(EntityLayerTable::Find(33), &layer) << "the record writes the id through its setter";
}
} // namespace
