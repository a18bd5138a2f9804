/*
 * Builds compounds from registered templates and checks how elements turn into child entities,
 * what those parts take from the compound, and when they are built, rebuilt or destroyed.
 * Templates are registered first, creation looks them up by name, and PartsOf then lists the parts
 * for the tests to index. That list is breadth-first, so a nested part comes after all the
 * top-level ones. OnPropertyChanged replaces the parts, so pointers fetched before it must not be
 * used afterwards.
 */
#include "CompoundTestKit.h"

#include "scene/templates/CompoundExpansionStack.h"
#include "support/BoxExpectations.h"
#include "support/LogCapture.h"

using namespace compoundkit;

namespace
{
using CompoundParts = CompoundScene;

} // namespace

TEST_F(CompoundParts, ElementsBecomeNamedPartsInTreeOrderAndTheBoxCoversTheTopLevel)
{
    MakeMesh("Props/Seat");
    MakeMesh("Props/Leg");
    // The seat's box spans y 0 to 2 and the leg's spans x 2 to 4, which gives a union of -1 to 4
    // in x and -1 to 2 in y. The cushion sits at y = 1 + 2 and would reach 4, so it would show if
    // nested parts were counted.
    CompoundTemplate* bench = MakeCompound(
        "Props/Bench",
        {Element("Seat", "Props/Seat", At(0.0f, 1.0f), {Element("Cushion", "Props/Seat", At(0.0f, 2.0f))}),
         Element("", "Props/Leg", At(3.0f)),
         Element("Ghost", "Props/Missing", At(9.0f), {Element("Orphan", "Props/Leg")})});
    // Must exist before Create, which is where the missing template is reported.
    LogCapture log;
    CompoundEntity* compound = Create(bench);
    ASSERT_NE(compound, nullptr);

    EXPECT_TRUE(compound->ArePartsCreated());
    // Breadth-first: both top-level parts, then the cushion under the seat.
    // The unnamed element keeps its generated name; the missing template
    // takes its subtree with it.
    const Dynarray<Entity*> parts = PartsOf(compound);
    // Five elements give three parts: the ghost has no template, and the orphan is dropped with it
    // although its own template exists.
    ASSERT_EQ(parts.Size(), 3);
    EXPECT_EQ(parts[0]->GetName(), NameString("~Seat"));
    EXPECT_NE(parts[1]->GetName().c_str()[0], '~');
    EXPECT_EQ(parts[2]->GetName(), NameString("~Cushion"));
    EXPECT_EQ(parts[2]->GetParent(), parts[0]);
    // Passing false leaves out nested parts, here the cushion.
    EXPECT_EQ(PartsOf(compound, false).Size(), 2);
    for (const Entity* part : parts)
        EXPECT_NE(part->CheckFlag(ENTITYFLAG_PARTOFCOMPOUND), 0u) << part->GetName().c_str();
    EXPECT_TRUE(log.Contains("Unable to find template: Props/Missing")) << log.All();

    // Union of the direct parts' unit boxes under their own matrices only.
    ExpectBoxCorners(compound->GetLocalBounds(), At(-1.0f, -1.0f, -1.0f), At(4.0f, 2.0f, 1.0f));
}

TEST_F(CompoundParts, ATemplateWithoutElementsKeepsTheCompoundsOwnBox)
{
    CompoundEntity* compound = Create(MakeCompound("Props/Empty", {}));
    ASSERT_NE(compound, nullptr);
    // The mark means that building has run, not that there are any children.
    EXPECT_TRUE(compound->ArePartsCreated());
    ExpectBoxCorners(compound->GetLocalBounds(), At(-1.0f, -1.0f, -1.0f), At(1.0f, 1.0f, 1.0f));
}

TEST_F(CompoundParts, PartsTakeTheCompoundsLayerColourAndHiddenSwitch)
{
    MakeMesh("Props/Seat");
    CompoundTemplateElement hidden = Element("Lid", "Props/Seat", At(0.0f), {Element("Hinge", "Props/Seat")});
    hidden.m_hidden = true;
    CompoundTemplate* box = MakeCompound("Props/Box", {Element("Body", "Props/Seat"), hidden});

    CompoundEntity* compound = Create(box);
    ASSERT_NE(compound, nullptr);
    compound->SetLayer(5);
    const HDRColor tint(10, 20, 30, 255, 2.0f);
    compound->SetLocalColor(tint);
    // A property edit rebuilds the parts with the colour.
    compound->OnPropertyChanged("Local color");

    // Fetched after the property edit, since the rebuild replaces the part entities. The order is
    // body, lid, hinge.
    const Dynarray<Entity*> parts = PartsOf(compound);
    ASSERT_EQ(parts.Size(), 3);
    for (Entity* part : parts)
    {
        EXPECT_EQ(part->GetLayer(), 5) << part->GetName().c_str();
        EXPECT_EQ(MeshEntity::From(part)->GetLocalColor(), tint) << part->GetName().c_str();
    }
    EXPECT_EQ(compound->GetColor(), tint);
    EXPECT_FALSE(parts[0]->IsHidden());
    EXPECT_TRUE(parts[1]->IsHidden()) << "\"Hidden\" hides the part";
    EXPECT_FALSE(parts[2]->IsHidden()) << "but not its children";

    // The layer was first set before the rebuild, so new parts could pick it up when made. This
    // change has to reach parts that already exist.
    compound->SetLayer(3);
    for (Entity* part : PartsOf(compound))
        EXPECT_EQ(part->GetLayer(), 3);
}

