// Where a commanded character spends the night, over the sample data: the
// Shelter's bed template (two beds, with a sleeping and a kid's sleeping
// action), the floor place of the "SleepingFloor" definition with its
// lying-down action, the scenario's placement points, and the sample's
// scripts that give the beds and the floor place their actions.
#include "../SampleScriptHost.h"
#include "DwellerControllerFixture.h"

#include "core/random/Rand.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemConfig.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <algorithm>

using namespace controllertest;

namespace sleeptest
{
// SetUp installs this line as m_textsContainer, and the case table builds its expected "say:"
// entries from the same constant, so the two cannot drift apart.
constexpr const char* kFallAsleepLine = "Speech/FallingAsleep";
// Keep these names in alphabetical order: the placement test sorts the points it collected and
// compares them with the array as it stands here. The index also gives a point its x in SetUp.
const char* const kAdultPoints[] = {"NightPlaceHall", "NightPlaceStore", "NightPlaceUpper"};
constexpr const char* kChildPoint = "NightPlaceChild";

// Builds a pure translation at height 0. The position ends up in rows[3], which is the row
// PointUnder and the position checks read back.
Matrix At(float x, float z)
{
    Matrix location;
    location.LoadTranslation(Vector(x, 0.0f, z, 1.0f));
    return location;
}

// Each test works on a real scene with real scripts, while the character's body only records what
// it is told to do in `calls`. A test makes beds with MakeBed and a character with MakeCharacter,
// raises a request on the controller, then compares the recorded calls, the controller's state and
// the scene. Much of what SetUp touches is global, so whatever a test changes there has to be put
// back in TearDown.
class DwellerSleepPlacement : public BuiltDataFixture
{
protected:
    // The placement points are made last, because they come from templates of the mounted data and
    // need the running scene. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        ASSERT_TRUE(GetDravonItemConfig().Load());
        ASSERT_TRUE(GetDravonScenariosConfig().Load());
        // Read before Fill, since afterwards the constants are never empty. TearDown clears them
        // only if this fixture was the one that filled them.
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        m_textsContainer = GetDravonMainParams().m_textsContainer;
        GetDravonMainParams().m_textsContainer.Set(kFallAsleepLine);
        m_instantSleepLevel = GetDravonMainParams().m_instantSleepLevelTired;
        // Pinned so that the levels in the tests do not depend on the data. The case table uses
        // level 3 for the kid who simply stays in bed, and 0 or 2 everywhere else.
        GetDravonMainParams().m_instantSleepLevelTired = 3;
        m_scene = &DravonScene::StartNew();
        // Gives x = 2, 6 and 10 for the adult points. With the child's point at 4.5 all four
        // positions differ, so a position is enough to tell which point was taken.
        for (i32 i = 0; i < 3; ++i)
            MakePoint(kAdultPoints[i], 2.0f + 4.0f * static_cast<float>(i));
        MakePoint(kChildPoint, 4.5f);
    }
    void TearDown() override
    {
        // The characters go first, while the scene, the scripts and the controller config they
        // were made with still exist.
        m_characters.clear();
        Manager.Close();
        // Leaves a fresh scene running, so the next test does not meet this one's beds. m_scene is
        // stale from here on.
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonItemConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonMainParams().m_textsContainer = m_textsContainer;
        GetDravonMainParams().m_instantSleepLevelTired = m_instantSleepLevel;
        GetDravonGameDelegate().SetDayForTesting(true);
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        BuiltDataFixture::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure it
    // prints the captured log and returns null. The name is what PointUnder later searches by.
    Entity* MakePoint(const char* name, float x)
    {
        Entity* point = Manager.CreateEntityInGame("Shelter/PlacementPoint", nullptr, At(x, 0.0f), 0);
        EXPECT_NE(point, nullptr) << m_log.All();
        if (point != nullptr)
            point->SetName(name);
        return point;
    }

    // A Shelter bed set up in the running scene, its resting action tagged
    // "UseBed"; with `kidAction` a second resting action tagged "UseBedKid".
    DravonItemEntity* MakeBed(const char* name, float x, bool kidAction)
    {
        // Beds stand at z 4.1 while the placement points lie at z 0, so a character on a bed is
        // never mistaken for one on a point.
        DravonItemEntity* bed =
            DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Bed", nullptr, At(x, 4.1f), 0));
        EXPECT_NE(bed, nullptr) << m_log.All();
        if (bed == nullptr)
            return nullptr;
        bed->SetName(name);
        m_scene->AddEntity(bed);
        // Checked for every bed, so that a script that did not run shows up here and not as a
        // puzzling mismatch in the recorded calls later.
        EXPECT_EQ(bed->GetActions().Size(), 1) << "the bed's script gives it its resting action";
        if (bed->GetActions().Size() > 0)
            EXPECT_TRUE(bed->GetActions()[0]->HasTag("UseBed")) << "the bed's script tags its resting action";
        if (kidAction)
        {
            // The same resting action, made the kids' one.
            VCDravonItemAction* kids = bed->AddAction("BedRestAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            // The tags are swapped, not added to: an action that kept "UseBed" would suit adults
            // as well. The kids' action is the bed's second, at index 1.
            kids->RemoveTag(NameString("UseBed"));
            kids->AddTag(NameString("UseBedKid"));
        }
        return bed;
    }

    // The tags go on before the controller is attached, so it finds them when it joins the entity;
    // the defective dweller's test depends on that. The returned reference stays valid when more
    // characters are made, because the vector holds pointers and not the characters themselves.
    Character& MakeCharacter(std::initializer_list<const char*> tags, i32 state, i32 tiredLevel)
    {
        m_characters.push_back(std::make_unique<Character>());
        Character& character = *m_characters.back();
        character.entity = std::make_unique<DravonItemEntity>();
        for (const char* tag : tags)
            character.entity->AddTag(NameString(tag));
        character.body = new CharacterBody(character.calls);
        character.entity->AddComponent(character.body);
        character.controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
        character.entity->AddComponent(character.controller);
        // The value and its level are set together to match: level 2 gives a value of 20.
        character.SetLevel("Tired", 10.0f * static_cast<float>(tiredLevel), tiredLevel);
        character.controller->SetDwellerState(state);
        // Away from every bed and placement point, so PointUnder answers "" until a request really
        // moves the character.
        character.entity->SetGlobalPosition(Vector(-5.0f, 0.0f, 0.0f, 1.0f));
        // Drops whatever the setup itself caused, so `calls` holds only the effects of the events
        // a test raises.
        character.calls.clear();
        return character;
    }

    // Destroys the beds and floor places of the running scene.
    void RemoveItems()
    {
        for (const SafePointer<DravonItemEntity>& item : m_scene->GetItemEntities())
            m_scene->ScheduleKill(item.Get());
        // ScheduleKill only marks the items, which lets the loop above walk the scene's list
        // undisturbed. The update then carries out the removals.
        m_scene->UpdateScene();
    }

    // The floor places of the running scene.
    i32 FloorPlaceCount() const
    {
        i32 count = 0;
        for (const SafePointer<DravonItemEntity>& item : m_scene->GetItemEntities())
        {
            // A place is recognised by its definition's name, not by its entity name. Dead
            // pointers and items without a definition are passed over.
            const DravonItemEntity* entity = item.Get();
            if (entity != nullptr && entity->GetShelterItemDefinition() != nullptr &&
                entity->GetShelterItemDefinition()->m_name == NameString("SleepingFloor"))
                ++count;
        }
        return count;
    }

    // The name of the placement point the character stands on; "" when none.
    std::string PointUnder(const Character& character) const
    {
        // The comparison is exact, without a tolerance, so a character that merely stands near a
        // point does not count as placed on it.
        const Vector& at = character.entity->GetGlobalLocationMatrix().rows[3];
        for (const char* name : {kAdultPoints[0], kAdultPoints[1], kAdultPoints[2], kChildPoint})
        {
            Entity* point = Manager.FindEntityByName(name);
            if (point != nullptr && point->GetGlobalLocationMatrix().rows[3] == at)
                return name;
        }
        return "";
    }

    // Not owned. A test that starts another scene has to store it here, or MakeBed and
    // FloorPlaceCount would go on using the old one.
    DravonScene* m_scene = nullptr;
    // Declared before m_characters and so destroyed after them, as their controllers are created
    // from it.
    DravonDwellerControllerConfig m_config;
    std::vector<std::unique_ptr<Character>> m_characters;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    LogCapture m_log;

private:
    bool m_constantsWereEmpty = true;
    NameString m_textsContainer;
    i32 m_instantSleepLevel = 0;
};

// How the beds stand for a case.
enum class Beds
{
    Two,
    None,
    // BedB is made and then killed before the request, so index 1 points at a bed that no longer
    // exists.
    SecondRemoved,
    // BedA, the first in the list, carries the "ReservedChildBed" tag.
    FirstReservedForAChild,
};

// One row of the table: the character and beds before a sleep request, then everything expected
// after it. expectCalls is compared as a whole, so an extra call or a changed order fails the row
// too.
struct SleepCase
{
    const char* label;
    std::initializer_list<const char*> tags;
    i32 state;
    i32 tiredLevel;
    // -1: the request carries no payload.
    i32 bedIndex;
    Beds beds;
    bool day;
    i32 expectState;
    // This does not mean that a bed was found. The three rows that fall back to the floor from the
    // in-bed state expect true as well, while a "Kid" gets false even when it is put to bed. Rows
    // without a payload expect false because the controller never sees the request object.
    bool expectTookBed;
    Calls expectCalls;
    i32 expectFloorPlaces;
};
} // namespace sleeptest

using namespace sleeptest;

TEST_F(DwellerSleepPlacement, TheNightStateTirednessAndBedOfferDecideBedFloorOrAFreePlace)
{
    constexpr i32 kSleep = DRAVON_DWELLER_STATE_SLEEP;
    constexpr i32 kInBed = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    constexpr i32 kGuard = DRAVON_DWELLER_STATE_GUARD;
    constexpr i32 kNone = DRAVON_DWELLER_STATE_NONE;
    const std::string say = std::string("say:") + kFallAsleepLine;
    // With BedA reserved, an adult asking for index 0, 1 or 2 gets BedB, BedB and BedA: the free
    // beds are used up before the reserved one. A "SickChild" asking for index 1 gets BedA
    // straight away.
    const SleepCase cases[] = {
        {"not tired and not in bed: a free place", {}, kNone, 0, 0, Beds::Two, true, kNone, false, {"place"}, 0},
        {"a tired kid in a bed keeps it", {"Kid"}, kInBed, 3, -1, Beds::Two, true, kInBed, false, {}, 0},
        {"asked without a bed while awake: a new floor place", {}, kNone, 2, -1, Beds::Two, true, kSleep, false,
         {say, "start:SleepingFloor:later"}, 1},
        {"outside the day only the state changes", {}, kNone, 2, -1, Beds::Two, false, kSleep, false, {say}, 0},
        {"a tired guard says so and takes a free place", {}, kGuard, 2, 0, Beds::Two, true, kGuard, false,
         {say, "place"}, 0},
        {"an adult takes the offered bed", {}, kInBed, 2, 1, Beds::Two, true, kInBed, true,
         {"start:BedB:now"}, 0},
        {"a kid takes the first bed and never counts", {"Kid"}, kInBed, 2, 1, Beds::Two, true, kInBed, false,
         {"start:BedA:now"}, 0},
        {"a sleeper offered a bed lies on the floor at once", {}, kSleep, 2, 0, Beds::Two, true, kSleep, false,
         {"start:SleepingFloor:now"}, 1},
        {"already placed in bed: only the tag goes", {"AlreadyRepositioned"}, kInBed, 2, 0, Beds::Two, true,
         kInBed, true, {}, 0},
        {"a bed index past the list: the floor", {}, kInBed, 2, 2, Beds::Two, true, kSleep, true,
         {"start:SleepingFloor:now"}, 1},
        {"no beds at all: the floor", {}, kInBed, 2, 0, Beds::None, true, kSleep, true,
         {"start:SleepingFloor:now"}, 1},
        {"the offered bed was removed: the floor", {}, kInBed, 2, 1, Beds::SecondRemoved, true, kSleep, true,
         {"start:SleepingFloor:now"}, 1},
        {"beside a reserved child's bed an adult gets another", {}, kInBed, 2, 0, Beds::FirstReservedForAChild,
         true, kInBed, true, {"start:BedB:now"}, 0},
        {"an index past the reserved bed moves down", {}, kInBed, 2, 1, Beds::FirstReservedForAChild, true,
         kInBed, true, {"start:BedB:now"}, 0},
        {"past the other beds, the reserved one", {}, kInBed, 2, 2, Beds::FirstReservedForAChild, true, kInBed,
         true, {"start:BedA:now"}, 0},
        {"a sick child gets the reserved bed", {"SickChild"}, kInBed, 2, 1, Beds::FirstReservedForAChild, true,
         kInBed, true, {"start:BedA:now"}, 0},
    };
    for (const SleepCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_scene = &DravonScene::StartNew();
        // BedA is made first and so is index 0, BedB index 1. Only BedA has the kids' action.
        DravonItemEntity* bedA = c.beds == Beds::None ? nullptr : MakeBed("BedA", 6.0f, true);
        DravonItemEntity* bedB = c.beds == Beds::None ? nullptr : MakeBed("BedB", 9.0f, false);
        if (c.beds == Beds::SecondRemoved)
        {
            m_scene->ScheduleKill(bedB);
            m_scene->UpdateScene();
        }
        if (c.beds == Beds::FirstReservedForAChild)
            bedA->AddTag(NameString("ReservedChildBed"));
        // Set for every row, since the delegate is global and the row outside the day would
        // otherwise affect the ones after it.
        GetDravonGameDelegate().SetDayForTesting(c.day);
        Character& character = MakeCharacter(c.tags, c.state, c.tiredLevel);

        DravonSleepRequest request;
        request.BedIndex = c.bedIndex;
        character.Raise(DRAVON_EVENT_REQUEST_SLEEP, c.bedIndex >= 0 ? &request : nullptr);
        EXPECT_EQ(character.controller->GetDwellerState(), c.expectState);
        EXPECT_EQ(request.TookBed, c.expectTookBed);
        EXPECT_EQ(character.calls, c.expectCalls);
        EXPECT_EQ(FloorPlaceCount(), c.expectFloorPlaces);
        // Holds for all rows, but says something only for the one that starts with the tag: the
        // request uses the tag up.
        EXPECT_EQ(character.entity->HasTag("AlreadyRepositioned"), false);
        // The character goes before the beds and floor places whose actions it may have started.
        m_characters.clear();
        RemoveItems();
    }
}

TEST_F(DwellerSleepPlacement, ABedPlacesTheSleeperOnItUsesItsLastMatchingActionAndClosesItsMarker)
{
    DravonItemEntity* bed = MakeBed("BedA", 6.0f, true);
    ASSERT_NE(bed, nullptr);
    Character& kid = MakeCharacter({"Kid"}, DRAVON_DWELLER_STATE_SLEEP_IN_BED, 2);
    DravonSleepRequest request;
    kid.Raise(DRAVON_EVENT_REQUEST_SLEEP, &request);
    EXPECT_EQ(kid.entity->GetGlobalLocationMatrix().rows[3], bed->GetGlobalLocationMatrix().rows[3]);
    ASSERT_EQ(bed->GetActions().Size(), 2);
    // Compares the action itself, not its tag. Index 1 is the one MakeBed tagged "UseBedKid", so
    // picking the adults' action at index 0 would fail here.
    EXPECT_EQ(kid.body->m_started.Get(), bed->GetActions()[1]) << "the kid's action";
    const NameString bedTag = GetDravonNameStringConstants().SleepInBedTag;
    EXPECT_TRUE(bed->GetActions()[1]->HasTag(bedTag)) << "a bed's action takes the bed tag";
}

TEST_F(DwellerSleepPlacement, ASleeperTakesOnlyTheYawOfAnUprightPlacedBed)
{
    // The Shelter stands its beds upright (the template's y onto z) and
    // turns this one to face -x: the sleeper turns about the height axis
    // to 180 and stays upright.
    DravonItemEntity* bed = MakeBed("BedA", 6.0f, false);
    ASSERT_NE(bed, nullptr);
    // Works on a copy and replaces only the three axis rows, so rows[3] keeps the bed where it
    // was.
    Matrix upright = bed->GetGlobalLocationMatrix();
    upright.rows[0] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    upright.rows[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    upright.rows[2] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    bed->SetGlobalLocationMatrix(upright);
    Character& sleeper = MakeCharacter({"Sleeper"}, DRAVON_DWELLER_STATE_SLEEP_IN_BED, 1);
    DravonSleepRequest request;
    sleeper.Raise(DRAVON_EVENT_REQUEST_SLEEP, &request);
    ASSERT_EQ(sleeper.entity->GetGlobalLocationMatrix().rows[3], bed->GetGlobalLocationMatrix().rows[3]);
    const Matrix& turned = sleeper.entity->GetGlobalLocationMatrix();
    // This alone would also hold if the bed's whole rotation were copied. The next check tells the
    // two apart: a copied rotation would have 0 in rows[2].z, a turn about the height axis leaves
    // 1 there.
    EXPECT_NEAR(turned.rows[0].x, -1.0f, 1e-5f);
    EXPECT_NEAR(turned.rows[2].z, 1.0f, 1e-5f) << "the sleeper is turned about the height axis only";
}

TEST_F(DwellerSleepPlacement, ARepeatedRequestOfASleeperOnTheFloorMakesNoSecondFloorPlace)
{
    Character& sleeper = MakeCharacter({}, DRAVON_DWELLER_STATE_NONE, 2);
    sleeper.Raise(DRAVON_EVENT_REQUEST_SLEEP);
    ASSERT_EQ(FloorPlaceCount(), 1);
    ASSERT_NE(sleeper.body->m_started.Get(), nullptr);
    EXPECT_EQ(sleeper.body->m_started->GetLuaClass(), NameString("UseItemAction"));
    EXPECT_EQ(sleeper.body->m_started->GetOwner()->GetGlobalLocationMatrix().rows[3],
              Vector(-5.0f, 0.0f, 0.0f, 1.0f))
        << "laid where the sleeper stands";

    // The movement component runs the floor place's action now.
    sleeper.body->m_actionState.Running = true;
    // The body only records a started action in m_started, so the test has to report it as running
    // by hand. The second request must recognise its own floor place from this.
    sleeper.body->m_actionState.Action = sleeper.body->m_started.Get();
    sleeper.calls.clear();
    sleeper.Raise(DRAVON_EVENT_REQUEST_SLEEP);
    EXPECT_EQ(FloorPlaceCount(), 1);
    EXPECT_EQ(sleeper.calls, Calls{});
    EXPECT_EQ(sleeper.controller->GetDwellerState(), DRAVON_DWELLER_STATE_SLEEP);
}

TEST_F(DwellerSleepPlacement, KidsTakeTheChildrensPointFirstAndNobodyIsPlacedWhenNoPointIsFree)
{
    // Makes the random choice repeatable. The expectations do not depend on the seed, because the
    // points are sorted before they are compared.
    SeedRand(7);
    Character& kid = MakeCharacter({"Kid"}, DRAVON_DWELLER_STATE_NONE, 0);
    kid.Raise(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION);
    EXPECT_EQ(PointUnder(kid), kChildPoint);

    std::vector<std::string> taken;
    for (i32 i = 0; i < 4; ++i)
    {
        // Passes 0 to 2 are adults and pass 3 is the second kid. All of them stay alive in
        // m_characters, so no point is given back in between.
        Character& adult = MakeCharacter({i == 3 ? "Kid" : "Adult"}, DRAVON_DWELLER_STATE_NONE, 0);
        adult.Raise(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION);
        taken.push_back(PointUnder(adult));
    }
    // The three adults' points, each once; then neither a child's nor an
    // adult's point is free for the second kid.
    EXPECT_EQ(taken.back(), "");
    taken.pop_back();
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{kAdultPoints[0], kAdultPoints[1], kAdultPoints[2]}));
    for (const char* name : kAdultPoints)
        EXPECT_TRUE(Manager.FindEntityByName(name)->IsInGroups(DRAVON_GROUP_TAKEN)) << name;

