// A commanded character's fighting update: the order of the questions it
// asks, its target lists kept up (lost targets dropped, entries moved as
// the character can shoot or not), the read-outs of each targeter, the
// automatic weapon and target choice, the crosshairs hidden while climbing
// or busy, the shadow-attack timer, the "danger" ambient tag and the
// gamepad focus tag.
#include "DwellerControllerFixture.h"

#include "game/bt/DravonEntityListVariable.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/characters/DravonSightTarget.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemConfig.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <algorithm>
#include <string>

namespace targetingupdatetest
{
using namespace controllertest;
using Log = std::vector<std::string>;

// A null entity becomes "-", so an aim at nothing or a target that has vanished still gives a
// readable entry.
std::string TargetingTestName(const Entity* entity)
{
    return entity == nullptr ? "-" : entity->GetName().c_str();
}

// Answers the fighting questions a character's update asks of the entity it
// sits on (cooldown 141, shot 91, close-combat odds 133, movement 42) from
// its fields and logs them with the aim changes (78) as
// "<entity>:<event>[:<about>]" in a shared log.
class FightRecorder : public DravonComponent
{
public:
    // `movement` may be null, as it is for enemies; the movement question is then logged but left
    // unanswered.
    FightRecorder(Log& log, const DravonMovementStateInfo* movement) : m_log(log), m_movement(movement)
    {
        for (const i32 id : {DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, DRAVON_EVENT_CALCULATEDISTANTCOMBAT,
                             DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, DRAVON_EVENT_ISDURINGMOVEMENT,
                             DRAVON_EVENT_BEGINTARGETING})
            SubscribeTo(id);
    }

    // May only sit on a game entity, as the host is cast to one unchecked. The payload's type
    // depends on the event, so each case casts it for itself. Every question is logged before it
    // is answered, which makes the log show the order of asking.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override
    {
        const std::string self = TargetingTestName(static_cast<DravonGameEntity*>(&host));
        switch (eventId)
        {
        case DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN:
            m_log.push_back(self + ":141");
            *static_cast<bool*>(payload) = cooling;
            return;
        case DRAVON_EVENT_CALCULATEDISTANTCOMBAT:
        {
            auto& shot = *static_cast<DravonDistantCombatInfo*>(payload);
            m_log.push_back(self + ":91:" + TargetingTestName(shot.Target));
            shot.HitProbability = hitProbability;
            shot.DamageFraction = damageFraction;
            shot.NoCritical = noCritical;
            return;
        }
        case DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO:
        {
            auto& odds = *static_cast<DravonCloseCombatHitProbInfo*>(payload);
            m_log.push_back(self + ":133:" + TargetingTestName(odds.Asker));
            odds.HitProbability = closeProbability;
            odds.Ambush = ambush;
            return;
        }
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            m_log.push_back(self + ":42");
            // The movement answer goes into `result`, unlike the others, which are written into
            // the payload.
            if (result != nullptr && m_movement != nullptr)
                *static_cast<DravonMovementStateInfo*>(result) = *m_movement;
            return;
        case DRAVON_EVENT_BEGINTARGETING:
            // An aim change is only logged; nothing is written back. The target may be null and
            // then shows as "-".
            m_log.push_back(
                self + ":78:" + TargetingTestName(static_cast<DravonTargetingRequest*>(payload)->Target));
            return;
        default:
            return;
        }
    }

    // With the default, a cooldown that was begun counts as over at the first update that asks.
    bool cooling = false;
    float hitProbability = 0.5f;
    float damageFraction = 0.5f;
    bool noCritical = false;
    float closeProbability = 0.5f;
    bool ambush = false;

private:
    // One log shared by the dweller and all enemies, so that the order between their answers can
    // be checked and not just the order within each.
    Log& m_log;
    // The movement the character's body answers, shared so that both
    // records agree.
    const DravonMovementStateInfo* m_movement;
};

// A text listener: keeps the last text bound to it.
class TargetingTextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    // Clearing first means that a null or empty text leaves "". Narrowing each character is enough
    // for the digits and percent signs the tests read.
    void OnTextPropertyChanged(const unichar* text) override
    {
        shown.clear();
        for (const unichar* c = text; c != nullptr && *c != 0; ++c)
            shown += static_cast<char>(*c);
    }
    std::string shown;
};

// Tests reset `entity` to make an enemy vanish while it is still listed as a target. The holder
// stays in m_enemies, but `recorder` belongs to the deleted entity's setup and must not be used
// after that.
struct Enemy
{
    std::unique_ptr<DravonItemEntity> entity;
    FightRecorder* recorder = nullptr;
};