TEST_F(CompoundParts, EquallyNamedMeshElementsShareOnePresetEntry)
{
    MakeMesh("Props/Wheel");
    CompoundTemplateElement front = Element("Wheel", "Props/Wheel", At(1.0f));
    front.m_shaderPreset.Set("Rusty");
    // Differs from the first name only in case, and asks for another preset that must lose to the
    // recorded one.
    CompoundTemplateElement back = Element("WHEEL", "Props/Wheel", At(-1.0f));
    back.m_shaderPreset.Set("Clean");
    CompoundEntity* cart = Create(MakeCompound("Props/Cart", {front, back}));
    ASSERT_NE(cart, nullptr);

    // The first element's preset is recorded under its name; the second
    // element finds it there, ignoring case.
    ASSERT_EQ(cart->GetShaderPresetMapping().Size(), 1);
    EXPECT_EQ(cart->GetShaderPresetMapping()[0].m_meshName, NameString("Wheel"));
    EXPECT_EQ(cart->GetShaderPresetMapping()[0].m_shaderPreset, NameString("Rusty"));
    for (Entity* part : PartsOf(cart))
    {
        EXPECT_EQ(MeshEntity::From(part)->GetShaderPresetName(), NameString("Rusty"));
        EXPECT_EQ(MeshEntity::From(part)->GetShaderPresetIndex(), 1);
    }

    // Editing the entry and rebuilding gives both parts the new preset.
    cart->GetShaderPresetMapping()[0].m_shaderPreset.Set("Clean");
    // A safe pointer reads null once its entity is destroyed. Comparing raw addresses would prove
    // nothing, because a new part may be allocated where the old one was.
    const SafePointer<Entity> before(PartsOf(cart)[0]);
    cart->OnPropertyChanged("Shader Preset");
    const Dynarray<Entity*> rebuilt = PartsOf(cart);
    ASSERT_EQ(rebuilt.Size(), 2);
    // Counts real children, so an old part left behind would raise the number above 2.
    EXPECT_EQ(cart->GetChildCount(), 2) << "the old parts are gone";
    EXPECT_EQ(before.Get(), nullptr) << "the parts were made anew";
    for (Entity* part : rebuilt)
        EXPECT_EQ(MeshEntity::From(part)->GetShaderPresetIndex(), 2) << part->GetName().c_str();
    // The rebuild finds the existing entry again and adds no second one.
    EXPECT_EQ(cart->GetShaderPresetMapping().Size(), 1);
}

TEST_F(CompoundParts, PartsAreSkippedByCreationFlag0x80AndByEntityFlag0x20000000)
{
    MakeMesh("Props/Seat");
    CompoundTemplate* stool = MakeCompound("Props/Stool", {Element("Seat", "Props/Seat")});

    CompoundEntity* deferred = Create(stool, CompoundEntity::kCreationFlagNoParts);
    ASSERT_NE(deferred, nullptr);
    EXPECT_FALSE(deferred->ArePartsCreated());
    EXPECT_EQ(deferred->GetChildCount(), 0);
    deferred->CreateParts(0);
    EXPECT_EQ(PartsOf(deferred).Size(), 1) << "a later call builds them";
    deferred->CreateParts(0);
    EXPECT_EQ(deferred->GetChildCount(), 1) << "only once";
    // Destroying the parts also clears the built mark, unlike the state of a compound that was
    // built with no elements.
    deferred->DestroyParts();
    EXPECT_FALSE(deferred->ArePartsCreated());
    EXPECT_EQ(deferred->GetChildCount(), 0);

    // Created without parts so that the entity flag can be raised before anything is built.
    CompoundEntity* barred = Create(stool, CompoundEntity::kCreationFlagNoParts);
    ASSERT_NE(barred, nullptr);
    barred->RaiseFlag(CompoundEntity::kEntityFlagNoParts, false);
    barred->CreateParts(0);
    // The entity flag stops the elements from being made but not the mark from being set, so
    // callers cannot take the mark as proof of children.
    EXPECT_TRUE(barred->ArePartsCreated()) << "marked built";
    EXPECT_EQ(barred->GetChildCount(), 0);
}

