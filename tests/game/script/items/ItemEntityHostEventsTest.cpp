// The item rows that ask the entity's components through one host event:
// what each answers when nothing listens and what it hands back when a
// component answers, and what the components are told (the user, the
// shelter's global inventory, the numbers and flags the script gave).
#include "ItemScriptHost.h"

#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/DravonParameterEvents.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/shelter/DravonGlobalState.h"

#include <cstdio>
#include <string>
#include <vector>

namespace itementityhostevents
{
using Answer = AnsweringComponent::AnswerFunction;

// The cast is unchecked, so `T` must be the type the event is really raised with; a wrong `T`
// still compiles and reads the memory as something else. The result is a reference into the
// payload itself, so what an answering lambda assigns lands in the object `payload` points at,
// where the row can read it back. A null payload must not come here, because the pointer is
// dereferenced.
template <typename T> T& As(void* payload)
{
    return *static_cast<T*>(payload);
}

// `%g` drops trailing zeros, so 2.5 becomes "2.5" and 1.0 becomes "1", and the expected texts
// below are written that way. `std::to_string` would give "2.500000" instead. At six significant
// digits the longest result fits well within 32 characters.
std::string Printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// Tests here may append entries to the item config, which outlives a single test. The fixture
// remembers how many entries there were and cuts the list back to that count, so additions must go
// at the end; an entry changed or removed in place is not restored.
class ItemEntityHostEvents : public ItemScriptHost
{
protected:
    void SetUp() override
    {
        ItemScriptHost::SetUp();
        // Counted before the test body runs, so whatever the body adds lies past this index.
        m_savedEntryCount = GetDravonItemConfig().GetEntries().Size();
    }
    void TearDown() override
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Entries go from the back, which leaves the indices of the earlier ones alone. With N
        // saved and one item added the loop runs once; with none added it doesn't run.
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        ItemScriptHost::TearDown();
    }

    i32 m_savedEntryCount = 0;
};

// One host-event row: the script call on `device`, the event it raises,
// what the answering component writes, and the answer as `tostring` shows
// it without a component and with the answering one.
struct HostEventCase
{
    // An expression, not a statement: it is pasted between the brackets of `tostring(...)`, so a
    // concatenation works here as well as a plain call.
    const char* call;
    // Used twice: as the event the component answers and as the one entry expected in its `heard`
    // list.
    i32 eventId;
    // Receives the raw payload and writes the reply into it; it returns nothing to the row.
    Answer answer;
    const char* withoutComponent;
    const char* answered;
};

