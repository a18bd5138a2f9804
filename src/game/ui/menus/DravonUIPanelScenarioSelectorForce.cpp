// The classic board's two "force" toggles (at most one of them on) and
// their help buttons, which stand right of the toggles' label.
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"

#include "core/math/Vector.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

namespace ScenarioSelectorForce
{
constexpr const char* kOnPreset = "ENABLED";
constexpr const char* kOffPreset = "DISABLED";
constexpr const char* kBoxPreset = "ANN";
constexpr const char* kContentHeader = "HEADER_ANN";
constexpr const char* kGoldHeader = "HEADER_GOLD";

// Inverts `own` and shows it; the other toggle goes off when it was on.
void Toggle(bool& own, UIElement* ownButton, bool& other, UIElement* otherButton)
{
    // Keeps at most one flag on. With content on, a click on gold turns gold on and then finds
    // content on and switches it off. A second click on gold turns it off; content is already off,
    // so both end up off.
    own = !own;
    menupanels::ApplyPreset(ownButton, own ? kOnPreset : kOffPreset, menupanels::kPlainPresetFlags);
    if (other)
    {
        other = false;
        menupanels::ApplyPreset(otherButton, kOffPreset, menupanels::kPlainPresetFlags);
    }
}

// The measured width of the label's text, in the label's units; 0 for an
// element without text.
float LabelWidth(UIElement* label)
{
    // The type test guards the static_cast below, and the null test lets callers pass the result
    // of a failed search.
    if (label == nullptr || !label->IsUIText())
        return 0.0f;
    auto* text = static_cast<UIText*>(label);
    const NameString& key = text->GetTextKey();
    // An element with no text key counts as zero wide and is not measured.
    return key.IsEmpty() ? 0.0f : text->GetLocalizedTextWidth(key.c_str());
}
} // namespace ScenarioSelectorForce

void DravonUIPanelScenarioSelector::ToggleForceContent()
{
    ScenarioSelectorForce::Toggle(m_forceContent, m_forceContentToggle.Get(), m_forceGold,
                                  m_forceGoldToggle.Get());
}

void DravonUIPanelScenarioSelector::ToggleForceGold()
{
    ScenarioSelectorForce::Toggle(m_forceGold, m_forceGoldToggle.Get(), m_forceContent,
                                  m_forceContentToggle.Get());
}

void DravonUIPanelScenarioSelector::OpenForceHelp(bool gold)
{
    using namespace ScenarioSelectorForce;
    // The box opens on the game's overlay screen, not on the selector's own; without an overlay
    // the click does nothing.
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    if (overlay == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mainText = NameString(gold ? kForceGoldHelpText : kForceContentHelpText);
    UIElement* box = overlay->OpenPanel(kInfoBoxPanel, &params);
    if (box == nullptr)
        return;
    // The look and the headers belong to the opened box, so they can only be set once OpenPanel
    // has returned it.
    box->ApplyRecipePreset(kBoxPreset, true, 0.0f, menupanels::kPlainPresetFlags);
    // The two calls get opposite values, so one header is shown and the other hidden whichever
    // toggle was asked about.
    menupanels::SetVisible(box->FindElementByName(kContentHeader), !gold);
    menupanels::SetVisible(box->FindElementByName(kGoldHeader), gold);
}

void DravonUIPanelScenarioSelector::RefreshForceButtons()
{
    if (m_mode != kModeClassic)
        return;
    UIElement* label = menupanels::Find(GetRootElement(), kForceTextName);
    UIElement* toggle = m_forceContentToggle.Get();
    for (UIElement* help : {m_forceContentHelp.Get(), m_forceGoldHelp.Get()})
    {
        if (help == nullptr)
            continue;
        menupanels::ApplyPreset(help, ScenarioSelectorForce::kOnPreset, menupanels::kEnabledPresetFlags);
        // The look above is refreshed in any case; without the label or the toggle there is
        // nothing to measure from, and the button keeps its place.
        if (label == nullptr || toggle == nullptr)
            continue;
        Vector place;
        // The start is the toggle's recipe position, not the help button's current one, so
        // repeated calls do not push the button further right each time.
        toggle->LoadRecipeVectorProperty(place, "Position", nullptr);
        Vector own;
        help->LoadRecipeVectorProperty(own, "Position", nullptr);
        // With the toggle at x 100 and a label 200 wide, the button lands at 100 + 0.65 * 200 =
        // 230. A label without text puts it at the toggle's own x.
        place.x += kHelpButtonTextShare * ScenarioSelectorForce::LabelWidth(label);
        // Only the height is the help button's own, which keeps the two help buttons on their
        // separate rows though they share one x.
        place.y = own.y;
        help->SetPosition(place);
    }
}
