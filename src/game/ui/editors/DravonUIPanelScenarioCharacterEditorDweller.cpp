// The character editor between its controls and a stored dweller: loading
// a dweller into the controls, and building the controls' choices into one.
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIUniTextInput.h"

namespace CharacterEditorDweller
{
// Compares the four components exactly, with no tolerance. LoadDweller needs it beside the texture
// name because portraits can share a texture and differ just in the tile they show.
bool SameTile(const Vector& a, const Vector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace CharacterEditorDweller

// Matches the stored names and texture data back to positions in the configuration lists, since
// the controls work with positions. A pattern or body that matches nothing leaves its control as
// it was; an unmatched portrait has its own path below.
void DravonUIPanelScenarioCharacterEditor::LoadDweller(const DravonCustomContentDweller& dweller)
{
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    for (i32 i = 0; i < config.m_customDwellerPatterns.Size(); ++i)
    {
        const DravonCustomDwellerPatternDef* pattern = config.m_customDwellerPatterns[i];
        // The position i becomes the setting's value, and BuildDweller uses that value to index
        // the same list. Null entries are skipped but still take up a position.
        if (pattern != nullptr && pattern->m_id == dweller.m_patternName)
        {
            m_settings.SetValue(kPatternSettingId, i, false);
            break;
        }
    }
    SetGender(dweller.m_gender);

    const DravonTextureData& shown = dweller.m_portraitTextureData;
    i32 portrait = -1;
    // The search ends at the first match, so of two equal entries the lower position is taken.
    for (i32 i = 0; i < config.m_customDwellerPortraits.Size() && portrait < 0; ++i)
    {
        const DravonTextureData& open = config.m_customDwellerPortraits[i].m_eyesOpen;
        if (open.m_textureName == shown.m_textureName &&
            CharacterEditorDweller::SameTile(open.m_textureTileData, shown.m_textureTileData))
            portrait = i;
    }
    if (portrait < 0 && m_contentManager != nullptr)
    {
        // Photos are searched after the configured portraits have failed, and by name alone,
        // without comparing tiles.
        const DynarraySafe<NameString>& photos = m_contentManager->GetPortraits();
        for (i32 i = 0; i < photos.Size() && portrait < 0; ++i)
        {
            if (photos[i] == shown.m_textureName)
                portrait = config.m_customDwellerPortraits.Size() + i;
        }
    }
    if (portrait >= 0)
        SetPortrait(portrait);
    else
    {
        // A portrait the editor no longer offers is shown and kept as
        // stored until the player steps to another one.
        ShowPicture(m_portrait.Get(), shown.m_textureName, shown.m_textureTileData);
        menupanels::SetVisible(m_uploadText.Get(), false);
        // At -1 BuildDweller takes neither portrait list, and with m_editedGuid set it leaves the
        // dweller's portrait data untouched.
        m_portraitIndex = -1;
        m_portraitValid = m_editable;
        RefreshControls();
    }

    m_previousName.Assign(dweller.m_name);
    // The input gets a bare pointer with no length, so the copy must end in zero. The size test
    // comes first because an empty name has no last element to look at; it gets a lone zero and
    // shows as empty.
    if (m_previousName.Size() == 0 || m_previousName[m_previousName.Size() - 1] != 0)
        m_previousName.Add(0);
    if (UIUniTextInput* input = m_nameInput.Get())
        input->SetInputText(reinterpret_cast<const unichar*>(m_previousName.Data));

    // Looks may share a body: the one of the dweller's own gender first.
    i32 model = -1;
    for (i32 i = 0; i < config.m_customDwellerTemplates.Size(); ++i)
    {
        const DravonCustomDwellerTemplateDef& look = config.m_customDwellerTemplates[i];
        if (look.m_templateName != dweller.m_templateName)
            continue;
        // The first look with this body is the fallback when none has the dweller's gender.
        if (model < 0)
            model = i;
        if (look.m_gender == dweller.m_gender)
        {
            model = i;
            break;
        }
    }
    if (model >= 0)
        SetModel(model);
}

// Overwrites just the fields the controls have an answer for, so whatever the caller passed in
// survives elsewhere. The gender is the exception: it is written on every call.
void DravonUIPanelScenarioCharacterEditor::BuildDweller(DravonCustomContentDweller& dweller) const
{
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    const i32 pattern = m_settings.GetValue(kPatternSettingId);
    if (m_settings.GetValueCount(kPatternSettingId) > 0 && pattern >= 0 &&
        pattern < config.m_customDwellerPatterns.Size() && config.m_customDwellerPatterns[pattern] != nullptr)
        dweller.m_patternName = config.m_customDwellerPatterns[pattern]->m_id;
    dweller.m_gender = GetSelectedGender();

    const i32 configured = config.m_customDwellerPortraits.Size();
    // Without a manager the count is 0, which makes the photo branch below impossible to enter, so
    // m_contentManager is not null there. With 10 configured portraits and 3 photos, positions 0
    // to 9 are configured, 10 to 12 are photos, and 13 leaves the portrait unchanged.
    const i32 photos = m_contentManager != nullptr ? m_contentManager->GetPortraits().Size() : 0;
    if (m_portraitIndex >= 0 && m_portraitIndex < configured)
    {
        dweller.m_portraitTextureData = config.m_customDwellerPortraits[m_portraitIndex].m_eyesOpen;
        dweller.m_portraitEyesClosedTextureData =
            config.m_customDwellerPortraits[m_portraitIndex].m_eyesClosed;
    }
    else if (m_portraitIndex >= configured && m_portraitIndex < configured + photos)
    {
        // Starting from default data drops the tile of the previous portrait; a photo brings
        // nothing but a texture name.
        dweller.m_portraitTextureData = DravonTextureData();
        dweller.m_portraitTextureData.m_textureName =
            m_contentManager->GetPortraits()[m_portraitIndex - configured];
        // Photos have no picture with closed eyes, so the one from an earlier portrait must not
        // stay behind.
        dweller.m_portraitEyesClosedTextureData = DravonTextureData();
    }
    else if (m_portraitIndex < 0 && m_editedGuid.IsNull())
    {
        // Nothing fits: a new dweller has no portrait rather than one of
        // another gender. An edited dweller keeps the one it was loaded with.
        dweller.m_portraitTextureData = DravonTextureData();
        dweller.m_portraitEyesClosedTextureData = DravonTextureData();
    }

    // A missing or empty input keeps the name the dweller already has.
    if (const u16* name = EnteredName(); name != nullptr && name[0] != 0)
        dweller.SetName(name);
    if (m_modelIndex >= 0 && m_modelIndex < config.m_customDwellerTemplates.Size())
        dweller.m_templateName = config.m_customDwellerTemplates[m_modelIndex].m_templateName;
}

// Hands out the input's own pointer without copying the text. It is null when there is no input,
// which BuildDweller checks before reading the first character.
const u16* DravonUIPanelScenarioCharacterEditor::EnteredName() const
{
    const UIUniTextInput* input = m_nameInput.Get();
    return input != nullptr ? reinterpret_cast<const u16*>(input->GetInputStringUnicharPtr()) : nullptr;
}
