/*
 * Plays scripted sequences of calls on a shelter device and checks what each call leaves on its
 * workers, the other dwellers and the home. A test appends definitions to the global item
 * configuration, and a device finds its own through the name of its template. Starting work or
 * switching on creates running modifier entries, ticks turn elapsed seconds into game hours and
 * apply the whole intervals, and stopping removes entries or lets them wind back. Recorder
 * components write the raised events into one shared list. The fixture restores the day clock, the
 * configuration and the global state after each test.
 */
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonApplyRecoveryInfo.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// What shelter devices do while characters work them and while they are
// switched on: the running entries of their parameter modifiers, the ticks
// that apply them to the shelter's dwellers, its home and the workers, the
// instant effects and recovery notes, and the fuel they burn.
namespace itemdeviceworktest
{
using Modifier = DravonShelterItemParameterModifier;
using Heard = std::vector<std::string>;

// The template of the fixture devices: its full name is the one the test
// definitions give as their shelter item.
constexpr const char* kDeviceTemplateName = "Shelter/TestDevice";

NameString N(const char* text)
{
    return NameString(text);
}

// The %g format drops trailing zeros, so -1.5 is written as "-1.5" and the expected lines can be
// typed as they read.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// An in-memory template under a resource name of the test's choosing.
struct NamedTemplate : DravonItemEntityTemplate
{
    // The resource name is what ties a device to its definition: it has to equal the definition's
    // shelter item name, or the device behaves as one without a definition.
    explicit NamedTemplate(const char* name) { SetResourceName(name); }
};

// Writes into a shared list, prefixed by its entity's letter, every event
// a device raises on the characters and the home besides parameter writes:
// "A:recovery:Wounds:-1.5", "A:morale", "A:reset", "A:speak:Key1,Key2".
class DeviceEventRecorder : public DravonComponent
{
public:
    // The list belongs to the world and is only pointed to, so it has to outlive the recorder.
    // Only these four events are subscribed to; another event needs both an entry here and a case
    // in the handler.
    DeviceEventRecorder(char who, Heard* heard)
        : DravonComponent("DeviceEventRecorder", nullptr), m_who(who), m_heard(heard)
    {
        for (const i32 eventId : {DRAVON_EVENT_APPLYRECOVERY, DRAVON_EVENT_UPDATEMORALE,
                                  DRAVON_EVENT_RESET_DWELLER_STATE, DRAVON_EVENT_SPEAK})
            SubscribeTo(eventId);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The type behind the payload depends on the event, so each cast stays inside its own
        // case. Morale and reset are noted without looking at their payload.
        std::string line = std::string(1, m_who) + ":";
        switch (eventId)
        {
        case DRAVON_EVENT_APPLYRECOVERY:
        {
            const auto* recovery = static_cast<const DravonApplyRecoveryInfo*>(payload);
            line +=
                "recovery:" + std::string(recovery->ParameterName.c_str()) + ":" + Number(recovery->Modifier);
            break;
        }
        case DRAVON_EVENT_UPDATEMORALE:
            line += "morale";
            break;
        case DRAVON_EVENT_RESET_DWELLER_STATE:
            line += "reset";
            break;
        case DRAVON_EVENT_SPEAK:
        {
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            line += "speak:";
            // The texts of one request are joined in the order they were sent, so a test checks
            // their order and that they came in a single event: "A:speak:Stove/Bright,Stove/Warm".
            for (i32 i = 0; i < request->Texts.Size(); ++i)
                line += (i > 0 ? "," : "") + std::string(request->Texts[i].c_str());
            break;
        }
        default:
            // Leaves before the push, so an event without a case adds no half-written line.
            return;
        }
        m_heard->push_back(line);
    }

private:
    char m_who;
    Heard* m_heard;
};

// A modifier record, built up by its fields' names.
struct M
{
    // The interval is in game hours. The tests pass 0 and negative ones on purpose, so nothing is
    // checked here.
    M(u32 type, const char* parameter, float value, float interval)
    {
        r.m_parameterType = type;
        r.m_parameterName = N(parameter);
        r.m_value = value;
        r.m_timeInterval = interval;
    }
    // Switches the bound on as well as setting it, because 0 is a bound in its own right: Min(0)
    // stops a lowering effect at zero, while a record without the call has no minimum.
    M& Min(float bound)
    {
        r.m_modifierRangeMinEnabled = true;
        r.m_modifierActiveRangeMin = bound;
        return *this;
    }
    M& Max(float bound)
    {
        r.m_modifierRangeMaxEnabled = true;
        r.m_modifierActiveRangeMax = bound;
        return *this;
    }
    M& Resign(const char* key)
    {
        r.m_resignSpeech = N(key);
        return *this;
    }
    M& Interrupt(const char* key)
    {
        r.m_interruptSpeech = N(key);
        return *this;
    }
    // With no key given, the expected note stands under the parameter's name, as in
    // "Wounds:Notes/Healing"; with the key "Fun" it is "Fun:Notes/Played*".
    M& Recovery(const char* text, const char* key = "")
    {
        r.m_recoveryString = N(text);
        r.m_recoveryStringParameter = N(key);
        return *this;
    }
    // Caps the hours that a local recovery collects in its timer. With a value of -1 per 2 hours
    // and a cap of 3, the most it can report is -1 * 3 / 2 = -1.5.
    M& MaxHours(i32 hours)
    {
        r.m_maxRecoveryHours = hours;
        return *this;
    }
    Modifier r;
};

// The running scene of one case: dwellers 'A' (whose template halves what
// devices do to its "Tired") and 'B', the home 'H' and the device. Every
// event they hear goes into `heard`.
class ShelterWorld
{
public:
    // The multiplier is added before 'A' is initialised from the template. 'B' gets no template
    // and takes device effects in full, so one modifier of -10 on "Tired" takes 5 from 'A' and 10
    // from 'B' and shows both paths at once.
    ShelterWorld() : m_deviceTemplate(kDeviceTemplateName), m_workerTemplate("Characters/TestWorker")
    {
        DravonItemWorkerModifierMultiplierEntry half;
        half.m_parameterName = N("Tired");
        half.m_multiplier = 0.5f;
        m_workerTemplate.m_workerMultipliers.Add(half);
        m_a.InitFromTemplate(&m_workerTemplate, CompoundEntity::kCreationFlagNoParts);
        m_device.InitFromTemplate(&m_deviceTemplate, CompoundEntity::kCreationFlagNoParts);
        // The warnings are counted by the text "Device TestStove", so this name and that search
        // have to change together.
        m_device.SetName("TestStove");

        // The result is kept in a member because a fatal assertion cannot be used in a
        // constructor. Each test that makes a world has to check it before going on.
        EntityManager& manager = GetEntityManager();
        m_managerReady =
            manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f);
        // Made once the manager runs: entities made before it and then put
        // into its scene have left later scene loads of the same program
        // without their named entities.
        m_home = new DravonItemEntity;
        m_home->SetName("Home");
        // The scene finds its home among the item entities by kind.
        m_home->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
        // Hanging the home under the root hands it to the manager, which destroys it on closing;
        // m_home only points to it and must not be deleted here.
        m_home->SetParent(manager.GetRootEntity());
        DravonScene& scene = DravonScene::StartNew();
        for (DravonItemEntity* dweller : {&m_a, &m_b})
        {
            // Adds the dweller bit and keeps whatever groups the entity already has.
            dweller->SetGroup(dweller->GetGroup() | DRAVON_GROUP_DWELLER);
            scene.AddDweller(dweller);
        }
        // The device itself gets no recorder, so the expected lines cover what reaches the
        // characters and the home.
        m_a.AddComponent(new DeviceEventRecorder('A', &m_heard));
        m_b.AddComponent(new DeviceEventRecorder('B', &m_heard));
        m_home->AddComponent(new DeviceEventRecorder('H', &m_heard));
    }
    ~ShelterWorld()
    {
        // The scene ends before the entity manager closes and destroys the
        // home.
        DravonScene::StartNew();
        GetEntityManager().Close();
    }
    ShelterWorld(const ShelterWorld&) = delete;
    ShelterWorld& operator=(const ShelterWorld&) = delete;

