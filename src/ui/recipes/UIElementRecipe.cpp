/*
 * Describes the base recipe to the reflection system and manages the objects a recipe owns.
 * RegisterRTTI ties property names to members, so a template's reader can fill a recipe; the
 * creation code later turns those members into an element. Children, presets and event recipes are
 * raw owning pointers: reading fills them, OnPreDeserialize drops the children and presets before
 * another read, and the destructor deletes what is left. Slots can be null, so walks over the tree
 * test each pointer. CreateUIElement, CycleDisabledState and CreateInstance are the defaults that
 * recipe kinds can replace.
 */
#include "ui/recipes/UIElementRecipe.h"

#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIEventRecipe.h"

// The base recipe's class record, ownership and the operations the kinds
// override. Creation is in UIElementRecipeCreation.cpp, the prefab in
// UIElementRecipePrefab.cpp, presets and sounds in UIElementPreset.cpp.

static const RTTIRegistration<UIElementRecipe> s_uiElementRecipeRegistration;

namespace
{
// In these tables a name's position is the number the member holds, and a null pointer closes the
// list. With m_colorMode at its default of 1 the name is "Multiply alpha". Inserting or reordering
// names would change the meaning of stored numbers.
const char* const kBaseRecipeColorModeNames[] = {"Static", "Multiply alpha", "Multiply color", nullptr};
const char* const kBaseRecipeBlendModeNames[] = {"None",      "Alpha",    "Add",      "Add+Alpha",
                                                 "Inv alpha", "Subtract", "Modulate", "Modulate inv",
                                                 "Min",       "Max",      nullptr};
// Position 0, "Center", makes ApplyToElement ignore the Anchor property and use half the size
// instead.
const char* const kBaseRecipeAnchorByNames[] = {"Center", "Anchor", nullptr};
const char* const kBaseRecipeAspectAwarenessNames[] = {"None",         "Left",     "Right",       "Top",
                                                       "Bottom",       "Left top", "Left bottom", "Right top",
                                                       "Right bottom", nullptr};
const char* const kBaseRecipeAspectScalingNames[] = {"None", "Horizontal", "Vertical", "Both", nullptr};
// The order must match IsCreatedInMode, which tests for 0 and 2 by number, and CycleDisabledState,
// which wraps after 2.
const char* const kBaseRecipeDisabledNames[] = {"No", "Yes", "In game", nullptr};
const char* const kBaseRecipeModalNames[] = {"No", "Semi modal", "Modal", nullptr};
const char* const kBaseRecipeOutlineNames[] = {"None", "Alied", "Hostile", "Neutral", "Hero", nullptr};

// The properties of the event recipes, in the order of the transitions.
const char* const kEventRecipePropertyNames[kUIRecipeEventCount] = {
    "OnShow",       "OnHide",       "OnEnable",      "OnSelect", "OnUnselect", "OnHighlight",
    "OnSHighlight", "OnPress",      "OnUnPress",     "OnFocus",  "OnDisable",  "OnDSelect",
    "OnDUnselect",  "OnDHighlight", "OnDSHighlight", "OnDPress", "OnDUnPress", "OnDFocus"};

constexpr u32 kBaseRecipeVectorFlag = 0x40;
constexpr u32 kBaseRecipeArrayFlag = 0x2;
constexpr u32 kBaseRecipeEventFlag = 0x100000;

// The record's group values are editor hints only.
constexpr i32 kBaseRecipeGroupFolded = 1;
constexpr i32 kBaseRecipeGroupOpen = 0;
} // namespace

