// The placement modes' shared base over the two-storey room fixture: the
// snapping search, entering and leaving, the pad's spots, drags, keys and
// the buttons.
#include "PlacementRoomFixture.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/input/DravonInputTap.h"
#include "game/ui/input/DravonMouseGameInputController.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace placementbasetest
{
using placementfixture::At;
using placementfixture::kUpperZ;
using placementfixture::PlacementRoomFixture;

// The base with the crafting mode's way of moving the ghost, recording the
// moves and confirmations.
class TestPlacementMode : public DravonGameInputModeShelterItemPlacementBase
{
public:
    using DravonGameInputModeShelterItemPlacementBase::BuildSpotList;
    using DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase;
    using DravonGameInputModeShelterItemPlacementBase::MoveToNearestSpot;

    void SetGhost(DravonItemEntity* ghost) { m_ghost = ghost; }
    void SetMovedItem(DravonItemEntity* item) { m_movedItem = item; }
    void SetModeElement(UIElement* element) { m_modeElement = element; }
    void MoveGhostTo(bool valid, const Vector& position) override
    {
        DravonGameInputModeShelterItemPlacementBase::MoveGhostTo(valid, position);
        moves.push_back({valid, position});
        if (DravonItemEntity* ghost = GetGhost())
            ghost->SetGlobalPosition(position);
    }
    void Confirm() override { ++confirms; }

    struct Move
    {
        bool valid;
        Vector position;
    };
    std::vector<Move> moves;
    int confirms = 0;
};

class PlacementBase : public PlacementRoomFixture
{
protected:
    void SetUp() override
    {
        PlacementRoomFixture::SetUp();
        mode = std::make_unique<TestPlacementMode>(controller);
        DravonCraftRequest request;
        request.ItemIndex = BenchDefinitionIndex;
        request.Operator = &m_ada;
        mode->Setup(request);
    }
    void TearDown() override
    {
        mode.reset();
        PlacementRoomFixture::TearDown();
    }

    // A ghost of `width` the mode holds.
    DravonItemEntity* Ghost(float width)
    {
        DravonItemEntity* ghost = CreateGhost(width);
        mode->SetGhost(ghost);
        return ghost;
    }

    std::unique_ptr<TestPlacementMode> mode;
};

// What the searches rely on of the fixture, through the real services: the
// tower is out of reach, the Store is taken by the crate.
TEST_F(PlacementRoomFixture, TheTowerIsOutOfReachAndTheStoreTaken)
{
    DravonNewMovementComponentEdgeEvaluator rules;
    Dynarray<i32> areas;
    Scene().GetDravonObject()->CollectReachableFloorAreas(1.0f, 0.0f, 0, areas, &rules);
    ASSERT_EQ(areas.Size(), 2);
    EXPECT_GE(areas.Find(0), 0);
    EXPECT_GE(areas.Find(1), 0);
    EXPECT_EQ(Room("Store")->GetOccupant(), Crate);
    EXPECT_EQ(Room("Kitchen")->GetOccupant(), nullptr);
    EXPECT_EQ(Room("Pantry")->FindConstructionNeighbourLeft(NameString(kWorkshopTag)), Room("Hall"));
    EXPECT_EQ(Room("Loft")->FindConstructionNeighbourLeft(NameString()), Room("Attic"));
}

TEST_F(PlacementBase, TheGhostSnapsToTheNearestReachableFreeStretchOfItsTag)
{
    struct Case
    {
        const char* what;
        float width;
        const char* tag;
        bool movingCrate;
        Vector point;
        bool found;
        float x, z;
    };
    const Case cases[] = {
        {"a narrow bench in the Kitchen", 1.0f, kWorkshopTag, false, At(1.3f, 0, 0), true, 1.0f, 0.0f},
        {"the Hall, off its middle", 2.0f, kWorkshopTag, false, At(3.0f, 0, 0), true, 3.5f, 0.0f},
        {"too wide for the Hall: Kitchen and Hall", 4.0f, kWorkshopTag, false, At(3.0f, 0, 0), true, 2.25f,
         0.0f},
        {"too wide for the Pantry: widened left over the Hall", 3.5f, kWorkshopTag, false, At(5.0f, 0, 0),
         true, 4.75f, 0.0f},
        {"wider than every stretch", 8.0f, kWorkshopTag, false, At(3.0f, 0, 0), false, 0, 0},
        {"the Store is taken by the crate", 1.0f, "Storage", false, At(8.5f, 0, 0), false, 0, 0},
        {"but not for the crate itself", 1.0f, "Storage", true, At(8.5f, 0, 0), true, 8.5f, 0.0f},
        {"upstairs over the stairs", 1.0f, kWorkshopTag, false, At(1.0f, 0, kUpperZ), true, 1.5f, kUpperZ},
        {"the Loft has no workshop tag", 1.0f, kWorkshopTag, false, At(4.0f, 0, kUpperZ), false, 0, 0},
        {"without a tag any room", 1.0f, "", false, At(4.0f, 0, kUpperZ), true, 4.0f, kUpperZ},
        {"the Closet takes no construction", 1.0f, "", false, At(5.6f, 0, kUpperZ), true, 4.0f, kUpperZ},
        {"nobody reaches the Tower", 1.0f, kWorkshopTag, false, At(9.0f, 0, kUpperZ), false, 0, 0},
        {"farther than the snapping distance", 1.0f, kWorkshopTag, false, At(1.0f, 0, 1.8f), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetBenchDeploymentTag(c.tag);
        DravonItemEntity* ghost = Ghost(c.width);
        mode->SetMovedItem(c.movingCrate ? Crate : nullptr);
        Vector out(-1.0f, -1.0f, -1.0f, 1.0f);
        ASSERT_EQ(mode->FindPlacementSpot(c.point, out), c.found);
        if (c.found)
        {
            EXPECT_FLOAT_EQ(out.x, c.x);
            EXPECT_FLOAT_EQ(out.z, c.z);
        }
        GetEntityManager().DestroyEntity(ghost);
    }
    // Without a ghost there is nothing to fit.
    Vector out;
    EXPECT_FALSE(mode->FindPlacementSpot(At(1.0f, 0, 0), out));
}

// Halfway between the Kitchen's place (1) and the Hall's (3.5) both are
// as near; the room the scene gathers later wins.
TEST_F(PlacementBase, OnEqualDistanceTheLaterGatheredRoomWins)
{
    Ghost(1.0f);
    const Vector point = At(2.25f, 0, 0);
    NearEntitiesGatherer gatherer(GetEntityManager().GetEntityGrid());
    gatherer._InitWithinExtents(DRAVON_GROUP_ROOM, point, 1.0f, 1.0f, 1.0f);
    i32 kitchen = -1;
    i32 hall = -1;
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        kitchen = gatherer.GetEntity(i) == Room("Kitchen") ? i : kitchen;
        hall = gatherer.GetEntity(i) == Room("Hall") ? i : hall;
    }
    ASSERT_GE(kitchen, 0);
    ASSERT_GE(hall, 0);
    Vector out;
    ASSERT_TRUE(mode->FindPlacementSpot(point, out));
    EXPECT_FLOAT_EQ(out.x, hall > kitchen ? 3.5f : 1.0f);
}

TEST_F(PlacementBase, TheRoomsPlacementOffsetMovesTheSpotAndTheDebugSwitchNamesEveryRoom)
{
    Room("Kitchen")->m_localConstructionOffset = Vector(0.25f, 0.0f, 0.5f, 0.0f);
    Ghost(1.0f);
    GetDravonMainParams().m_debugLogsCrafingLocations = true;
    LogCapture log;
    Vector out;
    ASSERT_TRUE(mode->FindPlacementSpot(At(1.0f, 0, 0), out));
    EXPECT_FLOAT_EQ(out.x, 1.25f);
    EXPECT_FLOAT_EQ(out.z, 0.5f);
    EXPECT_EQ(log.Count("DebugLogsCrafingLocations Room Kitchen: construction 1, tag 1, occupied 0 by none, "
                        "reachable 1, floor area 0"),
              1)
        << log.All();

    log.Clear();
    SetBenchDeploymentTag("Storage");
    EXPECT_FALSE(mode->FindPlacementSpot(At(8.5f, 0, 0), out));
    EXPECT_EQ(log.Count("Room Store: construction 1, tag 1, occupied 1 by Crate"), 1) << log.All();
}

TEST_F(PlacementBase, EnteringHidesTheHudPausesTheGameAndHidesIndicatorsLeavingBringsThemBack)
{
    ASSERT_FALSE(GetGame().IsGameplayPaused());
    mode->OnEnter();
    EXPECT_EQ(services.calls, std::vector<std::string>{"HideHud"});
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    EXPECT_TRUE(Scene().AreIndicatorsHidden());
    EXPECT_EQ(mode->GetCurrentSpotIndex(), 0);
    EXPECT_EQ(mode->GetGhost(), nullptr);

    DravonItemEntity* ghost = Ghost(1.0f);
    SafePointer<DravonItemEntity> watch(ghost);
    mode->OnExit();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"HideHud", "ShowHud"}));
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    EXPECT_FALSE(Scene().AreIndicatorsHidden());
    EXPECT_TRUE(watch.IsNull()) << "the ghost is deleted";
    EXPECT_EQ(mode->GetWorkingDweller(), nullptr);
    EXPECT_FALSE(controller.IsHudHidden());

    // A game the player paused stays paused afterwards.
    GetGame().PauseGameplay(true);
    mode->OnEnter();
    mode->OnExit();
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    GetGame().PauseGameplay(false);
}

