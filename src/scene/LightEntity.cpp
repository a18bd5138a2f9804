/*
 * Feeds a light entity's properties to its render-side light object. Property changes, loading and
 * state refreshes all end in UpdateLight, which takes the mask texture, then sends the parameters
 * and sets the local box, then refreshes the world box. That order matters: the parameters carry
 * the mask's render texture, and the world box is only current once the local box has been set. A
 * move takes a shorter path that sends nothing but the matrix.
 */
#include "scene/LightEntity.h"

#include "core/math/BoundingBox4.h"
#include "core/math/MathConstants.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/templates/LightTemplate.h"

#include <algorithm>
#include <cmath>
#include <new>

static const RTTIRegistration<LightEntity> s_lightEntityRegistration;

namespace
{
// Indexed by the values of LightTwoSidedMode, so the order here must follow that enum: entry 2 is
// the Gooch mode. The null entry closes the list, since no count is passed along with it.
const char* const kTwoSidedModeNames[] = {"Single sided", "Double sided", "Gooch lighting", nullptr};

// Editor hints the properties carry: colour pickers, vectors edited as one
// value, files chosen from the mount the extra data names.
constexpr u32 kPropertyColorHint = 0x8;
constexpr u32 kPropertyVectorHint = 0x40;
constexpr u32 kPropertyFileChooserHint = 0x800;
constexpr const char* kTextureChooserMount = "Textures";

constexpr u32 kDrawFlagSelected = 0x2;
constexpr u32 kModeLoadOnCallingThread = 0x4;

// A spot light reaches a little behind its origin.
constexpr float kSpotBackReach = 0.1f;
// The directional ambient light's box is fixed: it lights by direction, not
// by reach.
const BoundingBox4 kAmbientBox{Vector(-0.5f, -0.5f, -4.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)};

// Turns the out-parameter form of ToLinearVector into a return value, so that a converted colour
// can be used directly as a call argument.
Vector LinearColour(const HDRColor& colour)
{
    Vector linear;
    colour.ToLinearVector(linear);
    return linear;
}

// Both corners are points, hence w is 1. The minimum corner comes first; nothing here sorts the
// values.
BoundingBox4 Box(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    return BoundingBox4{Vector(minX, minY, minZ, 1.0f), Vector(maxX, maxY, maxZ, 1.0f)};
}
} // namespace

void LightEntity::RegisterRTTI(RTTIClassBuilder<LightEntity>& builder)
{
    using T = LightEntity;
    builder.Add("Color", &T::m_colour, kPropertyColorHint);
    // The property names are those saved data carries.
    builder.Add("Specualar multiplier", &T::m_specularMultiplier);
    builder.Add("Start falloff", &T::m_startFalloff);
    builder.Add("End falloff", &T::m_endFalloff);
    // The number given to each group equals the count of properties added after it up to the next
    // group: two here, one for the tube, four for the directional ambient light, three for the
    // mask. Adding a property to a group means raising its number as well.
    builder.AddGroup("Spotlight specific", 2);
    builder.Add("Spotlight width", &T::m_spotlightWidth);
    builder.Add("Spotlight softness", &T::m_spotlightSoftness);
    builder.AddGroup("Tube specific", 1);
    builder.Add("Tube length", &T::m_tubeLength);
    builder.AddGroup("Directional ambient specific", 4);
    builder.Add("Two sided mode", &T::m_twoSidedMode, kPropertyEnumerated, nullptr, kTwoSidedModeNames);
    builder.Add("Wrap around factor", &T::m_wrapAroundFactor);
    builder.Add("Secondary color", &T::m_secondaryColour, kPropertyColorHint);
    builder.Add("Side color", &T::m_sideColour);
    builder.AddGroup("Mask", 3);
    builder.Add("Mask texture file name", &T::m_maskTextureName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);
    builder.Add("Mask texture rotation", &T::m_maskRotation, kPropertyVectorHint);
    builder.Add("Mask texture scale", &T::m_maskScale, kPropertyVectorHint);
}

