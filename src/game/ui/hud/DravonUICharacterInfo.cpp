#include "game/ui/hud/DravonUICharacterInfo.h"

#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/random/RandomLCG.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/ui/DravonUIPhotoTint.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/menus/DravonUIPanelModeSelection.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "localization/StringManager.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/ColorEnvelopeEntity.h"
#include "text/FormTags.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace
{
constexpr const char* kCharacterInfoNameElement = "NAME";
constexpr const char* kCharacterInfoPortraitElement = "PORTRAIT";
constexpr const char* kCharacterInfoPortraitClosedElement = "PORTRAIT_CLOSED";
constexpr const char* kCharacterInfoPortraitParentElement = "PORTRAIT_PARENT";
constexpr const char* kCharacterInfoPhotoFilterElement = "PHOTO_FILTER";
constexpr const char* kCharacterInfoStateElement = "STATE";
constexpr const char* kCharacterInfoDetailsButton = "BUTTON_DETAILS";
constexpr const char* kCharacterInfoRetailGroup = "RetailParams";
constexpr const char* kCharacterInfoDebugGroup = "DebugParams";
constexpr const char* kCharacterInfoClosedPreset = "CLOSED";
constexpr const char* kCharacterInfoOpenPreset = "PORTRAIT";
constexpr const char* kCharacterInfoPressedPreset = "PRESSED";
constexpr const char* kCharacterInfoNameProperty = "SelectedEntity_Name";
constexpr const char* kCharacterInfoSkillsProperty = "SelectedEntity_Skills";
constexpr const char* kCharacterInfoStateListProperty = "SelectedEntity_StateList";
constexpr const char* kCharacterInfoCaredForTag = "DeadChildCare";
constexpr const char* kCharacterInfoPregnantTag = "Pregnant";
constexpr const char* kCharacterInfoFirstStory = "ZK_Story1";
constexpr const char* kCharacterInfoChineseFont = "Okuda$l.ttf";
constexpr u32 kCharacterInfoChineseFontSize = 30;
constexpr float kCharacterInfoHintFadeSeconds = 1.0f;
// Keys are short; a longer one is cut and then simply not found.
constexpr size_t kCharacterInfoKeySize = 256;
constexpr size_t kCharacterInfoFieldSize = 64;
constexpr unichar kCharacterInfoLineBreak = u'\n';

// The one state-list buffer of the program: every card composes into it,
// one after the other, on the main thread.
Dynarray<unichar>& CharacterInfoStateList()
{
    static Dynarray<unichar> buffer;
    return buffer;
}

// Appends `count` units, growing the buffer geometrically so that a list
// of the same length as last frame's needs no allocation. Never writes past
// the buffer: a failed growth drops the units.
void CharacterInfoAppend(const unichar* units, i32 count)
{
    Dynarray<unichar>& buffer = CharacterInfoStateList();
    if (units == nullptr || count <= 0)
        return;
    const i32 needed = buffer.Size() + count;
    if (needed > buffer.MaxSize)
    {
        i32 capacity = buffer.MaxSize > 0 ? buffer.MaxSize : DravonUICharacterInfo::kStateListMinCapacity;
        while (capacity < needed)
            capacity *= 2;
        if (!buffer.SetCapacity(capacity))
            return;
    }
    buffer.Append(units, count);
}

void CharacterInfoAppendUnit(unichar unit)
{
    CharacterInfoAppend(&unit, 1);
}

i32 CharacterInfoLength(const unichar* text)
{
    i32 length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

void CharacterInfoAppendText(const unichar* text)
{
    if (text != nullptr)
        CharacterInfoAppend(text, CharacterInfoLength(text));
}

// The text of `key` with the second form selector `form`; null when the key
// has none (or no string manager runs). Missing keys are normal here (not
// every level has a text) and are not logged.
const unichar* CharacterInfoLookUp(const char* key, u32 form)
{
    if (g_stringManager == nullptr || key == nullptr || key[0] == '\0')
        return nullptr;
    const unichar* text =
        g_stringManager->GetGenderedString(key, kFormNone, form, LanguageID(), nullptr, true, false);
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

// Formats into `out` with bounds: a text that does not fit is cut. False
// when nothing usable came out.
template <size_t N, typename... Args>
bool CharacterInfoFormat(char (&out)[N], const char* format, Args... args)
{
    const int written = std::snprintf(out, N, format, args...);
    return written > 0;
}

// A new tint entity of the graphics configuration's portrait envelope, or
// null when it names none or no colour envelope.
ColorEnvelopeEntity* CharacterInfoCreateTint()
{
    return ColorEnvelopeEntity::CreateInGame(GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope.c_str());
}

// The entity as a character the card can show: an item entity of a
// template derived from the character kind; null otherwise.
DravonItemEntity* CharacterInfoAsCharacter(Entity* entity)
{
    auto* item = dynamic_cast<DravonItemEntity*>(entity);
    if (item == nullptr)
        return nullptr;
    const EntityTemplate* entityTemplate = item->GetTemplate();
    if (entityTemplate == nullptr ||
        !IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_ITEMENTITY))
        return nullptr;
    return item;
}

bool CharacterInfoIsFirstStory()
{
    return GetDravonGameDelegate().GetTimelineName() == NameString(kCharacterInfoFirstStory);
}
} // namespace

DravonUICharacterInfo::DravonUICharacterInfo(UIElement* root, DravonUIScreenInGame* screen)
    : m_screen(screen), m_root(root)
{
    if (root != nullptr)
    {
        UIElement* name = root->FindElementByName(kCharacterInfoNameElement);
        if (name != nullptr && name->IsUITextBase())
            m_name = name;
        m_portraitParent = root->FindElementByName(kCharacterInfoPortraitParentElement);
        UIElement* portraitRoot = m_portraitParent.Get() != nullptr ? m_portraitParent.Get() : root;
        UIElement* portrait = portraitRoot->FindElementByName(kCharacterInfoPortraitElement);
        if (portrait != nullptr && portrait->IsUIPicture())
            m_portrait = portrait;
        m_photoFilter = root->FindElementByName(kCharacterInfoPhotoFilterElement);
        m_showsStateList = FindText(kCharacterInfoStateElement) != nullptr;
        root->FindButtonAndAddCallback(kCharacterInfoDetailsButton, this, &DravonUICharacterInfo::OnDetailsAction,
                                       UIEVENT_ACTION, 0, true);
    }
    m_blinkTimer = DrawBlinkDelay();
    CreatePhotoTint();
}

DravonUICharacterInfo::~DravonUICharacterInfo()
{
    // The tint is this card's own: the portrait row makes a new card at
    // every rebuild, and tints left behind would pile up in the scene.
    DestroyPhotoTint();
    m_root.Release();
    m_name.Release();
    m_portrait.Release();
    m_portraitParent.Release();
    m_dweller.Release();
    m_photoFilter.Release();
}

float DravonUICharacterInfo::DrawBlinkDelay()
{
    const float u = static_cast<float>(RandomLCG()) / 65536.0f;
    return kBlinkBaseSeconds + kBlinkSpreadSeconds * u;
}

const unichar* DravonUICharacterInfo::GetStateListText()
{
    static const unichar kEmpty[1] = {0};
    const Dynarray<unichar>& buffer = CharacterInfoStateList();
    return buffer.IsEmpty() ? kEmpty : buffer.Data;
}

const Dynarray<unichar>& DravonUICharacterInfo::GetStateListBuffer()
{
    return CharacterInfoStateList();
}

void DravonUICharacterInfo::CreatePhotoTint()
{
    m_photoTint = CharacterInfoCreateTint();
}

void DravonUICharacterInfo::DestroyPhotoTint()
{
    phototint::Destroy(m_photoTint);
}

ColorEnvelopeEntity* DravonUICharacterInfo::GetPhotoTint() const
{
    return m_photoTint.Get();
}

UITextBase* DravonUICharacterInfo::FindText(const char* name) const
{
    UIElement* root = m_root.Get();
    UIElement* found = root != nullptr ? root->FindElementByName(name) : nullptr;
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}

void DravonUICharacterInfo::SetDweller(Entity* entity)
{
    DravonItemEntity* dweller = CharacterInfoAsCharacter(entity);
    m_dweller = dweller;
    if (dweller == nullptr)
        return;

    DravonPersonalInfo info;
    dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    const u32 form = info.m_isMale ? kFormMasculine : kFormFeminine;
    UIProperties& properties = GetUIProperties();

    Dynarray<unichar> name;
    info.AppendDisplayName(name);
    properties.SetTextUnicharPtr(NameString(kCharacterInfoNameProperty), name.IsEmpty() ? nullptr : name.Data);

    if (UIPicture* portrait = static_cast<UIPicture*>(m_portrait.Get()))
    {
        portrait->SetTexture(info.m_portraitTextureName.c_str());
        portrait->SetTextureTileVec(info.GetPortraitTextureTileData());
    }
    UIElement* portraitRoot = m_portraitParent.Get() != nullptr ? m_portraitParent.Get() : m_root.Get();
    UIElement* closed =
        portraitRoot != nullptr ? portraitRoot->FindElementByName(kCharacterInfoPortraitClosedElement) : nullptr;
    if (closed != nullptr && closed->IsUIPicture())
    {
        auto* picture = static_cast<UIPicture*>(closed);
        picture->SetTexture(info.GetPortraitEyesClosedTextureName().c_str());
        picture->SetTextureTileVec(info.GetPortraitTextureTileData());
    }

    properties.SetTextUnicharPtr(NameString(kCharacterInfoSkillsProperty),
                                 CharacterInfoLookUp(info.m_skillsTxt.c_str(), form));

    DestroyPhotoTint();
    CreatePhotoTint();

    if (g_stringManager != nullptr &&
        DravonUIPanelModeSelection::IsChineseLanguage(g_stringManager->GetCurrentLanguage()))
    {
        if (UITextBase* state = FindText(kCharacterInfoStateElement))
            state->SetFont(kCharacterInfoChineseFont, kCharacterInfoChineseFontSize);
    }
    Update();
}

Entity* DravonUICharacterInfo::GetDweller() const
{
    return m_dweller.Get();
}

void DravonUICharacterInfo::Update()
{
    UpdateWithTimeStep(GetGame().GetFrameTime());
}

void DravonUICharacterInfo::UpdateWithTimeStep(float seconds)
{
    Dynarray<unichar>& buffer = CharacterInfoStateList();
    buffer.Clear();
    if (buffer.MaxSize < kStateListMinCapacity)
        buffer.SetCapacity(kStateListMinCapacity);

    DravonItemEntity* dweller = m_dweller.Get();
    if (dweller != nullptr && DravonUIScreenInGame::IsStatsViewOn())
        FillParameterFields(*dweller);

    phototint::Follow(m_photoTint.Get(), m_photoFilter.Get(), seconds);

    if (dweller == nullptr || m_root.Get() == nullptr)
        return;

    // Every card writes the one state-list property: a card with no state
    // text to show it in (a portrait of the row) leaves it to the card that
    // has one, which would otherwise be emptied every frame.
    if (m_showsStateList)
    {
        ComposeStateList(*dweller);
        CharacterInfoAppendUnit(0);
        GetUIProperties().SetTextUnicharPtr(NameString(kCharacterInfoStateListProperty), GetStateListText());
    }

    UpdateBlink(seconds);
    // The blink's presets may run callbacks that clear the dweller.
    if (DravonItemEntity* still = m_dweller.Get())
        UpdateBiographyHint(*still);
}

void DravonUICharacterInfo::FillParameterFields(DravonItemEntity& dweller)
{
    char field[kCharacterInfoKeySize];
    char value[kCharacterInfoFieldSize];
    for (const DravonItemParameterEntry& parameter : dweller.GetParameters())
    {
        if (!dweller.IsParameterStateShown(parameter.m_name))
            continue;
        if (!CharacterInfoFormat(field, "Field%s", parameter.m_name.c_str()))
            continue;
        if (UITextBase* text = FindText(field))
        {
            CharacterInfoFormat(value, "%.2f [%d]", static_cast<double>(parameter.m_value), parameter.m_level);
            text->SetText(value);
        }
    }
    if (UITextBase* stamina = FindText("FieldStamina"))
    {
        DravonStaminaQuery query;
        dweller.SendGameEvent(DRAVON_EVENT_GETSTAMINA, &query, true);
        CharacterInfoFormat(value, "%.2f [%d%%]", static_cast<double>(query.Stamina),
                            static_cast<int>(query.Share * 100.0f));
        stamina->SetText(value);
    }
}

void DravonUICharacterInfo::ComposeCaredForStateList()
{
    // The cared-for child's texts are always in the feminine form.
    const DravonGameDelegate& delegate = GetDravonGameDelegate();
    char key[kCharacterInfoKeySize];
    const i32 feed = delegate.GetZK1VirelleFeed();
    if (feed > 0 && CharacterInfoFormat(key, "CharacterParameters/Hungry/Levels/%d", feed))
    {
        CharacterInfoAppendText(CharacterInfoLookUp(key, kFormFeminine));
        CharacterInfoAppendUnit(kCharacterInfoLineBreak);
    }
    const i32 cure = delegate.GetZK1VirelleCure();
    if (cure > 0)
    {
        CharacterInfoAppendText(CharacterInfoLookUp("CharacterParameters/Sick/Levels/3", kFormFeminine));
        if (cure == 1)
        {
            CharacterInfoAppendUnit(u' ');
            CharacterInfoAppendText(
                CharacterInfoLookUp("CharacterParameters/Sick/Notes/Meds_delayed_influence", kFormFeminine));
        }
    }
}

void DravonUICharacterInfo::ComposeStateList(DravonItemEntity& dweller)
{
    DravonPersonalInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    const bool female = !info.m_isMale;
    if (dweller.HasTag(kCharacterInfoCaredForTag))
    {
        ComposeCaredForStateList();
        return;
    }
    const u32 form = female ? kFormFeminine : kFormMasculine;
    if (dweller.HasTag(kCharacterInfoPregnantTag))
    {
        CharacterInfoAppendText(CharacterInfoLookUp("CharacterSkills/Pregnant", form));
        CharacterInfoAppendUnit(kCharacterInfoLineBreak);
    }

    static const NameString kMorale("Morale");
    const bool firstStory = CharacterInfoIsFirstStory();
    char field[kCharacterInfoKeySize];
    char key[kCharacterInfoKeySize];
    char value[kCharacterInfoFieldSize];
    Dynarray<unichar>& buffer = CharacterInfoStateList();
    for (const DravonItemParameterEntry& parameter : dweller.GetParameters())
    {
        if (!dweller.IsParameterStateShown(parameter.m_name))
            continue;
        if (!CharacterInfoFormat(field, "Field%s", parameter.m_name.c_str()))
            continue;
        UITextBase* text = FindText(field);
        if (text == nullptr)
            continue;
        CharacterInfoFormat(value, "%.2f [%d]", static_cast<double>(parameter.m_value), parameter.m_level);
        text->SetText(value);

        const unichar* levelText = nullptr;
        if (CharacterInfoFormat(key,
                                parameter.m_fragmentedState ? "CharacterParameters/%s/Levels/%d_f"
                                                            : "CharacterParameters/%s/Levels/%d",
                                parameter.m_name.c_str(), parameter.m_level))
            levelText = CharacterInfoLookUp(key, form);
        if (levelText != nullptr)
        {
            CharacterInfoAppendText(levelText);
            if (firstStory && parameter.m_name == kMorale && parameter.m_level >= 3)
            {
                CharacterInfoAppendUnit(u'(');
                CharacterInfoAppendText(CharacterInfoLookUp("CharacterParameters/Zenkari/Determined", form));
                CharacterInfoAppendUnit(u')');
            }
        }
        // The modifier words (and for morale its details) are appended
        // straight to the shared buffer, which grows as it must.
        const i32 before = buffer.Size();
        dweller.AppendStateNotes(buffer, parameter.m_name, false);
        if (parameter.m_name == kMorale)
            dweller.AppendMoraleNote(buffer, parameter.m_name);
        const bool wordsAdded = buffer.Size() > before;
        if (levelText != nullptr || wordsAdded)
            CharacterInfoAppendUnit(kCharacterInfoLineBreak);
    }
}

void DravonUICharacterInfo::UpdateBlink(float seconds)
{
    m_blinkTimer -= seconds;
    if (m_blinkTimer >= 0.0f)
        return;
    m_blinkTimer = DrawBlinkDelay();
    UIElement* parent = m_portraitParent.Get();
    if (parent == nullptr)
        return;
    SafePointer<UIElement> alive(parent);
    parent->ApplyRecipePreset(kCharacterInfoClosedPreset, true);
    if (alive.Get() == nullptr)
        return;
    parent->Wait(kBlinkClosedSeconds);
    for (UIElement* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        child->Wait(kBlinkClosedSeconds);
    parent->ApplyRecipePreset(kCharacterInfoOpenPreset, true, kBlinkOpenPresetSeconds, 0, 0, false);
}

void DravonUICharacterInfo::UpdateBiographyHint(DravonItemEntity& dweller)
{
    DravonBioLogIndicator indicator;
    dweller.SendGameEvent(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &indicator, true);
    UIElement* root = m_root.Get();
    UIElement* button = root != nullptr ? root->FindElementByName(kCharacterInfoDetailsButton) : nullptr;
    if (indicator.HasNewEntry != 0 && !m_detailsShown)
    {
        if (button != nullptr)
            button->Show();
        m_detailsShown = true;
        if (m_screen != nullptr && CharacterInfoIsFirstStory())
            m_screen->ShowNewBioText(true, kCharacterInfoHintFadeSeconds);
    }
    else if (indicator.HasNewEntry == 0 && m_detailsShown)
    {
        // "PRESSED" is also the button's own press look, which leaves the
        // button shown (a press must not take it from under the pointer):
        // the card hides it itself.
        if (button != nullptr)
        {
            button->ApplyRecipePreset(kCharacterInfoPressedPreset);
            button->Hide();
        }
        m_detailsShown = false;
        if (m_screen != nullptr)
            m_screen->ShowNewBioText(false, kCharacterInfoHintFadeSeconds);
    }
}

void DravonUICharacterInfo::ShowParamsGroup()
{
    UIElement* root = m_root.Get();
    if (root == nullptr)
        return;
    const bool debug = DravonUIScreenInGame::IsStatsViewOn();
    if (UIElement* retail = root->FindElementByName(kCharacterInfoRetailGroup))
        retail->SetVisible(!debug);
    if (UIElement* debugGroup = root->FindElementByName(kCharacterInfoDebugGroup))
        debugGroup->SetVisible(debug);
}

UIElement* DravonUICharacterInfo::GetRoot() const
{
    return m_root.Get();
}

void DravonUICharacterInfo::OnDetailsAction(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    auto* card = dynamic_cast<DravonUICharacterInfo*>(target);
    if (card == nullptr)
        return;
    DravonUIPanelCharacterBioParams params;
    params.m_character = card->m_dweller.Get();
    DravonUIScreenInGame* screen = card->m_screen;
    GetDravonGameDelegate().OpenUIPanel(kDetailsPanelName, &params);
    // The panel may have released the card: only the screen pointer, read
    // before, is used.
    if (screen != nullptr)
        screen->ShowNewBioText(false, kCharacterInfoHintFadeSeconds);
}
