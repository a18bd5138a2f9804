#pragma once
#include "InputTestSupport.h"

#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/DravonGamepadMoveRecord.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/ui/input/DravonGamepadGameInputController.h"
#include "game/ui/panels/DravonUIGamepadRadialMenu.h"
#include "game/ui/panels/GamepadActionButtons.h"

#include <memory>
#include <string>
#include <vector>

// What the gamepad controller's tests share: a dweller component that
// answers the pad's questions and records its orders, a radial menu stand-in
// whose highlighted entry the test sets, and a fixture that presses buttons
// for one tick.
namespace gamepadtest
{
// XInput codes.
constexpr u32 kA = 4096;
// Each code is a single bit of XInput's 16-bit button word, so a test can also put it into a raw
// pad state. The triggers have no bit there; XInput reports them as analog bytes.
constexpr u32 kB = 8192;
constexpr u32 kY = 32768;
constexpr u32 kStart = 16;
constexpr u32 kBack = 32;
constexpr u32 kLeftThumb = 64;
constexpr u32 kRightThumb = 128;
constexpr u32 kLeftShoulder = 256;
constexpr u32 kRightShoulder = 512;
constexpr u32 kDpadUp = 1;
constexpr u32 kDpadDown = 2;
constexpr u32 kDpadLeft = 4;
constexpr u32 kDpadRight = 8;

// Answers the movement, item-action and combat questions from its fields and
// records what the controller sends.
class PadDwellerComponent : public DravonComponent
{
public:
    PadDwellerComponent()
    {
        // An event needs both its id here and a case in HandleGameEvent, whose casts must match
        // the type the sender passes.
        for (i32 id :
             {DRAVON_EVENT_MOVEWITHGAMEPAD, DRAVON_EVENT_ISDURINGMOVEMENT, DRAVON_EVENT_ISRUNNINGITEMACTION,
              DRAVON_EVENT_ISINCOMBATMODE, DRAVON_EVENT_SETCOMBATMODE, DRAVON_EVENT_GETDWELLERWEAPONS,
              DRAVON_EVENT_DWELLERTAKEWEAPON, DRAVON_EVENT_BEGINTARGETING, DRAVON_EVENT_INJECTATTACK,
              DRAVON_EVENT_USEITEM})
            SubscribeTo(id);
    }
    void HandleGameEvent(DravonComponentHost&, i32 id, void* payload, void* result) override
    {
        switch (id)
        {
        case DRAVON_EVENT_MOVEWITHGAMEPAD:
            // The record is copied, so it stays readable after the sender's own one is gone.
            moves.push_back(*static_cast<DravonGamepadMoveRecord*>(payload));
            return;
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            // This answer goes into the result, which may be null; the other questions are
            // answered in the payload.
            if (result != nullptr)
                static_cast<DravonMovementStateInfo*>(result)->DuringMovement = moving;
            return;
        case DRAVON_EVENT_ISRUNNINGITEMACTION:
            static_cast<DravonItemActionState*>(payload)->Running = acting;
            return;
        case DRAVON_EVENT_ISINCOMBATMODE:
            *static_cast<bool*>(payload) = combat;
            return;
        case DRAVON_EVENT_SETCOMBATMODE:
            // The order changes the field too, so the next question about combat mode already gets
            // the new answer.
            combat = static_cast<DravonCombatModeRequest*>(payload)->combatMode;
            orders.push_back(combat ? "combat on" : "combat off");
            return;
        case DRAVON_EVENT_GETDWELLERWEAPONS:
        {
            auto* request = static_cast<DravonDwellerWeaponsRequest*>(payload);
            for (const char* name : weapons)
            {
                DravonDwellerWeaponEntry entry;
                entry.weaponName = NameString(name);
                request->weapons.Add(entry);
            }
            request->activeIndex = activeWeapon;
            return;
        }
        case DRAVON_EVENT_DWELLERTAKEWEAPON:
            // Only the order is noted. activeWeapon stays as the test set it, so a second step
            // starts from the same weapon.
            orders.push_back(std::string("take ") + static_cast<NameString*>(payload)->c_str());
            return;
        case DRAVON_EVENT_BEGINTARGETING:
            // A null target is recorded as well and means that the dweller aims at nobody.
            targeting.push_back(static_cast<DravonTargetingRequest*>(payload)->Target);
            return;
        case DRAVON_EVENT_INJECTATTACK:
            attacks.push_back(static_cast<Entity*>(payload));
            return;
        case DRAVON_EVENT_USEITEM:
            orders.push_back("use item");
            return;
        default:
            return;
        }
    }

