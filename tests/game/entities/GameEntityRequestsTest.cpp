/*
 * Checks the requests an entity sends when it is told to speak, move, stop, animate or fight. Each
 * call fills a record and sends it as the payload of a game event; a recording component notes the
 * event id and hands the payload to a handler, which copies it so that the test can look at it
 * after the call has returned. Some handlers also write an answer back into the payload. Later
 * tests follow the entity's links to shared objects, namely its current cell, the running scene,
 * the focus and the text replacements, and put that shared state back afterwards.
 */
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/shelter/DravonScene.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using Calls = std::vector<std::string>;

// An entity with one component that records the events it is given and
// hands their payloads to `onEvent`.
struct RecordedEntity
{
    DravonGameEntity entity;
    Calls calls;
    RecordingComponent* component = nullptr;

    explicit RecordedEntity(std::initializer_list<i32> events)
    {
        component = new RecordingComponent(calls, "c", events);
        entity.AddComponent(component);
    }
    // Installs the handler after the component has been added, so it can capture locals of the
    // test. A second call replaces the first handler.
    void OnEvent(std::function<void(DravonComponentHost&, i32, void*)> onEvent)
    {
        component->m_onEvent = std::move(onEvent);
    }
};
} // namespace

TEST(GameEntityRequests, SpeechRequestsFillTheirFieldsOverTheRequestDefaults)
{
    RecordedEntity speaker({DRAVON_EVENT_SPEAK});
    DravonGameEntity listener;
    DravonSpeechRequest last;
    speaker.OnEvent(
        [&](DravonComponentHost&, i32, void* payload)
        {
            const auto& request = *static_cast<DravonSpeechRequest*>(payload);
            // The same record receives all three requests. Without clearing it, the texts would
            // pile up and the last check would find four instead of two.
            last.Texts.Clear();
            for (i32 i = 0; i < request.Texts.Size(); ++i)
                last.Texts.Add(request.Texts[i]);
            last.ShowBubble = request.ShowBubble;
            last.Priority = request.Priority;
            last.Localized = request.Localized;
            last.Target = request.Target;
            last.KeepRepeats = request.KeepRepeats;
            last.MarkDuringSpeech = request.MarkDuringSpeech;
            last.MinVisibleTime = request.MinVisibleTime;
        });

    // The short form leaves the rest to the defaults: a bubble, localized text and priority 0.
    speaker.entity.Speak(NameString("Speech/Greeting"), &listener);
    ASSERT_EQ(last.Texts.Size(), 1);
    EXPECT_EQ(last.Texts[0], NameString("Speech/Greeting"));
    EXPECT_TRUE(last.ShowBubble);
    EXPECT_TRUE(last.Localized);
    EXPECT_EQ(last.Target.Get(), &listener);
    EXPECT_EQ(last.Priority, 0);

    // Each value differs from what the first request left in the record, for instance Localized
    // turns false and the target null, so a field that was not carried over would show up here.
    speaker.entity.SpeakWithAllOptions(NameString("Speech/Alarm"), 3, true, true, 2.5f, false, nullptr);
    EXPECT_EQ(last.Texts[0], NameString("Speech/Alarm"));
    EXPECT_EQ(last.Priority, 3);
    EXPECT_TRUE(last.MarkDuringSpeech);
    EXPECT_TRUE(last.KeepRepeats);
    EXPECT_FLOAT_EQ(last.MinVisibleTime, 2.5f);
    EXPECT_FALSE(last.Localized);
    EXPECT_EQ(last.Target.Get(), nullptr);

    DynarraySafe<NameString> keys;
    keys.Add(NameString("Speech/A"));
    keys.Add(NameString("Speech/B"));
    // Both keys travel in one request and keep their order. Priority is back at 0 after the 3
    // above, so nothing is carried from one request to the next.
    speaker.entity.SpeakTexts(keys);
    ASSERT_EQ(last.Texts.Size(), 2);
    EXPECT_EQ(last.Texts[1], NameString("Speech/B"));
    EXPECT_EQ(last.Priority, 0);
    EXPECT_EQ(speaker.calls, (Calls{"c:100", "c:100", "c:100"}));
}

