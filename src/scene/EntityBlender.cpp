/*
 * Posts faded colours to rendering contexts from an intrusive doubly linked list. Blend and
 * SetColorMultiplier only store values and link the blender; a context sees nothing until
 * UpdateAll reaches that blender. Update then reads the factor at the current game time, posts the
 * product, and its answer decides whether the node stays. The list's ends are class statics, so
 * Link and Unlink must keep them in step with the neighbours' pointers.
 */
#include "scene/EntityBlender.h"

#include "core/math/HDRColor.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/rendering/EntityRenderingContext.h"

EntityBlender* EntityBlender::s_oldest = nullptr;
EntityBlender* EntityBlender::s_newest = nullptr;

EntityBlender::EntityBlender(Entity* entity) : m_entity(entity) {}

EntityBlender::EntityBlender(const EntityBlender& other)
    : m_colorMultiplier(other.m_colorMultiplier), m_entity(other.m_entity), m_factor(other.m_factor)
{
    // The neighbour pointers are not copied, as they describe the other node's place; Link gives
    // the copy its own.
    if (other.m_linked)
        Link();
}

EntityBlender::~EntityBlender()
{
    Unlink();
}

void EntityBlender::Blend(float target, float seconds, u32 kind)
{
    // "Not above 0" also catches a NaN time, which would otherwise start a
    // blend that never ends.
    const float duration = seconds > 0.0f ? seconds : 0.0f;
    m_factor.Start(AnimationClocks::GetTime(AnimationClock::Game), target, duration, kind);
    Link();
}

void EntityBlender::SetColorMultiplier(const Vector& colour)
{
    m_colorMultiplier = colour;
    Link();
}

void EntityBlender::Link()
{
    if (m_linked)
        return;
    m_previous = s_newest;
    m_next = nullptr;
    if (s_newest != nullptr)
        s_newest->m_next = this;
    else
        s_oldest = this;
    s_newest = this;
    m_linked = true;
}

void EntityBlender::Unlink()
{
    if (!m_linked)
        return;
    if (m_previous != nullptr)
        m_previous->m_next = m_next;
    else
        s_oldest = m_next;
    if (m_next != nullptr)
        m_next->m_previous = m_previous;
    else
        s_newest = m_previous;
    m_previous = nullptr;
    m_next = nullptr;
    m_linked = false;
}

bool EntityBlender::Update()
{
    Entity* entity = m_entity.Get();
    if (entity == nullptr)
        return false;
    const float factor = m_factor.GetValue(AnimationClocks::GetTime(AnimationClock::Game));
    if (EntityRenderingContext* context = entity->GetRenderingContext())
    {
        Vector colour;
        entity->GetColor().ToLinearVector(colour);
        context->PostSetColorMultiplier(Vector::Mul4(colour, m_colorMultiplier) * factor);
    }
    // Asked after the post, so a blender that only had its multiplier set, with the factor at
    // rest, still posts once before it leaves.
    return m_factor.IsActive();
}

void EntityBlender::UpdateAll()
{
    EntityBlender* blender = s_oldest;
    while (blender != nullptr)
    {
        // Taken first: the current blender may leave the list.
        EntityBlender* next = blender->m_next;
        if (!blender->Update())
            blender->Unlink();
        blender = next;
    }
}
