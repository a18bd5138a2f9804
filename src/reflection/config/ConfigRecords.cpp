/*
 * Registers the small configuration records with the reflection system and implements the ones
 * that need code of their own. Quality settings are held as numbers but exposed as text, with
 * getter and setter functions translating through one shared name table. A key binding owns a
 * private copy of its command, so copying or destroying one never touches another's text. The line
 * history is a plain list whose order carries the meaning, with the newest line at index 0. Each
 * RegisterRTTI ties property names to fields, so a field left out there is not reflected.
 */
#include "reflection/config/ConfigRecords.h"

#include "core/memory/Memory.h"
#include "reflection/NameCompare.h"
#include "reflection/SerializationMode.h"
#include "text/LanguageTable.h"

#include <cctype>
#include <cstring>

static const RTTIRegistration<ControlEntry> s_controlEntryRegistration;
static const RTTIRegistration<KeyBindDef> s_keyBindDefRegistration;
static const RTTIRegistration<Version> s_versionRegistration;
static const RTTIRegistration<MobileTextureQualityEntry> s_mobileTextureQualityEntryRegistration;
static const RTTIRegistration<MobileDeviceEntry> s_mobileDeviceEntryRegistration;
static const RTTIRegistration<FontReplacement> s_fontReplacementRegistration;
static const RTTIRegistration<OutlineParams> s_outlineParamsRegistration;
static const RTTIRegistration<StringHistoryContainer> s_stringHistoryContainerRegistration;

// The initial value is a function address, which is a constant, so LanguageChoicesData() gives the
// right pointer even when a static initialiser in another file calls it first.
const LanguageChoiceBuilder g_languageChoiceBuilder = &LanguageTable::GetLanguageNameChoices;

namespace
{
// The caller owns the result and releases it with MemFree. Null comes back for null or empty input
// and also when the allocation fails, so the result alone does not tell these cases apart.
char* CopyCommand(const char* command)
{
    const size_t length = command != nullptr ? std::strlen(command) : 0;
    if (length == 0)
    {
        return nullptr;
    }
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy != nullptr)
    {
        // The extra byte carries the terminator: "quit" has length 4 and 5 bytes are copied.
        std::memcpy(copy, command, length + 1);
    }
    return copy;
}

// Slots are RTTIText so the getter/setter texts can point at them; nothing
// ever writes through them.
RTTIText g_qualityNameSlots[QualityNames::kSlotCount] = {
    const_cast<char*>("Ultra low"), const_cast<char*>("Low"),       const_cast<char*>("Medium"),
    const_cast<char*>("High"),      const_cast<char*>("Very high"), nullptr,
};

// Hands out the address of a shared table slot, so there is nothing to free and the pointer does
// not depend on the entry's lifetime.
const RTTIText* GetResMode(const MobileTextureQualityEntry& entry)
{
    return QualityNames::Slot(entry.m_resMode);
}
// The result of Find is dropped on purpose of the flow here: text that matches no name simply
// leaves m_resMode at its previous value.
void SetResMode(MobileTextureQualityEntry& entry, const RTTIText& text)
{
    QualityNames::Find(text, entry.m_resMode);
}
const RTTIText* GetQuality(const MobileDeviceEntry& entry)
{
    return QualityNames::Slot(entry.m_quality);
}
// Unknown text keeps the present quality, so a freshly constructed entry stays at index 2,
// "Medium".
void SetQuality(MobileDeviceEntry& entry, const RTTIText& text)
{
    QualityNames::Find(text, entry.m_quality);
}
const NameString* GetOriginal(const FontReplacement& entry)
{
    return &entry.m_original;
}
// Going through the member gives names set by reflection the same lower-casing as names set from
// code.
void SetOriginal(FontReplacement& entry, const NameString& name)
{
    entry.SetOriginal(name.GetText());
}
} // namespace

const RTTIText* QualityNames::Slot(u32 index)
{
    // The index fields are public and unchecked, so the bound is applied here on each read: 7
    // reads "Ultra low", while 5 is a valid slot that holds null.
    return &g_qualityNameSlots[index < kSlotCount ? index : 0];
}

bool QualityNames::Find(const char* text, u32& index)
{
    if (text == nullptr)
    {
        return false;
    }
    // The loop ends one slot early, at index 4, because the last slot is null and must not reach
    // the comparison. "HIGH" stops at i = 3.
    for (u32 i = 0; i + 1 < kSlotCount; ++i)
    {
        if (CompareNamesNoCase(g_qualityNameSlots[i], text) == 0)
        {
            index = i;
            return true;
        }
    }
    return false;
}

void ControlEntry::RegisterRTTI(RTTIClassBuilder<ControlEntry>& builder)
{
    builder.Add("Primary", &ControlEntry::m_primary);
    builder.Add("Secondary", &ControlEntry::m_secondary);
}

// Copies the text rather than the pointer, since both objects will free their own m_command on
// destruction.
KeyBindDef::KeyBindDef(const KeyBindDef& other)
    : m_keyCode(other.m_keyCode), m_command(CopyCommand(other.m_command))
{
}

KeyBindDef& KeyBindDef::operator=(const KeyBindDef& other)
{
    if (this != &other)
    {
        m_keyCode = other.m_keyCode;
        SetCommand(other.m_command);
    }
    return *this;
}

KeyBindDef::~KeyBindDef()
{
    MemFree(m_command);
}

void KeyBindDef::SetCommand(const char* command)
{
    // The copy is made before the old text is freed, so `command` may point into the text this
    // object holds now.
    char* copy = CopyCommand(command);
    MemFree(m_command);
    m_command = copy;
}

