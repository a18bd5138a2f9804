#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "ui/recipes/UIElementRecipe.h"

class Resource;

// The recipe kinds: each adds its properties behind the base recipe's,
// changes some base defaults, constructs its own element class and gives it
// its values after the base values (ApplyToElement runs the base steps
// first, then the kind's own). Members are listed in registration order.
//
// Every kind's class record is built, and its class registered with the
// class factory, whenever the screen recipe is linked into a program (see
// UIElementRecipeKinds.cpp), so that templates can name any kind.

// A blurred copy of what was drawn behind the element.
class UIBlurRecipe : public RTTIReflected<UIBlurRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIBlurRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIBlurRecipe>& builder);

    const char* GetElementClassName() const override { return "UIBlur"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    float m_softness = 4.0f;
    u32 m_passCount = 1;
    float m_saturation = 1.0f;
};

// A recipe kept for copying in the editor: it creates no element, so nothing
// below it is created either.
class UIClipboardRecipe : public RTTIReflected<UIClipboardRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIClipboardRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIClipboardRecipe>& builder);

    const char* GetElementClassName() const override { return "Undefined"; }
    UIElement* CreateUIElement() override { return nullptr; }
};

// A children's flow (transparent by default).
class UILayoutRecipe : public RTTIReflected<UILayoutRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UILayoutRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UILayoutRecipe>& builder);

    UILayoutRecipe();

    const char* GetElementClassName() const override { return "UILayout"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    u32 m_layoutType = 0;
    u32 m_orientation = 0;
    u32 m_alignment = 0;
    u32 m_cellAlignment = 0;
    bool m_wrap = false;
    bool m_useContentSize = false;
    bool m_ignoreHiddenChildren = false;
    float m_spacerLeft = 0.0f;
    float m_spacerRight = 0.0f;
    float m_spacerTop = 0.0f;
    float m_spacerBottom = 0.0f;
};

// A scrolling list; its child recipes are the templates of its entries
// (focusable with the mouse, clipping and laid out by default).
class UIListRecipe : public RTTIReflected<UIListRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIListRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIListRecipe>& builder);

    UIListRecipe();

    const char* GetElementClassName() const override { return "UIList"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    bool m_selectableChildren = false;
    bool m_bypassEvents = false;
};

// A list of one entry per integer of a range.
class UIRoundListRecipe : public RTTIReflected<UIRoundListRecipe, UIListRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIRoundListRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIRoundListRecipe>& builder);

    const char* GetElementClassName() const override { return "UIRoundList"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    i32 m_rangeFrom = 0;
    i32 m_rangeTo = 10;
};

class UIPageRecipe : public RTTIReflected<UIPageRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIPageRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIPageRecipe>& builder);

    const char* GetElementClassName() const override { return "UIPage"; }
    UIElement* CreateUIElement() override;
    // Every page is a tri-state element: pressing it toggles its selection.
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;
};

class UIPanelRecipe : public RTTIReflected<UIPanelRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIPanelRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIPanelRecipe>& builder);

    const char* GetElementClassName() const override { return "UIPanel"; }
    UIElement* CreateUIElement() override;
};

