#pragma once
#include "reflection/SimpleGUID.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>

// Fixtures of the template tests: GUIDs, stub headers, binary records, packs
// and a private data folder whose "templates" and "scenes" subfolders are
// mounted under those names while the object lives.
namespace templatetest
{
std::string LE32(u32 value);
// A GUID whose bytes are all 0 but the last (the most significant in the
// directory's order), which is `order`, and the first, which is `tag`.
SimpleGUID MakeGUID(u8 order, u8 tag = 0);
std::string GUIDText(const SimpleGUID& guid);
// The first line of a ".template" file.
std::string StubHeader(const SimpleGUID& guid, u32 type);
// A binary template record of a base template with that identity and "Lua
// class".
std::string BinaryRecord(const SimpleGUID& guid, u32 type, const char* luaClass = nullptr);
// An optimised pack: version, masks, then each record with its length.
std::string Pack(u32 version, const std::vector<u32>& masks, const std::vector<std::string>& records);

class MountedTemplateFolders
{
public:
    MountedTemplateFolders();
    ~MountedTemplateFolders();
    MountedTemplateFolders(const MountedTemplateFolders&) = delete;
    MountedTemplateFolders& operator=(const MountedTemplateFolders&) = delete;

    bool Mounted() const { return m_mounted; }
    // Writes `bytes` at `path` inside the data folder ("templates/Lamp.template").
    void Write(const std::string& path, const std::string& bytes) const;
    void MakeFolder(const std::string& path) const;

private:
    testsupport::TempHome m_home;
    bool m_mounted = false;
};
} // namespace templatetest

// The resource manager (packed data or not) and the template manager on a
// private data folder; both are closed after each test.
class TemplateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folders.Mounted()); }
    void TearDown() override
    {
        templates.UnloadAll();
        resources.Close();
    }
    void StartResources(bool packedData) { ASSERT_TRUE(resources.Init(packedData)); }

    templatetest::MountedTemplateFolders folders;
    LogCapture log;
    ResourceManager& resources = ResourceManager::Get();
    TemplateManager& templates = TemplateManager::Get();
};
