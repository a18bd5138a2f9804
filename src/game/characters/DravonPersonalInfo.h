#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// The identity of a character: its name keys, the keys of its biography and
// death note, its portrait, sex, morale class, identifiers and its relations
// to protectors and a child.
//
// Code that needs it for an entity creates an empty record and raises a
// personal-information request on the entity with the record as payload;
// the character's personality fills it. The record is also stored inside
// other reflected structures (the diary's character list, custom
// characters), so it is a reflected record of its own. Whoever creates a
// record owns it (usually a local of the asking code).
//
// Main thread only.
class DravonPersonalInfo : public RTTIReflected<DravonPersonalInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPersonalInfo";
    // Version 2 added CustomName; version 3 LocalizedProtectorName,
    // ProtectorsGUIDs, ChildGUID and IsKid. Data of an older version leaves
    // the properties added since at their constructor defaults.
    static constexpr u32 kClassVersion = 3;
    // The name key and skills key of a record nobody filled.
    static constexpr const char* kUnfilledName = "INVALID";
    static constexpr const char* kUnfilledSkills = "NONE";
    // The biography of a record nobody filled: no real biography key is this
    // text, so a record showing it was never filled.
    static constexpr const char* kUnfilledBio = "Placeholder biography: this record was never filled in.";

    static void RegisterRTTI(RTTIClassBuilder<DravonPersonalInfo>& builder);
    // Adds the properties a file of class version `classVersion` holds, in
    // file order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonPersonalInfo>& builder, u32 classVersion);

    // The record of a character nobody filled: Name "INVALID", SkillsTxt
    // "NONE", Bio the placeholder text, IsMale true, everything else empty or
    // zero.
    DravonPersonalInfo();
    // Records are copied whole where they are kept apart from their
    // character (the diary's character records outlive the characters).
    DravonPersonalInfo(const DravonPersonalInfo& other);
    DravonPersonalInfo& operator=(const DravonPersonalInfo& other);

    // Appends the name to show for the character, then a terminating zero
    // unit: CustomName when it is not empty, otherwise the text of the key
    // `m_name` in the current language from the engine's string manager
    // (English, then Polish, when the current language lacks it). A key
    // without text (or no string manager) gives no units before the zero;
    // the string manager logs the missing key. A custom name holding a zero
    // unit shows only the units before it to callers that stop at zeros.
    void AppendDisplayName(Dynarray<unichar>& text) const;

    // The eyes-closed portrait when one is set, otherwise the open-eyes one.
    const NameString& GetPortraitEyesClosedTextureName() const;
    // The portrait's rectangle inside its texture.
    Vector GetPortraitTextureTileData() const { return m_portraitTextureTileData; }

    // The character's name key.
    NameString m_name;
    NameString m_localizedName;
    NameString m_localizedProtectorName;
    NameString m_skillsTxt;
    NameString m_deathNote;
    NameString m_bio;
    NameString m_bioLogID;
    bool m_isMale = true;
    // The character's morale class (the templates' "Morale Entity").
    u32 m_moraleEntity = 0;
    SimpleGUID m_characterGUID;
    DynarraySafe<NameString> m_groupTags;
    DynarraySafe<SimpleGUID> m_protectorsGUIDs;
    SimpleGUID m_childGUID;
    bool m_isKid = false;
    // A name the player typed: UTF-16 units without a terminator; empty when
    // the character shows its localised name.
    Dynarray<unichar> m_customName;
    NameString m_portraitTextureName;
    NameString m_portraitEyesClosedTextureName;
    Vector m_portraitTextureTileData;
};