// The dweller "Dweller" at the origin, its fight recorder, enemies to put
// into its lists, a carbine (gun) and a knife (melee) as "DwellerWeapons",
// the sound-group tags and the tuning values the update reads, put back
// afterwards. Both weapons keep the plain close range of 2.
class DwellerTargetingUpdateTest : public DwellerControllerTest
{
protected:
    // Several tests call TearDown and SetUp again for every row of their table, so this must work
    // any number of times within one test. Values are saved before they are overwritten.
    void SetUp() override
    {
        DwellerControllerTest::SetUp();
        DravonMainParams& params = GetDravonMainParams();
        m_savedParams.weapons.Assign(params.m_dwellerWeapons);
        m_savedParams.toggle = params.m_enableToggleWeaponButton;
        m_savedParams.skull = params.m_skullCombatModeEnabled;
        m_savedParams.display = params.m_displayEnemyHitProbability;
        m_savedParams.range = params.m_dwellerCloseCombatRange;
        m_savedParams.shadow = params.m_closeCombatAttackFromShadowDuration;
        params.m_dwellerWeapons.Clear();
        // The order gives the weapon indexes the tests expect: 0 is the carbine, 1 the knife, and
        // -1 stands for the empty hand.
        params.m_dwellerWeapons.Add(NameString("UpdateCarbine"));
        params.m_dwellerWeapons.Add(NameString("UpdateKnife"));
        params.m_dwellerCloseCombatRange = 2.0f;
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Taken before the three definitions are added, so TearDown can cut the list back to this
        // size from its end.
        m_itemCount = entries.Size();
        AddDefinition("UpdateCarbine", DravonItemElementConfig::kSlotGun);
        AddDefinition("UpdateKnife", DravonItemElementConfig::kSlotMeelee);
        AddDefinition("Ammo", DravonItemElementConfig::kSlotNone);
        // The sound-group player is global, so a tag left on by something earlier would spoil the
        // danger tests.
        GetDravonSoundGroupPlayer().RemoveAmbientTag(NameString("danger"));

        m_dweller = &MakeCharacter();
        m_dweller->entity->SetName("Dweller");
        m_recorder = new FightRecorder(m_log, &m_dweller->body->m_movement);
        m_dweller->entity->AddComponent(m_recorder);
    }
    void TearDown() override
    {
        for (SafePointer<UIElement>& element : m_elements)
        {
            // An element may have been destroyed along with its target entry during the test. Its
            // safe pointer is then null and there is nothing left to release.
            if (UIElement* live = element.Get())
                live->Release();
        }
        m_elements.clear();
        RenderTaskStream::FlushTasks(true);
        // The texts were allocated by Probe. They have to be freed before the base TearDown, while
        // the dweller and the lists on its blackboard can still be reached.
        for (DravonTargetEntryList* list : {Close(), Ranged()})
        {
            for (DravonTargetEntry& entry : list->entries)
            {
                delete entry.texts;
                entry.texts = nullptr;
            }
        }
        m_enemies.clear();
        DwellerControllerTest::TearDown();
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        // Takes out far more than the single items Equip puts in, so none are left over for other
        // tests.
        for (const char* name : {"UpdateCarbine", "UpdateKnife", "Ammo"})
            stock.RemoveItems(NameString(name), 100, false);
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Done after the base TearDown, because the dweller's carried item may point at one of
        // these definitions.
        while (entries.Size() > m_itemCount)
            entries.RemoveAt(entries.Size() - 1);
        DravonMainParams& params = GetDravonMainParams();
        params.m_dwellerWeapons.Assign(m_savedParams.weapons);
        params.m_enableToggleWeaponButton = m_savedParams.toggle;
        params.m_skullCombatModeEnabled = m_savedParams.skull;
        params.m_displayEnemyHitProbability = m_savedParams.display;
        params.m_dwellerCloseCombatRange = m_savedParams.range;
        params.m_closeCombatAttackFromShadowDuration = m_savedParams.shadow;
        GetDravonSoundGroupPlayer().RemoveAmbientTag(NameString("danger"));
    }

