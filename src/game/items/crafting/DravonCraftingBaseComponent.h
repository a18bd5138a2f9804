#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/DravonInventoryContainer.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemElementConfig;
class DravonItemElementCraftingRecipe;
struct DravonContinueCraftingRequest;
struct DravonCraftingAskQuery;
struct DravonCraftRequest;
struct SkipTimeInfo;

// The settings shared by every crafting equipment. Adds nothing and builds
// no component itself: the configurations of workbenches and construction
// sites derive from it.
class DravonCraftingBaseComponentConfig
    : public RTTIReflected<DravonCraftingBaseComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftingBaseComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftingBaseComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // Null: the base is never a component of its own.
    DravonComponent* CreateComponent(i32 variant) override;
};

// The crafting state machine every piece of equipment that turns work and
// time into items shares (workbenches, stoves, construction sites).
//
// A run has a user phase, advanced only while the operator's item action
// ticks it (TickCrafting), and an optional device phase that runs alone on
// every host update (UpdateDevice). Its ingredients wait in BlockedItems and
// are used up when the run completes; cancelling returns them. A run goes
//   Idle -> UserCrafting -> [DeviceCrafting] -> Finished -> Idle
// the last step one update after the finish, so the finishing call never
// destroys what a listener may still look at. An interrupted operator parks
// a running run in Interrupted until someone continues it; a finished run
// is not parked (a continue would finish it a second time).
//
// All times are seconds of the gameplay clock; recipe hours convert with
// HoursToSeconds. The component talks to the game only through host events
// and its script class's methods ("OnBeginCrafting", "OnResumeCrafting",
// "OnDeviceCraftingBegin", "OnDeviceCraftingProgressUpdate" (device
// progress), "OnCraftingComplete", "UpdateCrafterProgressAfterLoad" (user
// and device progress)); their answers are not used.
//
// Derived components override the virtual operations below and extend the
// event table through HandleGameEvent (calling this one for the rest).
// Main thread only.
class DravonCraftingBaseComponent : public RTTIReflected<DravonCraftingBaseComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftingBaseComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftingBaseComponent>& builder);

    // Values of State, stored in saved games.
    static constexpr u32 kStateIdle = 0;
    static constexpr u32 kStateChoosingRecipe = 1;
    static constexpr u32 kStatePlacingShelterItem = 2;
    static constexpr u32 kStateUserCrafting = 3;
    static constexpr u32 kStateDeviceCrafting = 4;
    static constexpr u32 kStateWaitingForRemoteSites = 5;
    static constexpr u32 kStateInterrupted = 6;
    static constexpr u32 kStateFinished = 7;

    // `className` is the derived class's own name (null: this class);
    // `config` may be null.
    explicit DravonCraftingBaseComponent(const char* className = nullptr,
                                         DravonComponentConfig* config = nullptr);

    // The common subscription, then BuildRecipeList.
    void OnAddToHost(DravonComponentHost& host) override;
    // The script's "UpdateCrafterProgressAfterLoad" with Progress and
    // DeviceProgress.
    void OnPostDeserialize(u32 mode) override;
    // The crafting events; a null payload is no question and is ignored.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- The operations derived components override ----

    // Starts an idle run (user phase), resumes an interrupted or running one
    // for an operator carrying ContinueOperatorClass (else Answer false),
    // and in every state takes the request's operator as the operator.
    virtual void BeginOrContinueCrafting(DravonContinueCraftingRequest& request);
    // Back to Idle from any state; stops the operator only in the user
    // phase. `returnTo` (may be null: the items stay blocked) receives every
    // blocked item.
    virtual void CancelCrafting(DravonInventoryContainer* returnTo);
    // One step of the user phase, in UserCrafting only; `seconds` < 0 means
    // the gameplay clock's last step. A step longer than what the current
    // item needs carries the excess into the next item.
    virtual void TickCrafting(float seconds);
    // Completes the run: Finished, the operator told, "AdultCrafting" off
    // the own entity. The cleanup follows at the next UpdateDevice. A run
    // whose item index names no definition is abandoned instead
    // (CraftedDefinitionOrAbandon).
    virtual void FinishCrafting();
    // Fast-forward of game time: the user phase only during working time,
    // a running device phase by at most what it has left. A negative length
    // skips nothing.
    virtual void SkipTime(const SkipTimeInfo& skip);
    // One step of the device phase, and the cleanup of a finished run;
    // `seconds` < 0 means the gameplay clock's last step.
    virtual void UpdateDevice(float seconds);
    // Appends the crafted item's CraftingWaitSpeech when it has one.
    virtual void CollectItemSpeech(DynarraySafe<NameString>& speech);
    // Uses the blocked items up; the base ignores `count`.
    virtual void AddCraftedItems(u32 count);
    // Fills the available-recipe list; nothing in the base.
    virtual void BuildRecipeList();
    // Whether the request's Source holds one set of the recipe's
    // ingredients, scaled by the operator's cost multiplier.
    virtual bool CanAffordRecipe(const DravonCraftRequest& request);

    // ---- Questions ----

    // Whether `asker` can make anything here (DRAVON_EVENT_CANCRAFTANYTHING).
    bool CanCraftAnything(DravonGameEntity* asker);
    // Whether `asker` may cancel the run (DRAVON_EVENT_CANCANCELCRAFTING).
    bool CanCancelCrafting(DravonGameEntity* asker);

    u32 GetState() const { return m_state; }
    u32 GetCraftedItemIndex() const { return m_craftedItemIndex; }
    float GetProgress() const { return m_progress; }
    float GetDeviceProgress() const { return m_deviceProgress; }
    float GetUserCraftElapsedTime() const { return m_userCraftElapsedTime; }
    float GetDeviceCraftElapsedTime() const { return m_deviceCraftElapsedTime; }
    bool IsProgressUndetermined() const { return m_progressUndetermined; }
    const NameString& GetContinueOperatorClass() const { return m_continueOperatorClass; }
    DravonInventoryContainer& GetBlockedItems() { return m_blockedItems; }
    const DravonInventoryContainer& GetBlockedItems() const { return m_blockedItems; }
    // Null when there is none or it is gone.
    DravonGameEntity* GetOperator() const;
    const Dynarray<const DravonItemElementCraftingRecipe*>& GetAvailableRecipes() const
    {
        return m_availableRecipes;
    }

    // Game hours in seconds of the gameplay clock: hours x 3600 / the day
    // time scale (0 when the day has no runnable length).
    static float HoursToSeconds(float hours);
    // One ingredient's need for one set under a craftsman's cost
    // multiplier: ceil(multiplier x count), at least 0. The affordability
    // test and the blocking of ingredients both count with it.
    static i32 ScaledIngredientCount(float multiplier, float count);