    // 'A', 'B', 'H'; any other letter ('S') names the device itself.
    DravonItemEntity& Who(char who)
    {
        return who == 'A' ? m_a : who == 'B' ? m_b : who == 'H' ? *m_home : m_device;
    }
    // The recovery notes of a character: "key:text" ("*" after a short-form
    // one), "|" between them.
    std::string Notes(char who)
    {
        std::string notes;
        for (const DravonRecoveryInfoEntry& entry : Who(who).GetRecoveryInfos())
        {
            // Builds for example "Fun:Notes/Played*". The separator goes in front of each note but
            // the first, so an empty result means that there are no notes at all.
            notes +=
                (notes.empty() ? "" : "|") + std::string(entry.m_key.c_str()) + ":" + entry.m_text.c_str();
            if (entry.m_shortForm)
                notes += "*";
        }
        return notes;
    }
    Heard TakeHeard()
    {
        // The swap leaves the shared list empty, so each call returns just what was heard since
        // the previous one and a step does not see the events of earlier steps.
        Heard heard;
        heard.swap(m_heard);
        return heard;
    }

    bool m_managerReady = false;
    // Members are destroyed in reverse order, so the declaration order matters: the entities go
    // first, while the templates they were made from and the list their recorders point to still
    // exist.
    NamedTemplate m_deviceTemplate;
    NamedTemplate m_workerTemplate;
    Heard m_heard;
    DravonItemEntity m_a;
    DravonItemEntity m_b;
    DravonItemEntity* m_home = nullptr;
    DravonItemEntity m_device;
};

class ItemDeviceWork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main parameters, the item configuration and the delegate are shared by the whole
        // test program, so what a test changes is noted here and put back in TearDown.
        DravonMainParams& params = GetDravonMainParams();
        m_savedBeginHour = params.m_dayBeginHour;
        m_savedEndHour = params.m_dayEndHour;
        m_savedDuration = params.m_dayDurationInSeconds;
        // One real second is one game hour: 14 hours of day in 14 seconds.
        SetDaySeconds(14.0f);
        m_savedEntryCount = GetDravonItemConfig().GetEntries().Size();
        GetDravonGameDelegate().SetScavengeForTesting(false);
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_savedBeginHour;
        params.m_dayEndHour = m_savedEndHour;
        params.m_dayDurationInSeconds = m_savedDuration;
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Taking entries from the end leaves the earlier ones in place. It also clears up after a
        // fatal assertion, which leaves the test before its own removal is reached.
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
    }

    // Fixes the day at 7 to 21, which is 14 game hours, and varies its real length. 14 seconds
    // make one second an hour, 28 make two seconds an hour, and 0 leaves no clock to convert with.
    static void SetDaySeconds(float seconds)
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = 7;
        params.m_dayEndHour = 21;
        params.m_dayDurationInSeconds = seconds;
    }
    // A definition for the shelter item `shelterItem`, appended to the item
    // configuration until the test ends.
    static DravonItemElementConfig& AddDefinition(const char* name, const char* shelterItem,
                                                  const std::vector<M>& modifiers = {})
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // The returned reference points into the growing array, and a further definition may move
        // the entries. Callers therefore finish with one definition before they add the next.
        DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
        definition.m_name = N(name);
        definition.m_shelterItemName = N(shelterItem);
        for (const M& modifier : modifiers)
            definition.m_paramModifiers.Add(modifier.r);
        return definition;
    }

    u32 m_savedBeginHour = 0;
    u32 m_savedEndHour = 0;
    float m_savedDuration = 0.0f;
    i32 m_savedEntryCount = 0;
};