    // Grow returns the index of the new entry. The close range of 2 is set on the weapon as well
    // as in the main parameters, so the limit is the same with either weapon.
    static void AddDefinition(const char* name, u32 slot)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
        definition.m_name = NameString(name);
        definition.m_slot = slot;
        definition.m_weaponDwellerCloseCombatRange = 2.0f;
    }
    // Points into the config's own list, so it is good only until the list grows or is cut back.
    static const DravonItemElementConfig* Definition(const char* name)
    {
        return GetDravonItemConfig().FindEntry(NameString(name));
    }

    // An attackable enemy named `name` standing at `position`.
    DravonItemEntity* MakeEnemy(const char* name, const Vector& position)
    {
        m_enemies.push_back(std::make_unique<Enemy>());
        Enemy& enemy = *m_enemies.back();
        enemy.entity = std::make_unique<DravonItemEntity>();
        enemy.entity->SetName(name);
        enemy.entity->AddTag(NameString("Enemy"));
        enemy.entity->SetGroup(DRAVON_GROUP_ENEMY | DRAVON_GROUP_ATTACKABLE);
        enemy.entity->SetGlobalPosition(position);
        // Enemies get no movement state: they log the question whether they are climbing but leave
        // the answer as it was.
        enemy.recorder = new FightRecorder(m_log, nullptr);
        enemy.entity->AddComponent(enemy.recorder);
        return enemy.entity.get();
    }
    // An entity that is not in m_enemies gets the dweller's own recorder.
    FightRecorder& RecorderOf(const DravonItemEntity* enemy)
    {
        for (auto& held : m_enemies)
        {
            if (held->entity.get() == enemy)
                return *held->recorder;
        }
        return *m_recorder;
    }

    // The close list lies under kBlackboardShootTargets and the ranged one under
    // kBlackboardHitTargets. Go by these two helpers and the entries' `close` flag, not by the
    // sound of the keys.
    DravonTargetEntryList* Close()
    {
        return GetEntityList(m_dweller->entity->GetAIBlackboard(), kBlackboardShootTargets);
    }
    DravonTargetEntryList* Ranged()
    {
        return GetEntityList(m_dweller->entity->GetAIBlackboard(), kBlackboardHitTargets);
    }

    // An entry for `target` put straight into a list, as the sensor's
    // sighting would have it.
    DravonTargetEntry& Put(bool close, DravonGameEntity* target)
    {
        DravonTargetEntry entry;
        entry.target = target;
        entry.close = close;
        DravonTargetEntryList* list = close ? Close() : Ranged();
        // Returns the copy inside the list, not the local entry. Finish filling it in before the
        // next Put to the same list, which may move the entries.
        return list->entries[list->entries.Add(entry)];
    }
    UIElement* Element()
    {
        auto* element = new UIElement();
        // Held weakly, because a widget given to an entry can be destroyed with that entry before
        // TearDown gets to it.
        m_elements.emplace_back(element);
        return element;
    }
    TargetingTextProbe* Probe(DravonTargetEntry& entry, const char* property)
    {
        // The property set is made with the first probe and shared by all later probes of the
        // entry. The entry has it only as a plain pointer, so the test code has to free it.
        if (entry.texts == nullptr)
            entry.texts = new UIProperties();
        auto* probe = new TargetingTextProbe();
        m_elements.emplace_back(probe);
        entry.texts->Bind(NameString(property), probe);
        return probe;
    }
    static std::vector<std::string> Names(DravonTargetEntryList* list)
    {
        std::vector<std::string> names;
        for (const DravonTargetEntry& entry : list->entries)
            names.push_back(TargetingTestName(entry.target.Get()));
        return names;
    }

    // The character can shoot: ammunition in its equipment and the carbine
    // in hand.
    void ArmWithCarbine()
    {
        m_dweller->entity->GetEquipmentContainer().AddItems(NameString("Ammo"), 5);
        Carry("UpdateCarbine");
    }
    // Changes only what the blackboard says is in hand; the equipment and the selected weapon are
    // untouched. A null name empties the hand.
    void Carry(const char* name)
    {
        GetCarriedItemVariable(m_dweller->entity->GetAIBlackboard())->item =
            name ? Definition(name) : nullptr;
    }
    void Equip(const char* name)
    {
        // The item is put into the shared stock first, because that is where EquipItem has to find
        // it.
        GetDravonGlobalState().GetGlobalInventory().AddItems(NameString(name), 1);
        ASSERT_TRUE(m_dweller->entity->EquipItem(NameString(name))) << name;
    }

    void Update(float seconds = 0.1f)
    {
        // Cleared on every call, so m_log describes exactly one update and a count of 0 means "not
        // in this update".
        m_log.clear();
        Step(*m_dweller, seconds);
    }

    Character* m_dweller = nullptr;
    FightRecorder* m_recorder = nullptr;
    Log m_log;
    std::vector<std::unique_ptr<Enemy>> m_enemies;
    std::vector<SafePointer<UIElement>> m_elements;

private:
    // The global tuning values as they were before SetUp changed them.
    struct
    {
        DynarraySafe<NameString> weapons;
        bool toggle = false;
        bool skull = false;
        bool display = false;
        float range = 0.0f;
        float shadow = 0.0f;
    } m_savedParams;
    i32 m_itemCount = 0;
};

