#pragma once
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "scene/entities/Entity.h"

class RendererLightWrapper;
class Resource;
struct RenderingTexture;

// Values of "Two sided mode" (directional ambient lights).
enum LightTwoSidedMode : i32
{
    kLightSingleSided = 0,
    kLightDoubleSided = 1,
    kLightGoochLighting = 2,
};

// A dynamic light (kind ENTITY_LIGHT). Its shape is the template's "Light
// type"; its colours, reach and mask are its own properties. It feeds a
// render-side light object with the parameters of its type and keeps its
// local box matched to the light's reach, so the grid finds it where it
// lights. The falloffs may be entered in either order: the smaller is the
// inner reach, the larger the outer.
//
// The light sends its parameters after loading, after each property change
// and on every refresh of its rendering state; its location follows every
// move. Each is a deferred call to the render-side light, which the render
// thread applies in order. Main thread.
class LightEntity : public RTTIReflected<LightEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "LightEntity";
    static void RegisterRTTI(RTTIClassBuilder<LightEntity>& builder);

    // Creates the render-side light (a point light until UpdateLight runs).
    LightEntity();
    // Retires the render-side light and releases the mask texture.
    ~LightEntity() override;
    LightEntity(const LightEntity&) = delete;
    LightEntity& operator=(const LightEntity&) = delete;

    // The light entity behind `entity`; null when it is none.
    static LightEntity* From(Entity* entity);

    // The base behaviour, then UpdateLight (textures load on the resource
    // manager's thread, waited for).
    void OnPropertyChanged(const char* propertyName) override;
    // The base behaviour, then UpdateLight; with mode bit 0x4 the mask loads
    // on the calling thread instead of the resource manager's.
    void OnPostDeserialize(u32 mode) override;
    // Set markers, then the light's own reach at its global matrix: white
    // when `drawFlags` has 0x2, else the template's wireframe colour.
    void DrawEditorHelpers(u32 drawFlags) override;
    void RefreshRenderingState() override;
    bool ReservedQuery() const override { return false; }
    // The render-side light joins the frame's lights (render task 38).
    // Always true.
    bool UpdateRendererObject(u32 flags) override;
    // A light has no box of its own to draw.
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override
    {
        (void)box;
        (void)colour;
    }
    // The base behaviour, then the render-side light takes the new global
    // matrix.
    void OnLocationChanged() override;

    // Takes the mask texture again, sends the parameters of the light type
    // to the render-side light, sets the local box to the light's reach and
    // refreshes the world box. A type outside 0 to 3 sends nothing and keeps
    // the box. The mask loads on the calling thread with `onCallingThread`,
    // else on the resource manager's thread while this waits; a missing
    // texture leaves the light without a mask.
    void UpdateLight(bool onCallingThread);

    // The template's "Light type"; the point type without a light template.
    u32 GetLightType() const;
    // The smaller and the larger of the two falloffs.
    float GetMinFalloff() const;
    float GetMaxFalloff() const;

    // Its record belongs to the render thread: read it there, or after a
    // waiting flush of the task stream.
    const RendererLightWrapper* GetRendererLight() const { return m_rendererLight; }
    RenderingTexture* GetMaskTexture() const;

    void SetColor(const HDRColor& colour) { m_colour = colour; }
    void SetFalloffs(float start, float end)
    {
        m_startFalloff = start;
        m_endFalloff = end;
    }
    void SetSpotlight(float widthDegrees, float softness)
    {
        m_spotlightWidth = widthDegrees;
        m_spotlightSoftness = softness;
    }
    void SetTubeLength(float length) { m_tubeLength = length; }

private:
    void ReleaseMaskTexture();
    void LoadMaskTexture(bool onCallingThread);
    // Sends the parameters of `type` and sets the local box; false for an
    // unknown type.
    bool SendLightParameters(u32 type);

    HDRColor m_colour{255, 255, 255, 255, 1.0f};
    float m_specularMultiplier = 1.0f;
    float m_startFalloff = 0.5f;
    float m_endFalloff = 1.0f;
    float m_spotlightWidth = 30.0f;
    float m_spotlightSoftness = 0.5f;
    float m_tubeLength = 2.0f;
    i32 m_twoSidedMode = kLightSingleSided;
    float m_wrapAroundFactor = 0.0f;
    HDRColor m_secondaryColour{63, 63, 63, 63, 1.0f};
    HDRColor m_sideColour{0, 0, 0, 0, 1.0f};
    NameString m_maskTextureName;
    Vector m_maskRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_maskScale{1.0f, 1.0f, 1.0f, 1.0f};

    RendererLightWrapper* m_rendererLight = nullptr;
    Resource* m_maskTexture = nullptr;
};