// Mouse input reaches the mode through the controller's own key handling.
TEST_F(PlacementBase, SpaceIsSwallowedAndEscapeCancelsStopsTheDwellerAndKeepsTheFocus)
{
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntriesContainer::EnableSoundsPlay(true);
    SoundEntryParams entry;
    entry.Attenuate = true;
    entry.AddSound("not_placed.ogg");
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("UI_WorkshopItemNotPlaced", entry));
    SoundCommandLog sounds;
    sounds.Clear();
    int stops = 0;
    struct StopRecorder : DravonComponent
    {
        explicit StopRecorder(int& count) : m_count(count) { SubscribeTo(DRAVON_EVENT_STOPCURRENTACTION); }
        void HandleGameEvent(DravonComponentHost&, i32, void*, void*) override { ++m_count; }
        int& m_count;
    };
    m_ada.AddComponent(new StopRecorder(stops));
    Focus(m_ada);

    DravonMouseGameInputController mouse;
    mouse.Init();
    auto placing = std::make_unique<TestPlacementMode>(mouse);
    DravonCraftRequest request;
    request.Operator = &m_ada;
    placing->Setup(request);
    TestPlacementMode* watched = placing.get();
    mouse.SetModeSlot(DravonGameInputController::kModeCrafting, std::move(placing));
    mouse.RequestInputMode(DravonGameInputController::kModeCrafting, 0);
    mouse.UpdateInput();
    ASSERT_EQ(mouse.GetCurrentMode(), watched);

    services.keyDown = DravonInputController::kKeySpace;
    mouse.ProcessPointer();
    for (const std::string& call : services.calls)
        EXPECT_NE(call, "TogglePause");
    EXPECT_EQ(stops, 0);

    services.keyDown = DravonInputController::kKeyEscape;
    mouse.ProcessPointer();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Focused(), &m_ada);
    u32 played = 0;
    for (const QueuedSoundCommand& play : sounds.Of(kSoundCommandPlay))
        played += play.Name == "not_placed.ogg" ? 1u : 0u;
    EXPECT_EQ(played, 1u);
    for (const std::string& call : services.calls)
        EXPECT_NE(call, "OpenPanel InGameMenu") << "Escape opens no menu while placing";
    mouse.UpdateInput();
    EXPECT_EQ(mouse.GetCurrentModeIndex(), DravonGameInputController::kModeStandard);
    mouse.Shutdown();
    SoundEntriesContainer::RemoveAllSoundEntries();
}

