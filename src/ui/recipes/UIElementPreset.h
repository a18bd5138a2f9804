#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class UIElement;
class UIElementRecipe;

// Action-flag bit that keeps a preset from moving an element whose position
// an automatic layout governs.
inline constexpr u32 kUIPresetFlagKeepPosition = 0x40000000;

// A named set of element values (visibility, position, size, scale,
// rotation, colour) of a recipe, applied by name at once or animated over a
// time. "ActiveProperties" lists the values it sets.
class UIElementPreset : public RTTIReflected<UIElementPreset, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "UIElementPreset";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIElementPreset>& builder);

    UIElementPreset() = default;
    ~UIElementPreset() override = default;

    virtual const char* GetClassName() const { return GetRTTIClass()->GetClassName(); }
    // Gives the element the active values (every value with
    // `allProperties`). Below 0.001 s they are set at once; otherwise they
    // are queued side by side on `channel` (the flags plus
    // UIACTIONFLAG_DONOTWAIT), followed by a wait of `seconds` that holds
    // back what is queued later on the channel. "Hidden" is left alone while
    // the element is inside its own visibility change, "Position" when the
    // flags carry kUIPresetFlagKeepPosition. Nothing for a null element.
    virtual void Apply(UIElement* element, float seconds, u32 flags, u32 channel, bool removeOtherActions,
                       bool allProperties);
    // The same with the recipe's own values in place of the preset's; a
    // value is listed when any preset of the recipe lists it.
    virtual void ApplyRecipeValues(const UIElementRecipe* recipe, UIElement* element, float seconds,
                                   u32 flags, u32 channel, bool removeOtherActions, bool allProperties);

    const NameString& GetId() const { return m_id; }

    DynarraySafe<NameString> m_activeProperties;
    NameString m_id;
    Vector m_position{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_size{64.0f, 64.0f, 0.0f, 0.0f};
    Vector m_scale{1.0f, 1.0f, 1.0f, 0.0f};
    Vector m_rotation{0.0f, 0.0f, 0.0f, 0.0f};
    HDRColor m_color;
    bool m_hidden = false;
};
