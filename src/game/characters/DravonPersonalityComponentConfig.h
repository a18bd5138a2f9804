#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An identity a character takes on once a story event has happened: its
// name key, texts and portrait replace the configuration's own. The custom
// name, protector name, sex and group tags stay those of the configuration.
class DravonChangeablePersonalityConfig
    : public RTTIReflected<DravonChangeablePersonalityConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChangeablePersonalityConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChangeablePersonalityConfig>& builder);

    // Both ids set and known to the diary as happened (0 or more days ago).
    bool HasHappened() const;

    // The story event after which this identity applies; an entry with
    // either id unset never applies.
    DravonEventDef m_enabledAfterEvent;
    NameString m_name;
    NameString m_skillsTxt;
    NameString m_deathNote;
    NameString m_bio;
    NameString m_bioLogID;
    NameString m_portraitTextureName;
    NameString m_portraitEyesClosedTextureName;
    Vector m_portraitTextureTileData;
};

// The string key of a character's name: the main parameters'
// CharacterLocalizedNamesDirectory, "/", then `name` (a personality's Name or
// ProtectorName).
NameString CharacterNameKey(const NameString& name);

// A character's identity (DravonPersonalityComponent): its name key, texts,
// portrait, sex and group tags, and the identities it may change to.
//
// Class version 2 added CustomName; 3 ProtectorName and the protector
// portrait; 4 the changeable personalities. Older data leaves the
// properties added since at their defaults.
class DravonPersonalityComponentConfig
    : public RTTIReflected<DravonPersonalityComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPersonalityComponentConfig";
    static constexpr u32 kClassVersion = 4;
    // The name key of a configuration nobody named.
    static constexpr const char* kPlaceholderName = "Unnamed";
    static constexpr const char* kDefaultPortrait = "UI/Characters/Characters_02.dds";
    static constexpr const char* kDefaultPortraitEyesClosed = "UI/Characters/Characters_02_Closed.dds";
    // "Sex".
    static constexpr u32 kMale = 0;
    static constexpr u32 kFemale = 1;

    static void RegisterRTTI(RTTIClassBuilder<DravonPersonalityComponentConfig>& builder);
    // Adds the properties a file of class version `classVersion` holds, in
    // file order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonPersonalityComponentConfig>& builder, u32 classVersion);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonPersonalityComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    // Loads the portrait, protector portrait and eyes-closed portrait, in
    // this order, with blocking loads; empty names are skipped, and nothing
    // happens without a resource manager.
    void RequestResources() override;

    // The first changeable personality, in list order, whose event has
    // happened; null when none has.
    const DravonChangeablePersonalityConfig* FindActivePersonality() const;

    NameString m_name{kPlaceholderName};
    NameString m_protectorName;
    // UTF-16 units without a terminator; empty for characters of the game.
    Dynarray<unichar> m_customName;
    u32 m_sex = kMale;
    DynarraySafe<NameString> m_groupTags;
    NameString m_skillsTxt;
    NameString m_deathNote;
    NameString m_bio;
    NameString m_bioLogID;
    NameString m_portraitTextureName{kDefaultPortrait};
    NameString m_portraitEyesClosedTextureName{kDefaultPortraitEyesClosed};
    Vector m_portraitTextureTileData{1.0f, 2.0f, 4.0f, 4.0f};
    NameString m_portraitWithProtectorTextureName;
    // The whole texture as one tile until a data file says otherwise.
    Vector m_portraitWithProtectorTextureTileData{0.0f, 0.0f, 1.0f, 1.0f};
    DynarraySafe<DravonChangeablePersonalityConfig> m_changeablePersonalities;
};