// A mode left without its panel (no ghost could be made, or the placement
// mode's exit button has no cancel) still lets the pad out with B.
TEST_F(PlacementBase, BWithoutACancelButtonStillLeavesTheMode)
{
    ASSERT_EQ(mode->GetModeElement(), nullptr);
    services.padDown.insert(GetGamepadActionButton(GAMEPAD_ACTION_BACK));
    EXPECT_TRUE(mode->ProcessGamepad());
    EXPECT_TRUE(controller.IsModeSwitchPending());
    EXPECT_EQ(mode->confirms, 0);
}

// A panel with OK and cancel wired as a placement mode wires them.
class PlacementPanel : public PlacementBase
{
protected:
    void SetUp() override
    {
        PlacementBase::SetUp();
        panel = new UIElement();
        panel->SetName("ShelterItemPlacement");
        ok = new UIButton();
        ok->SetName("BUTTON_OK");
        panel->AddChild(ok);
        auto* cancel = new UIButton();
        cancel->SetName("BUTTON_CANCEL");
        panel->AddChild(cancel);
        panel->FindButtonAndAddCallback("BUTTON_OK", mode.get(), &PlacementPanel::OnClick, UIEVENT_CLICK,
                                        DravonGameInputModeShelterItemPlacementBase::kButtonOk, true);
        panel->FindButtonAndAddCallback("BUTTON_CANCEL", mode.get(), &PlacementPanel::OnClick, UIEVENT_CLICK,
                                        DravonGameInputModeShelterItemPlacementBase::kButtonCancel, true);
        mode->SetModeElement(panel);
    }
    void TearDown() override
    {
        mode->Cleanup();
        PlacementBase::TearDown();
    }
    static void OnClick(SafePointerRoot* target, UIEventInfo* info)
    {
        static_cast<TestPlacementMode*>(target)->OnButton(static_cast<i32>(info->userData));
    }