// The two ticks differ in the second argument of TickModifiers: TickCumulativeOnly passes false, a
// tick that is not full.
enum class Op
{
    Begin,
    End,
    EndInterrupted,
    Tick,
    TickCumulativeOnly,
    On,
    Off,
};

struct Value
{
    char who;
    const char* parameter;
    float value;
};

// One call on the device and what it leaves: checks with their defaults
// (-1, null) are not made; `heard` and `warnings` always are.
struct Step
{
    Op op;
    char who = 0;
    float seconds = 0.0f;
    i32 entries = -1;
    // Has three states: -1 leaves the returned value unchecked, 0 expects false and 1 expects
    // true. Only ticks return something, so it has meaning only for them.
    i32 answer = -1;
    std::vector<Value> values;
    Heard heard;
    const char* notesA = nullptr;
    i32 warnings = 0;
    // Compared after each step as well, so a step that leaves it out states that the device is not
    // scheduled for removal.
    bool destroyed = false;
};

struct Case
{
    const char* what;
    std::vector<M> modifiers;
    std::vector<Value> start;
    std::vector<Step> steps;
    // Stands last with a default, so a case that does not need it can leave it out of its braces.
    bool destroyOnUse = false;
};

constexpr u32 kTriggered = Modifier::kTypeTriggered;
constexpr u32 kWorked = Modifier::kTypeWorked;
constexpr u32 kLocal = Modifier::kTypeLocal;
constexpr u32 kCumulative = Modifier::kTypeTriggeredCumulative;
constexpr u32 kLocalRecovery = Modifier::kTypeLocalRecovery;
constexpr u32 kInstant = Modifier::kTypeInstant;
constexpr u32 kOnComplete = Modifier::kTypeInstantOnComplete;