// A picture of up to two textures.
//
// Texture references: once read (OnPostDeserialize) and unless "Disabled"
// is not 0, the recipe holds one reference to the texture resource of each
// non-empty texture name, so that the template can start their loads
// (LoadResources) and mark them (AddResourceFlags). It lets go of them
// before it is read again, in ReleaseResources, when a texture setter
// changes that texture (which takes no new reference until the next read)
// and when it is destroyed. The elements it builds take references of their
// own. References are taken on the resource thread while the template is
// read; everything else runs on the main thread once the template has
// loaded.
class UIPictureRecipe : public RTTIReflected<UIPictureRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIPictureRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIPictureRecipe>& builder);

    static constexpr u32 kTextureCount = 2;

    UIPictureRecipe();
    ~UIPictureRecipe() override;

    const char* GetElementClassName() const override { return "UIPicture"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;
    // Queued loads of the references held (nothing waits).
    void LoadResources() override;
    void ReleaseResources() override;
    void AddResourceFlags(u32 flags) override;
    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;

    // "Texture" (0) and "Texture 2" (1): the setter releases that texture's
    // reference, then stores the name.
    const NameString& GetTextureName(u32 index) const
    {
        return m_textureNames[index < kTextureCount ? index : 0];
    }
    void SetTextureName(u32 index, const NameString& name);
    // The reference held for texture `index`, or null.
    Resource* GetTextureReference(u32 index) const
    {
        return index < kTextureCount ? m_textureReferences[index] : nullptr;
    }
    // The texture mapping mode the picture steps give both textures: 4, plus
    // 1 with "Clamp U", plus 2 with "Clamp V".
    i32 GetTextureMappingMode() const;

    NameString m_textureNames[kTextureCount];
    bool m_clampU = true;
    bool m_clampV = true;
    u32 m_tileIndexX = 0;
    u32 m_tileIndexY = 0;
    u32 m_tileCountX = 1;
    u32 m_tileCountY = 1;
    float m_mappingScaleX = 1.0f;
    float m_mappingScaleY = 1.0f;
    float m_mappingOffsetX = 0.0f;
    float m_mappingOffsetY = 0.0f;
    HDRColor m_cornerColor0;
    HDRColor m_cornerColor1;
    HDRColor m_cornerColor2;
    HDRColor m_cornerColor3;
    i32 m_renderGatheringChannel = 0;
    bool m_replaceColorWithBlur = false;
    float m_blurSoftness = 4.0f;
    float m_blurSaturation = 1.0f;

private:
    // The references of the non-empty names, unless the recipe is disabled.
    void TakeTextureReferences();

    Resource* m_textureReferences[kTextureCount] = {};
};

// A picture that is a button (focusable with the mouse, anchored at its
// centre by default).
class UIButtonRecipe : public RTTIReflected<UIButtonRecipe, UIPictureRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIButtonRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIButtonRecipe>& builder);

    UIButtonRecipe();

    const char* GetElementClassName() const override { return "UIButton"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    bool m_biState = false;
};

class UIRadioContainerRecipe : public RTTIReflected<UIRadioContainerRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIRadioContainerRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIRadioContainerRecipe>& builder);

    const char* GetElementClassName() const override { return "UIRadioContainer"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    bool m_blockEvents = true;
};

// A rectangle with rounded corners (always transparent itself).
class UIRoundedRectRecipe : public RTTIReflected<UIRoundedRectRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIRoundedRectRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIRoundedRectRecipe>& builder);

    UIRoundedRectRecipe();

    const char* GetElementClassName() const override { return "UIRoundedRect"; }
    // Without a corner texture: the class steps set it.
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    NameString m_cornerTexture;
    float m_cornerRadius = 15.0f;
};

// The root of every template's tree (500 x 500 by default). A screen recipe
// is never disabled: every property change and every cycle of the disabled
// state set "Disabled" back to 0. The guide lines are kept for the editor.
class UIScreenRecipe : public RTTIReflected<UIScreenRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIScreenRecipe";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIScreenRecipe>& builder);

    UIScreenRecipe();

    const char* GetElementClassName() const override { return "UIScreen"; }
    UIElement* CreateUIElement() override;
    void CycleDisabledState() override { m_disabled = 0; }
    void OnPropertyChanged(const char* propertyName) override;

    Dynarray<i32> m_horizontalGuideLines;
    Dynarray<i32> m_verticalGuideLines;
};

// A dragged, thrown and optionally pinched viewport (focusable with the
// mouse and stencil-clipped by default).
class UIScrollPaneRecipe : public RTTIReflected<UIScrollPaneRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIScrollPaneRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIScrollPaneRecipe>& builder);

    UIScrollPaneRecipe();

    const char* GetElementClassName() const override { return "UIScrollPane"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    u32 m_scrollDirection = 0;
    bool m_disableScrollBorder = false;
    float m_scrollBorder = 25.0f;
    bool m_clickWhileScrolling = false;
    bool m_touchZoom = false;
    float m_zoomMin = 0.5f;
    float m_zoomMax = 2.0f;
};

