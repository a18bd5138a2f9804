/*
 * Defines the identity record of a character: which keys it stores per class version, what an
 * unfilled record looks like, how it is copied and which name or portrait is shown. RegisterRTTI
 * asks for the current version's keys, while RegisterKeys can also produce an older layout. Two
 * fallbacks work at reading time and leave the fields as they are: a custom name wins over the
 * name key, and a missing eyes-closed portrait gives the open-eyes one.
 */
#include "game/characters/DravonPersonalInfo.h"

#include "core/text/TextBuffer.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"

static const RTTIRegistration<DravonPersonalInfo> s_personalInfoRegistration;

namespace
{
// Editor hint: the name picks a texture; the extra data is the folder the
// chooser opens.
constexpr u32 kPropertyTextureName = 0x800;
constexpr const char* kPortraitFolder = "Textures";
constexpr u32 kPropertyCharacterGUID = 0x2;
} // namespace

void DravonPersonalInfo::RegisterRTTI(RTTIClassBuilder<DravonPersonalInfo>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The order of the Add calls is the stored order, so a new key needs its place in that layout, a
// version test around it and a raised kClassVersion. Version 1 gives 13 keys, version 2 puts
// CustomName after Name for 14, and version 3 adds four more for 18.
void DravonPersonalInfo::RegisterKeys(RTTIClassBuilder<DravonPersonalInfo>& builder, u32 classVersion)
{
    using P = DravonPersonalInfo;
    builder.Add("Name", &P::m_name).SinceVersion(1);
    if (classVersion >= 2)
    {
        builder.Add("CustomName", &P::m_customName).SinceVersion(2);
    }
    builder.Add("LocalizedName", &P::m_localizedName).SinceVersion(1);
    if (classVersion >= 3)
    {
        builder.Add("LocalizedProtectorName", &P::m_localizedProtectorName).SinceVersion(3);
    }
    builder.Add("SkillsTxt", &P::m_skillsTxt).SinceVersion(1);
    builder.Add("DeathNote", &P::m_deathNote).SinceVersion(1);
    builder.Add("Bio", &P::m_bio).SinceVersion(1);
    builder.Add("BioLogID", &P::m_bioLogID).SinceVersion(1);
    builder
        .Add("PortraitTextureName", &P::m_portraitTextureName, kPropertyTextureName, nullptr, kPortraitFolder)
        .SinceVersion(1);
    builder.Add("PortraitEyesClosedTextureName", &P::m_portraitEyesClosedTextureName).SinceVersion(1);
    builder.Add("PortraitTextureTileData", &P::m_portraitTextureTileData).SinceVersion(1);
    builder.Add("IsMale", &P::m_isMale).SinceVersion(1);
    builder.Add("MoraleEntity", &P::m_moraleEntity).SinceVersion(1);
    // The space is part of the stored key.
    builder.Add("Character GUID", &P::m_characterGUID, kPropertyCharacterGUID).SinceVersion(1);
    builder.Add("GroupTags", &P::m_groupTags).SinceVersion(1);
    if (classVersion >= 3)
    {
        builder.Add("ProtectorsGUIDs", &P::m_protectorsGUIDs).SinceVersion(3);
        builder.Add("ChildGUID", &P::m_childGUID).SinceVersion(3);
        builder.Add("IsKid", &P::m_isKid).SinceVersion(3);
    }
}

DravonPersonalInfo::DravonPersonalInfo()
    : m_name(kUnfilledName), m_skillsTxt(kUnfilledSkills), m_bio(kUnfilledBio)
{
}

void DravonPersonalInfo::AppendDisplayName(Dynarray<unichar>& text) const
{
    if (!m_customName.IsEmpty())
    {
        // The custom name has no terminator of its own; the zero added after both branches
        // supplies it. A custom name of 3 units thus adds 4, behind whatever the buffer already
        // held.
        text.Append(m_customName.Data, m_customName.CurrentSize);
    }
    else if (g_stringManager != nullptr && !m_name.IsEmpty())
    {
        AppendText(text, g_stringManager->GetString(m_name.c_str(), LanguageID(), true, true));
    }
    text.Add(0);
}

const NameString& DravonPersonalInfo::GetPortraitEyesClosedTextureName() const
{
    return m_portraitEyesClosedTextureName.IsEmpty() ? m_portraitTextureName
                                                     : m_portraitEyesClosedTextureName;
}

DravonPersonalInfo::DravonPersonalInfo(const DravonPersonalInfo& other) : DravonPersonalInfo()
{
    *this = other;
}

// Every field is copied by hand. A new field has to be added here too, or copies, including those
// made by the copy constructor, keep its default or old value.
DravonPersonalInfo& DravonPersonalInfo::operator=(const DravonPersonalInfo& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_localizedName = other.m_localizedName;
    m_localizedProtectorName = other.m_localizedProtectorName;
    m_skillsTxt = other.m_skillsTxt;
    m_deathNote = other.m_deathNote;
    m_bio = other.m_bio;
    m_bioLogID = other.m_bioLogID;
    m_isMale = other.m_isMale;
    m_moraleEntity = other.m_moraleEntity;
    m_characterGUID = other.m_characterGUID;
    m_groupTags.Assign(other.m_groupTags);
    m_protectorsGUIDs.Assign(other.m_protectorsGUIDs);
    m_childGUID = other.m_childGUID;
    m_isKid = other.m_isKid;
    m_customName.Assign(other.m_customName);
    m_portraitTextureName = other.m_portraitTextureName;
    m_portraitEyesClosedTextureName = other.m_portraitEyesClosedTextureName;
    m_portraitTextureTileData = other.m_portraitTextureTileData;
    return *this;
}