    UIElement* panel = nullptr;
    UIButton* ok = nullptr;
};

TEST_F(PlacementPanel, ThePadsSpotsCycleAlongAndAcrossFloorsWithTheStickLatch)
{
    services.gamepad = true;
    Ghost(1.0f);
    mode->BuildSpotList();
    // Kitchen, Hall, Pantry, Attic: the Store is taken, the Loft has no
    // workshop tag, the Closet no construction, the Tower nobody reaches.
    std::vector<std::pair<float, i32>> spots;
    for (const auto& spot : mode->GetSpots())
        spots.push_back({spot.position.x, spot.floor});
    EXPECT_EQ(spots, (std::vector<std::pair<float, i32>>{{1.0f, 0}, {3.5f, 0}, {6.0f, 0}, {1.5f, 1}}));
    mode->MoveToNearestSpot(At(3.2f, 0, 0));
    ASSERT_EQ(mode->GetCurrentSpotIndex(), 1);

    struct Step
    {
        const char* what;
        float stickX, stickY;
        u32 pad;
        i32 spot;
    };
    const Step steps[] = {
        {"stick right", 0.5f, 0.0f, 0, 2},
        {"still held: latched", 0.5f, 0.0f, 0, 2},
        {"released", 0.0f, 0.0f, 0, 2},
        {"nothing further right", 0.5f, 0.0f, 0, 2},
        {"the d-pad waits for the stick too", 0.5f, 0.0f, kPadDpadLeft, 2},
        {"released", 0.1f, 0.1f, 0, 2},
        {"d-pad left", 0.0f, 0.0f, kPadDpadLeft, 1},
        {"released", 0.0f, 0.0f, 0, 1},
        {"up a floor", 0.0f, 0.5f, 0, 3},
        {"released", 0.0f, 0.0f, 0, 3},
        {"no floor above", 0.0f, 0.9f, 0, 3},
        {"released", 0.0f, 0.0f, 0, 3},
        {"down: the spot nearest in x", 0.0f, -0.5f, 0, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        services.leftStick = Vector(step.stickX, step.stickY, 0.0f, 0.0f);
        services.padDown.clear();
        services.padConsumed.clear();
        if (step.pad != 0)
            services.padDown.insert(step.pad);
        EXPECT_TRUE(mode->ProcessGamepad());
        EXPECT_EQ(mode->GetCurrentSpotIndex(), step.spot);
    }
    // Each jump moved the ghost there, the camera 2 above it over 1 s.
    ASSERT_FALSE(services.cameraMoves.empty());
    EXPECT_FLOAT_EQ(services.cameraMoves.back().first.x, 1.0f);
    EXPECT_FLOAT_EQ(services.cameraMoves.back().first.z, 2.0f);
    EXPECT_FLOAT_EQ(services.cameraMoves.back().second, 1.0f);
    EXPECT_FLOAT_EQ(mode->GetGhost()->GetGlobalPosition().x, 1.0f);
    EXPECT_TRUE(ok->IsEnabledFlag());

    mode->OnExit();
    EXPECT_TRUE(mode->GetSpots().IsEmpty());
    EXPECT_EQ(mode->GetCurrentSpotIndex(), -1);
}

// The pad starts on the spot nearest in x and z: a ghost on the ground
// floor stays on it even where a spot upstairs is nearer in x alone.
TEST_F(PlacementPanel, ThePadStartsOnTheNearestSpotOfTheGhostsFloor)
{
    services.gamepad = true;
    Ghost(1.0f);
    mode->BuildSpotList();
    ASSERT_EQ(mode->GetSpots().Size(), 4);
    mode->MoveToNearestSpot(At(1.4f, 0, 0));
    EXPECT_EQ(mode->GetCurrentSpotIndex(), 0) << "the Kitchen, not the Attic above";
    mode->MoveToNearestSpot(At(1.4f, 0, kUpperZ));
    EXPECT_EQ(mode->GetCurrentSpotIndex(), 3);
}

TEST_F(PlacementPanel, SpotsCloserThanTheSpacingAreListedOnce)
{
    // 4 wide: the Kitchen and the Hall give the same stretch; the Attic is
    // too narrow with no workshop room beside it.
    Ghost(4.0f);
    mode->BuildSpotList();
    std::vector<float> xs;
    for (const auto& spot : mode->GetSpots())
        xs.push_back(spot.position.x);
    EXPECT_EQ(xs, (std::vector<float>{2.25f, 4.75f}));
}

TEST_F(PlacementPanel, TheOkStateAndThePadsButtons)
{
    mode->SetPlacementValid(false);
    EXPECT_FALSE(ok->IsEnabledFlag());
    mode->SetPlacementValid(true);
    EXPECT_TRUE(ok->IsEnabledFlag());

    services.padDown.insert(GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT));
    EXPECT_TRUE(mode->ProcessGamepad());
    EXPECT_EQ(mode->confirms, 1);
    EXPECT_TRUE(controller.IsModeSwitchPending());
    // The press was taken: a second look this frame finds nothing.
    EXPECT_FALSE(services.TakePadButtonPress(GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT)));

    // A disabled OK does not confirm.
    services.padConsumed.clear();
    mode->SetPlacementValid(false);
    mode->ProcessGamepad();
    EXPECT_EQ(mode->confirms, 1);
}