// A 3D template (mesh or effect) shown inside the UI.
class UITemplateViewRecipe : public RTTIReflected<UITemplateViewRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UITemplateViewRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UITemplateViewRecipe>& builder);

    const char* GetElementClassName() const override { return "UITemplateView"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;

    NameString m_templateName;
    NameString m_shaderPreset;
    bool m_startImmediately = true;
    bool m_orthoProjection = false;
    Vector m_localPosition{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_localRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_localScale{1.0f, 1.0f, 1.0f, 1.0f};
};

// A text: one run (UIText) or, with "Wrap text", a wrapping text box. The
// element class name it answers is "UIText" either way.
class UITextRecipe : public RTTIReflected<UITextRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UITextRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UITextRecipe>& builder);

    // "Auto property" value meaning "no binding".
    static constexpr const char* kNoAutoProperty = "!None";
    // At or below either size the UI counts as low resolution and "Char
    // spacing lo-res offset" is added.
    static constexpr float kLowResolutionWidth = 640.0f;
    static constexpr float kLowResolutionHeight = 480.0f;

    UITextRecipe();

    const char* GetElementClassName() const override { return "UIText"; }
    UIElement* CreateUIElement() override;
    void ApplyToElement(UIElement* element, UIProperties* properties, u32 mode) override;
    // "Auto property": "!None", then the project's "UI property names".
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;

    const NameString& GetAutoProperty() const { return m_autoProperty; }
    void SetAutoProperty(const NameString& name) { m_autoProperty = name; }
    // "Character spacing", plus the lo-res offset when the UI resolution
    // (`uiWidth` x `uiHeight`) is at most 640 wide or 480 high, clamped to
    // the text's spacing range.
    i32 GetCharacterSpacingFor(float uiWidth, float uiHeight) const;

    NameString m_font;
    u32 m_fontSize = 10;
    NameString m_text;
    u32 m_horizontalAlignment = 0;
    u32 m_verticalAlignment = 0;
    HDRColor m_bottomColor{255, 255, 255, 0, 1.0f};
    i32 m_characterSpacing = 0;
    i32 m_characterSpacingLowResOffset = 0;
    float m_lineSpacing = 1.0f;
    bool m_supportFullCharacterSet = false;
    bool m_upperCase = false;
    bool m_localized = false;
    bool m_inputIcons = false;
    NameString m_autoProperty;
    bool m_wrapText = false;
    bool m_breakWords = false;
    u32 m_maxCharacterCount = 0;
    u32 m_outlineWidth = 0;
    HDRColor m_outlineColor{255, 0, 255, 255, 1.0f};
    Vector m_shadowPosition{0.0f, 0.0f, 0.0f, 0.0f};
    HDRColor m_shadowColor{0, 0, 0, 255, 1.0f};
    bool m_debugBox = false;
    bool m_doNotReplace = false;
    u8 m_pixelPerfect = 1;
};

// A multi-line field the user types into (clipping by default).
class UIUniTextInputRecipe : public RTTIReflected<UIUniTextInputRecipe, UITextRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIUniTextInputRecipe";
    static void RegisterRTTI(RTTIClassBuilder<UIUniTextInputRecipe>& builder);

    UIUniTextInputRecipe();

    const char* GetElementClassName() const override { return "UIUniTextInput"; }
    // The text steps then give it its font, look and text.
    UIElement* CreateUIElement() override;

    u32 m_maxInputLength = 32;
    bool m_allowNumbers = true;
};

// Builds every kind's class record (each registers its class with the class
// factory). The screen recipe's file runs it before the entry point; a
// program that reads templates without linking the screen recipe calls it.
void LinkUIElementRecipeKinds();