// In the first case one second is one hour. After 1.5 hours one whole interval has passed:
// "Warmth" goes from 10 to 15, "Tired" from 30 to 25 for 'A' and to 20 for 'B', and half an hour
// stays in the timers. Two more hours make 2.5, so two intervals are applied and "Warmth" ends at
// 25: a worked effect that is still below its maximum when the tick begins may pass it. The
// recovery timer would reach 3.5 but stops at 3, which gives the reported -1.5.
TEST_F(ItemDeviceWork, TicksApplyEachModifierTypeToItsTargetsAndAnswerOnceTheLastRangedEffectIsDone)
{
    // The answer of a tick marks a moment, not a state. In the second case "Warmth" goes 12, 17,
    // 22 against a maximum of 20 and "Light" 2, 7, 12 against 10, so both are done on the second
    // tick and it alone answers true. The third tick still raises "Warmth" to 27 but answers
    // false. In the first case no tick answers true, because "Tired" of 'A' is still at 15 when
    // "Warmth" has passed its limit.
    const std::vector<Case> cases = {
        {"two workers: the entries come with the first and go with the second; the local effect is scaled by "
         "the worker's template and the recovery timer stops at its cap",
         {M(kWorked, "Warmth", 5, 1).Max(20), M(kLocal, "Tired", -10, 1).Min(0),
          M(kLocalRecovery, "Wounds", -1, 2).Min(0).MaxHours(3).Recovery("Notes/Healing")},
         {{'A', "Tired", 30},
          {'B', "Tired", 30},
          {'A', "Wounds", 5},
          {'B', "Wounds", 5},
          {'A', "Warmth", 10},
          {'B', "Warmth", 10},
          {'H', "Warmth", 10}},
         {{.op = Op::Begin, .who = 'A', .entries = 3, .notesA = "Wounds:Notes/Healing"},
          {.op = Op::Begin, .who = 'B', .entries = 3},
          {.op = Op::Tick,
           .seconds = 1.5f,
           .answer = 0,
           .values = {{'A', "Warmth", 15},
                      {'B', "Warmth", 15},
                      {'H', "Warmth", 15},
                      {'A', "Tired", 25},
                      {'B', "Tired", 20},
                      {'H', "Tired", 0}}},
          {.op = Op::Tick,
           .seconds = 2.0f,
           .answer = 0,
           .values = {{'H', "Warmth", 25}, {'A', "Tired", 15}, {'B', "Tired", 0}}},
          {.op = Op::End, .who = 'A', .entries = 3, .heard = {"A:recovery:Wounds:-1.5"}, .notesA = ""},
          {.op = Op::End, .who = 'B', .entries = 0, .heard = {"B:recovery:Wounds:-1.5"}},
          {.op = Op::Tick, .seconds = 1.0f, .entries = 0, .answer = 0, .values = {{'H', "Warmth", 25}}}}},

        {"the tick on which the last ranged effect reaches its limit answers true, once, and every worker "
         "says "
         "what ended, each line once",
         {M(kWorked, "Warmth", 5, 1).Max(20).Interrupt("Stove/Warm"),
          M(kWorked, "Light", 5, 1).Max(10).Interrupt("Stove/Bright")},
         {{'A', "Warmth", 12},
          {'B', "Warmth", 12},
          {'H', "Warmth", 12},
          {'A', "Light", 2},
          {'B', "Light", 2},
          {'H', "Light", 2}},
         {{.op = Op::Begin, .who = 'A'},
          {.op = Op::Begin, .who = 'B', .entries = 2},
          {.op = Op::Tick, .seconds = 1.0f, .answer = 0, .values = {{'A', "Warmth", 17}, {'H', "Light", 7}}},
          {.op = Op::Tick,
           .seconds = 1.0f,
           .answer = 1,
           .values = {{'H', "Warmth", 22}, {'B', "Light", 12}},
           .heard = {"A:speak:Stove/Bright,Stove/Warm", "B:speak:Stove/Bright,Stove/Warm"}},
          // The device keeps acting while it is worked; only the answer
          // tells its script to stop.
          {.op = Op::Tick, .seconds = 1.0f, .answer = 0, .values = {{'H', "Warmth", 27}}}}},

        {"an instant effect reaches each character once per device; its note comes at every start and goes "
         "at "
         "every end",
         {M(kInstant, "Morale", 3, 1).Recovery("Notes/Played", "Fun")},
         {},
         {{.op = Op::Begin,
           .who = 'A',
           .entries = 0,
           .values = {{'A', "Morale", 3}},
           .heard = {"A:morale"},
           .notesA = "Fun:Notes/Played*"},
          {.op = Op::End, .who = 'A', .notesA = ""},
          {.op = Op::Begin, .who = 'A', .values = {{'A', "Morale", 3}}, .notesA = "Fun:Notes/Played*"},
          {.op = Op::Begin,
           .who = 'B',
           .values = {{'B', "Morale", 3}, {'A', "Morale", 3}},
           .heard = {"B:morale"}},
          {.op = Op::End, .who = 'A', .notesA = ""},
          {.op = Op::End, .who = 'B', .values = {{'B', "Morale", 3}}}}},

        {"an effect on completion acts only at an uninterrupted end, once",
         {M(kOnComplete, "Morale", 2, 1).Recovery("Notes/Crafting")},
         {},
         {{.op = Op::Begin, .who = 'A', .values = {{'A', "Morale", 0}}, .notesA = "Morale:Notes/Crafting*"},
          {.op = Op::EndInterrupted, .who = 'A', .values = {{'A', "Morale", 0}}, .notesA = ""},
          {.op = Op::Begin, .who = 'A', .notesA = "Morale:Notes/Crafting*"},
          {.op = Op::End, .who = 'A', .values = {{'A', "Morale", 2}}, .heard = {"A:morale"}, .notesA = ""},
          {.op = Op::Begin, .who = 'A'},
          {.op = Op::End, .who = 'A', .values = {{'A', "Morale", 2}}, .notesA = ""}}},

        {"a tick that is not full advances only the cumulative entries",
         {M(kTriggered, "Heat", 1, 1), M(kCumulative, "Spirit", 1, 1).Max(10),
          M(kWorked, "Warmth", 1, 1).Max(100)},
         {},
         {{.op = Op::On, .entries = 2},
          {.op = Op::Begin, .who = 'A', .entries = 3},
          {.op = Op::TickCumulativeOnly,
           .seconds = 2.0f,
           .answer = 0,
           .values = {{'A', "Spirit", 2}, {'H', "Spirit", 2}, {'H', "Heat", 0}, {'H', "Warmth", 0}}},
          {.op = Op::Tick,
           .seconds = 1.0f,
           .answer = 0,
           .values = {{'H', "Spirit", 3}, {'H', "Heat", 1}, {'H', "Warmth", 1}}}}},

        {"a triggered modifier applies its whole intervals to the shelter and keeps the rest in its timer",
         {M(kTriggered, "Heat", 2, 1)},
         {},
         {{.op = Op::On, .entries = 1},
          {.op = Op::Tick,
           .seconds = 2.5f,
           .answer = 0,
           .values = {{'A', "Heat", 4}, {'B', "Heat", 4}, {'H', "Heat", 4}, {'S', "Heat", 0}}},
          {.op = Op::Tick, .seconds = 0.5f, .answer = 0, .values = {{'H', "Heat", 6}}}}},

        {"a raising cumulative modifier is held by its maximum while on, then winds back and vanishes when "
         "off",
         {M(kCumulative, "Spirit", 2, 1).Max(5)},
         {},
         {{.op = Op::On, .entries = 1},
          {.op = Op::Tick, .seconds = 4.0f, .values = {{'A', "Spirit", 5}, {'H', "Spirit", 5}}},
          {.op = Op::Off, .entries = 1},
          {.op = Op::Tick, .seconds = 1.0f, .entries = 1, .values = {{'H', "Spirit", 3}}},
          {.op = Op::Tick, .seconds = 1.0f, .entries = 1, .values = {{'H', "Spirit", 1}}},
          {.op = Op::Tick,
           .seconds = 1.0f,
           .entries = 0,
           .values = {{'H', "Spirit", 0}, {'B', "Spirit", 0}}}}},

        {"a lowering cumulative modifier is held by its minimum and winds back up to nothing",
         {M(kCumulative, "Cold", -2, 1).Min(-3)},
         {},
         {{.op = Op::On},
          {.op = Op::Tick, .seconds = 2.0f, .values = {{'H', "Cold", -3}}},
          {.op = Op::Off},
          {.op = Op::Tick, .seconds = 1.0f, .entries = 1, .values = {{'H', "Cold", -1}}},
          {.op = Op::Tick, .seconds = 1.0f, .entries = 0, .values = {{'H', "Cold", 0}}}}},

        {"switching off and on leaves one entry per triggered and cumulative modifier, the winding one "
         "keeping "
         "its value",
         {M(kTriggered, "Heat", 1, 1), M(kCumulative, "Spirit", 2, 1).Max(5)},
         {},
         {{.op = Op::On, .entries = 2},
          {.op = Op::Tick, .seconds = 2.0f, .values = {{'H', "Spirit", 4}, {'H', "Heat", 2}}},
          {.op = Op::Off, .entries = 1},
          {.op = Op::Tick, .seconds = 1.0f, .values = {{'H', "Spirit", 2}, {'H', "Heat", 2}}},
          {.op = Op::On, .entries = 2},
          {.op = Op::Tick, .seconds = 1.0f, .values = {{'H', "Spirit", 4}, {'H', "Heat", 3}}},
          {.op = Op::Off, .entries = 1},
          {.op = Op::On, .entries = 2},
          {.op = Op::On, .entries = 2}}},

        {"a modifier without a positive time interval is skipped with a warning naming the device",
         {M(kTriggered, "Heat", 1, 0), M(kTriggered, "Light", 1, 1),
          M(kLocalRecovery, "Wounds", -1, -2).Min(0).Recovery("Notes/Healing")},
         {{'A', "Wounds", 5}},
         {{.op = Op::On, .entries = 2},
          {.op = Op::Begin, .who = 'A', .entries = 3},
          {.op = Op::Tick,
           .seconds = 1.0f,
           .answer = 0,
           .values = {{'H', "Heat", 0}, {'H', "Light", 1}},
           .warnings = 2},
          {.op = Op::End, .who = 'A', .entries = 2, .notesA = "", .warnings = 1}}},

        {"a device destroyed on use resets its worker's state and leaves the scene when he stops",
         {M(kInstant, "Morale", 1, 1)},
         {},
         {{.op = Op::Begin, .who = 'A', .heard = {"A:morale"}},
          {.op = Op::End, .who = 'A', .heard = {"A:reset"}, .destroyed = true}},
         true},
    };

    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        DravonItemElementConfig& definition =
            AddDefinition("TestDeviceItem", kDeviceTemplateName, test.modifiers);
        // The reference stays valid through the round, as nothing else is appended to the
        // configuration before the entry is removed at its end.
        definition.m_destroyOnUse = test.destroyOnUse;
        {
            // The inner block ends the world, and with it the device, before the device's
            // definition is taken out of the configuration.
            ShelterWorld world;
            ASSERT_TRUE(world.m_managerReady);
            // The 'H' values are read from m_home, so they mean something only if the scene
            // applies the effects to that same entity.
            ASSERT_EQ(GetRunningDravonScene()->GetHomeEntity(), world.m_home);
            for (const Value& start : test.start)
                world.Who(start.who).WriteParameterValue(N(start.parameter), start.value);
            DravonItemEntity& device = world.m_device;
            for (size_t i = 0; i < test.steps.size(); ++i)
            {
                const Step& step = test.steps[i];
                SCOPED_TRACE("step " + std::to_string(i + 1));
                // Made anew for each step, so the warnings are counted per call. With two
                // modifiers lacking a positive interval, the tick warns twice, while the end of
                // work warns once, for the recovery it has to settle.
                LogCapture log;
                bool answer = false;
                switch (step.op)
                {
                case Op::Begin:
                    // The first worker brings the entries of the worked and local modifiers and a
                    // second adds none. Instant effects make no entry: "Morale" goes to 3 at the
                    // first start and stays there when the same character starts again, although
                    // the note comes back each time.
                    device.BeginWork(&world.Who(step.who));
                    break;
                case Op::End:
                case Op::EndInterrupted:
                    // The second argument tells an interrupted end from a finished one. An effect
                    // on completion leaves "Morale" at 0 after the interruption, raises it to 2 at
                    // the next finished end and does not add to it at a later one. Its note goes
                    // in either case. Worked and local entries stay until the last worker has
                    // left.
                    device.EndWork(&world.Who(step.who), step.op == Op::EndInterrupted);
                    break;
                case Op::Tick:
                case Op::TickCumulativeOnly:
                    // When the tick is not full, the other entries do not even collect time: after
                    // 2 such hours "Spirit" is at 2, and the next full hour brings "Heat" and
                    // "Warmth" to 1, not 3.
                    answer = device.TickModifiers(step.seconds, step.op == Op::Tick);
                    break;
                case Op::On:
                case Op::Off:
                    // Switching off drops a triggered entry at once but keeps a cumulative one
                    // until its effect is undone. With +2 an hour and a maximum of 5, four hours
                    // give 5 instead of 8; once off it winds to 3, to 1 and then to 0, stopping
                    // there instead of at -1, and the entry goes. Switching on midway takes up the
                    // winding entry again and adds no second one.
                    device.TurnOn(step.op == Op::On);
                    break;
                }
                if (step.entries >= 0)
                    EXPECT_EQ(device.GetParameterModifiers().Size(), step.entries);
                if (step.answer >= 0)
                    EXPECT_EQ(answer, step.answer == 1);
                // The letter and parameter are added to the message, because one step may check
                // several targets and the trace names only the case and the step. 'S' reads the
                // device itself, which a triggered effect on the shelter leaves at 0.
                for (const Value& value : step.values)
                    EXPECT_FLOAT_EQ(world.Who(value.who).GetParameterValue(N(value.parameter)), value.value)
                        << value.who << " " << value.parameter;
                // Compared even when the step lists nothing, so an unexpected event fails the
                // step. Taking the list also clears it for the next one.
                EXPECT_EQ(world.TakeHeard(), step.heard);
                if (step.notesA != nullptr)
                    EXPECT_EQ(world.Notes('A'), step.notesA);
                EXPECT_EQ(log.Count("Device TestStove"), step.warnings) << log.All();
                EXPECT_EQ(GetRunningDravonScene()->IsScheduledForKill(&device), step.destroyed);
            }
        }
        // Takes away the entry added at the top of the round. The cases share one item name and
        // one template name, so a leftover would stand beside the next case's definition.
        GetDravonItemConfig().GetEntries().RemoveAt(GetDravonItemConfig().GetEntries().Size() - 1);
    }
}

