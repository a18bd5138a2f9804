#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/BitVector.h"
#include "reflection/SimpleGUID.h"
#include "reflection/config/ConfigRecords.h"
#include "reflection/config/CoreConfig.h"
#include "reflection/config/RendererConfigContainer.h"
#include "text/LanguageID.h"

struct LanguageInfo;

// Everything a player or developer may change for one user and machine:
// input, display, volumes, network port, languages, debug switches, control
// tables, key bindings, console history, profiler selections and four free
// integers for the game. Its property list is at once its file format, its
// XML form and the names editors and scripts use.
//
// Main thread only (see CoreConfig for the two values other threads read).
class EngineConfig : public RTTIReflected<EngineConfig, CoreConfig>
{
public:
    static constexpr const char* kRTTIClassName = "EngineConfig";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<EngineConfig>& builder);

    // Device rows of the control tables. The fifth row has no property, so
    // it is neither saved nor loaded.
    enum ControlRow : u32
    {
        kGamePadRow = 0,
        kMouseRow = 1,
        kKeyboardRow = 2,
        kDIPadRow = 3,
        kFifthRow = 4,
        kControlRowCount = 5,
    };
    static constexpr u32 kCustomParamCount = 4;
    static constexpr u32 kDefaultPort = 9876;

    EngineConfig();
    ~EngineConfig() override;
    EngineConfig(const EngineConfig&) = delete;
    EngineConfig& operator=(const EngineConfig&) = delete;

    // Whether the data mounts are container files.
    virtual bool UsesContainerFiles() const { return false; }
    virtual bool IsHDMode() const { return true; }
    // Called right after the user's file was read (or found missing).
    virtual void OnConfigLoaded() {}
    // A file may hold the key bindings out of order or a key twice (edited by
    // hand): they are sorted again, the first binding of a key kept.
    void OnPostDeserialize(u32 mode) override;

    // Key bindings, kept sorted by key code. A bound key gets a copy of the
    // command; a bound key given no command (null) is removed; an unbound key
    // given one is inserted at its place; the empty text is stored as null.
    void SetKeyBind(u32 keyCode, const char* command);
    // The bound command, or null when the key is unbound or bound to nothing.
    const char* FindKeyBind(u32 keyCode) const;
    void RemoveAllKeyBinds();
    const DynarraySafe<KeyBindDef>& GetKeyBinds() const { return m_keyBinds; }

    // Control tables. `row` must be below kControlRowCount. Reading an index
    // beyond the row gives 0 and 0; setting one grows the row with zero
    // entries up to it.
    void GetControlEntry(u32 row, u32 index, u32& primary, u32& secondary) const;
    void SetPrimaryControl(u32 row, u32 index, u32 value);
    void SetSecondaryControl(u32 row, u32 index, u32 value);
    void RemoveControls(u32 row);
    const DynarraySafe<ControlEntry>& GetControlRow(u32 row) const;

    // "Default" for the default-language row; otherwise the name the string
    // manager has the language registered under, or "Default".
    void SetTextLanguage(const LanguageInfo& language);
    // The language "Text language" names among those the string manager has
    // registered; the empty id for "Default", an unknown name or while there
    // is no string manager.
    LanguageID GetTextLanguage() const;
    // The language named by "Voice language"; the default-language row for
    // "Default", an empty or an unknown name.
    const LanguageInfo& GetVoiceLanguage() const;

    // "CustomParam0".."CustomParam3"; 0 for an index beyond them.
    u32 GetIntSetting(u32 index) const;

    // Each volume not within 0..1 (the unset -1 and NaN included) takes the
    // given default.
    void ApplyDefaultVolumes(float defaultSfx, float defaultMusic, float defaultVoice);

    char* m_activeConfigurationProfiles = nullptr;
    char* m_repositoryPath = nullptr;
    float m_mouseSensitivity = 1.0f;
    bool m_invertMouse = false;
    bool m_enableCloud = true;
    bool m_fullScreenMode = true;
    NameString m_textLanguage;
    NameString m_voiceLanguage;
    // 0..1; -1 means not chosen yet.
    float m_musicVolume = -1.0f;
    float m_sfxVolume = -1.0f;
    float m_voiceVolume = -1.0f;
    u32 m_port = kDefaultPort;
    u32 m_inputMode = 1;
    // 0 default, 1 on, 2 off.
    u8 m_subtitleMode = 0;
    bool m_xControllerVibrations = true;
    bool m_steamControllerInEditor = false;
    DynarraySafe<KeyBindDef> m_keyBinds;
    StringHistoryContainer m_consoleHistory;
    StaticBitVector88 m_inGameProfilers;
    StaticBitVector88 m_editorProfilers;
    RendererConfigContainer m_rendererConfig;
    DynarraySafe<ControlEntry> m_gamePadControl;
    DynarraySafe<ControlEntry> m_mouseControl;
    DynarraySafe<ControlEntry> m_keyboardControl;
    DynarraySafe<ControlEntry> m_diPadControl;
    DynarraySafe<ControlEntry> m_fifthControlRow;
    u32 m_controlEstablished = 0;
    bool m_enablePreGizmoTransformModes = false;
    bool m_renderTriggers = false;
    bool m_renderPathfinderDebug = false;
    bool m_consoleShowCommands = false;
    bool m_showDebugGUI = false;
    bool m_loadFromMobileSubdir = false;
    bool m_userGUIDEstablished = false;
    SimpleGUID m_userGUID;
    char* m_physXDebuggerIP = nullptr;
    u32 m_customParam0 = 0;
    u32 m_customParam1 = 0;
    u32 m_customParam2 = 0;
    u32 m_customParam3 = 0;
    bool m_richBTDebugOutput = false;

private:
    DynarraySafe<ControlEntry>& Row(u32 row);
    const DynarraySafe<ControlEntry>& Row(u32 row) const;
    ControlEntry* GrowRowTo(u32 row, u32 index);
};
