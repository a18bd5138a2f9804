#include "ui/recipes/UIRecipeClasses.h"

#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIEventRecipe.h"

void LinkUIRecipeClasses()
{
    LinkUIElementRecipeKinds();
    // Building a class record registers the class with the class factory;
    // the records are built once, so later calls cost a few loads.
    // The kinds are linked above; these are the base and the presets and
    // event recipes.
    static const RTTIClass* const s_classes[] = {
        UIElementRecipe::GetStaticRTTIClass(),        UIElementPreset::GetStaticRTTIClass(),
        UIEventRecipe::GetStaticRTTIClass(),          UIEventRecipePreset::GetStaticRTTIClass(),
        UIEventRecipeAnimation::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