// The activity test on the side of the modifier's sign, over the shelter's
// targets for worked effects and over the asking worker for local ones; the
// lines of a fulfilled device, each once; the game hours left per entry
// and the real seconds until everything is done.
TEST_F(ItemDeviceWork, FulfilmentAndTheTimeLeftFollowTheRangeOnTheSideOfEachModifiersSign)
{
    // The set has one modifier of each of three kinds. "Heat" rises towards a maximum of 0 and has
    // not been set, so it is already at its limit and does not hold the answer back.
    AddDefinition("TestDeviceItem", kDeviceTemplateName,
                  {M(kWorked, "Warmth", 5, 2).Max(20).Resign("Stove/Done"),
                   M(kLocal, "Tired", -10, 1).Min(0).Resign("Bed/Rested"),
                   M(kTriggered, "Heat", 1, 1).Max(0)});
    ShelterWorld world;
    ASSERT_TRUE(world.m_managerReady);
    DravonItemEntity& device = world.m_device;
    // A value exactly at the bound counts as fulfilled, so 20 is enough for a maximum of 20.
    for (const char who : {'A', 'B', 'H'})
        world.Who(who).WriteParameterValue(N("Warmth"), 20.0f);
    world.m_a.WriteParameterValue(N("Tired"), 10.0f);
    world.m_b.WriteParameterValue(N("Tired"), 30.0f);

    // 'A' is at 10 and the effect lowers towards 0, so there is work left even though "Warmth" is
    // done everywhere.
    EXPECT_FALSE(device.AreParamModifiersFullfilled(&world.m_a, false));
    world.m_a.WriteParameterValue(N("Tired"), 0.0f);
    EXPECT_TRUE(device.AreParamModifiersFullfilled(&world.m_a, false));
    EXPECT_EQ(world.TakeHeard(), Heard{});
    // The second argument asks for the lines to be spoken. The same question with false a moment
    // earlier gave the same answer in silence.
    EXPECT_TRUE(device.AreParamModifiersFullfilled(&world.m_a, true));
    EXPECT_EQ(world.TakeHeard(), Heard{"A:speak:Stove/Done,Bed/Rested"});
    // Local effects are judged by the worker who asks, so the same device is done for 'A' and not
    // for 'B'. A negative answer speaks nothing, even when speech is asked for.
    EXPECT_FALSE(device.AreParamModifiersFullfilled(&world.m_b, true)) << "B is still tired";
    // A worked effect needs all its targets at the limit; one degree short at the home is enough
    // to turn the answer for 'A', whose own values are both done.
    world.m_home->WriteParameterValue(N("Warmth"), 19.0f);
    EXPECT_FALSE(device.AreParamModifiersFullfilled(&world.m_a, true)) << "the home is still cold";
    EXPECT_EQ(world.TakeHeard(), Heard{});

    // Game hours left for one target: the rest of the running interval and
    // the further whole intervals the value needs.
    const struct
    {
        const char* what;
        M modifier;
        float value;
        float timer;
        float hours;
    } times[] = {
        {"raising, two intervals to go, half of one run", M(kWorked, "Warmth", 5, 2).Max(20), 10, 0.5f, 3.5f},
        {"raising, a part of an interval counts whole", M(kWorked, "Warmth", 3, 1).Max(10), 9, 0, 1},
        {"raising, at its maximum", M(kWorked, "Warmth", 5, 2).Max(20), 20, 0, 0},
        {"raising, a timer past its interval", M(kWorked, "Warmth", 5, 1).Max(20), 19, 3, 0},
        {"lowering, 2.5 intervals count as 3", M(kLocal, "Tired", -4, 1).Min(0), 10, 0.25f, 2.75f},
        {"lowering, at its minimum", M(kLocal, "Tired", -4, 1).Min(0), 0, 0, 0},
        {"raising with only a minimum", M(kWorked, "Warmth", 5, 1).Min(0), 1, 0, 0},
        {"lowering with only a maximum", M(kLocal, "Tired", -4, 1).Max(100), 10, 0, 0},
        {"of value 0", M(kLocal, "Tired", 0, 1).Min(0), 10, 0, 0},
    };
    DravonItemElementConfig& definition =
        GetDravonItemConfig().GetEntries()[GetDravonItemConfig().GetEntries().Size() - 1];
    for (const auto& test : times)
    {
        // The case's modifier is put into the first place of the live definition, and the entry
        // below keeps its defaults apart from the timer, so it has to refer to that first place.
        definition.m_paramModifiers[0] = test.modifier.r;
        world.m_a.WriteParameterValue(test.modifier.r.m_parameterName, test.value);
        DravonItemParameterModifierEntry entry;
        entry.m_timer = test.timer;
        // The count is the intervals needed, rounded up, times the interval, less the time already
        // run. From 10 to 20 by 5 takes 2 intervals of 2 hours, so 4 - 0.5 = 3.5. From 10 to 0 by
        // 4 takes 2.5, counted as 3, so 3 - 0.25 = 2.75. A timer of 3 against one 1-hour interval
        // would give -2 and is held at 0. Without a bound on the side the value moves to, or with
        // a value of 0, there is nothing to wait for.
        EXPECT_FLOAT_EQ(device.GetTimeToFulfilModifier(&world.m_a, entry), test.hours) << test.what;
    }
    // The table overwrote the first modifier, so the worked one is put back before work begins and
    // entries are made from it.
    definition.m_paramModifiers[0] = M(kWorked, "Warmth", 5, 2).Max(20).r;

    // The longest time over the worked entry's targets and the local entry's
    // worker, in real seconds: here two real seconds make a game hour.
    SetDaySeconds(28.0f);
    // The time is taken from running entries and not from the definition, so it is 0 before anyone
    // has begun work, although "Warmth" and "Tired" have bounds.
    EXPECT_FLOAT_EQ(device.CountTimeToFullfillParamModifiers(&world.m_a), 0.0f) << "nothing runs yet";
    device.BeginWork(&world.m_a);
    device.BeginWork(&world.m_b);
    // The values are set after both have begun, and those the table left on 'A' are replaced.
    // "Warmth" of 'B' is still 20 from the start of the test, so among the worked targets only the
    // home has something left.
    world.m_a.WriteParameterValue(N("Warmth"), 20.0f);
    world.m_home->WriteParameterValue(N("Warmth"), 18.0f);
    world.m_a.WriteParameterValue(N("Tired"), 25.0f);
    world.m_b.WriteParameterValue(N("Tired"), 0.0f);
    // The home needs one 2-hour interval, A three 1-hour ones.
    EXPECT_FLOAT_EQ(device.CountTimeToFullfillParamModifiers(&world.m_a), 6.0f);
    // For 'B' only the home's single interval is left: 2 hours at two seconds each make 4. For 'A'
    // the longer wait wins: 25 by 10 takes 3 intervals of one hour, so 6 seconds, counted with the
    // modifier's full value and not with the half that the template of 'A' lets through.
    EXPECT_FLOAT_EQ(device.CountTimeToFullfillParamModifiers(&world.m_b), 4.0f);
    // Without a day clock no game time passes, and none is answered.
    SetDaySeconds(0.0f);
    EXPECT_FLOAT_EQ(device.CountTimeToFullfillParamModifiers(&world.m_a), 0.0f);
}

