// Chopping an object up: the chopping component on an item entity of the
// sample data, its "ChopAction" begun and completed by a character with or
// without a chopping skill, over the sample's scripts, templates and item
// configuration, the real entity manager and scene, and the game's shared
// generator seeded by the test.
#include "../../SampleScriptHost.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonChoppingComponent.h"
#include "game/items/crafting/DravonChoppingSkillComponent.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace choppingtest
{
// Debris() counts the entities whose template's full name contains "CupboardDebris", so another
// template put here must keep that text in its name, or the tests will find no debris.
constexpr const char* kDebris = "Shelter/CupboardDebris";
// Both halves of the start state go to the shared generator through SeedRandomMWC and to
// ReferenceGenerator as its defaults. The two then run in step for as long as they make the same
// number of draws.
constexpr u32 kSeedZ = 362436069u;
constexpr u32 kSeedW = 521288629u;

// The generator's rule, written out here so that the expected quantities
// do not come from the code under test.
struct ReferenceGenerator
{
    // A new ReferenceGenerator stands at the seeds, before the first draw. Declare one next to
    // each SeedRandomMWC call.
    u32 z = kSeedZ;
    u32 w = kSeedW;
    u32 Next()
    {
        // Each half multiplies its low 16 bits and adds its high 16 bits as the carry. This cannot
        // overflow a u32: the largest result is 36970 * 65535 = 2422828950.
        z = 36969u * (z & 0xFFFFu) + (z >> 16);
        w = 18000u * (w & 0xFFFFu) + (w >> 16);
        // Only the low 16 bits of z survive the shift, and the sum wraps at 32 bits. From the
        // seeds, the first step gives z = 812916871 and w = 275137954, so the first draw is 8327 *
        // 65536 + 275137954 = 820856226.
        return (z << 16) + w;
    }
};

// One entry of what an object yields. With max above min the quantity is drawn from min up to max
// - 1; with max equal to or below min it is min, and no draw is made.
struct Resource
{
    const char* item;
    i32 min;
    i32 max;
};

class Chopping : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(m_scripts.Start()) << m_log.All();
        // An action of another kind that anybody may use.
        g_luaWrapper.RegisterClass("SawAction", VCDravonItemAction::kRTTIClassName);
        // Finish() requires Begin() to succeed. With this answer a chopper without any special
        // component can begin the action, so a missing chop can only come from the action's class.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function SawAction:IsEnabled(user) return true end"));
        ASSERT_TRUE(GetDravonItemConfig().Load());
        // The tests reseed the generator that the whole program shares, so its state is kept here
        // and put back in TearDown().
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        m_scene = &DravonScene::StartNew();
        // Start-up messages are dropped, so that the exact message counts in the tests cover only
        // what the test itself caused.
        m_log.Clear();
    }

    void TearDown() override
    {
        m_choppers.clear();
        // The chopping's gameplay steps end with the test.
        GetGame().GetGameplayTimer().Tick(0.0f);
        RenderTaskStream::FlushTasks(true);
        // The entities go first, while the scripts still run and the item configuration is still
        // loaded. The scene is then started anew, and only after that are scripts and
        // configuration taken down.
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        GetDravonItemConfig().Reset();
        SeedRandomMWC(m_savedZ, m_savedW);
        BuiltDataFixture::TearDown();
    }

    // A supply barrel of the sample set up in the scene at `place`, made
    // choppable with `resources` into `debris`; its equipment emptied.
    DravonItemEntity* ChoppableObject(const std::vector<Resource>& resources, const char* debris = kDebris,
                                      const Matrix& place = Matrix::ONE)
    {
        auto config = std::make_unique<DravonChoppingComponentConfig>();
        config->m_debrisTemplateName.Set(debris);
        // Cleared so that only the caller's entries count, whatever entries a new configuration
        // starts with.
        config->m_gainedResources.Clear();
        for (const Resource& resource : resources)
        {
            DravonChoppingResourceDef entry;
            entry.m_itemName.Set(resource.item);
            entry.m_minQuantity = resource.min;
            entry.m_maxQuantity = resource.max;
            config->m_gainedResources.Add(entry);
        }
        return ObjectWith(std::move(config), place);
    }

    // Takes over the configuration and returns null when the barrel cannot be made. A gtest ASSERT
    // needs a function returning void, so the check here is an EXPECT and each caller must test
    // the pointer itself.
    DravonItemEntity* ObjectWith(std::unique_ptr<DravonChoppingComponentConfig> config,
                                 const Matrix& place = Matrix::ONE)
    {
        DravonItemEntity* object =
            DravonItemEntity::From(Manager.CreateEntityInGame("Props/SupplyBarrel", nullptr, place, 0));
        EXPECT_NE(object, nullptr) << m_log.All();
        if (object == nullptr)
            return nullptr;
        m_scene->AddEntity(object);
        object->AddComponent(config->CreateComponent(0));
        // A component refers to its configuration by pointer, so the fixture keeps the
        // configuration until after TearDown() has closed the entity manager.
        m_configs.push_back(std::move(config));
        // This must come after AddEntity, which fills an entity's inventory from its template.
        // Things left in the barrel would move into the debris and spoil the counts.
        object->GetEquipmentContainer().GetElements().Clear();
        return object;
    }

    // A character outside the scene; with a multiplier, it has a chopping
    // skill component.
    DravonGameEntity* Chopper(const float* multiplier)
    {
        auto chopper = std::make_unique<DravonGameEntity>();
        chopper->SetName("Tomasz");
        // A null multiplier means no skill component at all, which is a different case from a
        // component whose multiplier is 1.
        if (multiplier != nullptr)
        {
            auto skill = std::make_unique<DravonChoppingSkillComponentConfig>();
            skill->m_choppingMultiplier = *multiplier;
            chopper->AddComponent(skill->CreateComponent(0));
            m_skills.push_back(std::move(skill));
        }
        // The fixture owns the characters, because neither the scene nor the entity manager knows
        // them. The returned pointer is good until TearDown() clears the list.
        m_choppers.push_back(std::move(chopper));
        return m_choppers.back().get();
    }

    // `user` begins the object's action of class `actionClass` and ends it
    // with `result`.
    static void Finish(DravonItemEntity& object, const char* actionClass, DravonGameEntity* user, i32 result)
    {
        // Each call adds a fresh action, so the same object can be finished twice, also when its
        // first action has already ended.
        VCDravonItemAction* action = object.AddAction(actionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->Begin(user));
        // Ending the action directly skips its running time; no gameplay time has to pass. A
        // failed ASSERT above leaves only this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        action->Complete(result, -1);
    }

    // The debris items of the scene, in the order they were added.
    std::vector<DravonItemEntity*> Debris() const
    {
        std::vector<DravonItemEntity*> found;
        for (const SafePointer<DravonItemEntity>& item : m_scene->GetItemEntities())
        {
            DravonItemEntity* live = item.Get();
            // The scene's list holds safe pointers, which may have become null, and an entity need
            // not come from a template.
            if (live == nullptr || live->GetTemplate() == nullptr)
                continue;
            char name[260] = {};
            live->GetTemplate()->GetFullName(name, sizeof(name), false);
            // A search within the name, since the full name may carry the folder, as in
            // "Shelter/CupboardDebris".
            if (std::string(name).find("CupboardDebris") != std::string::npos)
                found.push_back(live);
        }
        return found;
    }

    static i32 Count(const DravonItemEntity& holder, const char* item)
    {
        return const_cast<DravonItemEntity&>(holder).GetEquipmentContainer().GetItemCount(NameString(item));
    }

    SampleScriptHost m_scripts;
    DravonScene* m_scene = nullptr;
    LogCapture m_log;
    std::vector<std::unique_ptr<DravonChoppingComponentConfig>> m_configs;
    std::vector<std::unique_ptr<DravonChoppingSkillComponentConfig>> m_skills;
    std::vector<std::unique_ptr<DravonGameEntity>> m_choppers;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};