TEST_F(PlacementPanel, ADragSnapsOnTheWayAndADropThatFoundNoSpotGoesBack)
{
    DravonItemEntity* ghost = Ghost(1.0f);
    ghost->SetGlobalPosition(At(1.0f, 0, 0));
    // The scripted ground is the screen scaled by 10: (x, y) -> (10x, 0, 10y).
    auto tapAt = [](u32 id, float x, float z, float duration)
    {
        DravonInputTap tap;
        tap.tapId = id;
        tap.current = Vector(x / 10.0f, z / 10.0f, 0.0f, 1.0f);
        tap.duration = duration;
        return tap;
    };

    DravonInputTap away = tapAt(7, 5.0f, 0.5f, 0.0f);
    EXPECT_FALSE(mode->OnTapBegin(away, 0)) << "a tap off the ghost starts no drag";
    DravonInputTap tap = tapAt(7, 1.2f, 0.5f, 0.0f);
    ASSERT_TRUE(mode->OnTapBegin(tap, 0));
    EXPECT_TRUE(mode->IsDragging());
    DravonInputTap other = tapAt(8, 1.2f, 0.5f, 0.0f);
    EXPECT_FALSE(mode->OnTapBegin(other, 1)) << "one drag at a time";

    // Held over the Hall: snapped to its middle.
    tap.current = Vector(0.32f, 0.05f, 0.0f, 1.0f);
    EXPECT_TRUE(mode->OnTapHeld(tap));
    EXPECT_FLOAT_EQ(ghost->GetGlobalPosition().x, 3.5f);
    EXPECT_TRUE(ok->IsEnabledFlag());
    // Held far above the rooms: the ghost follows the pointer, OK is off.
    tap.current = Vector(0.32f, 0.25f, 0.0f, 1.0f);
    EXPECT_TRUE(mode->OnTapHeld(tap));
    EXPECT_FLOAT_EQ(ghost->GetGlobalPosition().z, 2.0f);
    EXPECT_FALSE(ok->IsEnabledFlag());

    // Dropped there: back where the drag started, which fits.
    tap.duration = 0.4f;
    EXPECT_TRUE(mode->OnTapEnd(tap));
    EXPECT_FALSE(mode->IsDragging());
    ASSERT_EQ(mode->moves.size(), 1u);
    EXPECT_TRUE(mode->moves[0].valid);
    EXPECT_FLOAT_EQ(mode->moves[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(mode->moves[0].position.z, 0.0f);
    EXPECT_TRUE(ok->IsEnabledFlag());

    // A drop over the Pantry snaps there; a tap reported without duration
    // is not consumed.
    ASSERT_TRUE(mode->OnTapBegin(tap = tapAt(9, 1.0f, 0.5f, 0.0f), 0));
    tap.current = Vector(0.58f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(mode->OnTapEnd(tap));
    EXPECT_FLOAT_EQ(mode->moves.back().position.x, 6.0f);
    EXPECT_TRUE(mode->moves.back().valid);
}
} // namespace placementbasetest
