/*
 * Implements the engine configuration: key bindings, control rows, languages, volumes and the
 * registration of its properties. Key bindings form a list sorted by key code without duplicates,
 * and lookup and editing share one binary search that relies on this. Loading can deliver them in
 * any order, so OnPostDeserialize rebuilds the list before it is searched. Control rows are
 * reached by number through Row, and the setters lengthen a row on demand while the getter never
 * does. Code that changes m_keyBinds directly must keep the order.
 */
#include "reflection/config/EngineConfig.h"

#include "core/memory/Memory.h"
#include "reflection/properties/TypedProperty.h"
#include "text/LanguageService.h"
#include "text/LanguageTable.h"

#include <cmath>
#include <utility>

static const RTTIRegistration<EngineConfig> s_engineConfigRegistration;

namespace
{
const SimpleGUID* GetUserGUID(const EngineConfig& config)
{
    return &config.m_userGUID;
}

void SetUserGUID(EngineConfig& config, const SimpleGUID& guid)
{
    config.m_userGUID = guid;
}

// Zero counts as set, so a muted channel stays muted; a value such as -1 counts as not set.
bool IsVolumeSet(float volume)
{
    // NaN fails both comparisons.
    return volume >= 0.0f && volume <= 1.0f;
}
} // namespace

EngineConfig::EngineConfig()
{
    m_consoleHistory.m_maximumSize = StringHistoryContainer::kDefaultMaximumSize;
}

EngineConfig::~EngineConfig()
{
    // These three texts are owned by this object, so whatever is stored in them must come from the
    // allocator that MemFree serves.
    MemFree(m_activeConfigurationProfiles);
    MemFree(m_repositoryPath);
    MemFree(m_physXDebuggerIP);
    RemoveAllKeyBinds();
}

namespace
{
// Lower bound of `keyCode` in the sorted bindings.
i32 LowerBound(const DynarraySafe<KeyBindDef>& binds, u32 keyCode)
{
    // Returns the first index whose code is not below `keyCode`, or the count when there is none.
    // For codes 10, 20, 30, a search for 25 looks at index 1 (20, too small), then index 2 (30),
    // and returns 2, which is also where 25 would be inserted.
    i32 low = 0;
    i32 high = binds.CurrentSize;
    while (low < high)
    {
        // Halving the distance instead of the sum avoids overflow of low + high.
        const i32 middle = low + (high - low) / 2;
        if (binds.Data[middle].m_keyCode < keyCode)
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
        }
    }
    return low;
}
} // namespace

// A null command removes the binding, and does nothing when the key has none. An empty command is
// different: the entry stays in the list, but its stored command is null.
void EngineConfig::SetKeyBind(u32 keyCode, const char* command)
{
    const i32 slot = LowerBound(m_keyBinds, keyCode);
    // The bound is tested first because the slot equals the count when every code is smaller.
    const bool present = slot < m_keyBinds.CurrentSize && m_keyBinds.Data[slot].m_keyCode == keyCode;
    if (present)
    {
        if (command != nullptr)
        {
            m_keyBinds.Data[slot].SetCommand(command);
        }
        else
        {
            m_keyBinds.RemoveAt(slot);
        }
        return;
    }
    if (command == nullptr)
    {
        return;
    }
    KeyBindDef entry;
    entry.m_keyCode = keyCode;
    entry.SetCommand(command);
    // Inserting at the lower bound keeps the list sorted without a separate sort.
    m_keyBinds.InsertAt(entry, slot);
}

// Loaded codes 30, 10, 30 become 10, 30, and the first 30 keeps its command, because a later entry
// with a code already present is skipped. The base call comes first and publishes the logger
// settings.
void EngineConfig::OnPostDeserialize(u32 mode)
{
    CoreConfig::OnPostDeserialize(mode);
    DynarraySafe<KeyBindDef> sorted;
    if (!sorted.SetCapacity(m_keyBinds.CurrentSize))
    {
        return;
    }
    for (const KeyBindDef& bind : m_keyBinds)
    {
        const i32 slot = LowerBound(sorted, bind.m_keyCode);
        // Either the code is larger than all so far, or the slot holds a different, larger code;
        // in both cases it is new.
        if (slot == sorted.CurrentSize || sorted.Data[slot].m_keyCode != bind.m_keyCode)
        {
            sorted.InsertAt(bind, slot);
        }
    }
    m_keyBinds = std::move(sorted);
}

