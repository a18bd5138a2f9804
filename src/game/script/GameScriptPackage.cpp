#include "game/script/GameScriptPackage.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/CollectionContainerScriptRows.h"
#include "game/script/CraftingScriptRows.h"
#include "game/script/EquipmentScriptRows.h"
#include "game/script/FocusScriptRows.h"
#include "game/script/GameScriptCreation.h"
#include "game/script/GameScriptGlobals.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/HeaterScriptRows.h"
#include "game/script/HeritageManagerScriptRows.h"
#include "game/script/ItemActionIconScriptRows.h"
#include "game/script/NPCSpeechScriptRows.h"
#include "game/script/ProfileScriptRows.h"
#include "game/script/ReinforcementScriptRows.h"
#include "game/script/SceneSoundAndStoryRows.h"
#include "game/script/StoryScriptRows.h"
#include "game/script/VisitsScriptRows.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

#include <cmath>
#include <limits>

namespace
{
// Scripts ask for the top-level state by name (from their "OnInit" or
// "LoadSceneParams"). The delegate reaches scripts as its script delegate
// part; another object of that class asks nothing.
void RequestStateRow(LuaGameDelegate& self, const char* name)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->RequestState(name);
}

// ---- Panel rows ----
// Opens a panel of the running state's panel screen without parameters
// (a developer's console line, a test's script); with `hidePrevious` the
// panel it replaces is hidden. For the delegate only.
void OpenUIPanelRow(LuaGameDelegate& self, const char* name, bool hidePrevious)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OpenUIPanel(name != nullptr ? name : "", nullptr, hidePrevious);
}
// ---- End of panel rows ----

// ---- Endings rows ----
// The end of a day and of a run, the achievements and the scavenge query,
// for the delegate only; another script delegate answers false.
void EndGameRow(LuaGameDelegate& self, i32 resultKind)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->EndGame(resultKind);
}

void EndDayRow(LuaGameDelegate& self)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->EndDay();
}

void UnlockAchievementRow(LuaGameDelegate& self, const char* id)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->UnlockAchievement(id);
}

bool IsScavengeRow(LuaGameDelegate& self)
{
    auto* delegate = dynamic_cast<DravonGameDelegate*>(&self);
    return delegate != nullptr && delegate->IsScavenge();
}
// ---- End of endings rows ----

// The value, then the level (the second argument only seeds that result).
float GetParameterValueRow(DravonItemEntity& self, const char* name, i32& level)
{
    return self.GetParameterValue(NameString(name != nullptr ? name : ""), &level);
}

// ---- Death rows ----
// The entity's death of `cause` (null: none), the three further death
// values 0. An entity already dead is left as it is by Die itself.
void DieRow(DravonItemEntity& self, const char* cause)
{
    self.Die(NameString(cause != nullptr ? cause : ""), 0, false, 0.0f);
}
// ---- End of death rows ----

i32 GetParameterLevelRow(DravonItemEntity& self, const char* name)
{
    return self.GetParameterLevel(name);
}

void TurnOnRow(DravonItemEntity& self, bool on)
{
    self.TurnOn(on);
}

bool TickModifiersRow(DravonItemEntity& self, float seconds, bool full)
{
    return self.TickModifiers(seconds, full);
}

// A worker is any entity to scripts; one that is no game entity does not
// work the device.
void BeginWorkRow(DravonItemEntity& self, Entity* worker)
{
    self.BeginWork(DravonGameEntity::From(worker));
}

void EndWorkRow(DravonItemEntity& self, Entity* worker, bool interrupted)
{
    self.EndWork(DravonGameEntity::From(worker), interrupted);
}

// A negative amount (or none) refills by the definition's amount.
bool RefillFuelRow(DravonItemEntity& self, float amount)
{
    return self.RefillFuel(amount);
}

float GetFuelProgressRow(DravonItemEntity& self)
{
    return self.GetFuelProgress();
}

