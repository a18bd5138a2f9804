#pragma once
#include "core/weak/SafePointer.h"
#include "ui/UIScreen.h"

// The base of the game's own full-screen UI screens (the in-game HUD
// screen, the cinematic-sequence screen): a UI screen whose content is the
// tree of one UI recipe, with a per-tick hook.
//
// Main thread only; released, like every UI element, through Release.
class DravonUIScreen : public UIScreen
{
public:
    // Builds the content from the recipe `recipeName` (no sub-recipe) and
    // adds it as the screen's child; a recipe that yields nothing leaves the
    // screen without content (the recipe code logs why).
    explicit DravonUIScreen(const char* recipeName);
    ~DravonUIScreen() override;

    // Every tick, from the game state (with 0 on the HUD screen); nothing
    // here.
    virtual void Tick(float seconds);

    // The content's root, or null.
    UIElement* GetContentRoot() const { return m_contentRoot.Get(); }

protected:
    // For screens that build their tree themselves: no content yet.
    DravonUIScreen();
    void SetContentRoot(UIElement* root) { m_contentRoot = root; }

private:
    SafePointer<UIElement> m_contentRoot;
};