TEST(GameEntityRequests, MoveRequestsCarryTheDestinationAndTheRequestDefaults)
{
    RecordedEntity walker(
        {DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_STOPMOVEMENT, DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE});
    DravonMoveRequest move;
    DravonStopMovementRecord stop;
    // Set to false so that the true checked later must have come with the stop event.
    stop.StopOrder = false;
    walker.OnEvent(
        [&](DravonComponentHost&, i32 eventId, void* payload)
        {
            // The payload is an untyped pointer, so the event id decides the cast. The else branch
            // fits because the component subscribes to just three events and both stop events
            // carry the same record. Another event in that list would need a branch of its own.
            if (eventId == DRAVON_EVENT_GOTOCELL)
                move = *static_cast<DravonMoveRequest*>(payload);
            else
                stop = *static_cast<DravonStopMovementRecord*>(payload);
        });

    walker.entity.GoTo(Vector(3.0f, 0.5f, 2.0f, 1.0f));
    // Row 3 of the matrix holds the position. Its z is the requested 2 plus the configured move
    // offset, while x and y pass through unchanged.
    const Vector destination = move.DestinationTransform[3];
    EXPECT_FLOAT_EQ(destination.x, 3.0f);
    EXPECT_FLOAT_EQ(destination.y, 0.5f);
    EXPECT_FLOAT_EQ(destination.z, 2.0f + GetDravonMainParams().m_moveInputOffset);
    EXPECT_EQ(move.DoorMode, 7u);
    EXPECT_FLOAT_EQ(move.SpeedMultiplier, 1.0f);
    EXPECT_FALSE(move.UseDestinationTransform);

    // A null action asks nothing; an action sends its stand transform.
    walker.entity.GoToAction(nullptr);
    Matrix stand;
    stand.LoadYRotation(90.0f);
    stand[3] = Vector(-4.0f, 0.0f, 4.0f, 1.0f);
    DravonItemEntity bed;
    bed.SetGlobalLocationMatrix(stand);
    // With a zero vector here, the action's stand transform equals the bed's own matrix, rotation
    // included, which is what the request is compared with.
    VCDravonItemAction action(&bed, "BedAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    walker.entity.GoToAction(&action);
    EXPECT_TRUE(move.UseDestinationTransform);
    EXPECT_EQ(move.DestinationTransform, stand);

    walker.entity.StopMovementWithGrace();
    EXPECT_TRUE(stop.StopOrder);
    EXPECT_EQ(stop.First, 0u);
    walker.entity.StopMovement();
    // Two entries of 38 stand for GoTo and the one real action, which proves that the null action
    // sent nothing. The stop with grace goes out as 58 and the plain stop as 57.
    EXPECT_EQ(walker.calls, (Calls{"c:38", "c:38", "c:58", "c:57"}));
}

TEST(GameEntityRequests, ASimpleAnimationOfTheCharacterWithHerOwnSetTakesHerPrefix)
{
    RecordedEntity actor({DRAVON_EVENT_PLAYSIMPLEANIMATION});
    DravonSimpleAnimationRequest seen;
    actor.OnEvent(
        [&](DravonComponentHost&, i32, void* payload)
        {
            auto* request = static_cast<DravonSimpleAnimationRequest*>(payload);
            seen = *request;
            // This answer is what makes PlaySimpleAnimation return true; without a listener it
            // returns false. The copy above is taken first, so it holds the request as it was
            // sent.
            request->Accepted = 1;
        });

    EXPECT_TRUE(actor.entity.PlaySimpleAnimation(NameString("Wave"), true, true));
    EXPECT_EQ(seen.Name, NameString("Wave"));
    EXPECT_TRUE(seen.Loop);
    EXPECT_EQ(seen.Pivot, 1);
    EXPECT_FLOAT_EQ(seen.Duration, -1.0f);
    EXPECT_FLOAT_EQ(seen.BlendTime, 0.0f);

    actor.entity.AddTag(NameString("Hedda"));
    actor.entity.PlaySimpleAnimation(NameString("Wave"), false, false);
    // The tag Hedda makes the entity put a lower-case prefix and a dash before the name, so Wave
    // is sent as hedda-Wave.
    EXPECT_EQ(seen.Name, NameString("hedda-Wave"));
    // The empty name ends the running animation, prefix or not.
    actor.entity.PlaySimpleAnimation(NameString(), false, false);
    EXPECT_TRUE(seen.Name.IsEmpty());
}

TEST(GameEntityRequests, CloseCombatAndComponentIdSendTheirRecords)
{
    RecordedEntity fighter({DRAVON_EVENT_ENTERCLOSECOMBATSTATE, DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
                            DRAVON_EVENT_GETCOMPONENTID});
    fighter.entity.SetGlobalPosition(Vector(6.0f, 0.0f, 4.0f, 1.0f));
    DravonCloseCombatStateInfo info;
    // Set to true beforehand, so the false expected below proves that the whole record was
    // replaced.
    info.Winner = true;
    fighter.OnEvent(
        [&](DravonComponentHost&, i32 eventId, void* payload)
        {
            if (eventId == DRAVON_EVENT_ENTERCLOSECOMBATSTATE)
                info = *static_cast<DravonCloseCombatStateInfo*>(payload);
            // Here the payload carries the answer back: the number written into it is what
            // GetComponentId returns.
            if (eventId == DRAVON_EVENT_GETCOMPONENTID)
                static_cast<DravonComponentIdQuery*>(payload)->ComponentId = 12;
        });

    fighter.entity.SetCloseCombat(true);
    EXPECT_EQ(info.Opponent, nullptr);
    EXPECT_EQ(info.Spot, fighter.entity.GetGlobalPosition());
    // Entering without further details sends no opponent, the entity's own position as the spot
    // and the x axis as the facing.
    EXPECT_EQ(info.Facing, Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(info.Winner);
    EXPECT_EQ(info.Mode, 0);
    fighter.entity.SetCloseCombat(false);
    EXPECT_EQ(fighter.entity.GetComponentId(NameString("DravonHPComponent")), 12);
    // The 12 in the last entry is the id of the component id event and merely happens to equal the
    // answer given above.
    EXPECT_EQ(fighter.calls, (Calls{"c:135", "c:136", "c:12"}));
}

TEST(GameEntityRequests, TheCharacterNameReplacementShowsTheDisplayName)
{
    RecordedEntity dweller({DRAVON_EVENT_GETPERSONALINFO_SIMPLE});
    dweller.OnEvent(
        [](DravonComponentHost&, i32, void* payload)
        {
            auto* info = static_cast<DravonPersonalInfo*>(payload);
            info->m_name = NameString("Characters/Hedda");
            const unichar custom[] = {'O', 'l', 'a'};
            // The custom name is added unit by unit without a closing zero, so the zero expected
            // further down must come from the replacement code.
            for (const unichar unit : custom)
                info->m_customName.Add(unit);
        });
    EXPECT_EQ(dweller.entity.GetDwellerName(), NameString("Characters/Hedda"));

    StringReplacementContainer& replacements = GetDefaultReplacementContainer();
    // The container is shared by the whole process. Clearing it first makes the count of one
    // meaningful, and clearing it at the end keeps the entry from later tests.
    replacements.Clear(false);
    dweller.entity.SetCharacterNameReplacement("Speaker");
    const DynarraySafe<StringReplacementEntry>* entries = replacements.GetEntries();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->Size(), 1);
    EXPECT_EQ((*entries)[0].Name, NameString("Speaker"));
    const unichar expected[] = {'O', 'l', 'a', 0};
    // Three letters and the closing zero make four units. The value is the custom name, although
    // GetDwellerName returned the name key.
    ASSERT_EQ((*entries)[0].WideValue.Size(), 4);
    EXPECT_EQ(std::memcmp((*entries)[0].WideValue.Data, expected, sizeof(expected)), 0);
    replacements.Clear(false);
}

TEST(GameEntityRequests, LeavingTheWorldCellTellsItsOccupantsAndItsOwnerOnce)
{
    // The leave depends on the running scene, so the test begins with a new one and replaces it
    // again at the end.
    DravonScene::StartNew();
    RecordedEntity leaver({DRAVON_EVENT_DWELLERLEAVESROOM});
    RecordedEntity other({DRAVON_EVENT_DWELLERLEAVESROOM});
    RecordedEntity owner({DRAVON_EVENT_DWELLERLEAVESROOM});
    void* heard = nullptr;
    owner.OnEvent([&](DravonComponentHost&, i32, void* payload) { heard = payload; });
    DravonCellDescriptor cell;
    cell.Owners.Add(SafePointer<Entity>(&owner.entity));
    cell.Occupants.Add(SafePointer<Entity>(&other.entity));
    cell.Occupants.Add(SafePointer<Entity>(&leaver.entity));

    leaver.entity.SetCurrentCell(&cell);
    EXPECT_EQ(leaver.entity.GetCurrentCell(), &cell);
    leaver.entity.LeaveWorldCell();
    // The first call has already cleared the current cell, so the second finds nothing to leave. A
    // repeated notice would add second entries to the call lists below.
    leaver.entity.LeaveWorldCell();
    EXPECT_EQ(leaver.entity.GetCurrentCell(), nullptr);
    // The leave goes through the running scene's world object; a scene
    // without one tells nobody and keeps the cell's list.
    if (GetRunningDravonScene()->GetDravonObject() != nullptr)
    {
        EXPECT_EQ(leaver.calls, (Calls{"c:2"}));
        EXPECT_EQ(other.calls, (Calls{"c:2"}));
        EXPECT_EQ(owner.calls, (Calls{"c:2"}));
        // The payload of the event is the leaving entity itself, which lets the owner know who
        // left.
        EXPECT_EQ(heard, &leaver.entity);
        // Only the leaver is taken off the list; the other occupant stays.
        EXPECT_EQ(cell.Occupants.Size(), 1);
    }
    else
    {
        EXPECT_TRUE(leaver.calls.empty() && other.calls.empty() && owner.calls.empty());
        EXPECT_EQ(cell.Occupants.Size(), 2);
    }
    DravonScene::StartNew();
}

TEST(GameEntityRequests, TheCurrentCellReadsNullOnceTheCellIsGone)
{
    DravonGameEntity entity;
    auto cell = std::make_unique<DravonCellDescriptor>();
    entity.SetCurrentCell(cell.get());
    cell.reset();
    EXPECT_EQ(entity.GetCurrentCell(), nullptr);
    // Leaving must cope with a cell that has been destroyed since it was set; the test passes if
    // the call simply returns.
    entity.LeaveWorldCell();
}

TEST(GameEntityRequests, UnfocusMovesTheFocusOnlyFromTheFocusedDweller)
{
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    DravonGameEntity focused;
    DravonGameEntity other;
    DravonScene& scene = DravonScene::StartNew();
    scene.AddDweller(&focused);
    scene.AddDweller(&other);
    // The focus data belongs to the game delegate and outlives this test, while both dwellers are
    // locals. That is why the focus is cleared and the scene replaced before they go out of scope.
    focus.SetFocusedDweller(&focused, false);

    // This dweller does not hold the focus, so its request must change nothing.
    other.Unfocus();
    EXPECT_EQ(focus.GetFocusedDweller(), &focused);
    focused.Unfocus();
    EXPECT_EQ(focus.GetFocusedDweller(), &other) << "the next dweller of the scene";

    focus.SetFocusedDweller(nullptr, false);
    DravonScene::StartNew();
}

TEST(GameEntityRequests, AnElementAttachedToAnEntityThatIsNotFocusedIsHiddenAtOnce)
{
    DravonGameEntity entity;
    UIElement element;
    // The element is shown first, so that finding it hidden afterwards can only be the effect of
    // attaching it.
    element.Show();
    ASSERT_TRUE(element.IsVisibleFlag());
    entity.AttachUIElement(&element);
    EXPECT_FALSE(element.IsVisibleFlag());
    // The element is declared after the entity and is destroyed before it, so it is detached while
    // both still exist.
    entity.DetachUIElement(&element);
    entity.AttachUIElement(nullptr);
}
