#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"
#include "reflection/config/ConfigRecords.h"

// The reflected records of a language pack file besides its fonts: the
// header that identifies the pack, and the debug parameters kept beside it.

// Who made the pack and for which language. The strings are owned (MemAlloc);
// an empty language name is stored as null.
class LanguagePackHeader : public RTTIReflected<LanguagePackHeader, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguagePackHeader";
    static void RegisterRTTI(RTTIClassBuilder<LanguagePackHeader>& builder);

    LanguagePackHeader();
    ~LanguagePackHeader() override;
    // Copies the id, version and times and makes owned copies of the texts.
    LanguagePackHeader(const LanguagePackHeader& other);
    LanguagePackHeader& operator=(const LanguagePackHeader& other);

    SimpleGUID m_guid;
    Version m_gameVersion;
    // Opaque to the game.
    u8 m_creationTime[8] = {};
    u8 m_modificationTime[8] = {};
    char* m_languageName = nullptr;
    unichar* m_nativeLanguageName = nullptr;
    unichar* m_author = nullptr;
    unichar* m_authorEmail = nullptr;

private:
    void FreeTexts();
};

// One font's replacement metrics.
class DebugFontParams : public RTTIReflected<DebugFontParams, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DebugFontParams";
    static void RegisterRTTI(RTTIClassBuilder<DebugFontParams>& builder);

    NameString m_fontId;
    float m_scale = 0.0f;
    Vector2 m_scaleXY{};
    Vector2 m_offsetXY{};
    u32 m_maxSize = 0;
    float m_lineSpacingScale = 0.0f;
};

// The XML file "<pack file>.xml" beside a pack: written with the pack's own
// metrics when missing; when enabled, its entries replace the metrics of the
// fonts whose ids they name.
class DebugLanguagePackParams : public RTTIReflected<DebugLanguagePackParams, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DebugLanguagePackParams";
    static void RegisterRTTI(RTTIClassBuilder<DebugLanguagePackParams>& builder);

    bool m_enableDebugParams = false;
    DynarraySafe<DebugFontParams> m_fontParams;
};