// Null means no binding or a binding with an empty command. The text stays owned by the entry, so
// it must not be kept across a change to the bindings.
const char* EngineConfig::FindKeyBind(u32 keyCode) const
{
    const i32 slot = LowerBound(m_keyBinds, keyCode);
    if (slot < m_keyBinds.CurrentSize && m_keyBinds.Data[slot].m_keyCode == keyCode)
    {
        return m_keyBinds.Data[slot].m_command;
    }
    return nullptr;
}

void EngineConfig::RemoveAllKeyBinds()
{
    m_keyBinds.Free();
}

DynarraySafe<ControlEntry>& EngineConfig::Row(u32 row)
{
    // Reuses the const overload so the row numbers are mapped in one place. Casting const away is
    // valid because this object is not const here.
    return const_cast<DynarraySafe<ControlEntry>&>(static_cast<const EngineConfig*>(this)->Row(row));
}

const DynarraySafe<ControlEntry>& EngineConfig::Row(u32 row) const
{
    switch (row)
    {
    case kGamePadRow:
        return m_gamePadControl;
    case kMouseRow:
        return m_mouseControl;
    case kKeyboardRow:
        return m_keyboardControl;
    case kDIPadRow:
        return m_diPadControl;
    // Any number other than the four named rows lands on this shared row, so Row always has a list
    // to return and callers need no check of `row`.
    default:
        return m_fifthControlRow;
    }
}

const DynarraySafe<ControlEntry>& EngineConfig::GetControlRow(u32 row) const
{
    return Row(row);
}

// An index past the end yields 0 and 0, the codes for no control, and leaves the row's length
// alone.
void EngineConfig::GetControlEntry(u32 row, u32 index, u32& primary, u32& secondary) const
{
    const DynarraySafe<ControlEntry>& entries = Row(row);
    if (index >= static_cast<u32>(entries.CurrentSize))
    {
        primary = 0;
        secondary = 0;
        return;
    }
    primary = entries.Data[index].m_primary;
    secondary = entries.Data[index].m_secondary;
}

// Returns the entry at `index`, lengthening the row if needed, or null when the index is refused
// or memory runs out. Index 5 on a row of 3 makes it 6 long. Use the pointer at once, since later
// growth may move the entries.
ControlEntry* EngineConfig::GrowRowTo(u32 row, u32 index)
{
    DynarraySafe<ControlEntry>& entries = Row(row);
    if (index >= static_cast<u32>(entries.CurrentSize))
    {
        // Action numbers are small; a wild index is refused rather than
        // allocating gigabytes.
        if (index >= 0x10000u || !entries.SetSize(static_cast<i32>(index + 1)))
        {
            return nullptr;
        }
    }
    return &entries.Data[index];
}

// When the row cannot grow, the value is dropped silently.
void EngineConfig::SetPrimaryControl(u32 row, u32 index, u32 value)
{
    if (ControlEntry* entry = GrowRowTo(row, index))
    {
        entry->m_primary = value;
    }
}

void EngineConfig::SetSecondaryControl(u32 row, u32 index, u32 value)
{
    if (ControlEntry* entry = GrowRowTo(row, index))
    {
        entry->m_secondary = value;
    }
}

void EngineConfig::RemoveControls(u32 row)
{
    // Empties the row itself, after which GetControlEntry gives 0 and 0 for each index in it.
    Row(row).Free();
}

// Stores the language by name, not by GUID. "Default" is stored when the GUID is empty, when there
// is no language service, or when the service has no name for it.
void EngineConfig::SetTextLanguage(const LanguageInfo& language)
{
    const char* name = nullptr;
    LanguageService* service = GetLanguageService();
    if (!language.GUID.IsEmpty() && service != nullptr)
    {
        name = service->GetLanguageName(language.GUID);
    }
    m_textLanguage.Set(name != nullptr ? name : "Default");
}

// Looks the stored name up on each call, so the answer follows the service present at that moment;
// without one it is a default-constructed LanguageID.
LanguageID EngineConfig::GetTextLanguage() const
{
    LanguageService* service = GetLanguageService();
    return service != nullptr ? service->FindLanguageByName(m_textLanguage.GetText()) : LanguageID{};
}

const LanguageInfo& EngineConfig::GetVoiceLanguage() const
{
    // Resolved through the table directly, so unlike the text language this does not need the
    // language service.
    return LanguageTable::ResolveName(m_voiceLanguage.GetText());
}

// Indices 0 to 3 select the custom parameters. Others give 0, which a caller cannot tell from a
// parameter that is 0.
u32 EngineConfig::GetIntSetting(u32 index) const
{
    switch (index)
    {
    case 0:
        return m_customParam0;
    case 1:
        return m_customParam1;
    case 2:
        return m_customParam2;
    case 3:
        return m_customParam3;
    default:
        return 0;
    }
}