// The allocation does not throw. On failure the pointer stays null, and the parameter and
// transform calls are skipped.
LightEntity::LightEntity() : m_rendererLight(new (std::nothrow) RendererLightWrapper())
{
    // The render side owns it from now on: only deferred calls change it.
    if (m_rendererLight != nullptr)
        m_rendererLight->MarkReady();
}

LightEntity::~LightEntity()
{
    // Retired at this point of the task stream, after every call posted to
    // it; its record keeps its own reference on the mask meanwhile.
    if (m_rendererLight != nullptr)
        m_rendererLight->Destroy(true, false);
    m_rendererLight = nullptr;
    ReleaseMaskTexture();
}

LightEntity* LightEntity::From(Entity* entity)
{
    // The class is tested before the cast, because static_cast checks nothing at run time.
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<LightEntity*>(entity);
}

u32 LightEntity::GetLightType() const
{
    const LightTemplate* lightTemplate = LightTemplate::Of(GetTemplate());
    return lightTemplate != nullptr ? lightTemplate->GetLightType() : kLightTypePoint;
}

float LightEntity::GetMinFalloff() const
{
    return std::min(m_startFalloff, m_endFalloff);
}

float LightEntity::GetMaxFalloff() const
{
    return std::max(m_startFalloff, m_endFalloff);
}

// Null when there is no mask or when the resource found is of another type; the type test is what
// makes the cast below valid. SendLightParameters passes the result on as it is, so null means an
// unmasked light.
RenderingTexture* LightEntity::GetMaskTexture() const
{
    if (m_maskTexture == nullptr || m_maskTexture->GetResourceType() != kResourceTexture)
        return nullptr;
    return static_cast<ResourceTexture*>(m_maskTexture)->GetRenderTexture();
}

void LightEntity::OnPropertyChanged(const char* propertyName)
{
    Entity::OnPropertyChanged(propertyName);
    // The property name is not looked at: any change sends the full parameter set and takes the
    // mask again, even if only a colour was edited.
    UpdateLight(false);
}

void LightEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    UpdateLight((mode & kModeLoadOnCallingThread) != 0);
}

void LightEntity::RefreshRenderingState()
{
    UpdateLight(false);
}

bool LightEntity::UpdateRendererObject(u32 flags)
{
    (void)flags;
    // Nothing is computed here. The light is handed over with whatever parameters and matrix were
    // posted to it before.
    GetVornexRenderer().AddLight(m_rendererLight);
    return true;
}

void LightEntity::OnLocationChanged()
{
    // Colours, reach and mask do not depend on the location, so a move needs no UpdateLight and
    // does not touch the mask texture.
    Entity::OnLocationChanged();
    if (m_rendererLight != nullptr)
        m_rendererLight->SetTransform(GetGlobalLocationMatrix());
}

void LightEntity::DrawEditorHelpers(u32 drawFlags)
{
    Entity::DrawEditorHelpers(drawFlags);
    DebugDrawQueue* queue = GetDebugDrawQueue();
    if (queue == nullptr)
        return;
    // White stays for a selected light and for one without a template; otherwise the conversion
    // below writes over it.
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if ((drawFlags & kDrawFlagSelected) == 0 && GetTemplate() != nullptr)
        GetTemplate()->GetWireframeColor().ToLinearVector(colour);
    const Matrix& world = GetGlobalLocationMatrix();
    switch (GetLightType())
    {
    case kLightTypePoint:
        queue->DrawDebugPointLight(world, colour, GetMinFalloff(), GetMaxFalloff());
        break;
    case kLightTypeSpot:
        queue->DrawDebugSpotLight(world, colour, GetMinFalloff(), GetMaxFalloff(), m_spotlightWidth);
        break;
    case kLightTypeTube:
        // The draw call takes half the length, the same measure the local box uses: a tube of
        // length 2 reaches from -1 to 1 along its axis.
        queue->DrawDebugTubeLight(world, colour, GetMinFalloff(), GetMaxFalloff(), m_tubeLength * 0.5f);
        break;
    case kLightTypeDirectionalAmbient:
        queue->DrawDebugAmbientLight(world, colour);
        break;
    default:
        break;
    }
}