void UIElementRecipe::RegisterRTTI(RTTIClassBuilder<UIElementRecipe>& builder)
{
    using T = UIElementRecipe;
    builder.Add("Name", &T::m_name);
    builder.Add("Position", &T::m_position, kBaseRecipeVectorFlag);
    builder.Add("Rotation", &T::m_rotation, kBaseRecipeVectorFlag);
    builder.Add("Size", &T::m_size, kBaseRecipeVectorFlag);
    builder.Add("Scale", &T::m_scale, kBaseRecipeVectorFlag);
    builder.Add("Color", &T::m_color);
    builder.Add("Color mode", &T::m_colorMode, kPropertyEnumerated, nullptr, kBaseRecipeColorModeNames);
    builder.Add("Blend mode", &T::m_blendMode, kPropertyEnumerated, nullptr, kBaseRecipeBlendModeNames);
    builder.Add("Anchor", &T::m_anchor, kBaseRecipeVectorFlag);
    builder.Add("Anchor by", &T::m_anchorBy, kPropertyEnumerated, nullptr, kBaseRecipeAnchorByNames);
    builder.Add("Aspect awareness", &T::m_aspectAwareness, kPropertyEnumerated, nullptr,
                kBaseRecipeAspectAwarenessNames);
    builder.Add("Aspect scaling", &T::m_aspectScaling, kPropertyEnumerated, nullptr,
                kBaseRecipeAspectScalingNames);
    // Both arrays hold pointers to objects the recipe owns; DestroyChildrenAndPresets deletes
    // them.
    builder.AddPolyPointerArrayInXML("Presets", &T::m_presets, nullptr, UIElementPreset::kRTTIClassName,
                                     kBaseRecipeArrayFlag);
    builder.AddPolyPointerArrayInXML("Children", &T::m_children, nullptr, UIElementRecipe::kRTTIClassName,
                                     kBaseRecipeArrayFlag);

    builder.AddGroup("Secondary", kBaseRecipeGroupFolded);
    builder.Add("Disabled", &T::m_disabled, kPropertyEnumerated, nullptr, kBaseRecipeDisabledNames);
    // This one value is used twice at creation: for SetVisible and, through the flag table, for
    // UIFLAG_HIDDEN.
    builder.Add("Hidden", &T::m_hidden);
    builder.Add("FreezedLayout", &T::m_freezedLayout);
    builder.Add("Modal", &T::m_modal, kPropertyEnumerated, nullptr, kBaseRecipeModalNames);
    builder.Add("Selection frame", &T::m_selectionFrame, kBaseRecipeVectorFlag);
    builder.Add("Outline", &T::m_outline, kPropertyEnumerated, nullptr, kBaseRecipeOutlineNames);
    builder.Add("Prefab", &T::m_prefab);
    builder.Add("Tooltip", &T::m_tooltip);
    builder.Add("Tooltip localized", &T::m_tooltipLocalized);

    builder.AddGroup("Flags", kBaseRecipeGroupOpen);
    builder.Add("Transparent", &T::m_transparent);
    builder.Add("Hierarchical anchor", &T::m_hierarchicalAnchor);
    builder.Add("Focusable with mouse", &T::m_focusableWithMouse);
    builder.Add("Focusable with gamepad", &T::m_focusableWithGamepad);
    builder.Add("Clickable with gamepad", &T::m_clickableWithGamepad);
    builder.Add("Clip children", &T::m_clipChildren);
    builder.Add("Clip children (Stencil)", &T::m_clipChildrenStencil);
    builder.Add("Auto layout", &T::m_autoLayout, kBaseRecipeArrayFlag);

    builder.AddGroup("Behaviours", kBaseRecipeGroupFolded);
    // One owned pointer per transition, each at its slot of the array.
    const u32 firstSlot = rtti_detail::MemberOffset(&T::m_eventRecipes);
    // The transition number indexes both the name table and m_eventRecipes, so the names must stay
    // in the order GetEventRecipe's callers number them.
    for (u32 event = 0; event < kUIRecipeEventCount; ++event)
    {
        auto* property = new RTTIEmbeddedPolyObjectPointerProperty<UIEventRecipe>(
            kEventRecipePropertyNames[event], kBaseRecipeEventFlag, nullptr, UIEventRecipe::kRTTIClassName);
        // With 8-byte pointers, "OnSelect" (event 3) lies 24 bytes after the first slot. The
        // offset is set by hand because a single array element has no member pointer of its own.
        property->SetMemberOffset(firstSlot + event * static_cast<u32>(sizeof(UIEventRecipe*)));
        builder.GetRecord()->AddProperty(property);
    }

    builder.AddGroup("Sound effects", kBaseRecipeGroupFolded);
    builder.Add("Event sounds", &T::m_eventSounds);
}

