#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "scene/templates/TriggerTemplate.h"

// The templates of the game's three trigger kinds: trigger volumes (their
// shape, mode and scale from TriggerTemplate) whose entities turn the
// presence of game entities into game effects. Loaded and owned by the
// template manager; main thread, except loading.

// Kind 774: the gameplay trigger (DravonTriggerEntity). Its `Tags` go to
// every receiver while it is inside, after the entity's own; its
// `AnimationTags` go to the receiver's collidable mesh, after the entity's
// own, and the entries "exterior" and "ambientalt" (any case) also switch
// the ambient condition tags while a dweller is inside.
class DravonTriggerTemplate : public RTTIReflected<DravonTriggerTemplate, TriggerTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerTemplate>& builder);

    DravonTriggerTemplate();

    // The gameplay trigger template behind `entityTemplate`; null when it is
    // none.
    static const DravonTriggerTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonTriggerEntity with its delegate.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonTriggerEntity"; }

    const DynarraySafe<NameString>& GetAnimationTags() const { return m_animationTags; }
    DynarraySafe<NameString>& GetAnimationTags() { return m_animationTags; }
    const DynarraySafe<NameString>& GetTags() const { return m_tags; }
    DynarraySafe<NameString>& GetTags() { return m_tags; }

private:
    DynarraySafe<NameString> m_animationTags;
    DynarraySafe<NameString> m_tags;
};

// Kind 777: the trigger that plays a sound-table entry as an ambient group
// sound while game entities are inside (DravonAmbientTriggerEntity).
class DravonAmbientTriggerTemplate : public RTTIReflected<DravonAmbientTriggerTemplate, TriggerTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTriggerTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTriggerTemplate>&) {}

    DravonAmbientTriggerTemplate();

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonAmbientTriggerEntity with its delegate.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonAmbientTriggerEntity"; }
};

// Kind 778: the trigger that adds an ambient condition tag while game
// entities are inside (DravonAmbientTagTriggerEntity).
class DravonAmbientTagTriggerTemplate : public RTTIReflected<DravonAmbientTagTriggerTemplate, TriggerTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTagTriggerTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTagTriggerTemplate>&) {}

    DravonAmbientTagTriggerTemplate();

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonAmbientTagTriggerEntity with its delegate.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonAmbientTagTriggerEntity"; }
};
