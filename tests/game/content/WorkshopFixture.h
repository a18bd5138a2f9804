#pragma once
#include "CustomContentFolderFixture.h"
#include "InMemoryWorkshopHelper.h"

#include "game/content/CustomPortraitTextures.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "script/sandbox/ScriptFileAccess.h"

#include <array>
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
        const std::array<NameString*, kWorkshopNameCount> names = WorkshopNames();
        for (size_t i = 0; i < names.size(); ++i)
            m_saved[i] = *names[i];
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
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
        const std::array<NameString*, kWorkshopNameCount> names = WorkshopNames();
        for (size_t i = 0; i < names.size(); ++i)
            *names[i] = m_saved[i];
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
    static constexpr size_t kWorkshopNameCount = 6;
    // The configuration's workshop names, which SetUp saves and TearDown
    // gives back.
    static std::array<NameString*, kWorkshopNameCount> WorkshopNames()
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        return {&config.m_workshopDirectoriesExtraPath,   &config.m_workshopTemporaryDirectory,
                &config.m_workshopPreviewFilesDirectory,  &config.m_workshopDwellerTag,
                &config.m_workshopDwellerPreviewFileName, &config.m_workshopModTag};
    }

    NameString m_saved[kWorkshopNameCount];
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
    return RecordFileBytes(package.GetFileTag(), std::string(reinterpret_cast<const char*>(payload.Data),
                                                             static_cast<size_t>(payload.Size())));
}
