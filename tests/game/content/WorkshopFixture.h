#pragma once
#include "CustomContentFolderFixture.h"
#include "InMemoryWorkshopHelper.h"

#include "game/content/CustomPortraitTextures.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "script/sandbox/ScriptFileAccess.h"

#include <memory>
#include <string>

// The custom content folders of CustomContentFolderFixture, the
// configuration's workshop names set as the shipped data sets them (given
// back afterwards), no script protections but those the manager makes, and a
// manager made ready (Init) over a InMemoryWorkshopHelper.
class WorkshopFixture : public CustomContentFolderFixture
{
protected:
    void SetUp() override
    {
        CustomContentFolderFixture::SetUp();
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        const NameString* saved[] = {&config.m_workshopDirectoriesExtraPath, &config.m_workshopTemporaryDirectory,
                                     &config.m_workshopPreviewFilesDirectory, &config.m_workshopDwellerTag,
                                     &config.m_workshopDwellerPreviewFileName, &config.m_workshopModTag};
        for (size_t i = 0; i < 6; ++i)
            m_saved[i] = *saved[i];
        SetStagingNames("locals", "WorkshopStaging");
        config.m_workshopPreviewFilesDirectory.Set("WorkshopPreviews");
        config.m_workshopDwellerTag.Set("Character");
        config.m_workshopDwellerPreviewFileName.Set("CharacterPreview.jpg");
        config.m_workshopModTag.Set("Mod");
        ClearScriptFileProtections();
        DravonCustomContentManager::ReleaseCustomPortraits();
        NewManager();
    }

    void TearDown() override
    {
        m_manager.reset();
        DravonCustomContentManager::ReleaseCustomPortraits();
        ClearScriptFileProtections();
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_workshopDirectoriesExtraPath = m_saved[0];
        config.m_workshopTemporaryDirectory = m_saved[1];
        config.m_workshopPreviewFilesDirectory = m_saved[2];
        config.m_workshopDwellerTag = m_saved[3];
        config.m_workshopDwellerPreviewFileName = m_saved[4];
        config.m_workshopModTag = m_saved[5];
        CustomContentFolderFixture::TearDown();
    }

    // A new manager over a new recording helper, after Init.
    void NewManager()
    {
        m_manager.reset();
        auto helper = std::make_unique<InMemoryWorkshopHelper>();
        m_helper = helper.get();
        m_manager = std::make_unique<DravonCustomContentManager>(std::move(helper));
        m_manager->Init();
    }

    static void SetStagingNames(const char* extraPath, const char* directory)
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_workshopDirectoriesExtraPath.Set(extraPath);
        config.m_workshopTemporaryDirectory.Set(directory);
    }

    std::string Staging() const { return m_home.Path() + "/locals/WorkshopStaging"; }
    // The engine's form of a host path, as the helper is given paths.
    static std::string EngineForm(const std::string& hostPath) { return "/" + hostPath; }

    std::unique_ptr<DravonCustomContentManager> m_manager;
    InMemoryWorkshopHelper* m_helper = nullptr;

private:
    NameString m_saved[6];
};

// A character package named `name` whose portrait is `portrait`.
inline DravonCustomContentWorkshopDweller MakeWorkshopDweller(const std::u16string& name,
                                                              const std::string& portrait = std::string())
{
    DravonCustomContentWorkshopDweller package;
    SetContentName(package.m_dweller, name);
    package.m_dweller.m_gender = 1;
    package.m_dweller.m_patternName.Set("Tinkerer");
    package.m_dweller.m_templateName.Set("Dweller_Orla");
    for (char byte : portrait)
        package.m_portraitTextureBuf.Add(static_cast<u8>(byte));
    return package;
}

// A package as an item holds it: a whole record file of its tag.
template <class Package> std::string WorkshopPackageFile(Package& package)
{
    Dynarray<u8> payload;
    if (!package.WritePayload(payload))
        return std::string();
    return RecordFileBytes(package.GetFileTag(),
                           std::string(reinterpret_cast<const char*>(payload.Data), static_cast<size_t>(payload.Size())));
}