UIElementRecipe::UIElementRecipe() = default;

// The event recipes are deleted here since the shared helper leaves them alone; m_eventSounds is a
// value member and cleans up by itself. Deleting through these pointers needs the complete preset
// and event recipe types, hence their headers above.
UIElementRecipe::~UIElementRecipe()
{
    DestroyChildrenAndPresets();
    for (UIEventRecipe*& eventRecipe : m_eventRecipes)
    {
        delete eventRecipe;
        eventRecipe = nullptr;
    }
}

// Deleting a child runs its own destructor, so the whole subtree goes with it. Freeing each array
// after its loop keeps it from holding pointers to destroyed objects, which matters because the
// recipe may live on and be read again.
void UIElementRecipe::DestroyChildrenAndPresets()
{
    for (UIElementRecipe* child : m_children)
        delete child;
    m_children.Free();
    for (UIElementPreset* preset : m_presets)
        delete preset;
    m_presets.Free();
}

void UIElementRecipe::OnPreDeserialize(u32 mode)
{
    RTTIPolyBaseClass::OnPreDeserialize(mode);
    // The arrays' readers forget their old entries without destroying them;
    // the recipe owns those, so a recipe read again (a template's reused
    // root) destroys them first.
    DestroyChildrenAndPresets();
}

// The walk goes down the tree whatever the value of `recursive`, which is handed on unchanged.
void UIElementRecipe::ResetSafePointers(bool recursive)
{
    RTTIPolyBaseClass::ResetSafePointers(recursive);
    for (UIElementRecipe* child : m_children)
    {
        // A null entry stands for an object whose class was unknown when the array was read.
        if (child != nullptr)
            child->ResetSafePointers(recursive);
    }
    for (UIElementPreset* preset : m_presets)
    {
        if (preset != nullptr)
            preset->ResetSafePointers(recursive);
    }
}

void UIElementRecipe::ForwardToOwnedObjects()
{
    for (UIElementRecipe* child : m_children)
    {
        if (child != nullptr)
            child->ForwardToOwnedObjects();
    }
    for (UIElementPreset* preset : m_presets)
    {
        if (preset != nullptr)
            preset->ForwardToOwnedObjects();
    }
}

// Returns a bare element that the caller owns. CreateElement attaches the recipe and applies the
// values afterwards, and treats a null from an override as "no element".
UIElement* UIElementRecipe::CreateUIElement()
{
    return new UIElement();
}

void UIElementRecipe::CycleDisabledState()
{
    // Values outside the three names (read from a damaged file) restart at 0.
    m_disabled = m_disabled < 2 ? m_disabled + 1 : 0;
}

// Works from the object's runtime class record, so a derived kind gets an instance of its own
// class without overriding this. No values are copied, and the caller owns the result. Null means
// that the class has no create function, that its record isn't derived from UIElementRecipe's, or
// that creation failed.
UIElementRecipe* UIElementRecipe::CreateInstance() const
{
    const RTTIClass* record = GetRTTIClass();
    const RTTIClass::CreateFunction create = record != nullptr ? record->GetCreateFunction() : nullptr;
    if (create == nullptr || !record->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    void* address = create(nullptr);
    if (address == nullptr)
        return nullptr;
    // The create function returns an untyped address, so it is first read as the reflection base
    // and then cast down. The IsKindOf test above is what makes the unchecked downcast valid.
    return static_cast<UIElementRecipe*>(RTTIObjectFromAddress<RTTIPolyBaseClass>(address));
}
