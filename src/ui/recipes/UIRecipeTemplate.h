#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "resources/templates/EntityTemplate.h"

class UIElementRecipe;
class UIScreenRecipe;

// A loadable UI layout (template type 10): a tree of element recipes whose
// root is a screen recipe, with the values the recipe editor keeps beside
// it. Code and scripts build elements from it by path and, optionally, the
// name of one recipe inside it (UIElement::CreateFromRecipe). Placed in a
// scene it makes a UIRecipeEntity, by class name.
//
// The template owns its root and with it the whole tree; elements built
// from it keep it in use, so it outlives them.
//
// Forms: the binary form is the template's class levels, one presence byte
// (1 when a root follows) and the root's class levels; the XML form holds
// the root in a child element "HierarchyRoot", always written with mode 0.
// Reading binary data reuses an existing root; reading XML replaces it.
// Either read with the mode bit kModeNoReferenceBatch (4: the template
// loader's mode) starts the texture loads of every recipe.
//
// Read on the resource thread while it loads; used on the main thread
// afterwards.
class UIRecipeTemplate : public RTTIReflected<UIRecipeTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "UIRecipeTemplate";
    static constexpr const char* kEntityClassName = "UIRecipeEntity";
    static constexpr const char* kHierarchyRootElement = "HierarchyRoot";
    // The read mode bit after which every recipe starts its texture loads.
    static constexpr u32 kModeLoadResources = 0x4;
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIRecipeTemplate>& builder);

    UIRecipeTemplate();
    // Destroys the root and with it the whole tree.
    ~UIRecipeTemplate() override;
    UIRecipeTemplate(const UIRecipeTemplate&) = delete;
    UIRecipeTemplate& operator=(const UIRecipeTemplate&) = delete;

    // The template as a UI recipe template, or null when it is of another
    // kind.
    static UIRecipeTemplate* Of(EntityTemplate* entityTemplate);

    // The root, made empty on the first call when none was read, so that an
    // empty template builds an empty tree rather than failing.
    UIScreenRecipe* GetOrCreateRootRecipe();
    // Null until read or made.
    UIScreenRecipe* GetRootRecipe() const { return m_root; }

    // Both reach the whole tree through the root.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;

    void SolidSerializeProperties(SolidWriter& writer) override;
    // False when the class levels or the root cannot be read (logged by the
    // reader); the template may then hold a partly read root.
    bool SolidDeserializeProperties(SolidReader& reader) override;
    void XMLSerialize(TiXmlElement& element, u32 mode) override;
    // Without a "HierarchyRoot" child the root stays as it was.
    void XMLDeserialize(const TiXmlElement& element, u32 mode) override;

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new UIRecipeEntity, made by class name; null (and logged) until that
    // class is registered.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return kEntityClassName; }
    // The template's own resource, then every recipe's textures, each
    // recipe before its children (the loading-screen marking reaches the
    // textures this way).
    void SetResourceFlags(u32 flags) override;
    // Requests every prefab's template, then builds the whole tree once and
    // releases it at once, so that its textures, fonts and templates have
    // started loading. Nothing is left behind. Main thread.
    void Precache() override;
    // The resource manager empties itself: the tree drops its texture
    // references before the eviction runs.
    void OnManagerShutdown(i32 index) override;

    Vector m_hierarchyViewLoc{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_layoutViewLoc{0.0f, 0.0f, 0.0f, 0.0f};
    i32 m_layoutElementSnapValue = 0;
    i32 m_layoutMarginSnapValue = 0;

private:
    // Every texture of the tree starts loading (queued, no waiting).
    void LoadRecipeResources();

    UIScreenRecipe* m_root = nullptr;
};
