#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class UIElement;

// A message shown in the world for a while: the element tree of a UI recipe
// hung on an in-world UI child of the entity, which goes with its entity
// once its living time has run.
class DravonWorldMessageConfig : public RTTIReflected<DravonWorldMessageConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWorldMessageConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonWorldMessageConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonWorldMessageComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // In gameplay seconds divided by the main configuration's
    // "RoomWalkDuration".
    float m_livingTime = 5.0f;
    // The direct child (an in-world UI entity) that shows the message.
    NameString m_uiEntityName;
    NameString m_recipeName;
    NameString m_subRecipeName;
    // The element of the recipe's tree that holds the message's text.
    NameString m_messageElementName;
};

// Shows the message when attached and removes its entity once the living
// time has run.
//
// Showing needs three things: a direct child named "UIEntityName" that is
// an in-world UI entity, a recipe that builds, and an element named
// "MessageElementName" in the built tree. When one is missing the component
// logs one warning naming its entity and shows nothing (a built tree is
// released); its living time runs all the same, so the entity still goes.
//
// Living time: each update adds the gameplay step divided by the main
// configuration's "RoomWalkDuration"; a duration of 0 or less (or not a
// number) counts as 1, plain gameplay seconds, so that a broken setting
// neither divides by zero nor keeps the message for ever. Once the sum
// reaches "LivingTime" every update asks the running scene to remove the
// entity (the scene removes it once).
class DravonWorldMessageComponent : public RTTIReflected<DravonWorldMessageComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWorldMessageComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonWorldMessageComponent>&) {}

    // Listens to DRAVON_EVENT_UPDATE.
    explicit DravonWorldMessageComponent(DravonWorldMessageConfig* config);

    // The base's work; then the message is built and shown on the child
    // (see the class comment). A host that is no game entity shows nothing.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // The element that holds the message's text; null when nothing is shown
    // or once the tree is gone.
    UIElement* GetMessageElement() const { return m_messageElement.Get(); }
    // The living time measured so far.
    float GetElapsed() const { return m_elapsed; }

private:
    const DravonWorldMessageConfig& MessageConfig() const;
    // Builds the tree and hangs it on the child; logs and gives up when a
    // part is missing.
    void ShowMessage(DravonGameEntity& entity);

    SafePointer<UIElement> m_messageElement;
    float m_elapsed = 0.0f;
};
