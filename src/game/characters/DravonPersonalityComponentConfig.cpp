#include "game/characters/DravonPersonalityComponentConfig.h"

#include "game/characters/DravonPersonalityComponent.h"
#include "game/config/DravonMainParams.h"
#include "game/config/EnumeratedValueProperty.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"

#include <cstdio>

static const RTTIRegistration<DravonChangeablePersonalityConfig> s_changeablePersonalityConfigRegistration;
static const RTTIRegistration<DravonPersonalityComponentConfig> s_personalityComponentConfigRegistration;

namespace PersonalityConfigKeys
{
// Room for "directory/name".
constexpr size_t kNameKeySize = 512;

// Flag 2: a name the player typed, kept with the custom character.
constexpr u32 kCustomNameFlags = 0x2;
const char* const kSexNames[] = {"Male", "Female", nullptr};

void RequestTexture(ResourceManager& resources, const NameString& name)
{
    if (name.IsEmpty())
        return;
    if (Resource* texture = resources.GetResource(kResourceTexture, name.c_str(), 0, true, 0))
    {
        texture->Load(true);
        // The pool keeps the loaded texture; the configuration holds no use
        // of it.
        texture->Release();
    }
}
} // namespace PersonalityConfigKeys

NameString CharacterNameKey(const NameString& name)
{
    char key[PersonalityConfigKeys::kNameKeySize];
    std::snprintf(key, sizeof(key), "%s/%s", GetDravonMainParams().m_characterLocalizedNamesDirectory.c_str(),
                  name.c_str());
    return NameString(key);
}

void DravonChangeablePersonalityConfig::RegisterRTTI(
    RTTIClassBuilder<DravonChangeablePersonalityConfig>& builder)
{
    using C = DravonChangeablePersonalityConfig;
    builder.Add("Enabled after event", &C::m_enabledAfterEvent);
    builder.Add("Name", &C::m_name);
    builder.Add("SkillsTxt", &C::m_skillsTxt);
    builder.Add("DeathNote", &C::m_deathNote);
    builder.Add("Bio", &C::m_bio);
    builder.Add("BioLogID", &C::m_bioLogID);
    builder.Add("PortraitTextureName", &C::m_portraitTextureName);
    builder.Add("PortraitEyesClosedTextureName", &C::m_portraitEyesClosedTextureName);
    builder.Add("PortraitTextureTileData", &C::m_portraitTextureTileData);
}

bool DravonChangeablePersonalityConfig::HasHappened() const
{
    return m_enabledAfterEvent.IsSet() && m_enabledAfterEvent.GetDaysSince() >= 0;
}

void DravonPersonalityComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonPersonalityComponentConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonPersonalityComponentConfig::RegisterKeys(
    RTTIClassBuilder<DravonPersonalityComponentConfig>& builder, u32 classVersion)
{
    using C = DravonPersonalityComponentConfig;
    builder.Add("Name", &C::m_name).SinceVersion(1);
    if (classVersion >= 3)
        builder.Add("ProtectorName", &C::m_protectorName).SinceVersion(3);
    if (classVersion >= 2)
        builder.Add("CustomName", &C::m_customName, PersonalityConfigKeys::kCustomNameFlags).SinceVersion(2);
    AddEnumeratedValue(builder, "Sex", &C::m_sex, PersonalityConfigKeys::kSexNames).SinceVersion(1);
    builder.Add("Group tags", &C::m_groupTags).SinceVersion(1);
    builder.Add("SkillsTxt", &C::m_skillsTxt).SinceVersion(1);
    builder.Add("DeathNote", &C::m_deathNote).SinceVersion(1);
    builder.Add("Bio", &C::m_bio).SinceVersion(1);
    builder.Add("BioLogID", &C::m_bioLogID).SinceVersion(1);
    builder.Add("PortraitTextureName", &C::m_portraitTextureName).SinceVersion(1);
    builder.Add("PortraitEyesClosedTextureName", &C::m_portraitEyesClosedTextureName).SinceVersion(1);
    builder.Add("PortraitTextureTileData", &C::m_portraitTextureTileData).SinceVersion(1);
    if (classVersion >= 3)
    {
        builder.Add("PortraitWithProtectorTextureName", &C::m_portraitWithProtectorTextureName)
            .SinceVersion(3);
        builder.Add("PortraitWithProtectorTextureTileData", &C::m_portraitWithProtectorTextureTileData)
            .SinceVersion(3);
    }
    if (classVersion >= 4)
        builder.Add("Changeable personalities", &C::m_changeablePersonalities).SinceVersion(4);
}

DravonComponent* DravonPersonalityComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonPersonalityComponent(this);
}

void DravonPersonalityComponentConfig::RequestResources()
{
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsInitialised())
        return;
    PersonalityConfigKeys::RequestTexture(resources, m_portraitTextureName);
    PersonalityConfigKeys::RequestTexture(resources, m_portraitWithProtectorTextureName);
    PersonalityConfigKeys::RequestTexture(resources, m_portraitEyesClosedTextureName);
}

const DravonChangeablePersonalityConfig* DravonPersonalityComponentConfig::FindActivePersonality() const
{
    for (const DravonChangeablePersonalityConfig& personality : m_changeablePersonalities)
    {
        if (personality.HasHappened())
            return &personality;
    }
    return nullptr;
}
