#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameDelegate;
class DravonGameEntity;
class Entity;

// Which dweller the player has selected (focused): the character whose
// panels the HUD shows, whose items are tracked and whom orders go to. The
// delegate embeds one for the whole program and hands it to scripts as
// "DravonFocusData" (GetFocusData).
//
// Two rules hold over every operation:
// - the focus is forced while the focused dweller carries "ForceSelection"
//   and is not dead: nothing moves it then, and focusing anybody while such
//   a dweller lives in the running scene focuses that dweller instead;
// - a dead dweller cannot keep the focus: Update, once a tick, drops it.
//
// "Dead" here is the entity's dead flag (what the script IsDead reports);
// TryFocusDweller refuses a dweller by its "Dead" tag as well. Only game
// entities can be focused: any other entity handed in counts as none.
//
// Both pointers are weak: a destroyed dweller reads as none. The two
// operations the delegate's hooks call, ReleaseFocus and Update, record
// themselves in the game-system call log (GameSystemCallLog.h), so that
// their place among the delegate's steps can be checked; the same work
// asked for by other systems (GetValidFocusedDweller) is not recorded.
//
// Main thread only.
class DravonFocusData
{
public:
    static constexpr const char* kScriptClassName = "DravonFocusData";
    // The sound-table entry a focus change asked with sound plays.
    static constexpr const char* kSelectSoundName = "UI_SelectDweller";
    static constexpr float kSelectSoundVolume = 1.0f;
    // The camera's glide to the care item SelectNextDweller falls back on.
    static constexpr float kFollowSeconds = 0.5f;

    // `owner` is the delegate that embeds this (asked whether the run
    // scavenges and told to refresh the character selector); null for the
    // game's one delegate.
    explicit DravonFocusData(DravonGameDelegate* owner = nullptr);
    // Drops both pointers.
    virtual ~DravonFocusData();
    DravonFocusData(const DravonFocusData&) = delete;
    DravonFocusData& operator=(const DravonFocusData&) = delete;

    virtual const char* GetLuaClassName() const { return kScriptClassName; }

    // The focused dweller; null when none is (or it is gone).
    DravonGameEntity* GetFocusedDweller() const;
    // The dweller that was focused before the last change of focus.
    DravonGameEntity* GetPreviousFocusedDweller() const;
    // The focused dweller's index in the running scene's dweller list; -1
    // when none is focused (or it is not on the list).
    i32 GetFocusIndex() const { return m_focusIndex; }
    // Whether the focused dweller exists, carries "ForceSelection" and is
    // not dead.
    bool IsFocusForced() const;

    // Focuses `dweller` (null: nobody). A forced focus and a request for the
    // dweller already focused change nothing and answer the focused
    // dweller. Otherwise a living "ForceSelection" dweller of the running
    // scene takes the place of the one asked for; the old dweller stops
    // tracking items and is told it lost the focus; at a scavenging location
    // every item's action icons are rebuilt; the new one tracks items, is
    // told it has the focus and gets the tag "JustFocusedWithGamepad". The
    // answer is then null. The flag is not used (scripts pass one).
    DravonGameEntity* SetFocusedDweller(Entity* dweller, bool flag = false);
    // Focuses `dweller` unless it is null, carries "Dead" or the focus is
    // forced (false then). True otherwise, also when it is focused already;
    // with `playSound` a change of focus plays "UI_SelectDweller".
    bool TryFocusDweller(Entity* dweller, bool playSound);
    // Moves the focus `step` places through the running scene's dwellers
    // (backwards for a negative step, wrapping round) to the first living
    // one, trying each place at most once and never the focused one's own;
    // the move plays the selection sound. Nothing for a step of 0, while the
    // focus is forced or without dwellers. When nobody else lives, a care
    // item (tag "DeadChildCare") takes the focus instead unless the first
    // episode's memory-hole event has happened: the camera follows it and
    // the character selector is refreshed.
    void SelectNextDweller(i32 step);
    // Once a tick (the delegate's OnTick): a focused dweller that has died
    // loses the focus, which a living forced dweller then takes.
    void Update();
    // Drops the focus unless it is forced (which is kept); a living forced
    // dweller of the scene then takes it. The focused dweller afterwards.
    // The delegate calls it at close, at scene start and on scene switches.
    DravonGameEntity* ReleaseFocus();
    // The re-validation other systems ask for after a change that may cost
    // the focused dweller his right to the focus: ReleaseFocus, answering
    // the focused dweller afterwards (null unless forced).
    DravonGameEntity* GetValidFocusedDweller();

private:
    DravonGameDelegate& Owner() const;
    // ReleaseFocus's work, which GetValidFocusedDweller shares without the
    // record in the call log.
    DravonGameEntity* DropUnforcedFocus();

    DravonGameDelegate* m_owner = nullptr;
    SafePointer<DravonGameEntity> m_focusedDweller;
    SafePointer<DravonGameEntity> m_previousFocusedDweller;
    i32 m_focusIndex = -1;
};