// A device without a definition, or any device while the game scavenges,
// keeps only its workers list; stopping someone who is not working it
// changes nothing.
TEST_F(ItemDeviceWork, WithoutADefinitionOrWhileScavengingADeviceOnlyKeepsItsWorkers)
{
    AddDefinition("TestDeviceItem", kDeviceTemplateName,
                  {M(kWorked, "Warmth", 5, 1).Max(20), M(kTriggered, "Heat", 1, 1),
                   M(kInstant, "Morale", 3, 1).Recovery("Notes/Played")})
        .m_destroyOnUse = true;
    ShelterWorld world;
    ASSERT_TRUE(world.m_managerReady);
    // No definition names this as its shelter item, so the device made from it has nothing to look
    // up.
    NamedTemplate plainTemplate("Shelter/NoSuchItem");
    DravonItemEntity plain;
    plain.InitFromTemplate(&plainTemplate, CompoundEntity::kCreationFlagNoParts);

    plain.BeginWork(&world.m_a);
    plain.TurnOn(true);
    EXPECT_EQ(plain.GetWorkers().Size(), 1);
    EXPECT_TRUE(plain.IsTurnedOn());
    EXPECT_TRUE(plain.GetParameterModifiers().IsEmpty());
    EXPECT_FALSE(plain.TickModifiers(5.0f));
    // With no modifiers there is nothing unfinished, so the answer is true rather than false, and
    // nothing is spoken although speech is asked for.
    EXPECT_TRUE(plain.AreParamModifiersFullfilled(&world.m_a, true));
    EXPECT_FLOAT_EQ(plain.CountTimeToFullfillParamModifiers(&world.m_a), 0.0f);
    plain.EndWork(&world.m_a, false);
    EXPECT_TRUE(plain.GetWorkers().IsEmpty());

    // From here on the device does have a definition, with effects of three kinds; only the
    // scavenging state keeps them from acting.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    DravonItemEntity& device = world.m_device;
    device.BeginWork(&world.m_a);
    device.TurnOn(true);
    EXPECT_EQ(device.GetWorkers().Size(), 1);
    EXPECT_TRUE(device.IsTurnedOn());
    EXPECT_TRUE(device.GetParameterModifiers().IsEmpty());
    EXPECT_EQ(world.Notes('A'), "");
    // Asks whether the parameter was written at all. Reading its value would not tell an untouched
    // parameter from one written as 0.
    EXPECT_FALSE(world.m_a.IsParameterSet(N("Morale")));
    // 'B' has not begun work, so the call must leave 'A' on the list.
    device.EndWork(&world.m_b, false);
    EXPECT_EQ(device.GetWorkers().Size(), 1);
    device.EndWork(&world.m_a, false);
    EXPECT_TRUE(device.GetWorkers().IsEmpty());
    EXPECT_FALSE(GetRunningDravonScene()->IsScheduledForKill(&device)) << "destroyed on use only at home";
    EXPECT_EQ(world.TakeHeard(), Heard{});

    GetDravonGameDelegate().SetScavengeForTesting(false);
    // The game is home again and the definition says destroy on use, so only the missing worker
    // can keep the device. This guards the order in EndWork: someone who is not on the list must
    // not set off the effects of an end.
    device.EndWork(&world.m_a, false);
    EXPECT_FALSE(GetRunningDravonScene()->IsScheduledForKill(&device)) << "A no longer works it";
}