// Each case runs on two fresh devices, first with no component and then with one that answers. The
// two expected texts differ in every case, so a row that ignored the component's reply would fail
// the second check.
TEST_F(ItemEntityHostEvents, EachRowAnswersItsDefaultAloneAndWhatAComponentLeavesOtherwise)
{
    // The crafted products' store a crafter hands out: one loaf whose
    // definition carries the take icon.
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    DravonItemElementConfig& bread = entries[entries.Grow(1, true)];
    bread.m_name = NameString("ScriptBread");
    // The icon cases expect exactly these values back, "4" and "[CraftIcons]", reached through the
    // crafted item's name and its config entry.
    bread.m_takeCraftedIconIndex = 4;
    bread.m_takeCraftedIconTextureName = NameString("CraftIcons");
    // `store` hands out the address of this local, so it has to stay alive while the cases run.
    DravonInventoryContainer crafted;
    // A negative result counts as a refusal. Stopping here keeps an empty store from showing up
    // later as a puzzling icon failure.
    ASSERT_GE(crafted.AddItems(NameString("ScriptBread"), 1), 0);
    ASSERT_EQ(crafted.GetElements().Size(), 1);

    // Rows that answer true by themselves need a component that says false, and the other way
    // round; a reply equal to the default would prove nothing.
    const Answer refuseCrafting = [](void* p) { As<DravonContinueCraftingRequest>(p).Answer = false; };
    const Answer refuseEnabled = [](void* p) { As<DravonCrafterEnabledQuery>(p).Answer = false; };
    const Answer allowEnabled = [](void* p) { As<DravonCrafterEnabledQuery>(p).Answer = true; };
    const Answer allowAsk = [](void* p) { As<DravonCraftingAskQuery>(p).Answer = true; };
    const Answer store = [&crafted](void* p) { As<DravonCraftedItemsQuery>(p).CraftedItems = &crafted; };
    // Payloads come in three shapes: a struct with a field for the reply, the bare value itself
    // (`float`, `NameString`), and `DravonActionEventData`, whose `Value` is another untyped
    // pointer and needs a second cast to the type the row expects. The two progress rows share one
    // event, and each lambda sets just the field its row reads.
    const std::vector<HostEventCase> cases = {
        {"device:ContinueCrafting(nil)", DRAVON_EVENT_BEGINORCONTINUECRAFTING, refuseCrafting, "true",
         "false"},
        {"device:ContinueUpgrading(nil)", DRAVON_EVENT_BEGINORCONTINUEUPGRADING, refuseCrafting, "true",
         "false"},
        {"device:GetCraftingProgress()", DRAVON_EVENT_GETCRAFTINGPROGRESS,
         [](void* p) { As<DravonCraftingProgressQuery>(p).Progress = 0.25f; }, "-1", "0.25"},
        {"device:IsCraftingProgressUndetermined()", DRAVON_EVENT_GETCRAFTINGPROGRESS,
         [](void* p) { As<DravonCraftingProgressQuery>(p).Undetermined = true; }, "false", "true"},
        {"device:IsUsingCrafterEnabled(nil)", DRAVON_EVENT_ISUSINGCRAFTERENABLED, refuseEnabled, "true",
         "false"},
        {"device:IsUpgradingEnabled(nil)", DRAVON_EVENT_ISUPGRADEENABLED, refuseEnabled, "true", "false"},
        {"device:IsTakingCraftedItemsEnabled()", DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED, allowEnabled,
         "false", "true"},
        {"device:CanTakeCraftedItems(nil)", DRAVON_EVENT_CANTAKECRAFTEDITEMS, allowAsk, "false", "true"},
        {"device:CanCraftAnything(nil)", DRAVON_EVENT_CANCRAFTANYTHING, allowAsk, "false", "true"},
        {"device:CanCancelCrafting(nil)", DRAVON_EVENT_CANCANCELCRAFTING, allowAsk, "false", "true"},
        {"device:GetCraftedItemIconIndex()", DRAVON_EVENT_GETCRAFTEDITEMS, store, "-1", "4"},
        // The texture text is "" (not nil) while nothing is crafted.
        {"'[' .. device:GetCraftedItemIconTextureName() .. ']'", DRAVON_EVENT_GETCRAFTEDITEMS, store, "[]",
         "[CraftIcons]"},
        {"device:GetConsumeTimeOfFirstCraftedItem()", DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM,
         [](void* p) { As<float>(p) = 2.5f; }, "0", "2.5"},
        {"device:GetNameOfFirstCraftedItem()", DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM,
         [](void* p) { As<NameString>(p) = NameString("ScriptBread"); }, "nil", "ScriptBread"},
        {"device:GetComponentIconIndex(3)", DRAVON_EVENT_GETCOMPONENT_ICONINDEX,
         [](void* p) { *static_cast<i32*>(As<DravonActionEventData>(p).Value) = 7; }, "-1", "7"},
        {"device:GetComponentIconTextureName(3)", DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME,
         [](void* p) { *static_cast<NameString*>(As<DravonActionEventData>(p).Value) = NameString("Icons"); },
         "nil", "Icons"},
        {"device:IsAnimBlocked(3)", DRAVON_EVENT_IS_ANIMATION_BLOCKED,
         [](void* p) { *static_cast<bool*>(As<DravonActionEventData>(p).Value) = true; }, "false", "true"},
        {"device:AddFuel(2)", DRAVON_EVENT_ADDFUEL,
         [](void* p) { As<DravonAddFuelRequest>(p).Accepted = true; }, "false", "true"},
        {"device:GetFuel()", DRAVON_EVENT_GETFUEL, [](void* p) { As<float>(p) = 3.5f; }, "0", "3.5"},
    };

    for (const HostEventCase& test : cases)
    {
        SCOPED_TRACE(test.call);
        // `tostring` turns booleans, numbers and nil into text, so one string comparison serves
        // all rows. The fractions used, such as 0.25 and 2.5, are exact in binary and print
        // without rounding noise.
        const std::string probe = std::string("tostring(") + test.call + ")";
        MakeItem("device");
        EXPECT_EQ(Text(probe.c_str()), test.withoutComponent) << "nothing answers";

        // A second item under the same script global, so the same call text now reaches the entity
        // that carries the component.
        DravonItemEntity& device = MakeItem("device");
        AnsweringComponent& component = AddAnsweringComponent(device, {{test.eventId, test.answer}});
        EXPECT_EQ(Text(probe.c_str()), test.answered) << "a component answers";
        // The whole list is compared, so raising the event twice fails just as not raising it
        // does.
        EXPECT_EQ(component.heard, std::vector<std::string>{std::to_string(test.eventId)})
            << "the row raised its event once";
    }
}

// One call and the line its event's payload makes (see the recorder below).
struct ToldCase
{
    const char* call;
    // In the order the events are raised; `TickParameters` expects two lines, the tick first and
    // the sync after it.
    std::vector<std::string> told;
};