// The action at `position` (the zero vector when it is absent, nil or no
// Vector).
VCDravonItemAction* AddActionRow(DravonItemEntity& self, const char* name, const Vector* position)
{
    return self.AddAction(name, position != nullptr ? *position : Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

// Characters reach the rows as entities of their own script classes: any
// entity converts, and one that is no game entity begins without a user.
void BeginRow(VCDravonItemAction& self, Entity* user)
{
    self.Begin(DravonGameEntity::From(user));
}

// A result code outside the 32-bit range is held at its nearer end, never
// wrapped into another code; NaN is a failure.
i32 ClampedActionResult(double result)
{
    if (std::isnan(result))
        return VCDravonItemAction::kResultFailed;
    constexpr double kLowest = static_cast<double>(std::numeric_limits<i32>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<i32>::max());
    return static_cast<i32>(result < kLowest ? kLowest : result > kHighest ? kHighest : std::trunc(result));
}

void CompleteRow(VCDravonItemAction& self, double result, i32 speechIndex)
{
    self.Complete(ClampedActionResult(result), speechIndex);
}

DravonItemEntity* GetOwnerRow(VCDravonItemAction& self)
{
    return self.GetOwner();
}

bool GetIsRunningRow(VCDravonItemAction& self)
{
    return self.GetIsRunning();
}

// The icon's tile and texture; shown at once unless `apply` is false.
void SetIconRow(VCDravonItemAction& self, u32 index, const char* textureName, bool apply)
{
    self.SetIcon(index, NameString(textureName != nullptr ? textureName : ""), apply);
}

// The tags of an action (the bed's sleeping actions carry "UseBed" and
// "UseBedKid": adding one it lacks or removing one it has tells its
// "OnTagChange") or of a game entity (a door's "Closed", "Locked", "OPEN"
// ... as the characters passing it read them); a nil or empty name is no
// tag.
template <class Tagged> void AddTagRow(Tagged& self, const char* tag)
{
    if (tag != nullptr && tag[0] != '\0')
        self.AddTag(NameString(tag));
}
template <class Tagged> void RemoveTagRow(Tagged& self, const char* tag)
{
    if (tag != nullptr && tag[0] != '\0')
        self.RemoveTag(NameString(tag));
}
template <class Tagged> bool HasTagRow(Tagged& self, const char* tag)
{
    return tag != nullptr && tag[0] != '\0' && self.HasTag(tag);
}

// The animation the user plays the action with ("action-<id>-enter",
// "-idle", "-exit" ...), and the flags of its idle (ANIMFLAG_LOOP keeps it
// looping).
void SetAnimIDRow(VCDravonItemAction& self, const char* animId)
{
    self.m_animId = NameString(animId != nullptr ? animId : "");
}
void SetAnimFlagsIdleRow(VCDravonItemAction& self, u32 flags)
{
    self.m_animFlagsIdle = flags;
}
// An action whose icon never shows, whatever else holds (a door's, used by
// walking through it).
void SetForceDisabledRow(VCDravonItemAction& self, bool disabled)
{
    self.m_forceDisabled = disabled;
}

// The action rows of the item: removing actions by class, keeping an
// action's progress for the save, and the first action with a tag (nil for
// none).
void RemoveActionRow(DravonItemEntity& self, const char* name)
{
    self.RemoveAction(name);
}

void RewriteTimeToItemRow(DravonItemEntity& self, float progress, const char* actionName)
{
    self.RewriteTimeToItem(progress, NameString(actionName != nullptr ? actionName : ""));
}

VCDravonItemAction* GetActionWithTagRow(DravonItemEntity& self, const char* tag)
{
    return self.GetActionWithTag(NameString(tag != nullptr ? tag : ""));
}

// The field of vision's rows; the second flag is optional and false.
void EnableVisionRow(DravonFieldOfVision& self, bool enable, bool secondFlag)
{
    self.Enable(enable, secondFlag);
}

// ---- Game entity rows ----
// The entity says the text of `textKey` (to `listener`, nil for nobody).
void SpeakRow(DravonGameEntity& self, const char* textKey, Entity* listener)
{
    self.Speak(NameString(textKey), DravonGameEntity::From(listener));
}
// The entity files `remembered` in its "RememberedEnemies" under `name`
// (where a tree finds it by that name); nothing for a nil or non-game
// entity.
void RememberEntityRow(DravonGameEntity& self, Entity* remembered, const char* name)
{
    self.RememberEntityInBlackboard(DravonGameEntity::From(remembered), NameString(name != nullptr ? name : ""));
}
// ---- End of game entity rows ----

bool IsVisionEnabledRow(DravonFieldOfVision& self)
{
    return self.IsEnabled();
}
} // namespace

int OpenGameScriptPackage(lua_State* state)
{
    if (state == nullptr)
        return 1;
    // A fresh script host has fresh script classes: hooks that failed under
    // the last one get their chance again.
    VCDravonItemAction::ForgetFailedHooks();
    VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
    g_luaWrapper.RegisterClass(DravonGameEntity::kRTTIClassName, "CompoundEntity");
    g_luaWrapper.RegisterClass(DravonComponent::kRTTIClassName, nullptr);
    // Rooms: scripts reach a room through the game entity's methods.
    g_luaWrapper.RegisterClass(DravonRoomEntity::kRTTIClassName, DravonGameEntity::kRTTIClassName);
    // Walking-link evaluators: data names classes derived from this one.
    g_luaWrapper.RegisterClass(VCDravonWalkingLinkEvaluator::kRTTIClassName, nullptr);
    // The scene's script defines its hooks on the scene's class; scripts make
    // their own sound entries from theirs.
    g_luaWrapper.RegisterClass(DravonScene::kRTTIClassName, nullptr);
    g_luaWrapper.RegisterClass(DravonSoundEntry::kRTTIClassName, nullptr);

    LuaModuleScope module(state);
    // The delegate's rows take it as the script delegate the online package
    // binds.
    {
        module.DeclareType<LuaGameDelegate>("LuaGameDelegate");
        LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                     "LuaGameDelegate", nullptr);
        delegate.Method<&RequestStateRow>("RequestState");
        // ---- Panel rows ----
        delegate.Method<&OpenUIPanelRow>("OpenUIPanel", luabind::Defaults<bool>{{false}});
        // ---- End of panel rows ----
        // ---- Endings rows ----
        delegate.Method<&EndGameRow>("EndGame");
        delegate.Method<&EndDayRow>("EndDay");
        delegate.Method<&UnlockAchievementRow>("UnlockAchievement");
        delegate.Method<&IsScavengeRow>("IsScavenge");
        // ---- End of endings rows ----
    }

    // The item entity's rows so far: its parameters' value and level, adding
    // an action, and a device's work, switch and fuel.
    {
        module.DeclareType<Vector>("Vector");
        LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName,
                                               DravonGameEntity::kRTTIClassName, nullptr);
        RegisterItemEntityCreation(item);
        item.Method<&GetParameterValueRow>("GetParameterValue");
        item.Method<&GetParameterLevelRow>("GetParameterLevel");
        item.Method<&AddActionRow>("AddAction");
        item.Method<&TurnOnRow>("TurnOn");
        item.Method<&TickModifiersRow>("TickModifiers", luabind::Defaults<bool>{{true}});
        item.Method<&BeginWorkRow>("BeginWork");
        item.Method<&EndWorkRow>("EndWork");
        item.Method<&RefillFuelRow>("RefillFuel", luabind::Defaults<float>{{-1.0f}});
        item.Method<&GetFuelProgressRow>("GetFuelProgress");
        item.Method<&RemoveActionRow>("RemoveAction");
        item.Method<&RewriteTimeToItemRow>("RewriteTimeToItem");
        item.Method<&GetActionWithTagRow>("GetActionWithTag");
        // ---- Death rows ----
        item.Method<&DieRow>("Die");
        // ---- End of death rows ----
    }
    // ---- Heater rows ----
    RegisterHeaterScriptRows(module);
    // ---- End of heater rows ----
    // ---- Equipment rows ----
    RegisterEquipmentScriptRows(module);
    // ---- End of equipment rows ----
    // Enemies: scripts reach an enemy through the item entity's methods.
    // Declared after the item entity's class, whose first declaration
    // (with its own base) must be the binding's.
    g_luaWrapper.RegisterClass(DravonEnemyEntity::kRTTIClassName, DravonItemEntity::kRTTIClassName);
    // The item action's rows so far: beginning and completing it, its owner,
    // whether it runs, its icon, its tags and its animations. Each action is
    // pushed under its own script class, which derives from this one.
    {
        LuaClassBinding<VCDravonItemAction> action(module, VCDravonItemAction::kRTTIClassName, nullptr,
                                                   nullptr);
        RegisterItemActionVariables(action);
        action.Method<&BeginRow>("Begin");
        action.Method<&CompleteRow>("Complete", luabind::Defaults<i32>{{-1}});
        action.Method<&GetOwnerRow>("GetOwner");
        action.Method<&GetIsRunningRow>("GetIsRunning");
        action.Method<&SetIconRow>("SetIcon", luabind::Defaults<bool>{{true}});
        action.Method<&AddTagRow<VCDravonItemAction>>("AddTag");
        action.Method<&RemoveTagRow<VCDravonItemAction>>("RemoveTag");
        action.Method<&HasTagRow<VCDravonItemAction>>("HasTag");
        action.Method<&SetAnimIDRow>("SetAnimID");
        action.Method<&SetAnimFlagsIdleRow>("SetAnimFlagsIdle");
        action.Method<&SetForceDisabledRow>("SetForceDisabled");
    }
    // ---- Item action icon rows ----
    RegisterItemActionIconScriptRows(module);
    // ---- End of item action icon rows ----
    // ---- Game entity rows ----
    // The game entity's rows so far: speaking a text, remembering an entity,
    // its tags.
    {
        LuaClassBinding<DravonGameEntity> entity(module, DravonGameEntity::kRTTIClassName, "CompoundEntity",
                                                 nullptr);
        module.DeclareType<DravonComponentHost>("DravonComponentHost");
        RegisterGameEntityVariables(entity);
        entity.Method<&SpeakRow>("Speak");
        entity.Method<&RememberEntityRow>("RememberEntityInBlackboard");
        entity.Method<&AddTagRow<DravonGameEntity>>("AddTag");
        entity.Method<&RemoveTagRow<DravonGameEntity>>("RemoveTag");
        entity.Method<&HasTagRow<DravonGameEntity>>("HasTag");
    }
    // ---- End of game entity rows ----
    // The field of vision: switching it and asking whether it is on. The
    // frame's work and the line tests stay with the game.
    {
        LuaClassBinding<DravonFieldOfVision> vision(module, DravonFieldOfVision::kScriptClassName, nullptr,
                                                    nullptr);
        vision.Method<&EnableVisionRow>("Enable", luabind::Defaults<bool>{{false}});
        vision.Method<&IsVisionEnabledRow>("IsEnabled");
    }

    // ---- The scene's gameplay sounds and story events ----
    RegisterSceneSoundAndStoryRows(module);

    // ---- The player's profile ----
    RegisterProfileScriptRows(module);

    // ---- The selected dweller ----
    RegisterFocusScriptRows(module);
    // ---- End of the selected dweller ----

    // ---- Crafting rows ----
    // After the item entity's class.
    RegisterCraftingScriptRows(module);
    // ---- End of crafting rows ----

    // ---- Non-player speech rows ----
    // After the game entity's and the delegate's classes.
    RegisterNPCSpeechScriptRows(module);
    // ---- End of non-player speech rows ----

    // ---- Story rows ----
    // After the item entity's, the item action's and the delegate's classes.
    RegisterStoryScriptRows(module);
    // ---- End of story rows ----

    // ---- Visits rows ----
    RegisterVisitsScriptRows(module);
    // ---- End of visits rows ----

    // ---- Heritage rows ----
    // After the game entity's, the item entity's and the component's classes.
    RegisterHeritageManagerScriptRows(module);
    RegisterCollectionContainerScriptRows(module);
    RegisterReinforcementScriptRows(module);
    // ---- End of heritage rows ----

    // ---- Classes with variables only ----
    {
        LuaClassBinding<DravonCellDescriptor> cell(module, DravonCellDescriptor::kRTTIClassName, "LuaBaseClass",
                                                   nullptr);
        RegisterCellDescriptorVariables(cell);
    }
    {
        LuaClassBinding<DravonMainParams> params(module, "DravonMainParams", "LuaBaseClass", nullptr);
        RegisterMainParamsVariables(params);
    }
    {
        LuaClassBinding<DravonItemConfig> config(module, "DravonItemConfig", "DravonConfigBase", nullptr);
        RegisterItemConfigVariables(config);
    }
    {
        LuaClassBinding<DravonItemElementConfig> item(module, "DravonItemElementConfig", "RTTIPropertiesBase",
                                                      nullptr);
        RegisterItemElementConfigVariables(item);
    }
    {
        LuaClassBinding<DravonUIPanelRadioParams> radio(module, "DravonUIPanelRadioParams", "DravonUIPanelParams",
                                                        nullptr);
        RegisterRadioParamsVariables(radio);
    }
    {
        LuaClassBinding<DravonUIPanelBroadcastRadioParams> broadcast(module, "DravonUIPanelBroadcastRadioParams",
                                                                     "DravonUIPanelParams", nullptr);
        RegisterBroadcastRadioParamsVariables(broadcast);
    }
    {
        LuaClassBinding<DravonUIPanelHeritageManagerParams> heritage(
            module, "DravonUIPanelHeritageManagerParams", "DravonUIPanelParams", nullptr);
        RegisterHeritageManagerParamsVariables(heritage);
    }
    {
        LuaClassBinding<DravonUIMessageBoxParams> box(module, "DravonUIMessageBoxParams", "DravonUIPanelParams",
                                                      nullptr);
        RegisterMessageBoxParamsVariables(box);
    }
    // ---- End of classes with variables only ----

    // ---- Globals ----
    RegisterSceneGlobal(module);
    RegisterDiaryGlobal(module);
    RegisterHeritageManagerGlobal(module);
    RegisterGlobalStateGlobal(module);
    RegisterFieldOfVisionGlobal(module);
    // ---- End of globals ----
    return 1;
}
