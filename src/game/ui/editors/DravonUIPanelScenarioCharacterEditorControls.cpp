// The character editor's controls: the gender buttons, portrait and model
// stepping, the bio, the controls' enabled states and the highlighted row.
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

namespace CharacterEditorControls
{
constexpr u32 kExtraFlagArrow = 4;

i32 ConfiguredPortraitCount()
{
    return GetDravonCustomContentConfig().m_customDwellerPortraits.Size();
}

// Counting no photos without a manager is what lets SetPortrait use the manager unchecked for an
// index past the configured portraits.
i32 PhotoCount(const DravonCustomContentManager* manager)
{
    return manager != nullptr ? manager->GetPortraits().Size() : 0;
}

// `index` stepped by `direction` within [0, count), wrapping both ways.
i32 Wrapped(i32 index, i32 direction, i32 count)
{
    // The remainder keeps the sign of the sum, so stepping back from 0 with a count of 5 gives -1,
    // which becomes 4. Stepping forward from 4 gives 0. The count must not be 0; callers return
    // early in that case.
    const i32 next = (index + direction) % count;
    return next < 0 ? next + count : next;
}

// The type is tested before the static cast. Callers get null for a missing element as well as for
// one that is not text, and must check for it.
UITextBase* AsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}
} // namespace CharacterEditorControls

// Does nothing without a picture element. The tile values lose their fraction by truncation, so
// 2.75 becomes 2.
void DravonUIPanelScenarioCharacterEditor::ShowPicture(UIPicture* picture, const NameString& texture,
                                                       const Vector& tile)
{
    if (picture == nullptr)
        return;
    picture->SetTexture(texture.IsEmpty() ? "" : texture.GetText());
    // The tile's four values are whole numbers of tiles.
    picture->SetTextureTileFromVector(
        Vector(static_cast<float>(static_cast<i32>(tile.x)), static_cast<float>(static_cast<i32>(tile.y)),
               static_cast<float>(static_cast<i32>(tile.z)), static_cast<float>(static_cast<i32>(tile.w))));
}

// The order matters: the buttons are set first, because StepPortrait, StepModel and UpdateBio all
// read the gender back from them through GetSelectedGender. Any other value skips the choosing and
// just refreshes whether the buttons are enabled.
void DravonUIPanelScenarioCharacterEditor::SetGender(u32 gender)
{
    if (gender == kGenderMale || gender == kGenderFemale)
    {
        for (UIElement* button : {m_maleButton.Get(), m_femaleButton.Get()})
        {
            if (button == nullptr)
                continue;
            // Selecting from code must not fire the button's own callbacks. The earlier setting is
            // put back afterwards, so a caller that had already suppressed them keeps that state.
            const bool suppressed = button->GetSuppressCallbacks();
            button->SetSuppressCallbacks(true);
            button->SetSelect(button == (gender == kGenderMale ? m_maleButton.Get() : m_femaleButton.Get()));
            button->SetSuppressCallbacks(suppressed);
        }
        // The pattern's label in the gender's form.
        if (DravonUISettingsHelper::Setting* setting = m_settings.FindSetting(kPatternSettingId))
        {
            UIElement* row = setting->Row.Get();
            if (UITextBase* value = CharacterEditorControls::AsText(
                    row != nullptr ? row->FindElementByName(DravonUISettingsHelper::kValueName) : nullptr))
            {
                value->SetTextFormPrimary(gender);
                // The label is set again after the form changes, so that the text is shown in the
                // new gender's form.
                const NameString& label = m_settings.GetValueText(kPatternSettingId);
                if (!label.IsEmpty())
                    value->SetLocalizedText(label.c_str());
            }
        }
        // Starting at -1 and stepping forward makes 0 the first index tried. Still being negative
        // afterwards is the sign that nothing fitted, which takes both no matching configured
        // portrait and no photo.
        m_portraitIndex = -1;
        const i32 shownModel = m_modelIndex;
        // Starting at 1 and stepping back makes 0 the first model tried. With four templates the
        // search goes 0, 3, 2, 1. The shown index is kept aside because this start value is not a
        // choice.
        m_modelIndex = 1;
        StepPortrait(1);
        if (m_portraitIndex < 0)
        {
            // No face fits: none is shown, and none is stored.
            ShowPicture(m_portrait.Get(), NameString(), Vector(0.0f, 0.0f, 1.0f, 1.0f));
            menupanels::SetVisible(m_uploadText.Get(), false);
            m_portraitValid = m_editable;
        }
        // No look of the gender: the one shown stays chosen.
        if (!StepModel(-1))
            m_modelIndex = shownModel;
        UpdateBio();
    }
    for (UIElement* button : {m_maleButton.Get(), m_femaleButton.Get()})
    {
        if (button != nullptr)
            button->SetEnable(m_editable);
    }
}