    bool moving = false;
    bool acting = false;
    bool combat = false;
    // Only the pointers are kept, so the names must outlive the component, as string literals do.
    std::vector<const char*> weapons;
    // -1 stands for no weapon in hand.
    i32 activeWeapon = -1;
    std::vector<DravonGamepadMoveRecord> moves;
    std::vector<std::string> orders;
    std::vector<Entity*> targeting;
    std::vector<Entity*> attacks;
};

// A radial menu without the HUD's elements: it opens and closes on request
// and highlights the test's entry at any angle.
class StandInRadialMenu : public DravonUIGamepadRadialMenu
{
public:
    bool IsOpen() const override { return open; }
    // Calls that do not change the state are recorded too, so a test can tell one closing from
    // two.
    void SetOpen(bool value) override
    {
        open = value;
        opened.push_back(value);
    }
    void HighlightByAngle(float degrees) override
    {
        angles.push_back(degrees);
        // The highlight points at this object's own entry, so what a test changes in entry holds
        // for the current highlight as well.
        SetHighlightedEntry(&entry);
    }
    void Highlight(const Entry* highlighted) { SetHighlightedEntry(highlighted); }

    bool open = false;
    std::vector<bool> opened;
    std::vector<float> angles;
    Entry entry;
};

class GamepadFixture : public inputtest::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        services.gamepad = true;
        m_ada.AddComponent(ada = new PadDwellerComponent);
        m_bram.AddComponent(bram = new PadDwellerComponent);
        controller.Init();
        auto stand = std::make_unique<StandInRadialMenu>();
        // The controller takes ownership of the menu. The plain pointer is fetched before the move
        // and is valid for as long as the controller keeps this menu.
        menu = stand.get();
        controller.SetRadialMenu(std::move(stand));
    }
    void TearDown() override
    {
        // Shutdown still sends a zero rumble through the services, so it runs before the base
        // fixture is taken down.
        controller.Shutdown();
        InputFixture::TearDown();
    }

    // One tick of input with `down` gone down this frame (and held), `up`
    // come up, and `held` held from before.
    void Tick(const std::vector<u32>& down = {}, const std::vector<u32>& up = {},
              const std::vector<u32>& held = {})
    {
        services.padDown = std::set<u32>(down.begin(), down.end());
        services.padUp = std::set<u32>(up.begin(), up.end());
        services.padHeld = std::set<u32>(held.begin(), held.end());
        // A button that goes down is held in the same tick, as on a real pad.
        for (u32 code : down)
            services.padHeld.insert(code);
        // Only the pad step runs here. Focus changes, modes and rumble are handled in UpdateInput,
        // which a test calls itself.
        controller.ProcessPointer();
        // The edges last for one tick, while the held buttons stay set until the next call
        // replaces them.
        services.padDown.clear();
        services.padUp.clear();
    }
    bool Called(const std::string& call) const
    {
        for (const std::string& made : services.calls)
        {
            // The whole string has to match, and a call from any moment since the last clear
            // counts.
            if (made == call)
                return true;
        }
        return false;
    }

    DravonGamepadGameInputController controller;
    StandInRadialMenu* menu = nullptr;
    PadDwellerComponent* ada = nullptr;
    PadDwellerComponent* bram = nullptr;
};
} // namespace gamepadtest
