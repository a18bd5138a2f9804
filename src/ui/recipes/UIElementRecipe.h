#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "ui/recipes/UIElementSoundReponse.h"

class UIElement;
class UIElementPreset;
class UIEventRecipe;
class UIProperties;
class UIRecipeTemplate;

// The state transitions whose event recipes and sounds a recipe holds, in
// the order of the element's state hooks; 18 is the custom event (sounds
// only).
inline constexpr u32 kUIRecipeEventCount = 18;
inline constexpr u32 kUIRecipeSoundEventCount = 19;

// Creation modes: bit 0 marks a build outside the game, where recipes
// disabled "In game" are created too.
inline constexpr u32 kUIRecipeModeOutsideGame = 0x1;

// One element of a UI layout as data: the element's class, name, transform,
// colour, modes and flags, its child recipes, presets, event recipes and
// event sounds. Recipes form trees inside a UIRecipeTemplate, which owns
// them; a recipe owns everything it points to. Recipes are read on the
// resource thread while their template loads and afterwards only read, on
// the main thread, by creation, presets and event recipes.
//
// Subclasses (recipes/UIElementRecipeKinds.h) describe the other element
// kinds: they add their properties, change some defaults, construct their
// own element class and give it their values after the base values.
class UIElementRecipe : public RTTIReflected<UIElementRecipe, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "UIElementRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIElementRecipe>& builder);

    UIElementRecipe();
    // Destroys the children, the presets, the event recipes and the sound
    // entries.
    ~UIElementRecipe() override;
    UIElementRecipe(const UIElementRecipe&) = delete;
    UIElementRecipe& operator=(const UIElementRecipe&) = delete;

    // Both pass on to every child, then to every preset.
    void ResetSafePointers(bool recursive) override;
    // Destroys the children and presets before they are read again.
    void OnPreDeserialize(u32 mode) override;
    void ForwardToOwnedObjects() override;

    // ---- Operations the kinds override ----

    virtual const char* GetClassName() const { return GetRTTIClass()->GetClassName(); }
    // Texture references of picture recipes: queued loads, release, flags.
    virtual void LoadResources() {}
    virtual void ReleaseResources() {}
    // Requests the prefab's template without waiting.
    virtual void PreloadResources();
    virtual void AddResourceFlags(u32 flags) { (void)flags; }
    virtual const char* GetElementClassName() const { return "UIElement"; }
    // The base values (name, transform, modal, visibility, flags, colour,
    // alignment, anchor); each kind adds its own steps after them.
    virtual void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode);
    // A new element of the recipe's class, or null (clipboards).
    virtual UIElement* CreateUIElement();
    // "Disabled" 0 -> 1 -> 2 -> 0 (screens stay at 0).
    virtual void CycleDisabledState();
    // Presets (UIElementPreset.h): a named preset of this recipe applied to
    // the element, or the recipe's own values (see the flags).
    virtual bool ApplyPreset(const char* presetName, UIElement* element, float seconds, u32 flags,
                             u32 channel, bool removeOtherActions, bool allProperties);
    virtual void ApplyRecipeValues(UIElement* element, float seconds, u32 flags, u32 channel,
                                   bool removeOtherActions);
    // A new recipe of the same class with its defaults.
    virtual UIElementRecipe* CreateInstance() const;
    virtual UIElementPreset* CreatePreset() const;

    // ---- Creation ----

    // The element tree of this recipe (null when "Disabled" forbids it or
    // the recipe creates no element); the element holds the template in use.
    UIElement* CreateElement(UIRecipeTemplate* recipeTemplate, u32 mode, UIProperties* properties);
    // The trees of the children, each added to `element` once complete.
    void CreateChildren(UIElement* element, UIRecipeTemplate* recipeTemplate, u32 mode,
                        UIProperties* properties);
    // This recipe or the first below it (depth first, child order) with the
    // same interned name.
    UIElementRecipe* FindRecipeByName(const NameString& name);

    // ---- Prefab: "template/path/SubRecipe" ----

    static constexpr u32 kMaxPrefabPathCharacters = 259;
    // False (logged) and an empty text when "Prefab" is empty or a part
    // would pass the limit.
    bool GetPrefabTemplatePath(char* out, u32 size) const;
    bool GetPrefabRecipeName(char* out, u32 size) const;

    // ---- Presets and sounds (UIElementPreset.h) ----

    UIElementPreset* FindPreset(const char* name) const;
    // The named preset when found, else the recipe itself, with the class
    // record to read it through.
    const RTTIPolyBaseClass* GetPresetOrSelf(const char* name, const RTTIClass*& recordOut) const;
    bool IsPropertyActiveInPresets(const char* propertyName) const;
    void PlayEventSound(u32 eventId) const;
    UIEventRecipe* GetEventRecipe(u32 eventId) const
    {
        return eventId < kUIRecipeEventCount ? m_eventRecipes[eventId] : nullptr;
    }

    // ---- Values ----

    const NameString& GetName() const { return m_name; }
    u32 GetDisabled() const { return m_disabled; }
    const Dynarray<UIElementRecipe*>& GetChildren() const { return m_children; }
    Dynarray<UIElementRecipe*>& GetChildren() { return m_children; }
    const Dynarray<UIElementPreset*>& GetPresets() const { return m_presets; }
    Dynarray<UIElementPreset*>& GetPresets() { return m_presets; }

    // Registered in this order (see RegisterRTTI).
    NameString m_name;
    Vector m_position{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_size{64.0f, 64.0f, 0.0f, 0.0f};
    Vector m_scale{1.0f, 1.0f, 1.0f, 0.0f};
    HDRColor m_color;
    u32 m_colorMode = 1;
    u32 m_blendMode = 1;
    Vector m_anchor{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_anchorBy = 1;
    u32 m_aspectAwareness = 0;
    u32 m_aspectScaling = 0;
    Dynarray<UIElementPreset*> m_presets;
    Dynarray<UIElementRecipe*> m_children;
    u32 m_disabled = 0;
    bool m_hidden = false;
    bool m_freezedLayout = false;
    u32 m_modal = 0;
    Vector m_selectionFrame{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_outline = 0;
    NameString m_prefab;
    NameString m_tooltip;
    bool m_tooltipLocalized = false;
    bool m_transparent = false;
    bool m_hierarchicalAnchor = true;
    bool m_focusableWithMouse = false;
    bool m_focusableWithGamepad = false;
    bool m_clickableWithGamepad = false;
    bool m_clipChildren = false;
    bool m_clipChildrenStencil = false;
    bool m_autoLayout = false;
    // "OnShow" .. "OnDFocus": the transitions 0 to 17.
    UIEventRecipe* m_eventRecipes[kUIRecipeEventCount] = {};
    DynarraySafe<UIElementSoundReponse> m_eventSounds;

private:
    void DestroyChildrenAndPresets();
};
