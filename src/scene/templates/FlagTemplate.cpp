/*
 * Registers the waypoint flag kind, creates its entities and posts its editor marker. "Size"
 * drives two results: UpdateBounds scales the static box by it, and DrawMarker scales the drawn
 * marker by it. UpdateBounds therefore has to run after the size changes, which the constructor
 * and OnPropertyChanged take care of. Both draw calls end in DrawMarker, which only posts to the
 * debug draw queue.
 */
#include "scene/templates/FlagTemplate.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/FlagEntity.h"
#include "scene/entities/DebugDrawQueue.h"

#include <new>

// The connection records' registrations live here: a program that reads
// templates links this file through the template kind, and flags in its
// scenes must read their connections with it.
static const RTTIRegistration<FlagEntityConnectionControlPoint> s_controlPointRegistration;
static const RTTIRegistration<FlagEntityConnection> s_connectionRegistration;
static const RTTIRegistration<FlagTemplate> s_flagTemplateRegistration;
static const TemplateTypeRegistration s_flagTemplateType(ENTITY_FLAG, ENTITY_NULL, "FlagTemplate");

namespace
{
// The marker's box at "Size" 1.
constexpr Vector kMarkerMin(-1.5f, 0.0f, -1.5f, 1.0f);
constexpr Vector kMarkerMax(1.5f, 4.8f, 1.95f, 1.0f);

constexpr u32 kDrawFlagSelected = 0x2;
constexpr u32 kDrawFlagHighlighted = 0x4;
constexpr u32 kDrawFlagMarkers = 0x8;
} // namespace

void FlagTemplate::RegisterRTTI(RTTIClassBuilder<FlagTemplate>& builder)
{
    builder.Add("Size", &FlagTemplate::m_size);
}

FlagTemplate::FlagTemplate()
{
    SetTypeId(ENTITY_FLAG);
    HDRColor wireframe;
    wireframe.FromVector(Vector(0.3f, 0.3f, 1.0f, 1.0f));
    SetWireframeColor(wireframe);
    UpdateBounds();
}

FlagTemplate* FlagTemplate::Of(EntityTemplate* entityTemplate)
{
    // The null test comes first because the class is read through the pointer. IsKindOf also
    // accepts classes derived from FlagTemplate.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<FlagTemplate*>(entityTemplate);
}

const FlagTemplate* FlagTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* FlagTemplate::CreateEntity()
{
    // Gives null instead of throwing when memory runs out, so the result needs a check.
    return new (std::nothrow) FlagEntity();
}

void FlagTemplate::OnPropertyChanged(const char* propertyName)
{
    UpdateBounds();
    EntityTemplate::OnPropertyChanged(propertyName);
}

void FlagTemplate::UpdateBounds()
{
    // The fourth component stays 1, so the corners keep their w. At "Size" 2 the box runs from
    // (-3, 0, -3) to (3, 9.6, 3.9).
    const Vector scale(m_size, m_size, m_size, 1.0f);
    SetStaticBounds(BoundingBox4{Vector::Mul4(kMarkerMin, scale), Vector::Mul4(kMarkerMax, scale)});
}

bool FlagTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                             void* extra)
{
    (void)color;
    (void)name;
    (void)extra;
    if ((flags & kDrawFlagMarkers) != 0)
        DrawMarker(matrix, flags);
    return true;
}

bool FlagTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    DrawMarker(matrix, flags);
    return true;
}

void FlagTemplate::DrawMarker(const Matrix& matrix, u32 flags)
{
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // Without a queue nothing is posted, and the draw calls still return true.
    if (queue == nullptr)
        return;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    // A selected flag keeps the white set above; otherwise the wireframe colour overwrites it in
    // linear form.
    if ((flags & kDrawFlagSelected) == 0)
        GetWireframeColor().ToLinearVector(colour);
    Matrix scale;
    scale.LoadScale(m_size);
    Matrix marker;
    marker.Mul(matrix, scale);
    queue->DrawDebugFlag(marker, colour, (flags & kDrawFlagHighlighted) != 0);
}