// One device with one recording component serves all cases. The handlers write no reply; each
// turns its payload into a line of text in `told`, which is then compared with the lines the case
// expects.
TEST_F(ItemEntityHostEvents, TheComponentsAreToldWhatTheScriptGave)
{
    DravonItemEntity& device = MakeItem("device");
    DravonItemEntity& worker = MakeItem("worker");
    // Compared by address, so "global" means this very container and not one with equal contents.
    DravonInventoryContainer* global = &GetDravonGlobalState().GetGlobalInventory();
    std::vector<std::string> told;
    // Held as the base type because the payloads are cast from `void*` to `DravonGameEntity`; both
    // sides of the comparison must be pointers to the same type of object.
    const DravonGameEntity* workerEntity = &worker;
    // A payload that is an entity, or an entity field of one.
    const auto who = [&](const void* entity) -> std::string
    {
        // "someone else" is kept apart from "nobody", so a wrong entity and a missing one give
        // different failures.
        return entity == nullptr                                              ? "nobody"
               : static_cast<const DravonGameEntity*>(entity) == workerEntity ? "worker"
                                                                              : "someone else";
    };
    const auto line = [&](i32 eventId, const std::string& text)
    { told.push_back(std::to_string(eventId) + " " + text); };
    const auto crafting = [&](i32 eventId)
    {
        // `eventId` is captured by copy because the parameter is gone once this outer lambda
        // returns, while the handler runs much later. The rest are locals of the test and can be
        // held by reference.
        return [&, eventId](void* p)
        {
            auto& request = As<DravonContinueCraftingRequest>(p);
            line(eventId, who(request.Operator) + (request.Inventory == global ? " global" : " other"));
        };
    };
    const auto ask = [&](i32 eventId)
    { return [&, eventId](void* p) { line(eventId, who(As<DravonCraftingAskQuery>(p).Asker)); }; };
    const auto component = [&](i32 eventId)
    {
        return [&, eventId](void* p)
        {
            const auto& data = As<DravonActionEventData>(p);
            line(eventId, std::to_string(data.ComponentId));
        };
    };
    // Some events carry the entity or the inventory as the payload pointer itself. Their handlers
    // pass `p` on or compare it without `As`, so a null payload is simply reported as "nobody".
    AddAnsweringComponent(
        device,
        {
            {DRAVON_EVENT_BEGINORCONTINUECRAFTING, crafting(DRAVON_EVENT_BEGINORCONTINUECRAFTING)},
            {DRAVON_EVENT_BEGINORCONTINUEUPGRADING, crafting(DRAVON_EVENT_BEGINORCONTINUEUPGRADING)},
            {DRAVON_EVENT_CANCRAFTANYTHING, ask(DRAVON_EVENT_CANCRAFTANYTHING)},
            {DRAVON_EVENT_CANCANCELCRAFTING, ask(DRAVON_EVENT_CANCANCELCRAFTING)},
            {DRAVON_EVENT_CANTAKECRAFTEDITEMS, ask(DRAVON_EVENT_CANTAKECRAFTEDITEMS)},
            {DRAVON_EVENT_TAKECRAFTEDITEMS, [&](void* p) { line(DRAVON_EVENT_TAKECRAFTEDITEMS, who(p)); }},
            {DRAVON_EVENT_CANCELCRAFTING,
             [&](void* p) { line(DRAVON_EVENT_CANCELCRAFTING, p == global ? "global" : "other"); }},
            {DRAVON_EVENT_TICKCRAFTING, [&](void* p) { line(DRAVON_EVENT_TICKCRAFTING, who(p)); }},
            {DRAVON_EVENT_CRAFTINGINTERRUPTED,
             [&](void* p) { line(DRAVON_EVENT_CRAFTINGINTERRUPTED, who(p)); }},
            {DRAVON_EVENT_GETCOMPONENT_ICONINDEX, component(DRAVON_EVENT_GETCOMPONENT_ICONINDEX)},
            {DRAVON_EVENT_IS_ANIMATION_BLOCKED, component(DRAVON_EVENT_IS_ANIMATION_BLOCKED)},
            {DRAVON_EVENT_ADDFUEL,
             [&](void* p)
             {
                 const auto& request = As<DravonAddFuelRequest>(p);
                 line(DRAVON_EVENT_ADDFUEL, Printed(request.Amount) + (request.Force ? " forced" : " plain"));
             }},
            {DRAVON_EVENT_BLOCKENTITY, [&](void* p)
             { line(DRAVON_EVENT_BLOCKENTITY, std::to_string(As<DravonBlockEntityRequest>(p).Block)); }},
            {DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY,
             [&](void* p) { line(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, As<bool>(p) ? "true" : "false"); }},
            {DRAVON_EVENT_TICKPARAMETERS,
             [&](void* p)
             {
                 const auto& request = As<DravonTickParametersRequest>(p);
                 // The `std::string` is needed: both conditionals yield plain character pointers,
                 // which can't be added together.
                 line(DRAVON_EVENT_TICKPARAMETERS,
                      std::string(request.Flag ? "true" : "false") +
                          (request.LockedStates == &device.GetLockedStates() ? " locked" : " other"));
             }},
            {DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS,
             [&](void* p) { line(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, who(p)); }},
            {DRAVON_EVENT_SETSTAMINAPARAMS,
             [&](void* p)
             {
                 std::string values;
                 // Prints the whole array, including values the script left out: six arguments
                 // give "1,2,3,4,5,6,0,", where the last 0 is the seventh value. The trailing
                 // comma is part of the expected text.
                 for (const float value : As<DravonStaminaParams>(p).Values)
                     values += Printed(value) + ",";
                 line(DRAVON_EVENT_SETSTAMINAPARAMS, values);
             }},
            {DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS,
             [&](void* p)
             {
                 std::string values;
                 for (const float value : As<DravonMovementSpeedMultipliers>(p).Multipliers)
                     values += Printed(value) + ",";
                 line(DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, values);
             }},
        });

    // Builds the same "id text" form as `line` above; the two must change together.
    const auto E = [](i32 eventId, const char* text) { return std::to_string(eventId) + " " + text; };
    // For -2.7 the expected -2 tells truncation from rounding down, which would give -3. `Block()`
    // without an argument is told as 0, and `AddFuel()` as an amount of 1, not forced.
    const std::vector<ToldCase> cases = {
        {"device:ContinueCrafting(worker)", {E(DRAVON_EVENT_BEGINORCONTINUECRAFTING, "worker global")}},
        {"device:ContinueUpgrading(worker)", {E(DRAVON_EVENT_BEGINORCONTINUEUPGRADING, "worker global")}},
        // Anything but an entity is nobody.
        {"device:ContinueCrafting(Vector:Instance(1, 2, 3, 4))",
         {E(DRAVON_EVENT_BEGINORCONTINUECRAFTING, "nobody global")}},
        {"device:CanCraftAnything(worker)", {E(DRAVON_EVENT_CANCRAFTANYTHING, "worker")}},
        {"device:CanCancelCrafting(worker)", {E(DRAVON_EVENT_CANCANCELCRAFTING, "worker")}},
        {"device:CanTakeCraftedItems(17)", {E(DRAVON_EVENT_CANTAKECRAFTEDITEMS, "nobody")}},
        {"device:TakeCraftedItems(worker)", {E(DRAVON_EVENT_TAKECRAFTEDITEMS, "worker")}},
        {"device:CancelCrafting()", {E(DRAVON_EVENT_CANCELCRAFTING, "global")}},
        {"device:TickCrafting()", {E(DRAVON_EVENT_TICKCRAFTING, "nobody")}},
        {"device:OnCraftingInterrupted()", {E(DRAVON_EVENT_CRAFTINGINTERRUPTED, "nobody")}},
        {"device:GetComponentIconIndex(5)", {E(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, "5")}},
        // Integer arguments take the one integer rule: NaN and values out
        // of every range are 0, others truncate toward zero.
        {"device:GetComponentIconIndex(0 / 0)", {E(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, "0")}},
        {"device:GetComponentIconIndex(1e300)", {E(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, "0")}},
        {"device:IsAnimBlocked(-2.7)", {E(DRAVON_EVENT_IS_ANIMATION_BLOCKED, "-2")}},
        {"device:AddFuel()", {E(DRAVON_EVENT_ADDFUEL, "1 plain")}},
        {"device:AddFuel(2.5, true)", {E(DRAVON_EVENT_ADDFUEL, "2.5 forced")}},
        {"device:Block(true)", {E(DRAVON_EVENT_BLOCKENTITY, "1")}},
        {"device:Block()", {E(DRAVON_EVENT_BLOCKENTITY, "0")}},
        {"device:SolveParameterDependency(true)", {E(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, "true")}},
        {"device:TickParameters()",
         {E(DRAVON_EVENT_TICKPARAMETERS, "false locked"), E(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, "nobody")}},
        {"device:SetStaminaParams(1, 2, 3, 4, 5, 6)", {E(DRAVON_EVENT_SETSTAMINAPARAMS, "1,2,3,4,5,6,0,")}},
        {"device:SetMovementSpeedMultipliers(0.5, 1, 1.5, 2)",
         {E(DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, "0.5,1,1.5,2,")}},
    };
    for (const ToldCase& test : cases)
    {
        SCOPED_TRACE(test.call);
        // The recorder is shared by all cases, so lines left from the previous call would
        // otherwise come first in this one's list.
        told.clear();
        // The call runs as a statement and its return value is dropped. A script error ends the
        // whole test here, whereas a mismatch below lets the remaining cases run.
        ASSERT_TRUE(Run(test.call));
        EXPECT_EQ(told, test.told);
    }
}
} // namespace itementityhostevents