protected:
    // The definition at CraftedItemIndex, or null when the index names none
    // (a configuration changed under a saved game). Only looks.
    const DravonItemElementConfig* FindCraftedDefinition() const;
    // As FindCraftedDefinition, but a run whose index names no definition
    // is abandoned: cancelled with its blocked items returned to the
    // shelter's global inventory, and an error logged (once per component).
    // CraftedItemIndex itself is kept as it is. Every use of the index in
    // a run goes through this.
    const DravonItemElementConfig* CraftedDefinitionOrAbandon();
    // Whether `asker` may use `recipe`: adults the recipes not only for
    // children; a child ("Kid") those only for children, or those whose
    // result it was taught (DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING).
    static bool IsRecipeUsableBy(const DravonItemElementCraftingRecipe& recipe, DravonGameEntity& asker);
    // The entity this component is on, or null while detached or on a host
    // that is no game entity.
    DravonGameEntity* GetOwnEntity() const;
    // A new entity of `templateName` where the own entity stands, in the
    // own entity's layer when `inOwnLayer`, added to the running scene when
    // its template type derives from `requiredTemplateType`, else deleted
    // again. Null without a scene or an own entity, or when it cannot be
    // made (the entity manager logs a missing template).
    DravonGameEntity* CreateEntityInPlace(const NameString& templateName, u32 requiredTemplateType,
                                          bool inOwnLayer);
    // Sends `eventId` to the operator (when it still exists), its children
    // included.
    void SendToOperator(i32 eventId, void* payload);
    // The teaching end: the operator loses the teaching dialogue tag and the
    // scene's first living child is taught the crafted item.
    void SendTeachingEvents();
    // Calls `method` of the script class with up to two numbers.
    void CallScript(const char* method);
    void CallScript(const char* method, float value);
    void CallScript(const char* method, float first, float second);

    // Reflected state (the saved-game keys in the class record).
    u32 m_state = kStateIdle;
    u32 m_craftedItemIndex = 0;
    float m_progress = -1.0f;
    float m_userCraftElapsedTime = -1.0f;
    float m_userCraftTotalTime = 0.0f;
    float m_deviceProgress = -1.0f;
    float m_deviceCraftElapsedTime = -1.0f;
    float m_deviceCraftTotalTime = 0.0f;
    NameString m_continueOperatorClass;
    DravonInventoryContainer m_blockedItems;
    bool m_progressUndetermined = false;

    // Not saved.
    // The recipes this equipment can make; filled by BuildRecipeList. The
    // records belong to the item configuration.
    Dynarray<const DravonItemElementCraftingRecipe*> m_availableRecipes;
    // Who last began or continued the run.
    SafePointer<DravonGameEntity> m_operator;
    // The run is a lesson for a child; the operator carries the dialogue tag
    // meanwhile.
    bool m_teaching = false;
    NameString m_teachingDialogueTag;

private:
    bool m_loggedMissingDefinition = false;
};
