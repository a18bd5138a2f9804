/*
 * Builds a screen's content from a recipe, adds it as a child and keeps a weak pointer to the
 * content's root.
 */
#include "game/ui/panels/DravonUIScreen.h"

#include "ui/UIProperties.h"

DravonUIScreen::DravonUIScreen() = default;

DravonUIScreen::DravonUIScreen(const char* recipeName)
{
    if (UIElement* root = UIElement::CreateFromRecipe(recipeName, nullptr, &GetUIProperties()))
    {
        AddChild(root);
        m_contentRoot = root;
    }
}

DravonUIScreen::~DravonUIScreen() = default;

void DravonUIScreen::Tick(float seconds)
{
    (void)seconds;
}
