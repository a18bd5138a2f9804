#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonNPCSpeechComponentConfig.h"
#include "game/characters/DravonNPCSpeechWindowData.h"
#include "game/characters/DravonSpeechDataEntry.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <memory>
#include <string>

// A non-player character's offer to the dwellers: the quest window's
// content and demands (Data), four conversations (the intro, the intro of a
// later visit, after a yes, after a postponement or refusal) and what a run
// of the quest action requires and changes. The ids follow the rules of
// DravonNPCSpeechComponentConfig on a counter of this class's own.
//
// The first CreateComponent makes the four derived conversation
// configurations the quest's dialogues play (not stored; they live as long
// as this configuration): a conversation's defaults, without a story event,
// with the lines, tags and items of their dialogue copied as they were then.
class DravonNPCSpeechQuestConfig : public RTTIReflected<DravonNPCSpeechQuestConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechQuestConfig";
    // Version 2 added the required and disabling events, the yes, postpone
    // and no tag lists, the yes items, ComponentId and the two window
    // switches; version 3 added Name and HandsAwayFromCamera.
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechQuestConfig>& builder);
    // Adds the keys data of class version `classVersion` holds, in stored
    // order. Tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonNPCSpeechQuestConfig>& builder, u32 classVersion);

    DravonNPCSpeechQuestConfig();
    ~DravonNPCSpeechQuestConfig() override;
    const char* GetClassName() const override { return kRTTIClassName; }
    // The derived conversation configurations when missing, then a
    // DravonNPCSpeechQuest with its dialogues.
    DravonComponent* CreateComponent(i32 variant) override;
    void OnPostDeserialize(u32 mode) override;
    u32 Hook18() override;
    virtual void EnsureComponentId();
    // The class name, followed by " [", Name and "]" when Name is set.
    std::string GetToolLabel() const;
    static DravonNPCComponentIdCounter& GetIdCounter();

    // The derived configurations; null before the first CreateComponent.
    DravonNPCSpeechComponentConfig* GetYesConfig() const { return m_yesConfig.get(); }
    DravonNPCSpeechComponentConfig* GetPostponeConfig() const { return m_postponeConfig.get(); }
    DravonNPCSpeechComponentConfig* GetIntroConfig() const { return m_introConfig.get(); }
    DravonNPCSpeechComponentConfig* GetNextVisitIntroConfig() const { return m_nextVisitIntroConfig.get(); }

    NameString m_name;
    bool m_handsAwayFromCamera = false;
    DravonNPCSpeechWindowData m_data;
    DynarraySafe<DravonSpeechDataEntry> m_onIntroDialogue;
    // The stored key keeps its spelling ("OnNextVisiIntroDialogue").
    DynarraySafe<DravonSpeechDataEntry> m_onNextVisitIntroDialogue;
    DynarraySafe<DravonSpeechDataEntry> m_onYesDialogue;
    DynarraySafe<DravonSpeechDataEntry> m_onPostponeDialogue;
    // Logged when the window content is first asked for.
    NameString m_eventGroupOnIntroDialogue;
    NameString m_eventOnIntroDialogue;
    // Logged by the window when the player accepts.
    NameString m_eventGroupAfterYesAnswer;
    NameString m_eventAfterYesAnswer;
    NameString m_reqTagOwner;
    NameString m_reqTagUser;
    NameString m_requiredEventGroupName;
    NameString m_requiredEventName;
    i32 m_requiredEventDaysFromReqEvent = 0;
    NameString m_disabledByEventGroupName;
    NameString m_disabledByEventName;
    // Added when a run of the quest action ends.
    DynarraySafe<NameString> m_ownerAddTagAfterDialogue;
    DynarraySafe<NameString> m_userAddTagAfterDialogue;
    DynarraySafe<NameString> m_ownerAddTagAfterOnYesDialogue;
    DynarraySafe<NameString> m_userAddTagAfterOnYesDialogue;
    DynarraySafe<NameString> m_ownerAddTagAfterOnPostponeDialogue;
    DynarraySafe<NameString> m_userAddTagAfterOnPostponeDialogue;
    // Kept for the data; nothing reads them.
    DynarraySafe<NameString> m_ownerAddTagAfterOnNoDialogue;
    DynarraySafe<NameString> m_userAddTagAfterOnNoDialogue;
    // What the dweller receives after the yes dialogue.
    DynarraySafe<DravonItemEntityEquipmentEntry> m_userAddItemsAfterDialogue;
    bool m_ownerDoNotOverrideAnims = false;
    i32 m_componentId = -1;
    // Read by the quest window.
    bool m_allowDecline = false;
    bool m_onlyYes = false;

private:
    // Makes whichever derived configuration is missing.
    void CreateDerivedConfigs();

    std::unique_ptr<DravonNPCSpeechComponentConfig> m_yesConfig;
    std::unique_ptr<DravonNPCSpeechComponentConfig> m_postponeConfig;
    std::unique_ptr<DravonNPCSpeechComponentConfig> m_introConfig;
    std::unique_ptr<DravonNPCSpeechComponentConfig> m_nextVisitIntroConfig;
};