void KeyBindDef::RegisterRTTI(RTTIClassBuilder<KeyBindDef>& builder)
{
    builder.Add("Key code", &KeyBindDef::m_keyCode);
    builder.Add("Command string", &KeyBindDef::m_command);
}

void Version::RegisterRTTI(RTTIClassBuilder<Version>& builder)
{
    builder.SetAttributeForm();
    builder.Add("Major", &Version::m_major);
    builder.Add("Minor", &Version::m_minor);
    builder.Add("Patch", &Version::m_patch);
}

void MobileTextureQualityEntry::RegisterRTTI(RTTIClassBuilder<MobileTextureQualityEntry>& builder)
{
    builder.SetAttributeForm();
    builder.AddSG<RTTIText>("ResMode", &GetResMode, &SetResMode);
    builder.Add("ReqMaxSide", &MobileTextureQualityEntry::m_reqMaxSide);
    builder.Add("ReqMemory", &MobileTextureQualityEntry::m_reqMemory);
}

void MobileDeviceEntry::RegisterRTTI(RTTIClassBuilder<MobileDeviceEntry>& builder)
{
    builder.SetAttributeForm();
    builder.Add("Device", &MobileDeviceEntry::m_device);
    builder.Add("RunningAtResolution", &MobileDeviceEntry::m_runningAtResolution);
    builder.AddSG<RTTIText>("Quality", &GetQuality, &SetQuality);
    builder.Add("ScreenScale", &MobileDeviceEntry::m_screenScale);
}

FontReplacement::FontReplacement()
{
    m_language.Set("Polish");
}

// Null or empty input clears the name. If the buffer for the lower-case copy cannot be sized, the
// previous name stays.
void FontReplacement::SetOriginal(const char* fontName)
{
    const size_t length = fontName != nullptr ? std::strlen(fontName) : 0;
    if (length == 0)
    {
        m_original.Set(nullptr);
        return;
    }
    Dynarray<char> lower;
    if (!lower.SetSize(static_cast<i32>(length + 1)))
    {
        return;
    }
    for (size_t i = 0; i < length; ++i)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char above 127 can become. Only the current C
        // locale's letters change, byte by byte.
        lower.Data[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(fontName[i])));
    }
    lower.Data[length] = 0;
    m_original.Set(lower.Data);
}

void FontReplacement::RegisterRTTI(RTTIClassBuilder<FontReplacement>& builder)
{
    builder.Add("Language", &FontReplacement::m_language, kLanguagePropertyFlags, nullptr,
                LanguageChoicesData());
    // The leading :: reaches the free function above. Inside this member function the plain name
    // would find FontReplacement::SetOriginal, whose signature differs.
    builder.AddSG<NameString>("Original", &GetOriginal, &::SetOriginal);
    builder.Add("Replacement", &FontReplacement::m_replacement);
    builder.Add("Scale", &FontReplacement::m_scale);
    builder.Add("ScaleX", &FontReplacement::m_scaleX);
    builder.Add("ScaleY", &FontReplacement::m_scaleY);
    builder.Add("OffsetX", &FontReplacement::m_offsetX);
    builder.Add("OffsetY", &FontReplacement::m_offsetY);
    builder.Add("Granularity", &FontReplacement::m_granularity);
    builder.Add("MaxSize", &FontReplacement::m_maxSize);
    builder.Add("LineSpacingScale", &FontReplacement::m_lineSpacingScale);
}

void OutlineParams::RegisterRTTI(RTTIClassBuilder<OutlineParams>& builder)
{
    builder.Add("Color hostile", &OutlineParams::m_colorHostile);
    builder.Add("Color friendly", &OutlineParams::m_colorFriendly);
    builder.Add("Color neutral", &OutlineParams::m_colorNeutral);
    builder.Add("Color hero", &OutlineParams::m_colorHero);
    builder.Add("Dilatation kernel size", &OutlineParams::m_dilatationKernelSize);
    builder.Add("Softness", &OutlineParams::m_softness);
}

// With a maximum of 3 and the lines c, b, a, adding "a" finds it at 2 and gives a, c, b. Adding
// "d" to that gives d, a, c, b, which is then cut to d, a, c.
void StringHistoryContainer::Add(const char* line)
{
    if (line == nullptr)
    {
        return;
    }
    NameString name;
    name.Set(line);
    const i32 found = m_history.Find(name);
    if (found == 0)
    {
        return;
    }
    if (found > 0)
    {
        // The old position must go before the insertion at 0, which would shift it by one.
        m_history.RemoveAt(found);
    }
    m_history.InsertAt(name, 0);
    // Only a line that was new can lengthen the list, so moving an existing one skips the cut. A
    // list made longer than the maximum through Insert therefore shrinks only when a new line is
    // added.
    if (found < 0 && static_cast<u32>(m_history.CurrentSize) > m_maximumSize)
    {
        m_history.SetSize(static_cast<i32>(m_maximumSize));
    }
}

const char* StringHistoryContainer::GetItem(u32 index) const
{
    if (index >= static_cast<u32>(m_history.CurrentSize))
    {
        return nullptr;
    }
    return m_history[static_cast<i32>(index)].c_str();
}

bool StringHistoryContainer::Insert(const NameString& name, u32 position)
{
    // Equality is let through because it means appending. The unsigned comparison also keeps the
    // cast to i32 below in range.
    if (position > static_cast<u32>(m_history.CurrentSize))
    {
        return false;
    }
    return m_history.InsertAt(name, static_cast<i32>(position)) >= 0;
}

void StringHistoryContainer::RegisterRTTI(RTTIClassBuilder<StringHistoryContainer>& builder)
{
    builder.Add("History", &StringHistoryContainer::m_history);
    builder.Add("Maximum size", &StringHistoryContainer::m_maximumSize);
}