void LightEntity::UpdateLight(bool onCallingThread)
{
    LoadMaskTexture(onCallingThread);
    // The result is not needed. For an unknown type the local box simply stays as it was, and the
    // world box is refreshed all the same.
    SendLightParameters(GetLightType());
    RefreshWorldBounds();
}

void LightEntity::ReleaseMaskTexture()
{
    if (m_maskTexture != nullptr)
        m_maskTexture->Release();
    // Cleared so that a second call releases nothing: the destructor and every LoadMaskTexture
    // come through here.
    m_maskTexture = nullptr;
}

void LightEntity::LoadMaskTexture(bool onCallingThread)
{
    // The old mask goes before the name is looked at, so emptying the name also drops the texture.
    // With an unchanged name the reference is given back and then taken anew.
    ReleaseMaskTexture();
    if (m_maskTextureName.IsEmpty())
        return;
    m_maskTexture =
        ResourceManager::Get().GetResource(kResourceTexture, m_maskTextureName.GetText(), 0, true, 0);
    // The argument has the opposite sense of the parameter: true asks for the load on the resource
    // manager's thread.
    if (m_maskTexture != nullptr)
        m_maskTexture->Load(!onCallingThread);
}

bool LightEntity::SendLightParameters(u32 type)
{
    // Leaves before any box is set, so without a render-side light the local box is not changed
    // either.
    if (m_rendererLight == nullptr)
        return false;
    const Vector colour = LinearColour(m_colour);
    const float minFalloff = GetMinFalloff();
    const float maxFalloff = GetMaxFalloff();
    RenderingTexture* mask = GetMaskTexture();
    switch (type)
    {
    case kLightTypePoint:
        m_rendererLight->SetPointLight(colour, m_specularMultiplier, minFalloff, maxFalloff, mask,
                                       m_maskRotation, m_maskScale);
        // The outer falloff is a radius around the origin, so falloffs of 0.5 and 1 give a cube
        // from -1 to 1 on each axis.
        SetLocalBoundingBox(Box(-maxFalloff, -maxFalloff, -maxFalloff, maxFalloff, maxFalloff, maxFalloff));
        return true;
    case kLightTypeSpot:
    {
        m_rendererLight->SetSpotLight(colour, m_specularMultiplier, minFalloff, maxFalloff, m_spotlightWidth,
                                      m_spotlightSoftness, mask, m_maskRotation, m_maskScale);
        // Half the width of the cone at its far end. The spotlight width is in degrees and
        // measured from the axis to the edge, so the formula holds below 90. With 30 degrees and
        // an outer falloff of 1, f is about 0.577: the box spans -0.577 to 0.577 in x and y, and
        // -0.1 to 1 in z.
        const float f = std::tan(m_spotlightWidth * kDegToRad) * maxFalloff;
        SetLocalBoundingBox(Box(-f, -f, -kSpotBackReach, f, f, maxFalloff));
        return true;
    }
    case kLightTypeTube:
    {
        m_rendererLight->SetTubeLight(colour, m_specularMultiplier, minFalloff, maxFalloff, m_tubeLength,
                                      mask, m_maskRotation, m_maskScale);
        // The tube lies along z, centred on the origin. Length 2 gives -1 to 1 there, while x and
        // y span the outer falloff.
        const float halfLength = m_tubeLength * 0.5f;
        SetLocalBoundingBox(Box(-maxFalloff, -maxFalloff, -halfLength, maxFalloff, maxFalloff, halfLength));
        return true;
    }
    case kLightTypeDirectionalAmbient:
        // The one type that is sent no falloffs; it takes two more colours and the entity's block
        // rendering mask instead.
        m_rendererLight->SetDirectionalAmbientLight(
            colour, LinearColour(m_secondaryColour), LinearColour(m_sideColour), m_specularMultiplier,
            static_cast<u32>(m_twoSidedMode), m_wrapAroundFactor, mask, m_maskRotation, m_maskScale,
            GetBlockRenderingMask());
        SetLocalBoundingBox(kAmbientBox);
        return true;
    default:
        return false;
    }
}