    // No point is free by now, yet the tag still goes: it is used up by the request, not by a
    // successful placement.
    Character& placedAlready = MakeCharacter({"AlreadyRepositioned"}, DRAVON_DWELLER_STATE_NONE, 0);
    placedAlready.Raise(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION);
    EXPECT_FALSE(placedAlready.entity->HasTag("AlreadyRepositioned"));
}

TEST_F(DwellerSleepPlacement, WhileADwellerIsDefectiveTheBedInTheStoryTriggerIsKeptForDefectiveSleepers)
{
    MakeBed("BedA", 6.0f, false);
    MakeBed("BedB", 9.0f, false);
    Entity* trigger = Manager.CreateEntityInGame("Shelter/EntryTrigger", nullptr, At(9.0f, 4.1f), 0);
    ASSERT_NE(trigger, nullptr) << m_log.All();
    trigger->SetName("StoryFloorTrigger");
    // Each call leaves its sleeper alive in m_characters. The third and fourth calls rely on that,
    // since the defective dweller made by the second must still be there.
    const auto bedFor = [this](std::initializer_list<const char*> tags, i32 index)
    {
        Character& sleeper = MakeCharacter(tags, DRAVON_DWELLER_STATE_SLEEP_IN_BED, 2);
        DravonSleepRequest request;
        request.BedIndex = index;
        sleeper.Raise(DRAVON_EVENT_REQUEST_SLEEP, &request);
        return sleeper.calls;
    };
    EXPECT_EQ(bedFor({}, 1), (Calls{"start:BedB:now"})) << "no defective dweller yet";
    // The controller of a defective character lists it among the dwellers.
    EXPECT_EQ(bedFor({"Defective"}, 0), (Calls{"start:BedB:now"}));
    // Index 1 gave BedB before the defective dweller existed. Now BedB, where the trigger stands,
    // is withheld, and both index 1 and index 0 lead to BedA.
    EXPECT_EQ(bedFor({}, 1), (Calls{"start:BedA:now"})) << "the trigger's bed is kept";
    EXPECT_EQ(bedFor({}, 0), (Calls{"start:BedA:now"}));
}