// ---- Quantities ----

TEST_F(Chopping, EachResourceGivesItsDrawnQuantityScaledByTheSkillAndRoundedUp)
{
    struct Case
    {
        const char* what;
        std::vector<Resource> resources;
        const float* skill; // null: no chopping skill component
        bool chopper;       // false: the action ends without a user
    };
    // The cases hold pointers, so that null can stand for "no component"; the values therefore
    // need names and addresses of their own.
    static const float kOneAndAHalf = 1.5f;
    static const float kOnePointOne = 1.1f;
    static const float kNegative = -2.0f;
    // Worked through with the first draw, 820856226: wood from 5 to 10 gives 5 + 820856226 % 5 =
    // 6, so 6 pieces unskilled and ceil(6 * 1.5) = 9 at skill 1.5. The range from -3 to 4 gives -3
    // + 820856226 % 7 = -2, which must end as 0 pieces. Skill -2 makes -12 of the 6, again 0
    // pieces.
    const Case cases[] = {
        {"the default wood, unskilled", {{"Wood", 5, 10}}, nullptr, true},
        {"the default wood, skill 1.5", {{"Wood", 5, 10}}, &kOneAndAHalf, true},
        {"no user: skill 1", {{"Wood", 5, 10}}, nullptr, false},
        {"a fixed 3 at skill 1.5, no draw", {{"Wood", 3, 3}}, &kOneAndAHalf, true},
        {"two entries at skill 1.1, one draw each", {{"Wood", 2, 6}, {"Bandages", 10, 12}}, &kOnePointOne, true},
        {"a range from below zero", {{"Wood", -3, 4}}, nullptr, true},
        {"nothing fixed, nothing added", {{"Wood", 0, 0}}, nullptr, true},
        {"a negative skill adds nothing", {{"Wood", 5, 10}}, &kNegative, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonItemEntity* object = ChoppableObject(c.resources);
        ASSERT_NE(object, nullptr);
        DravonGameEntity* user = c.chopper ? Chopper(c.skill) : nullptr;
        // Seeded after the object and the character are made, so that draws during their creation
        // cannot shift the sequence.
        SeedRandomMWC(kSeedZ, kSeedW);
        ReferenceGenerator reference;
        ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", user, 0));

        // The factor is 1 both without a user and for a user without the skill component.
        const float m = (user != nullptr && c.skill != nullptr) ? *c.skill : 1.0f;
        const std::vector<DravonItemEntity*> debris = Debris();
        ASSERT_EQ(debris.size(), 1u) << m_log.All();
        for (const Resource& resource : c.resources)
        {
            i32 q = resource.min;
            // A fixed quantity must skip the draw: it would move the reference on by one, and the
            // remainder would be taken by zero.
            if (resource.max != resource.min)
                q = static_cast<i32>(static_cast<i64>(resource.min) +
                                     reference.Next() % static_cast<u32>(resource.max - resource.min));
            // The product stays in float on purpose. At skill 1.1 the first draw gives 2 + 2 = 4
            // wood, so ceil(4.4) = 5; the second draw is even, giving 10 bandages, and 10 * 1.1f
            // rounds to exactly 11 in float. In double it lies just above 11 and would round up to
            // 12.
            const float product = std::ceil(static_cast<float>(q) * m);
            const i32 expected = product > 0.0f ? static_cast<i32>(product) : 0;
            EXPECT_EQ(Count(*debris[0], resource.item), expected) << resource.item << " q " << q;
            EXPECT_GE(q, resource.min);
            // The maximum itself is not drawn. For a fixed entry such as 3 to 3 the bound becomes
            // min + 1 = 4, which lets only the 3 through.
            EXPECT_LT(q, std::max(resource.max, resource.min + 1));
        }
        // Exactly one draw per ranged entry: the generator is where the
        // reference is.
        EXPECT_EQ(RandomMWC(), reference.Next());
        EXPECT_TRUE(m_scene->IsScheduledForKill(object));
        // Removed at once, because the next case expects to find exactly one debris item in the
        // scene.
        m_scene->RemoveEntityNow(debris[0]);
    }
}

// Checks PiecesFor alone, without an action. Fractions round up (7 * 0.5 = 3.5 gives 4), products
// at or below zero and NaN give 0, and what an i32 cannot hold is capped: 2000000000 * 2000 is
// 4000000000000, so kMaxPiecesPerResource is expected, as for infinity.
TEST_F(Chopping, SkillFactorsRoundUpInSinglePrecisionAcrossTheWholeDefaultRange)
{
    // Every quantity of the default entry (5 to 9) at the edge cases'
    // skills: 1.5 gives 8 to 14, and 1.1 of 10 stays 11.
    const struct
    {
        i32 quantity;
        float multiplier;
        i32 pieces;
    } cases[] = {{5, 1.0f, 5}, {9, 1.0f, 9},   {5, 1.5f, 8},        {9, 1.5f, 14},        {3, 1.5f, 5},
                 {10, 1.1f, 11}, {7, 0.5f, 4}, {0, 3.0f, 0},        {4, -1.0f, 0},        {-2, 2.0f, 0},
                 {5, NAN, 0},   {5, INFINITY, DravonChoppingComponent::kMaxPiecesPerResource},
                 {2000000000, 2000.0f, DravonChoppingComponent::kMaxPiecesPerResource}};
    for (const auto& c : cases)
        EXPECT_EQ(DravonChoppingComponent::PiecesFor(c.quantity, c.multiplier), c.pieces)
            << c.quantity << " x " << c.multiplier;
}

TEST_F(Chopping, AMaximumBelowTheMinimumGivesTheMinimumWithAWarningAndNoDraw)
{
    DravonItemEntity* object = ChoppableObject({{"Wood", 8, 2}});
    ASSERT_NE(object, nullptr);
    // The warning names the object, so it gets a name that the log check can look for.
    object->SetName("OldWardrobe");
    SeedRandomMWC(kSeedZ, kSeedW);
    ReferenceGenerator reference;
    ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", Chopper(nullptr), 0));
    const std::vector<DravonItemEntity*> debris = Debris();
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(Count(*debris[0], "Wood"), 8);
    // With no draw made, the generator's next value is still the first one after the seeds.
    EXPECT_EQ(RandomMWC(), reference.Next());
    EXPECT_EQ(m_log.Count("OldWardrobe: resource Wood has MaxQuantity 2 below MinQuantity 8"), 1) << m_log.All();
}

// ---- The debris ----

TEST_F(Chopping, TheDebrisTakesTheObjectsPlaceItsStoredItemsAndItsPrivateTag)
{
    Matrix place = Matrix::ONE;
    // Row 3 of the matrix is the translation.
    place[3] = Vector(4.0f, -1.5f, 0.0f, 1.0f);
    DravonItemEntity* object = ChoppableObject({{"Wood", 2, 2}}, kDebris, place);
    ASSERT_NE(object, nullptr);
    // AddItems answers a negative number when it fails; stopping here keeps a failed setup from
    // looking like lost contents.
    ASSERT_GE(object->GetEquipmentContainer().AddItems(NameString("Coffee"), 2), 0);
    ASSERT_GE(object->GetEquipmentContainer().AddItems(NameString("Wood"), 1), 0);
    object->AddTag(NameString("Private"));

    ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", Chopper(nullptr), 0));
    const std::vector<DravonItemEntity*> debris = Debris();
    ASSERT_EQ(debris.size(), 1u) << m_log.All();
    EXPECT_EQ(Count(*debris[0], "Coffee"), 2);
    // The stored wood and the gained wood share the stack.
    EXPECT_EQ(Count(*debris[0], "Wood"), 3);
    // The contents are moved and not copied, so the old object must be left empty.
    EXPECT_EQ(object->GetEquipmentContainer().GetTotalItemCount(), 0);
    EXPECT_TRUE(debris[0]->HasTag("Private"));
    const Vector at = debris[0]->GetGlobalPosition();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, -1.5f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    EXPECT_TRUE(m_scene->IsScheduledForKill(object));
    EXPECT_FALSE(m_scene->IsScheduledForKill(debris[0]));

    // An object without the tag leaves debris without it.
    DravonItemEntity* plain = ChoppableObject({{"Wood", 1, 1}});
    ASSERT_NE(plain, nullptr);
    ASSERT_NO_FATAL_FAILURE(Finish(*plain, "ChopAction", Chopper(nullptr), 0));
    // The first debris still lies in the scene. Debris() keeps the order of adding, so the new one
    // is at index 1.
    ASSERT_EQ(Debris().size(), 2u);
    EXPECT_FALSE(Debris()[1]->HasTag("Private"));
}

TEST_F(Chopping, AMissingDebrisTemplateLosesTheContentsButStillRemovesTheObject)
{
    DravonItemEntity* object = ChoppableObject({{"Wood", 5, 10}}, "Shelter/NoSuchDebris");
    ASSERT_NE(object, nullptr);
    ASSERT_GE(object->GetEquipmentContainer().AddItems(NameString("Coffee"), 1), 0);
    // Counted with the barrel already in the scene. An equal count afterwards means that no debris
    // was added and that the barrel, though scheduled, stays listed until the removal pass.
    const i32 itemsBefore = m_scene->GetItemEntities().Size();
    ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", Chopper(nullptr), 0));
    EXPECT_EQ(m_log.Count("Unable to find template: Shelter/NoSuchDebris"), 1) << m_log.All();
    EXPECT_EQ(m_scene->GetItemEntities().Size(), itemsBefore);
    EXPECT_TRUE(m_scene->IsScheduledForKill(object));
}

TEST_F(Chopping, OnlyACompletedChopActionChopsAndAnObjectIsChoppedOnce)
{
    const struct
    {
        const char* action;
        i32 result;
        bool chops;
    } cases[] = {
        {"ChopAction", VCDravonItemAction::kResultFailed, false},
        {"ChopAction", VCDravonItemAction::kResultInterrupted, false},
        {"SawAction", VCDravonItemAction::kResultCompleted, false},
        {"ChopAction", VCDravonItemAction::kResultCompleted, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.result));
        DravonItemEntity* object = ChoppableObject({{"Wood", 1, 1}});
        ASSERT_NE(object, nullptr);
        // Debris is not removed between these cases, so each one compares with the count just
        // before it.
        const size_t before = Debris().size();
        ASSERT_NO_FATAL_FAILURE(Finish(*object, c.action, Chopper(nullptr), c.result));
        EXPECT_EQ(Debris().size(), before + (c.chops ? 1u : 0u));
        EXPECT_EQ(m_scene->IsScheduledForKill(object), c.chops);
    }

    // A second completed chop before the removal pass makes no second
    // debris: the first one already took the contents and the resources.
    DravonItemEntity* object = ChoppableObject({{"Wood", 4, 4}});
    ASSERT_NE(object, nullptr);
    ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", Chopper(nullptr), 0));
    const size_t afterFirst = Debris().size();
    // The object is only scheduled for removal and no scene update has run, so the pointer is
    // still good and a new action can begin on it.
    ASSERT_NO_FATAL_FAILURE(Finish(*object, "ChopAction", Chopper(nullptr), 0));
    EXPECT_EQ(Debris().size(), afterFirst);
}