TEST_F(DwellerTargetingUpdateTest, OneUpdateAsksItsQuestionsInTheSequenceOrder)
{
    // Both options are on so that the optional questions appear too: the skull odds, and the
    // enemy's own chance to hit.
    GetDravonMainParams().m_skullCombatModeEnabled = true;
    GetDravonMainParams().m_displayEnemyHitProbability = true;
    ArmWithCarbine();
    // With a close range of 2, a distance of 1 belongs in the close list and 6 in the ranged one.
    // Neither entry changes lists, so the log shows only the questions.
    DravonItemEntity* nearby = MakeEnemy("Near", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity* far = MakeEnemy("Far", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    Put(true, nearby).skull = Element();
    Put(false, far);
    // Read before the cooldown begins, as beginning it lowers the counter. The first update must
    // bring it back to this value.
    const i32 enabled = m_dweller->controller->GetTargetingEnabledCounter();
    m_dweller->Raise(DRAVON_EVENT_BEGINCOMBATCOOLDOWN);
    m_log.clear();

    Update();
    EXPECT_EQ(m_log, (Log{"Dweller:141",                                     // cooldown over?
                          "Dweller:91:Near", "Near:91:Dweller",              // close list: shot chances
                          "Dweller:133:Near", "Near:133:Dweller", "Near:42", // skull odds, climbing?
                          "Dweller:91:Far", "Far:91:Dweller",                // ranged list
                          "Dweller:42",                                      // movement
                          "Dweller:78:Far"}));                               // auto target
    EXPECT_EQ(m_dweller->controller->GetTargetingEnabledCounter(), enabled) << "the cooldown ended";
    EXPECT_EQ(m_dweller->controller->GetAutoTarget(), far);
    EXPECT_EQ(Names(Close()), (std::vector<std::string>{"Near"}));
    EXPECT_EQ(Names(Ranged()), (std::vector<std::string>{"Far"}));

    // The same scene again: the cooldown question and the aim at "Far" are missing now, while the
    // questions about each target are asked anew.
    Update();
    EXPECT_EQ(m_log, (Log{"Dweller:91:Near", "Near:91:Dweller", "Dweller:133:Near", "Near:133:Dweller",
                          "Near:42", "Dweller:91:Far", "Far:91:Dweller", "Dweller:42"}))
        << "no cooldown question once it ended, the auto target chosen once";
}

TEST_F(DwellerTargetingUpdateTest, ACombatCooldownKeepsTheCrosshairsDisabledUntilItEnds)
{
    const i32 enabled = m_dweller->controller->GetTargetingEnabledCounter();
    m_dweller->Raise(DRAVON_EVENT_BEGINCOMBATCOOLDOWN);
    m_recorder->cooling = true;
    Update();
    Update();
    // One below the start after two updates: the cooldown lowers the counter once, not once per
    // update.
    EXPECT_EQ(m_dweller->controller->GetTargetingEnabledCounter(), enabled - 1);
    EXPECT_EQ(m_log.front(), "Dweller:141");
    m_recorder->cooling = false;
    Update();
    EXPECT_EQ(m_dweller->controller->GetTargetingEnabledCounter(), enabled);
}

TEST_F(DwellerTargetingUpdateTest, LostTargetsLeaveBothListsAndTheOthersAreEachUpdatedOnce)
{
    // The close list starts as Dead, First, Gone, Last. Dropping Dead moves Last to the front,
    // giving Last, First, Gone; dropping Gone at the end leaves Last, First.
    DravonItemEntity* dead = MakeEnemy("Dead", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity* first = MakeEnemy("First", Vector(1.5f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity* gone = MakeEnemy("Gone", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity* last = MakeEnemy("Last", Vector(-1.0f, 0.0f, 0.0f, 1.0f));
    // Stands within the close range but is listed as ranged, so this also shows that a dead target
    // is dropped and not moved over to the close list.
    DravonItemEntity* deadFar = MakeEnemy("DeadFar", Vector(-1.0f, 0.0f, 0.0f, 1.0f));
    Put(true, dead);
    Put(true, first);
    DravonTargetEntry& goneEntry = Put(true, gone);
    UIElement* goneWidget = Element();
    // Set before the next Put, while the reference into the list is still good.
    goneEntry.root = goneWidget;
    Put(true, last);
    Put(false, deadFar);
    // Two ways to lose a target: these two are dead but still exist, while "Gone" is deleted below
    // and leaves its entry with a null target.
    dead->Die(NameString("Test"), 0, false, 0.0f);
    deadFar->Die(NameString("Test"), 0, false, 0.0f);
    for (auto& enemy : m_enemies)
    {
        if (enemy->entity.get() == gone)
            enemy->entity.reset();
    }
    SafePointer<UIElement> widget(goneWidget);

    Update();
    // The last entry takes a dropped one's place and is still updated.
    EXPECT_EQ(Names(Close()), (std::vector<std::string>{"Last", "First"}));
    EXPECT_TRUE(Ranged()->entries.IsEmpty());
    // Exactly one question: the entry that moved into a freed place is neither skipped nor updated
    // twice.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:91:Last"), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:91:First"), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:91:Dead"), 0);
    EXPECT_EQ(widget.Get(), nullptr) << "the targeter of a vanished target goes with its entry";
}

TEST_F(DwellerTargetingUpdateTest, EachTargeterShowsPlaneDistanceAndBothHitChances)
{
    struct Case
    {
        bool displayEnemyChance;
        const char* enemyText;
    };
    for (const Case& c : {Case{true, "25%"}, Case{false, ""}})
    {
        SCOPED_TRACE(c.displayEnemyChance ? "enemy chance shown" : "enemy chance hidden");
        GetDravonMainParams().m_displayEnemyHitProbability = c.displayEnemyChance;
        // Drops the entry of the previous pass, so that entries[0] below is the one made in this
        // pass.
        Ranged()->entries.Clear();
        ArmWithCarbine();
        // 5 away in the side view, far behind in depth.
        DravonItemEntity* far = MakeEnemy("Far", Vector(3.0f, 40.0f, 4.0f, 1.0f));
        RecorderOf(far).hitProbability = 0.25f;
        // 45.6 percent has to show as "46%", so the chance is rounded and not cut off.
        m_recorder->hitProbability = 0.456f;
        DravonTargetEntry& entry = Put(false, far);
        TargetingTextProbe* distance = Probe(entry, "Targeter_Distance");
        TargetingTextProbe* chance = Probe(entry, "Targeter_Probability");
        TargetingTextProbe* enemyChance = Probe(entry, "Targeter_EnemyProbability");
        UIElement* debug = Element();
        // Starts as the opposite of what is expected, so the check passes only if the update
        // really sets the visibility.
        debug->SetVisible(!c.displayEnemyChance);
        entry.debug = debug;

        Update();
        EXPECT_EQ(distance->shown, "5");
        EXPECT_EQ(chance->shown, "46%");
        EXPECT_EQ(enemyChance->shown, c.enemyText);
        EXPECT_EQ(debug->IsVisibleFlag(), c.displayEnemyChance);
        // With the display switched off, the enemy is not even asked for its chance.
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Far:91:Dweller"), c.displayEnemyChance ? 1 : 0);
        // Freed here, because the next pass clears the list and would lose the only pointer to it.
        delete Ranged()->entries[0].texts;
        Ranged()->entries[0].texts = nullptr;
    }
}

TEST_F(DwellerTargetingUpdateTest, TheOddsBarFollowsTheOddsAtFiveASecond)
{
    struct Case
    {
        float shown, odds, seconds, expected;
    };
    // The bar moves by 5 times the seconds and stops at the odds. From 0, 0.1 s gives 0.5, while
    // 0.3 s would give 1.5 and stops at 1. Downwards, 1.0 falls by 0.5 to 0.5, and 0.9 would fall
    // by 2.5 but stops at 0.2.
    for (const Case& c : {Case{0.0f, 1.0f, 0.1f, 0.5f}, Case{0.0f, 1.0f, 0.3f, 1.0f},
                          Case{1.0f, 0.2f, 0.1f, 0.5f}, Case{0.9f, 0.2f, 0.5f, 0.2f}})
    {
        SCOPED_TRACE(std::to_string(c.shown) + " -> " + std::to_string(c.odds));
        // Enemies of earlier passes stay alive in m_enemies; only their entries go, which leaves a
        // single target to update.
        Close()->entries.Clear();
        DravonTargetEntry& entry = Put(true, MakeEnemy("Near", Vector(1.0f, 0.0f, 0.0f, 1.0f)));
        entry.shownOdds = c.shown;
        entry.odds = c.odds;
        Update(c.seconds);
        ASSERT_EQ(Close()->entries.Size(), 1);
        EXPECT_NEAR(Close()->entries[0].shownOdds, c.expected, 1e-5f);
    }
}

TEST_F(DwellerTargetingUpdateTest, TargetsChangeListsAsTheCharacterCanShootOrNot)
{
    struct Case
    {
        const char* name;
        bool ammo;
        const char* carried;
        bool toggle;
        float distance;
        bool startsClose;
        bool endsClose;
    };
    // The character can shoot only with ammunition and the carbine in hand. Then distance decides,
    // with 2.0 still close and 2.01 ranged. If it cannot shoot, every target ends in the close
    // list, however far away it is.
    const Case cases[] = {
        {"a far target is shot at", true, "UpdateCarbine", false, 6.0f, true, false},
        {"at exactly the close range it stays close", true, "UpdateCarbine", false, 2.0f, true, true},
        {"just beyond it is shot at", true, "UpdateCarbine", false, 2.01f, true, false},
        {"a near ranged target is fought", true, "UpdateCarbine", false, 1.0f, false, true},
        {"without ammunition far targets are fought", false, "UpdateCarbine", false, 6.0f, false, true},
        {"without ammunition a far close target stays", false, "UpdateCarbine", false, 6.0f, true, true},
        {"with the toggle a knife in hand fights", true, "UpdateKnife", true, 6.0f, false, true},
        {"a knife in hand fights far targets too", true, "UpdateKnife", false, 6.0f, true, true},
        {"with the toggle a gun in hand shoots", true, "UpdateCarbine", true, 6.0f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives each row a new dweller with empty lists, so no ammunition or entry is carried over
        // from the row before.
        TearDown();
        SetUp();
        GetDravonMainParams().m_enableToggleWeaponButton = c.toggle;
        if (c.ammo)
            m_dweller->entity->GetEquipmentContainer().AddItems(NameString("Ammo"), 5);
        Carry(c.carried);
        Put(c.startsClose, MakeEnemy("Enemy", Vector(c.distance, 0.0f, 0.0f, 1.0f)));

        Update();
        // The second update shows that the entry stays where the first one put it and does not
        // move back.
        Update();
        DravonTargetEntryList* holding = c.endsClose ? Close() : Ranged();
        DravonTargetEntryList* other = c.endsClose ? Ranged() : Close();
        ASSERT_EQ(holding->entries.Size(), 1);
        EXPECT_TRUE(other->entries.IsEmpty());
        // The flag has to change together with the list, since it tells which list an entry
        // belongs to.
        EXPECT_EQ(holding->entries[0].close, c.endsClose);
        EXPECT_EQ(m_dweller->controller->CanShootNow(), c.ammo && std::string(c.carried) == "UpdateCarbine");
    }
}

TEST_F(DwellerTargetingUpdateTest, ASelectedGunIsPutAwayWithoutAmmunitionAndAMeleeWeaponTakenUp)
{
    struct Case
    {
        const char* name;
        bool carbine;
        bool ammo;
        bool knife;
        i32 selected;
    };
    const Case cases[] = {
        {"the gun stays with ammunition", true, true, false, 0},
        {"without ammunition the empty hand", true, false, false, -1},
        {"without ammunition the knife", true, false, true, 1},
        {"nothing selected, the knife equipped", false, false, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Every row starts with ammunition, so that the carbine can be drawn at all. Rows without
        // it lose it only after the gun is selected.
        m_dweller->entity->GetEquipmentContainer().AddItems(NameString("Ammo"), 5);
        if (c.carbine)
            Equip("UpdateCarbine");
        // One update counts the usable weapons before the gun is drawn.
        Update();
        if (c.carbine)
        {
            // One step on from the empty hand reaches index 0, the carbine.
            m_dweller->controller->CycleWeapon(1);
            ASSERT_EQ(m_dweller->controller->GetSelectedWeapon(), 0);
        }
        if (!c.ammo)
            m_dweller->entity->GetEquipmentContainer().RemoveItems(NameString("Ammo"), 5, false);
        // Equipped only after the cycling, so the carbine was the sole choice there and the knife
        // can be taken up only by the update.
        if (c.knife)
            Equip("UpdateKnife");

        Update();
        EXPECT_EQ(m_dweller->controller->GetSelectedWeapon(), c.selected);
        EXPECT_EQ(m_dweller->controller->AreGunsUsable(), c.ammo);
        // A gun without ammunition does not count as usable: carbine and knife without ammunition
        // give 1, the carbine alone gives 0.
        EXPECT_EQ(m_dweller->controller->GetUsableWeaponCount(),
                  (c.carbine && c.ammo ? 1 : 0) + (c.knife ? 1 : 0));
    }
}

TEST_F(DwellerTargetingUpdateTest, TheFirstRangedTargetIsAimedAtOnlyWithPointerInput)
{
    struct Case
    {
        u32 inputMode;
        bool aimed;
    };
    // Modes 1 and 4 lead to an automatic aim, mode 0 does not. The targets are the same each time,
    // so the mode alone makes the difference.
    for (const Case& c : {Case{1, true}, Case{4, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.inputMode);
        TearDown();
        SetUp();
        // Set after SetUp, which would otherwise be free to change it again.
        m_input.inputMode = c.inputMode;
        ArmWithCarbine();
        DravonItemEntity* first = MakeEnemy("First", Vector(6.0f, 0.0f, 0.0f, 1.0f));
        // Both enemies are out of close range and stay in the ranged list, so being first in that
        // list decides, not being the only one.
        Put(false, first);
        Put(false, MakeEnemy("Second", Vector(7.0f, 0.0f, 0.0f, 1.0f)));

        Update();
        EXPECT_EQ(m_dweller->controller->GetAutoTarget(), c.aimed ? first : nullptr);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:78:First"), c.aimed ? 1 : 0);
        Update();
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:78:First"), 0) << "aimed once";
    }
}

// The aim is held weakly: a target deleted while aimed at leaves no stale
// aim behind, and the next update aims at the next ranged target.
TEST_F(DwellerTargetingUpdateTest, AnAimedTargetThatIsDeletedGivesWayToTheNextRangedTarget)
{
    ArmWithCarbine();
    DravonItemEntity* first = MakeEnemy("First", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    Put(false, first);
    Update();
    ASSERT_EQ(m_dweller->controller->GetAutoTarget(), first);

    for (auto& enemy : m_enemies)
    {
        if (enemy->entity.get() == first)
            enemy->entity.reset();
    }
    // Already null before any update runs: the controller does not need to be told of the
    // deletion.
    EXPECT_EQ(m_dweller->controller->GetAutoTarget(), nullptr);
    DravonItemEntity* second = MakeEnemy("Second", Vector(7.0f, 0.0f, 0.0f, 1.0f));
    // The deleted target's entry is still ahead of this one in the list. The update has to drop it
    // before it can aim at "Second".
    Put(false, second);
    Update();
    EXPECT_EQ(m_dweller->controller->GetAutoTarget(), second);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Dweller:78:Second"), 1);
}

TEST_F(DwellerTargetingUpdateTest, TheCrosshairsHideWhileTheCharacterMovesOnAnythingButAPlainWalk)
{
    DravonMovementStateInfo& movement = m_dweller->body->m_movement;
    DravonDwellerControllerComponent& controller = *m_dweller->controller;
    // The counter's value at the start is the reference for all stages, whatever it happens to be.
    const i32 shown = controller.GetTargetingVisibleCounter();
    struct Stage
    {
        bool moving;
        bool plainWalk;
        // Measured from the start, not from the stage before. The second ladder stage therefore
        // expects -1 again and not -2.
        i32 visibleChange;
    };
    const Stage stages[] = {
        {true, true, 0},   // walking
        {true, false, -1}, // on a ladder
        {true, false, -1}, // still on it: hidden once
        {true, true, 0},   // walking again
        {true, false, -1}, // through a door
        {false, true, 0},  // stopped there
    };
    i32 index = 0;
    for (const Stage& stage : stages)
    {
        SCOPED_TRACE(index++);
        // The body's own movement state, which the fight recorder answers from as well, so one
        // change reaches both.
        movement.DuringMovement = stage.moving;
        movement.NotOnLink = stage.plainWalk;
        Update();
        EXPECT_EQ(controller.GetTargetingVisibleCounter(), shown + stage.visibleChange);
    }
}

TEST_F(DwellerTargetingUpdateTest, TheCrosshairsAreDisabledWhileTheCarriedItemKeepsTheHandsBusy)
{
    DravonDwellerControllerComponent& controller = *m_dweller->controller;
    const i32 enabled = controller.GetTargetingEnabledCounter();
    DravonCarriedItem& carried = *GetCarriedItemVariable(m_dweller->entity->GetAIBlackboard());
    carried.item = Definition("UpdateCarbine");
    // Updates of 0.1 s end at 0.1, 0.2 and 0.3 s. The first two fall within the 0.25 s, the third
    // is past it and gives the hands back.
    carried.busyUntil = GetGame().GetGameplayTimer().GetGameTime() + Time::FromSeconds(0.25f);

    Update(0.1f);
    EXPECT_EQ(controller.GetTargetingEnabledCounter(), enabled - 1);
    Update(0.1f);
    EXPECT_EQ(controller.GetTargetingEnabledCounter(), enabled - 1) << "disabled once";
    Update(0.1f);
    EXPECT_EQ(controller.GetTargetingEnabledCounter(), enabled);
}

TEST_F(DwellerTargetingUpdateTest, AnAttackFromTheShadowLastsItsDuration)
{
    GetDravonMainParams().m_closeCombatAttackFromShadowDuration = 1.0f;
    DravonDwellerControllerComponent& controller = *m_dweller->controller;
    // A local entity that owns the cover action. The test ends the action before the wall goes out
    // of scope.
    DravonItemEntity wall;
    VCDravonItemAction* cover = wall.AddAction("CoverAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(cover, nullptr);
    cover->AddTag(NameString("CoverBoth"));
    // The event expects the address of a safe pointer to the action, not the action itself.
    SafePointer<VCDravonItemAction> begun(cover);
    m_dweller->Raise(DRAVON_EVENT_BEGINITEMACTION, &begun);
    // The attack counts as one from the shadow because of this cover, so the test stops here if
    // the tag was not recognised.
    ASSERT_TRUE(controller.IsInTwoSidedCover());
    DravonItemEntity* victim = MakeEnemy("Victim", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    Put(true, victim);
    controller.SetForcedCloseCombatTarget(victim, false, false);
    ASSERT_TRUE(controller.IsAttackingFromShadow());

    // The steps add up to 0.5, 0.75 and 1.0. All of these are exact in binary, so the last check
    // really tests the moment the duration is reached and not some rounding.
    Update(0.5f);
    EXPECT_TRUE(controller.IsAttackingFromShadow());
    Update(0.25f);
    EXPECT_TRUE(controller.IsAttackingFromShadow());
    Update(0.25f);
    EXPECT_FALSE(controller.IsAttackingFromShadow()) << "at the duration";
    DravonItemActionFinishRecord finished;
    // Takes the dweller out of cover while the wall still exists.
    m_dweller->Raise(DRAVON_EVENT_FINISHITEMACTION, &finished);
}

TEST_F(DwellerTargetingUpdateTest, DangerIsTaggedWhileAHostileIsInSightAndUntaggedOneUpdateAfter)
{
    DravonItemEntity* raider = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity* trader = MakeEnemy("Trader", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    raider->SetAIBlackboardValue("Attitude", "Bad");
    trader->SetAIBlackboardValue("Attitude", "Good");
    DravonSightTargets& sight = *GetSightTargetsVariable(m_dweller->entity->GetAIBlackboard());
    const NameString danger("danger");
    // Replaces the whole sight list, so each stage states everything the dweller sees at that
    // moment.
    auto see = [&](std::initializer_list<DravonItemEntity*> seen)
    {
        sight.targets.Clear();
        for (DravonItemEntity* entity : seen)
        {
            DravonSightTarget target;
            target.entity = entity;
            sight.targets.Add(target);
        }
    };
    struct Stage
    {
        std::initializer_list<DravonItemEntity*> seen;
        bool tagged;
    };
    // The stages build on each other and must stay in this order: the tag left at the first empty
    // stage comes from the hostile seen in the stage before it.
    const Stage stages[] = {
        {{trader}, false},        // not hostile
        {{trader, raider}, true}, // a hostile enters sight
        {{raider}, true},
        {{}, true}, // gone: the tag lasts one update more
        {{}, false},
        {{raider}, true},
    };
    i32 index = 0;
    for (const Stage& stage : stages)
    {
        SCOPED_TRACE(index++);
        see(stage.seen);
        Update();
        EXPECT_EQ(GetDravonSoundGroupPlayer().HasAmbientTag(danger), stage.tagged);
    }

    // An enemy of another group is no danger, whatever its attitude.
    see({});
    // The last stage left the tag on. The first update still keeps it and the second removes it,
    // so the check below starts without it.
    Update();
    Update();
    // Takes the raider out of the enemy group while its attitude stays "Bad", so only the group
    // can make the difference.
    raider->SetGroup(DRAVON_GROUP_ATTACKABLE);
    see({raider});
    Update();
    EXPECT_FALSE(GetDravonSoundGroupPlayer().HasAmbientTag(danger));
}

TEST_F(DwellerTargetingUpdateTest, DangerStaysTaggedWhileAnyDwellerSeesAHostile)
{
    Character& other = MakeCharacter();
    // The danger tag depends on all dwellers of the scene, so the second one must really be
    // registered there.
    ASSERT_EQ(GetRunningDravonScene()->GetDwellerCount(), 2);
    DravonItemEntity* raider = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    raider->SetAIBlackboardValue("Attitude", "Bad");
    DravonSightTarget seen;
    seen.entity = raider;
    GetSightTargetsVariable(m_dweller->entity->GetAIBlackboard())->targets.Add(seen);
    const NameString danger("danger");

    // Three rounds are more than the one update the tag outlasts its cause, so a dweller that sees
    // nobody would be caught removing it.
    for (i32 frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        Update();
        // Zero seconds, so that a round's time passes only once although two characters are
        // updated.
        Step(other, 0.0f);
        EXPECT_TRUE(GetDravonSoundGroupPlayer().HasAmbientTag(danger)) << "the other dweller sees nobody";
    }
    GetSightTargetsVariable(m_dweller->entity->GetAIBlackboard())->targets.Clear();
    Update();
    Step(other, 0.0f);
    // The tag may outlive the last sighting by one update, so the first dweller needs a second one
    // before it is gone.
    Update();
    EXPECT_FALSE(GetDravonSoundGroupPlayer().HasAmbientTag(danger));
}

TEST_F(DwellerTargetingUpdateTest, TheGamepadFocusTagLastsUntilTheNextUpdate)
{
    const NameString& tag = GetDravonNameStringConstants().JustFocusedWithGamepadTag;
    // The constant must be filled in, or adding and looking for the tag would prove nothing.
    ASSERT_FALSE(tag.IsEmpty());
    m_dweller->entity->AddTag(tag);
    Update();
    EXPECT_FALSE(m_dweller->entity->HasTagName(tag));
}
} // namespace targetingupdatetest