// The buttons' selected flags are the one place the gender is held; there is no member for it.
// Female is tested first, so it wins if both flags are set.
u32 DravonUIPanelScenarioCharacterEditor::GetSelectedGender() const
{
    if (m_femaleButton.Get() != nullptr && m_femaleButton->IsSelectedFlag())
        return kGenderFemale;
    if (m_maleButton.Get() != nullptr && m_maleButton->IsSelectedFlag())
        return kGenderMale;
    return kGenderNone;
}

// Portraits and photos share one index range: with 10 configured and 3 photos, 0 to 9 are
// configured and 10 to 12 are photos. Configured ones of the wrong gender are skipped.
void DravonUIPanelScenarioCharacterEditor::StepPortrait(i32 direction)
{
    using namespace CharacterEditorControls;
    const i32 configured = ConfiguredPortraitCount();
    const i32 count = configured + PhotoCount(m_contentManager);
    if (count == 0)
        return;
    const u32 gender = GetSelectedGender();
    const DynarraySafe<DravonCustomDwellerPortraitDef>& portraits =
        GetDravonCustomContentConfig().m_customDwellerPortraits;
    i32 index = m_portraitIndex;
    // At most count steps, so each index is tried once and the search ends. Coming from a valid
    // index, the last one tried is that index itself, so a lone fit is simply set again.
    for (i32 step = 0; step < count; ++step)
    {
        index = Wrapped(index, direction, count);
        const bool fits = index >= configured || portraits[index].m_gender == gender ||
                          portraits[index].m_gender == kCustomDwellerAnyGender;
        if (fits)
        {
            SetPortrait(index);
            return;
        }
    }
}

// Does not check the gender; StepPortrait does that before calling. An index out of range leaves
// the picture and the choice as they were.
void DravonUIPanelScenarioCharacterEditor::SetPortrait(i32 index)
{
    using namespace CharacterEditorControls;
    const i32 configured = ConfiguredPortraitCount();
    const i32 count = configured + PhotoCount(m_contentManager);
    if (index < 0 || index >= count)
        return;
    if (index < configured)
    {
        const DravonCustomDwellerPortraitDef& portrait =
            GetDravonCustomContentConfig().m_customDwellerPortraits[index];
        ShowPicture(m_portrait.Get(), portrait.m_eyesOpen.m_textureName,
                    portrait.m_eyesOpen.m_textureTileData);
        // An info portrait can be stepped to and seen, but not stored: it shows the upload text,
        // and RefreshControls then disables confirm and upload.
        m_portraitValid = !portrait.m_infoPortrait;
    }
    else
    {
        // Photos follow the configured portraits, so with 10 configured, index 12 is photo 2. The
        // whole texture is shown as a single tile.
        ShowPicture(m_portrait.Get(), m_contentManager->GetPortraits()[index - configured],
                    Vector(0.0f, 0.0f, 1.0f, 1.0f));
        m_portraitValid = true;
    }
    menupanels::SetVisible(m_uploadText.Get(), !m_portraitValid);
    m_portraitIndex = index;
    // Must come after m_portraitValid is set, since the confirm and upload buttons depend on it.
    RefreshControls();
}

