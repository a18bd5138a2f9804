#include "game/ui/editors/DravonUIEditorSupport.h"

#include "core/names/NameString.h"
#include "ui/UIElement.h"

namespace DravonUIEditorSupport
{
constexpr const char* kRightArrowName = "BUTTON_RIGHT";
constexpr const char* kLeftArrowName = "BUTTON_LEFT";
constexpr const char* kRightShoulderHintName = "RB";
constexpr const char* kLeftShoulderHintName = "LB";

void ShowArrowHints(bool gamepad, UIElement* arrow)
{
    const NameString right(kRightShoulderHintName);
    const NameString left(kLeftShoulderHintName);
    for (UIElement* child = arrow->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        const NameString& name = child->GetName();
        if (name == right || name == left)
            child->SetVisible(gamepad);
        else if (name.IsEmpty())
            child->SetVisible(!gamepad);
    }
}
} // namespace DravonUIEditorSupport

void ShowSliderButtonHints(bool gamepad, UIElement* root, const char* elementName)
{
    using namespace DravonUIEditorSupport;
    if (root == nullptr || elementName == nullptr || elementName[0] == '\0')
        return;
    Dynarray<UIElement*> sliders;
    root->FindAllElementsByName(NameString(elementName), sliders);
    Dynarray<UIElement*> arrows;
    for (UIElement* slider : sliders)
    {
        // A slider's own name may be an arrow's: only its descendants count.
        for (UIElement* child = slider->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->FindAllElementsByName(NameString(kRightArrowName), arrows);
            child->FindAllElementsByName(NameString(kLeftArrowName), arrows);
        }
    }
    // Nested sliders reach one arrow twice; showing it twice is harmless.
    for (UIElement* arrow : arrows)
        ShowArrowHints(gamepad, arrow);
}

bool AppendKeyValueNameStrings(DynarraySafe<DravonKeyValueNameString>& destination,
                               const DynarraySafe<DravonKeyValueNameString>& source)
{
    return destination.AppendArray(source);
}
