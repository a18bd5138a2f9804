#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The small reflected records that the engine and project configurations hold
// in lists and groups. Each is a plain record (no virtual behaviour of its
// own) stored inside its owner, never alone. Default construction gives the
// defaults the create functions give.

// One action of one input device row: two codes that trigger it (0 = none).
class ControlEntry : public RTTIReflected<ControlEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ControlEntry";
    static void RegisterRTTI(RTTIClassBuilder<ControlEntry>& builder);

    u32 m_primary = 0;
    u32 m_secondary = 0;
};

// A key code bound to a console command (owned text, null for none).
class KeyBindDef : public RTTIReflected<KeyBindDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "KeyBindDef";
    static void RegisterRTTI(RTTIClassBuilder<KeyBindDef>& builder);

    KeyBindDef() = default;
    KeyBindDef(const KeyBindDef& other);
    KeyBindDef& operator=(const KeyBindDef& other);
    ~KeyBindDef() override;

    // Replaces the command by a copy of `command`; null or empty stores null.
    void SetCommand(const char* command);

    u32 m_keyCode = 0;
    char* m_command = nullptr;
};

// Major.Minor.Patch, written as attributes in the XML form.
class Version : public RTTIReflected<Version, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "Version";
    static void RegisterRTTI(RTTIClassBuilder<Version>& builder);

    i32 m_major = 0;
    i32 m_minor = 1;
    i32 m_patch = 0;
};

// The six-slot table of quality names shared by the index-backed texts:
// "Ultra low", "Low", "Medium", "High", "Very high" and an empty sixth slot.
struct QualityNames
{
    static constexpr u32 kSlotCount = 6;
    // The slot of a stored index; indices of 6 and more read slot 0. The
    // slot holds null for index 5.
    static const RTTIText* Slot(u32 index);
    // Index of the first of the five names equal to `text` ignoring case;
    // false (and `index` untouched) when none is.
    static bool Find(const char* text, u32& index);
};

// Texture resolution mode by screen size and memory (small devices).
class MobileTextureQualityEntry : public RTTIReflected<MobileTextureQualityEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MobileTextureQualityEntry";
    static void RegisterRTTI(RTTIClassBuilder<MobileTextureQualityEntry>& builder);

    u32 m_resMode = 0;
    u32 m_reqMaxSide = 0;
    u32 m_reqMemory = 0;
};

// Per-device quality and screen scale (small devices).
class MobileDeviceEntry : public RTTIReflected<MobileDeviceEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MobileDeviceEntry";
    static void RegisterRTTI(RTTIClassBuilder<MobileDeviceEntry>& builder);

    NameString m_device;
    u32 m_runningAtResolution = 0;
    u32 m_quality = 2;
    float m_screenScale = 1.0f;
};

// A font substitution for one language.
class FontReplacement : public RTTIReflected<FontReplacement, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "FontReplacement";
    static void RegisterRTTI(RTTIClassBuilder<FontReplacement>& builder);

    FontReplacement();
    // Stores a lower-case copy of `fontName`.
    void SetOriginal(const char* fontName);

    NameString m_language;
    NameString m_original;
    NameString m_replacement;
    float m_scale = 1.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    u32 m_granularity = 1;
    u32 m_maxSize = 0;
    float m_lineSpacingScale = 1.0f;
};

// Outline colours and shape.
class OutlineParams : public RTTIReflected<OutlineParams, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "OutlineParams";
    static void RegisterRTTI(RTTIClassBuilder<OutlineParams>& builder);

    HDRColor m_colorHostile{255, 0, 0, 255, 1.0f};
    HDRColor m_colorFriendly{0, 255, 0, 255, 1.0f};
    HDRColor m_colorNeutral{0, 0, 255, 255, 1.0f};
    HDRColor m_colorHero{255, 255, 255, 255, 1.0f};
    float m_dilatationKernelSize = 1.0f;
    float m_softness = 0.5f;
};

// A bounded list of text lines, most recent first.
class StringHistoryContainer : public RTTIReflected<StringHistoryContainer, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "StringHistoryContainer";
    static void RegisterRTTI(RTTIClassBuilder<StringHistoryContainer>& builder);

    static constexpr u32 kDefaultMaximumSize = 32;

    // Null is ignored; a line already present moves to the front; any other
    // goes to the front and the oldest lines beyond the maximum are dropped.
    void Add(const char* line);
    // The line at `index` (0 is the most recent); null when the index is not
    // below the count.
    const char* GetItem(u32 index) const;
    // Puts `name` before the line at `position`, moving that line and the
    // later ones up; a position equal to the count appends. False when the
    // position is beyond the count or memory runs out. The maximum size is
    // not applied here.
    bool Insert(const NameString& name, u32 position);
    void Clear() { m_history.Free(); }

    DynarraySafe<NameString> m_history;
    u32 m_maximumSize = kDefaultMaximumSize;
};

// Fills the editor's choices for the language properties (extra data of the
// properties flagged kLanguagePropertyFlags).
using LanguageChoiceBuilder = void (*)(DynarraySafe<NameString>& choices);
inline constexpr u32 kLanguagePropertyFlags = 0x3000080;
extern const LanguageChoiceBuilder g_languageChoiceBuilder;
// The extra data the language properties carry: the builder above.
inline const void* LanguageChoicesData()
{
    return reinterpret_cast<const void*>(g_languageChoiceBuilder);
}