// Searches like StepPortrait, but the gender has to match exactly. The return value tells
// SetGender whether to put the earlier index back.
bool DravonUIPanelScenarioCharacterEditor::StepModel(i32 direction)
{
    const DynarraySafe<DravonCustomDwellerTemplateDef>& templates =
        GetDravonCustomContentConfig().m_customDwellerTemplates;
    const i32 count = templates.Size();
    if (count == 0)
        return false;
    const u32 gender = GetSelectedGender();
    i32 index = m_modelIndex;
    for (i32 step = 0; step < count; ++step)
    {
        index = CharacterEditorControls::Wrapped(index, direction, count);
        // A model of any gender fits only while no gender is chosen.
        if (templates[index].m_gender == gender)
        {
            SetModel(index);
            return true;
        }
    }
    return false;
}

void DravonUIPanelScenarioCharacterEditor::SetModel(i32 index)
{
    const DynarraySafe<DravonCustomDwellerTemplateDef>& templates =
        GetDravonCustomContentConfig().m_customDwellerTemplates;
    if (index < 0 || index >= templates.Size())
        return;
    ShowPicture(m_model.Get(), templates[index].m_uiTexture.m_textureName,
                templates[index].m_uiTexture.m_textureTileData);
    m_modelIndex = index;
    RefreshControls();
}

// The row's value is used directly as an index into the configured patterns, so the row must list
// them in that same order. A value out of range or a null pattern leaves the old bio standing.
void DravonUIPanelScenarioCharacterEditor::UpdateBio()
{
    UITextBase* bio = CharacterEditorControls::AsText(m_bio.Get());
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    const i32 pattern = m_settings.GetValue(kPatternSettingId);
    if (bio == nullptr || m_settings.GetValueCount(kPatternSettingId) == 0 || pattern < 0 ||
        pattern >= config.m_customDwellerPatterns.Size() ||
        config.m_customDwellerPatterns[pattern] == nullptr)
        return;
    bio->SetTextFormPrimary(GetSelectedGender());
    bio->SetTextFormSecondary(UITextBase::kNoForm);
    const NameString key = DravonCustomContentConfig::GetPatternBio(*config.m_customDwellerPatterns[pattern]);
    if (key.IsEmpty())
        bio->SetText("");
    else
        bio->SetLocalizedText(key.c_str());
}

// Sets the states from m_editable, m_portraitValid and m_workshopShown, so it has to run again
// whenever one of them changes. SetPortrait and SetModel end with it.
void DravonUIPanelScenarioCharacterEditor::RefreshControls()
{
    using namespace CharacterEditorControls;
    if (UIElement* name = Find(kNameElement))
        name->SetEnable(m_editable);
    m_settings.SetSettingEnabled(kPatternSettingId, m_editable);
    for (UIElement* arrow :
         {m_portraitLeft.Get(), m_portraitRight.Get(), m_modelLeft.Get(), m_modelRight.Get()})
    {
        if (arrow == nullptr)
            continue;
        arrow->SetEnable(m_editable);
        arrow->RaiseExtraFlag(kExtraFlagArrow, false);
    }
    // Storing and uploading share this condition; upload also needs the workshop to be shown. A
    // hidden confirm button is left untouched.
    const bool canStore = m_editable && m_portraitValid;
    if (UIElement* confirm = m_confirmButton.Get(); confirm != nullptr && confirm->IsVisibleFlag())
        confirm->SetEnable(canStore);
    if (UIElement* upload = m_uploadButton.Get())
        upload->SetEnable(canStore && m_workshopShown);
}

// Pattern, portrait, model and no row give the confirm button its apply look under either input
// mode. Name, gender and upload switch it to select with the gamepad; with the pointer it keeps
// the look it had.
void DravonUIPanelScenarioCharacterEditor::OnRowHighlighted(i32 row)
{
    m_highlightedRow = row;
    const bool gamepad = IsGamepadMode();
    if (row == kRowPattern || row == kRowPortrait || row == kRowModel || row == kRowNone)
        menupanels::ApplyPreset(m_confirmButton.Get(), kApplyPreset, menupanels::kPlainPresetFlags);
    else if (gamepad)
        menupanels::ApplyPreset(m_confirmButton.Get(), kSelectPreset, menupanels::kPlainPresetFlags);
    // With the gamepad the highlighted row is where input goes; the pointer
    // passing over a row does not take the keys from the name.
    if (gamepad)
        TakeText(row == kRowName && m_editable);
}
