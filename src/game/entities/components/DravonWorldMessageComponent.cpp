/*
 * Hangs the element tree of a UI recipe on an in-world UI child when the component joins its host,
 * then counts scaled gameplay time on each update until the host is due to leave. The two halves
 * are independent: ShowMessage may give up at several points while HandleGameEvent keeps counting.
 * Both take their settings from MessageConfig, so a component without a configuration still works
 * on defaults. The entity is not deleted here; the running scene is asked to remove it.
 */
#include "game/entities/components/DravonWorldMessageComponent.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScene.h"
#include "scene/InGameUIEntity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/templates/InGameUITemplate.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

static const RTTIRegistration<DravonWorldMessageConfig> s_worldMessageConfigRegistration;
static const RTTIRegistration<DravonWorldMessageComponent> s_worldMessageComponentRegistration;

namespace
{
// The living time's unit when "RoomWalkDuration" cannot be one.
constexpr float kFallbackRoomWalkDuration = 1.0f;

float WorldMessageTimeUnit()
{
    const float duration = GetDravonMainParams().m_roomWalkDuration;
    // Written as a test for greater than 0 because a comparison with NaN is false, which sends NaN
    // to the fallback together with 0 and negative values.
    return duration > 0.0f ? duration : kFallbackRoomWalkDuration;
}
} // namespace

void DravonWorldMessageConfig::RegisterRTTI(RTTIClassBuilder<DravonWorldMessageConfig>& builder)
{
    using C = DravonWorldMessageConfig;
    builder.Add("LivingTime", &C::m_livingTime);
    builder.Add("UIEntityName", &C::m_uiEntityName);
    builder.Add("RecipeName", &C::m_recipeName);
    builder.Add("SubRecipeName", &C::m_subRecipeName);
    builder.Add("MessageElementName", &C::m_messageElementName);
}

DravonComponent* DravonWorldMessageConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonWorldMessageComponent(this);
}

DravonWorldMessageComponent::DravonWorldMessageComponent(DravonWorldMessageConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
}

const DravonWorldMessageConfig& DravonWorldMessageComponent::MessageConfig() const
{
    // Built on the first call and kept from then on, so the returned reference stays valid; its
    // living time is 5 units.
    static const DravonWorldMessageConfig s_defaults;
    const auto* config = static_cast<const DravonWorldMessageConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

void DravonWorldMessageComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (auto* entity = dynamic_cast<DravonGameEntity*>(&host))
        ShowMessage(*entity);
}

void DravonWorldMessageComponent::ShowMessage(DravonGameEntity& entity)
{
    const DravonWorldMessageConfig& config = MessageConfig();
    const char* entityName = entity.GetName().c_str();
    Entity* child = entity.GetChildByName(config.m_uiEntityName.c_str());
    // The cast of a null child is null again, so the one test below covers both a missing child
    // and a child of another kind.
    auto* uiEntity = dynamic_cast<InGameUIEntity*>(child);
    if (uiEntity == nullptr)
    {
        GameConsole::PrintWarningMessage(0,
                                         "World message %s: no in-world UI child named \"%s\", nothing shown",
                                         entityName, config.m_uiEntityName.c_str());
        return;
    }
    UIElement* tree = UIElement::CreateFromRecipe(config.m_recipeName.c_str(), config.m_subRecipeName.c_str(),
                                                  &GetUIProperties());
    if (tree == nullptr)
    {
        GameConsole::PrintWarningMessage(
            0, "World message %s: recipe \"%s\" (\"%s\") cannot be built, nothing shown", entityName,
            config.m_recipeName.c_str(), config.m_subRecipeName.c_str());
        return;
    }
    UIElement* message = tree->FindElementByNameString(config.m_messageElementName);
    if (message == nullptr)
    {
        GameConsole::PrintWarningMessage(
            0, "World message %s: recipe \"%s\" has no element \"%s\", nothing shown", entityName,
            config.m_recipeName.c_str(), config.m_messageElementName.c_str());
        // The child has not received the tree yet, so this exit has to give it up itself.
        tree->Release();
        return;
    }
    // Clears whatever text the recipe brought along. An element that is not a text element is
    // still accepted and remembered below.
    if (auto* text = dynamic_cast<UITextBase*>(message))
        text->SetText("");

    // The tree stands in the middle of the child's canvas.
    const auto* uiTemplate = dynamic_cast<const InGameUITemplate*>(uiEntity->GetTemplate());
    const Vector size = uiTemplate != nullptr ? uiTemplate->GetSize() : InGameUITemplate::kDefaultSize;
    // Half of each component of the size: a canvas of 200 by 100 puts the tree at 100, 50.
    tree->SetPosition(Vector(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f, size.w * 0.5f));
    uiEntity->SetUIElement(tree, 0.0f, 0.0f);
    uiEntity->RaiseFlag(ENTITYFLAG_POSTFSE, false);
    // Set only after the tree hangs on the child, so the early returns above leave the pointer
    // untouched.
    m_messageElement = message;
}

void DravonWorldMessageComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_UPDATE)
        return;
    // With a unit of 2, a step of 0.5 seconds adds 0.25, so a living time of 5 lasts 10 gameplay
    // seconds.
    m_elapsed += GetGame().GetGameplayTimer().GetElapsedGameTime() / WorldMessageTimeUnit();
    if (m_elapsed < MessageConfig().m_livingTime)
        return;
    // The elapsed time is not reset, so if no scene is running now, the next update tries again.
    DravonScene* scene = GetRunningDravonScene();
    auto* entity = dynamic_cast<DravonGameEntity*>(&host);
    if (scene != nullptr && entity != nullptr)
        scene->ScheduleKill(entity);
}