// Each volume is judged separately: with SFX at -1 and music at 0.3, only SFX takes its default.
// The defaults are stored as given, without a range check.
void EngineConfig::ApplyDefaultVolumes(float defaultSfx, float defaultMusic, float defaultVoice)
{
    if (!IsVolumeSet(m_sfxVolume))
    {
        m_sfxVolume = defaultSfx;
    }
    if (!IsVolumeSet(m_musicVolume))
    {
        m_musicVolume = defaultMusic;
    }
    if (!IsVolumeSet(m_voiceVolume))
    {
        m_voiceVolume = defaultVoice;
    }
}

// Covers only the fields this class adds; the core switches are registered by
// CoreConfig::RegisterRTTI.
void EngineConfig::RegisterRTTI(RTTIClassBuilder<EngineConfig>& builder)
{
    using E = EngineConfig;
    builder.AddCustom(new RTTIAutoProperty<bool>("ShowDebugGUI", 0, nullptr, nullptr), &E::m_showDebugGUI);
    builder.Add("Repository path", &E::m_repositoryPath, 0x22);

    builder.AddGroup("Input", 0);
    builder.Add("Mouse sensitivity", &E::m_mouseSensitivity, 0, "Sensitivity of mouse\n    ; )");
    builder.Add("Invert mouse", &E::m_invertMouse);
    builder.Add("Input mode", &E::m_inputMode);
    builder.Add("XController vibrations", &E::m_xControllerVibrations);
    builder.Add("Steam controller in editor", &E::m_steamControllerInEditor);

    builder.AddGroup("Renderer", 0);
    builder.Add("Full screen mode", &E::m_fullScreenMode);
    builder.Add("Renderer config", &E::m_rendererConfig);

    builder.AddGroup("Sound", 0);
    builder.Add("Music volume", &E::m_musicVolume);
    builder.Add("SFX volume", &E::m_sfxVolume);
    builder.Add("Voice volume", &E::m_voiceVolume);

    builder.AddGroup("Network", 0);
    builder.Add("Port", &E::m_port);
    builder.Add("EnableCloud", &E::m_enableCloud);

    builder.AddGroup("Language", 0);
    // The language flags and the choice builder belong together: the builder is the extra data
    // that properties with these flags carry.
    builder.Add("Text language", &E::m_textLanguage, kLanguagePropertyFlags, nullptr, LanguageChoicesData());
    builder.Add("Voice language", &E::m_voiceLanguage, kLanguagePropertyFlags, nullptr,
                LanguageChoicesData());
    builder.Add("Subtitle mode", &E::m_subtitleMode, 0x2);
    builder.AddGroup("Tools configuration", 0);
    builder.Add("Enable pre-gizmo transform modes", &E::m_enablePreGizmoTransformModes);

    builder.AddGroup("Debug", 0);
    builder.Add("Render triggers", &E::m_renderTriggers);
    builder.Add("Render pathfinder debug", &E::m_renderPathfinderDebug);
    builder.Add("Active configuration profiles", &E::m_activeConfigurationProfiles);
    builder.Add("Try to load templates and textures from Mobile subdir", &E::m_loadFromMobileSubdir);
    builder.AddSG<SimpleGUID>("UserGUID", &GetUserGUID, &SetUserGUID);
    builder.Add("UserGUID established", &E::m_userGUIDEstablished);
    builder.Add("PhysX debugger IP", &E::m_physXDebuggerIP);
    builder.Add("Rich BT debug output", &E::m_richBTDebugOutput);

    builder.AddGroup("Controls", 0);
    // Four control rows are registered by name; the row that Row returns by default has no
    // property here.
    builder.Add("GamePad Control", &E::m_gamePadControl);
    builder.Add("Mouse Control", &E::m_mouseControl);
    builder.Add("Keyboard Control", &E::m_keyboardControl);
    builder.Add("DIPad Control", &E::m_diPadControl);
    builder.Add("Control established", &E::m_controlEstablished);

    builder.AddGroup("Misc", 0);
    builder.Add("Console show commands", &E::m_consoleShowCommands);
    builder.Add("Key binds", &E::m_keyBinds);
    builder.Add("Console history", &E::m_consoleHistory);
    builder.Add("In game profilers", &E::m_inGameProfilers);
    builder.Add("Editor profilers", &E::m_editorProfilers);

    builder.AddGroup("Custom", 0);
    builder.Add("CustomParam0", &E::m_customParam0, 0x2);
    builder.Add("CustomParam1", &E::m_customParam1, 0x2);
    builder.Add("CustomParam2", &E::m_customParam2, 0x2);
    builder.Add("CustomParam3", &E::m_customParam3, 0x2);
}
