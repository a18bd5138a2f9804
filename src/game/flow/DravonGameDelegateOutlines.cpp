#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "core/math/HDRColor.h"
#include "core/math/Matrix.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"

namespace
{
// A new envelope entity of the named template in the running scene, or null
// when the template is missing or of another kind.
ColorEnvelopeEntity* OutlineEnvelopeCreate(const NameString& templateName)
{
    return ColorEnvelopeEntity::CreateInGame(templateName.c_str());
}

void OutlineEnvelopeSample(const ColorEnvelopeEntity& envelope, HDRColor& colour)
{
    Vector linear;
    envelope.GetLinearColor(linear);
    colour.FromVector(linear);
}
} // namespace

ColorEnvelopeEntity* DravonGameDelegate::GetOutlineEnvelope(i32 slot) const
{
    return slot >= 0 && slot < kOutlineEnvelopeSlots ? m_outlineEnvelopes[slot].Get() : nullptr;
}

void DravonGameDelegate::CreateOutlineEnvelopes()
{
    m_outlineParams = GetGame().GetDefaultOutlineParams();
    for (SafePointer<ColorEnvelopeEntity>& envelope : m_outlineEnvelopes)
    {
        envelope.Release();
    }
    const DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
    m_outlineEnvelopes[kSelectedOutlineSlot] =
        OutlineEnvelopeCreate(graphics.m_selectedCharacterOutlineEnvelopeTemplateName);
    m_outlineEnvelopes[kHiddenOutlineSlot] =
        OutlineEnvelopeCreate(graphics.m_hiddenCharacterOutlineEnvelopeTemplateName);
    m_outlineEnvelopes[kNeutralOutlineSlot] =
        OutlineEnvelopeCreate(graphics.m_neutralCharacterOutlineEnvelopeTemplateName);
    ResetOutlineEnvelopes();
}

void DravonGameDelegate::ResetOutlineEnvelopes()
{
    for (const SafePointer<ColorEnvelopeEntity>& pointer : m_outlineEnvelopes)
    {
        if (ColorEnvelopeEntity* envelope = pointer.Get())
        {
            envelope->Reset();
        }
    }
}

void DravonGameDelegate::UpdateOutlineColours()
{
    Game& game = GetGame();
    const float step = game.GetGameTimer().GetElapsedGameTime();
    for (const SafePointer<ColorEnvelopeEntity>& pointer : m_outlineEnvelopes)
    {
        if (ColorEnvelopeEntity* envelope = pointer.Get())
        {
            envelope->Advance(step);
        }
    }

    i32 friendlySlot = kSelectedOutlineSlot;
    const DravonScene* scene = GetRunningDravonScene();
    if (m_currentState != nullptr && m_currentState->IsGameState() && IsScavenge() && scene != nullptr &&
        scene->GetDwellerCount() > 0)
    {
        if (DravonGameEntity* dweller = scene->GetDweller(0))
        {
            u8 answer[2] = {0, 0};
            dweller->SendGameEvent(DRAVON_EVENT_ISATTACKINGFROMSHADOW, answer, false);
            if (answer[1] != 0)
            {
                friendlySlot = kHiddenOutlineSlot;
            }
        }
    }
    if (const ColorEnvelopeEntity* friendly = m_outlineEnvelopes[friendlySlot].Get())
    {
        OutlineEnvelopeSample(*friendly, m_outlineParams.m_colorFriendly);
    }
    if (const ColorEnvelopeEntity* neutral = m_outlineEnvelopes[kNeutralOutlineSlot].Get())
    {
        OutlineEnvelopeSample(*neutral, m_outlineParams.m_colorNeutral);
    }
    game.SetOutlineParams(m_outlineParams);
}