TEST_F(ItemDeviceWork, FuelIsRefilledFromTheShelterStockAndBurnsInGameHours)
{
    AddDefinition("TestWood", "");
    DravonItemElementConfig& stove = AddDefinition("TestStoveItem", kDeviceTemplateName);
    // One load costs 2 pieces of wood and lasts 6 game hours. The fields are set before the lamp
    // is added, since the reference may not survive the next growth of the list.
    stove.m_fuelResourceItem = N("TestWood");
    stove.m_fuelResourceCount = 2;
    stove.m_fuelTimeAmount = 6.0f;
    stove.m_looseFuelOnBreak = true;
    DravonItemElementConfig& lamp = AddDefinition("TestLampItem", "Shelter/TestLamp");
    lamp.m_fuelTimeAmount = 3.0f;
    AddDefinition("TestChairItem", "Shelter/TestChair");
    // Two real seconds make a game hour.
    SetDaySeconds(28.0f);
    // The shared stock of the global state, which TearDown empties again.
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    NamedTemplate stoveTemplate(kDeviceTemplateName);
    NamedTemplate lampTemplate("Shelter/TestLamp");
    NamedTemplate chairTemplate("Shelter/TestChair");
    NamedTemplate plainTemplate("Shelter/NoSuchItem");
    DravonItemEntity device;
    DravonItemEntity lampDevice;
    DravonItemEntity chair;
    DravonItemEntity plain;
    device.InitFromTemplate(&stoveTemplate, CompoundEntity::kCreationFlagNoParts);
    lampDevice.InitFromTemplate(&lampTemplate, CompoundEntity::kCreationFlagNoParts);
    chair.InitFromTemplate(&chairTemplate, CompoundEntity::kCreationFlagNoParts);
    plain.InitFromTemplate(&plainTemplate, CompoundEntity::kCreationFlagNoParts);

    // Short of the resource: nothing changes.
    ASSERT_GE(stock.AddItems(N("TestWood"), 1), 0);
    // One piece of the two needed: the refill is refused as a whole and the piece stays in stock.
    // The full load still reads as its initial 1, not as the 6 of the definition.
    EXPECT_FALSE(device.RefillFuel());
    EXPECT_FLOAT_EQ(device.GetFuelLeft(), 0.0f);
    EXPECT_FLOAT_EQ(device.GetMaxFuel(), 1.0f);
    EXPECT_EQ(stock.GetItemCount(N("TestWood")), 1);
    EXPECT_FALSE(device.HasFuel());

    ASSERT_GE(stock.AddItems(N("TestWood"), 2), 0);
    // Called without an amount, the refill takes the 6 hours of the definition. The stock goes
    // from 1 + 2 = 3 to 1.
    EXPECT_TRUE(device.RefillFuel());
    EXPECT_EQ(stock.GetItemCount(N("TestWood")), 1);
    EXPECT_FLOAT_EQ(device.GetFuelLeft(), 6.0f);
    EXPECT_FLOAT_EQ(device.GetMaxFuel(), 6.0f);
    EXPECT_TRUE(device.HasFuel());

    // 4 real seconds burn 2 game hours; 10 more would burn 5, but the 4 left
    // last 8 seconds.
    EXPECT_FLOAT_EQ(device.UseFuel(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(device.GetFuelLeft(), 4.0f);
    EXPECT_FLOAT_EQ(device.GetFuelProgress(), 4.0f / 6.0f);
    // The answer is the real seconds that were actually burnt, not those asked for, so a caller
    // can tell that the fuel ran out partway through the tick.
    EXPECT_FLOAT_EQ(device.UseFuel(10.0f), 8.0f);
    EXPECT_FLOAT_EQ(device.GetFuelLeft(), 0.0f);
    EXPECT_FALSE(device.HasFuel());
    EXPECT_FLOAT_EQ(device.UseFuel(2.0f), 0.0f) << "nothing left to burn";

    // A refill of nothing: a full load of 0, progress 0 (not 0 / 0).
    ASSERT_GE(stock.AddItems(N("TestWood"), 1), 0);
    // The cost does not depend on the amount: 1 + 1 = 2 pieces are taken even for a load of 0
    // hours.
    EXPECT_TRUE(device.RefillFuel(0.0f));
    EXPECT_EQ(stock.GetItemCount(N("TestWood")), 0);
    EXPECT_FLOAT_EQ(device.GetMaxFuel(), 0.0f);
    EXPECT_FLOAT_EQ(device.GetFuelProgress(), 0.0f);

    // A given amount, and a break that loses the fuel.
    ASSERT_GE(stock.AddItems(N("TestWood"), 2), 0);
    // The given amount also becomes the full load, so 2.5 of 2.5 reads as a progress of 1 rather
    // than as a share of the definition's 6.
    EXPECT_TRUE(device.RefillFuel(2.5f));
    EXPECT_FLOAT_EQ(device.GetFuelProgress(), 1.0f);
    device.BreakFuelUse();
    EXPECT_FLOAT_EQ(device.GetFuelLeft(), 0.0f);

    // A device burning no resource refills freely and keeps its fuel on a
    // break; one whose definition has no fuel amount needs none.
    EXPECT_TRUE(lampDevice.RefillFuel());
    EXPECT_FLOAT_EQ(lampDevice.GetFuelLeft(), 3.0f);
    // The lamp's definition does not ask for fuel to be lost on a break, so the same call that
    // emptied the stove leaves the 3 hours here.
    lampDevice.BreakFuelUse();
    EXPECT_FLOAT_EQ(lampDevice.GetFuelLeft(), 3.0f);
    // The need comes from the definition and not from what is left: the stove is empty here and
    // the lamp is full, and both answer true.
    EXPECT_TRUE(device.NeedsFuel());
    EXPECT_TRUE(lampDevice.NeedsFuel());
    EXPECT_FALSE(chair.NeedsFuel());
    EXPECT_FALSE(plain.NeedsFuel());
    // Without a definition even a given amount is refused, so such a device cannot gain fuel.
    EXPECT_FALSE(plain.RefillFuel(5.0f));
    EXPECT_FLOAT_EQ(plain.GetFuelLeft(), 0.0f);
}
} // namespace itemdeviceworktest
