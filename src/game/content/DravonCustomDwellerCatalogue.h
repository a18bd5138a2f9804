#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonTextureData.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// What a custom character can be made of: the looks, built-in portraits and
// behaviour patterns the custom content configuration offers.

// The sex a look or portrait suits (an enumeration "Male", "Female", "Any").
enum DravonCustomDwellerGender : u32
{
    kCustomDwellerMale = 0,
    kCustomDwellerFemale = 1,
    kCustomDwellerAnyGender = 2,
};

// A look: the entity template, the picture the editor shows for it, and the
// sex it suits.
class DravonCustomDwellerTemplateDef
    : public RTTIReflected<DravonCustomDwellerTemplateDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomDwellerTemplateDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerTemplateDef>& builder);

    NameString m_templateName;
    DravonTextureData m_uiTexture;
    u32 m_gender = kCustomDwellerAnyGender;
};

// A built-in portrait pair; with InfoPortrait the character editor shows its
// information element with it.
class DravonCustomDwellerPortraitDef
    : public RTTIReflected<DravonCustomDwellerPortraitDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomDwellerPortraitDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPortraitDef>& builder);

    DravonTextureData m_eyesOpen;
    DravonTextureData m_eyesClosed;
    u32 m_gender = kCustomDwellerAnyGender;
    bool m_infoPortrait = false;
};

// A behaviour pattern: its identifier (a custom character's PatternName),
// its shown name key and the component configurations every character of
// the pattern takes on, in order (owned, of any subclass, created by class
// name).
//
// A pattern made without data starts with the five default components:
// personality (group tag "Dweller"), emotions, the dweller controller, combat
// and stimulants, with the values the custom characters need. Reading a
// pattern replaces that list by the file's.
class DravonCustomDwellerPatternDef : public RTTIReflected<DravonCustomDwellerPatternDef, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomDwellerPatternDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPatternDef>& builder);

    // With the five default components.
    DravonCustomDwellerPatternDef();
    DravonCustomDwellerPatternDef(const DravonCustomDwellerPatternDef&) = delete;
    DravonCustomDwellerPatternDef& operator=(const DravonCustomDwellerPatternDef&) = delete;

    NameString m_id;
    NameString m_localizedID;
    DynarrayOfPointers<DravonComponentConfig> m_components;
};
