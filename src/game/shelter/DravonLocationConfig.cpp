#include "game/shelter/DravonLocationConfig.h"

#include "filesystem/FileSystem.h"
#include "reflection/xml/XMLObjectText.h"

#include <memory>
#include <new>

static const RTTIRegistration<DravonLocationConfig> s_locationConfigRegistration;

void DravonLocationConfig::RegisterRTTI(RTTIClassBuilder<DravonLocationConfig>& builder)
{
    builder.Add("Name", &DravonLocationConfig::m_name);
}

DravonLocationConfig* DravonLocationConfig::ReadForScene(const char* sceneName)
{
    if (sceneName == nullptr || sceneName[0] == '\0')
        return nullptr;
    // A scene without a description is the common case and is not logged;
    // the data entry point also refuses names that could leave the mount.
    if (!FileSystem::Get().DataFileExists(sceneName, kExtension, kMount))
        return nullptr;
    std::unique_ptr<DravonLocationConfig> description(new (std::nothrow) DravonLocationConfig);
    if (!description || !XMLDeserializeFromDataFile(*description, sceneName, kExtension, kMount))
        return nullptr;
    if (description->m_name.IsEmpty())
        description->m_name.Set(sceneName);
    return description.release();
}
