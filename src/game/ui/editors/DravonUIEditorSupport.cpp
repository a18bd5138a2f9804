/*
 * Shows or hides the shoulder hints on slider arrows, and wraps a list append and a workshop query
 * for the editors. The hint update first collects the sliders by name, then the arrows below them,
 * and only then changes anything.
 */
#include "game/ui/editors/DravonUIEditorSupport.h"

#include "core/names/NameString.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "ui/UIElement.h"

namespace DravonUIEditorSupport
{
constexpr const char* kRightArrowName = "BUTTON_RIGHT";
constexpr const char* kLeftArrowName = "BUTTON_LEFT";
} // namespace DravonUIEditorSupport

void ShowSliderButtonHints(bool gamepad, UIElement* root, const char* elementName)
{
    using namespace DravonUIEditorSupport;
    if (root == nullptr || elementName == nullptr || elementName[0] == '\0')
        return;
    // Two arrays are needed because the search adds to the one it is given: `arrows` gathers the
    // results of both names over every slider, while `sliders` is being walked.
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
        DravonUISettingsHelper::ShowArrowShoulderHints(arrow, gamepad);
}

bool AppendKeyValueNameStrings(DynarraySafe<DravonKeyValueNameString>& destination,
                               const DynarraySafe<DravonKeyValueNameString>& source)
{
    return destination.AppendArray(source);
}

bool IsWorkshopAvailable(const DravonCustomContentManager* manager)
{
    // The null test must come first, as it guards the member call.
    return manager != nullptr && manager->IsWorkshopAvailable();
}