TEST_F(Chopping, TheKillEventRemovesTheObjectWithoutDebris)
{
    DravonItemEntity* object = ChoppableObject({{"Wood", 1, 1}});
    ASSERT_NE(object, nullptr);
    object->SendGameEvent(DRAVON_EVENT_KILL_CHOPPING_ITEM, nullptr, false);
    EXPECT_TRUE(m_scene->IsScheduledForKill(object));
    EXPECT_TRUE(Debris().empty());
    // The kill event only schedules the removal; the scene's update carries it out. The barrel was
    // the only item, so the list ends empty.
    m_scene->UpdateScene();
    EXPECT_EQ(m_scene->GetItemEntities().Size(), 0) << "gone at the next removal pass";
}

TEST_F(Chopping, TheConfigurationAsksForItsDebrisTemplateAhead)
{
    TemplateManager& templates = GetTemplateManager();
    // If the template were already loaded, the check after the request would prove nothing.
    ASSERT_EQ(templates.GetTemplate(kDebris, false), nullptr) << "not loaded before the request";
    DravonChoppingComponentConfig config;
    config.m_debrisTemplateName.Set(kDebris);
    config.RequestResources();
    EXPECT_NE(templates.GetTemplate(kDebris, false), nullptr);
}

// ---- The sample cupboard ----