TEST_F(CompoundParts, DestroyingPartsLeavesOtherChildren)
{
    MakeMesh("Props/Seat");
    CompoundEntity* compound = Create(MakeCompound("Props/Stool", {Element("Seat", "Props/Seat")}));
    ASSERT_NE(compound, nullptr);
    // Created directly under the compound, not from an element, so it does not count as a part.
    Entity* rider =
        Manager._CreateEntity(Templates[0].get(), compound, Matrix::ONE, 0, SafePointer<Player>());
    ASSERT_NE(rider, nullptr);
    ASSERT_EQ(compound->GetChildCount(), 2);

    compound->OnPropertyChanged("Name");
    ASSERT_EQ(compound->GetChildCount(), 2);
    // The rebuild removes the old part and adds the new one behind the rider, which therefore
    // moves up to index 0.
    EXPECT_EQ(compound->GetChild(0), rider);
    EXPECT_EQ(PartsOf(compound).Size(), 1);
}

TEST_F(CompoundParts, ACycleIsLoggedOnceAndBuildsDownToTheRepetition)
{
    MakeMesh("Props/Leg");
    // A holds a leg and B; B holds a leg and A again.
    CompoundTemplate* a = MakeCompound("Cycle/A", {Element("LegA", "Props/Leg"), Element("B", "Cycle/B")});
    // Cycle/A already names this template before it exists; that works because names are looked up
    // when the compound is created.
    MakeCompound("Cycle/B", {Element("LegB", "Props/Leg"), Element("A", "Cycle/A")});
    LogCapture log;

    CompoundEntity* compound = Create(a);
    ASSERT_NE(compound, nullptr);
    // Only the return to Cycle/A is reported; the levels above it add no messages of their own.
    EXPECT_EQ(log.Count("because it's definition leads to a cycle"), 1) << log.All();
    EXPECT_TRUE(log.Contains("Cannot create compound Cycle/A because it's definition leads to a cycle"));

    // The outer A makes LegA and B, and B makes LegB and an inner A. That inner A still exists as
    // an entity but stays empty, which ends the recursion.
    EXPECT_EQ(Names(PartsOf(compound)), (std::vector<std::string>{"~LegA", "~B", "~LegB", "~A"}));
    const CompoundEntity* repeated = CompoundEntity::From(PartsOf(compound)[3]);
    ASSERT_NE(repeated, nullptr);
    EXPECT_TRUE(repeated->ArePartsCreated());
    EXPECT_EQ(repeated->GetChildCount(), 0);
    // The depth is shared by all expansions, so a level left behind would outlast this compound.
    EXPECT_EQ(GetCompoundExpansionDepth(), 0) << "every level popped itself";
}

TEST_F(CompoundParts, HiddenInGameHidesTheTopLevelPartsSubtreeOnlyInGame)
{
    MakeMesh("Props/Seat");
    CompoundTemplateElement lid = Element("Lid", "Props/Seat", At(0.0f), {Element("Hinge", "Props/Seat")});
    lid.m_hiddenInGame = true;
    CompoundTemplate* chest = MakeCompound("Props/Chest", {Element("Body", "Props/Seat"), lid});

    // Outside the game the setting has no effect, so the lid stays visible for editing.
    CompoundEntity* edited = Create(chest);
    ASSERT_NE(edited, nullptr);
    for (const Entity* part : PartsOf(edited))
        EXPECT_FALSE(part->IsHidden()) << "visible in the editor: " << part->GetName().c_str();

    CompoundEntity* played = CreateInGame(chest);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(Names(PartsOf(played)), (std::vector<std::string>{"~Body", "~Lid", "~Hinge"}));
    const Dynarray<Entity*> parts = PartsOf(played);
    EXPECT_FALSE(parts[0]->IsHidden());
    EXPECT_TRUE(parts[1]->IsHidden());
    // This differs from m_hidden, which hides the lid but leaves its hinge visible.
    EXPECT_TRUE(parts[2]->IsHidden()) << "with its subtree";
}

TEST_F(CompoundParts, HiddenInGamePairsElementsWithPartsInOrderSkippingOtherChildren)
{
    MakeMesh("Props/Seat");
    CompoundTemplateElement second = Element("Second", "Props/Seat");
    second.m_hiddenInGame = true;
    CompoundTemplate* pair = MakeCompound("Props/Pair", {Element("First", "Props/Seat"), second});
    // Building is put off so that the plain child can be added first and take index 0.
    CompoundEntity* compound = Create(pair, CompoundEntity::kCreationFlagNoParts);
    ASSERT_NE(compound, nullptr);
    // A plain child ahead of the parts does not take an element's place.
    Entity* plain =
        Manager._CreateEntity(Templates[0].get(), compound, Matrix::ONE, 0, SafePointer<Player>());
    ASSERT_NE(plain, nullptr);
    compound->CreateParts(0);
    ASSERT_EQ(compound->GetChild(0), plain);

    // Pairing by child index would match the first element with the plain child and the second
    // element with the first part, hiding the wrong one. Children that are not parts must be
    // skipped before counting.
    compound->InitCompoundEntity();
    const Dynarray<Entity*> parts = PartsOf(compound);
    ASSERT_EQ(parts.Size(), 2);
    EXPECT_FALSE(parts[0]->IsHidden());
    EXPECT_TRUE(parts[1]->IsHidden());
    EXPECT_FALSE(plain->IsHidden());
}
