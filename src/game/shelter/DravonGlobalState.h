#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonGameSetup.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/shelter/DravonScavengeLocationState.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemEntity;
class DravonLocationStateInfo;

// The campaign state of the running game.
//
// Least stand-in until the game runs this system: it keeps the game's
// set-up and the shelter's global inventory; each other operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Saved games carry it through its class record in game-save mode: so far
// the day, the winter switch, the unlocked locations and the end-of-game
// flags.
//
// Main thread only.
class DravonGlobalState : public RTTIReflected<DravonGlobalState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGlobalState";
    static void RegisterRTTI(RTTIClassBuilder<DravonGlobalState>& builder);

    // Empties the campaign state and the running game's set-up; the global
    // inventory loses its stacks and keeps its other settings.
    void Clear();

    // The shelter's own stock: what the dwellers use while they are at home.
    DravonInventoryContainer& GetGlobalInventory() { return m_globalInventory; }
    const DravonInventoryContainer& GetGlobalInventory() const { return m_globalInventory; }

    // The scene that holds the shelter's entity "Home". Kept as it is
    // (Clear leaves it).
    void SetHomeSceneName(const char* sceneName) { m_homeSceneName = NameString(sceneName); }
    const NameString& GetHomeSceneName() const { return m_homeSceneName; }

    // The scavenge locations the campaign has unlocked, in unlock order.
    const DynarraySafe<NameString>& GetUnlockedLocations() const { return m_unlockedLocations; }
    void UnlockLocation(const NameString& location);
    // Takes the location named `location` out of the unlocked ones when it
    // is there (interned names); nothing otherwise.
    void RemoveUnlockedLocation(const NameString& location);
    // Empties the unlocked locations.
    void RemoveAllUnlockedLocations() { m_unlockedLocations.Clear(); }
    // Empties the unlocked locations; with `rebuild`, unlocks again every
    // location of the game's location pack whose group is the first one
    // ("A"). Least form until the campaign has location packs: there is no
    // pack, so a rebuild unlocks none.
    void ResetLocationStates(bool rebuild);

    // Remembers that the location named `location` has been set up: true
    // the first time a name is given, false after (names compare as
    // interned). An unnamed location cannot be told again, so every set-up
    // of one is a first one. Clear forgets them all; saved games do not
    // keep them yet.
    bool RecordLocationSetUp(const NameString& location);

    // A device whose definition has "Constant" modifiers stands in the
    // shelter: its definition's name is registered as a shelter item, once.
    // Least form until the campaign applies the constant modifiers to the
    // dwellers and the home: the names are kept and the call is recorded.
    void RegisterShelterItem(const NameString& definitionName);
    const DynarraySafe<NameString>& GetShelterItems() const { return m_shelterItems; }

    // ---- Shelter-wide item influences ----

    // Adds the parameter influences of the shelter items to `character`'s
    // parameters, when a character is set up in the shelter. Least form
    // until the campaign applies them: the call is recorded.
    void AddShelterItemInfluences(DravonItemEntity* character);

    // ---- Constant modifiers and the dead ----

    // Applies (`remove` false) or takes back all the constant parameter
    // modifiers of the shelter's items on `character`. Least form until the
    // campaign keeps its constant modifiers: the call is recorded.
    void ApplyConstantModifiers(DravonGameEntity* character, bool remove);
    // A dweller died: the campaign forgets what it kept of it. Least form
    // until the campaign keeps dwellers across scenes: the call is recorded.
    void ForgetDeadDweller(DravonGameEntity* dweller);

    // ---- Day and winter ----

    // The current day of the war, from 1. Least form until the day flow
    // counts the days: the scene's BeginDay sets it; Clear makes it 1.
    u32 GetCurrentDay() const { return m_currentDay; }
    void SetCurrentDay(u32 day) { m_currentDay = day; }
    // Whether the winter's effects are on. Least form until the campaign
    // switches the winter: false unless set; Clear switches it off.
    bool IsWinterEffects() const { return m_winterEffects; }
    void SetWinterEffects(bool on) { m_winterEffects = on; }

    // The saved state of the scavenge location whose scene is `sceneName`;
    // null when there is none. Least form until the campaign keeps location
    // states: always null.
    DravonLocationStateInfo* FindScavengeLocationState(const NameString& sceneName) const;

    // The set-up of the running game.
    DravonGameSetup& GetGameSetup() { return m_gameSetup; }
    const DravonGameSetup& GetGameSetup() const { return m_gameSetup; }

    // ---- End of the game and saved games ----

    // How the run ended: "Finished" (victory or defeat), "Victory", "Escaped"
    // and the first story episode's "ZK1_AlternateVictory". Clear resets all
    // four.
    bool IsFinished() const { return m_finished; }
    void SetFinished(bool on) { m_finished = on; }
    bool IsVictory() const { return m_victory; }
    void SetVictory(bool on) { m_victory = on; }
    bool IsEscaped() const { return m_escaped; }
    void SetEscaped(bool on) { m_escaped = on; }
    bool IsZK1AlternateVictory() const { return m_zk1AlternateVictory; }
    void SetZK1AlternateVictory(bool on) { m_zk1AlternateVictory = on; }
    // Runs after every saved-game apply, whether or not the save carried the
    // campaign state. Least form until the campaign rebuilds its run-time
    // state from a save: the call is recorded.
    void OnAfterSavedGameLoad();

    // ---- Saved states of the entered scavenge locations ----

    // One per location entered in the run, in the order they were first
    // entered. Least form until the campaign enters and leaves locations:
    // nothing here adds them; Clear empties them.
    DynarraySafe<DravonScavengeLocationState>& GetScavengeLocationStates() { return m_scavengeLocationStates; }
    // The saved state whose location is `locationName` (interned names), or
    // null when the location was never entered.
    const DravonScavengeLocationState* FindScavengeSceneState(const NameString& locationName) const;

private:
    DynarraySafe<DravonScavengeLocationState> m_scavengeLocationStates;
    NameString m_homeSceneName;
    DravonGameSetup m_gameSetup;
    DravonInventoryContainer m_globalInventory;
    DynarraySafe<NameString> m_unlockedLocations;
    DynarraySafe<NameString> m_shelterItems;
    DynarraySafe<NameString> m_setUpLocations;
    u32 m_currentDay = 1;
    bool m_winterEffects = false;
    bool m_finished = false;
    bool m_victory = false;
    bool m_escaped = false;
    bool m_zk1AlternateVictory = false;
};

// The game's one campaign state, built before main and destroyed at exit.
DravonGlobalState& GetDravonGlobalState();