TEST_F(Chopping, TheSampleCupboardChopsIntoDebrisWithItsThingsAndWood)
{
    Matrix place = Matrix::ONE;
    place[3] = Vector(24.0f, -1.5f, 0.0f, 1.0f);
    // Made without ObjectWith(), since the cupboard has to bring its own chopping component,
    // resources and contents from its template.
    DravonItemEntity* cupboard =
        DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Cupboard", nullptr, place, 0));
    ASSERT_NE(cupboard, nullptr) << m_log.All();
    // The running scene sets it up: its script class adds its action and
    // its template fills its inventory.
    m_scene->AddEntity(cupboard);
    EXPECT_EQ(Count(*cupboard, "Bandages"), 2);
    EXPECT_EQ(Count(*cupboard, "Coffee"), 1);
    VCDravonItemAction* chop = cupboard->FindActionByScriptClass("ChopAction");
    ASSERT_NE(chop, nullptr) << m_log.All();

    const float skill = 1.5f;
    DravonGameEntity* chopper = Chopper(&skill);
    // Seeded once the cupboard is set up and before the action begins, so that the wood is the
    // first draw.
    SeedRandomMWC(kSeedZ, kSeedW);
    ReferenceGenerator reference;
    ASSERT_TRUE(chop->Begin(chopper)) << m_log.All();
    // The chopping takes four seconds of gameplay.
    GetGame().GetGameplayTimer().Tick(1.0f);
    chop->Update();
    EXPECT_TRUE(chop->GetIsRunning());
    EXPECT_TRUE(Debris().empty());
    // 1 + 3.5 = 4.5 seconds have now passed, more than the four needed, and the next Update()
    // completes the action.
    GetGame().GetGameplayTimer().Tick(3.5f);
    chop->Update();

    const std::vector<DravonItemEntity*> debris = Debris();
    ASSERT_EQ(debris.size(), 1u) << m_log.All();
    EXPECT_EQ(Count(*debris[0], "Bandages"), 2);
    EXPECT_EQ(Count(*debris[0], "Coffee"), 1);
    // The sample gives 3 to 6 pieces of wood before the skill.
    const i32 q = 3 + static_cast<i32>(reference.Next() % 4u);
    EXPECT_EQ(Count(*debris[0], "Wood"), static_cast<i32>(std::ceil(1.5f * static_cast<float>(q))));
    EXPECT_TRUE(m_scene->IsScheduledForKill(cupboard));
    EXPECT_EQ(m_log.Count("Unknown LUA class"), 0) << m_log.All();
}
} // namespace choppingtest
