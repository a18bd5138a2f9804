// What the program's loaders put on the device, read back from it: the
// renderer runs with its OpenGL device on a hidden window, the sample data is
// built and mounted, the "Shelter" preload list and the English language
// pack load through their real paths (creation jobs on the render thread),
// and the device textures are read on the render thread, where the device's
// context is current.
#include "LanguagePackTool.h"
#include "support/SourcePaths.h"

#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "localization/UsedCharacters.h"
#include "localization/fonts/FontCacheFiles.h"
#include "localization/fonts/LanguagePack.h"
#include "localization/fonts/LanguagePackFont.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/gl/GlTextureFormats.h"
#include "renderer/VornexRenderer.h"
#include "resources/fonts/ResourceFont.h"
#include "resources/preload/ResourceList.h"
#include "resources/texture/ResourceTexture.h"
#include "support/BuiltDataFixture.h"
#include "support/RunningRenderer.h"
#include "text/UsedCharacterTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Level 0 of a device texture as GL holds it, in the upload layout of its
// format; run on the render thread.
class TextureReadBackJob final : public VornexRendererResourceAccessJob
{
public:
    explicit TextureReadBackJob(const RenderingTexture* texture)
        : VornexRendererResourceAccessJob(false, true, false), m_texture(texture)
    {
    }
    ~TextureReadBackJob() override { Wait(); }

    u32 width = 0;
    u32 height = 0;
    std::vector<u8> pixels;

protected:
    bool _DoJob() override
    {
        GlTextureFormat format;
        if (m_texture->GetGlTexture() == 0 || m_texture->IsCube() ||
            !FindGlTextureFormat(m_texture->GetFormat(), format) || format.bytesPerPixel == 0)
            return true;
        GlSamplerUnits::SelectScratchUnit();
        glBindTexture(GL_TEXTURE_2D, m_texture->GetGlTexture());
        GLint w = 0;
        GLint h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        width = static_cast<u32>(w);
        height = static_cast<u32>(h);
        pixels.resize(size_t(width) * height * format.bytesPerPixel);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format.pixelFormat, format.pixelType, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }

private:
    const RenderingTexture* m_texture;
};

std::vector<u8> ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<u8> ReadDataFile(const char* name, const char* extension, const char* folder)
{
    FileReader reader(name, extension, folder, 0);
    std::vector<u8> bytes(reader.IsOpen() ? reader.GetSize() : 0);
    if (!bytes.empty() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size())))
        bytes.clear();
    return bytes;
}

// The pixels of the file's level of `width` x `height` (face 0), empty when
// the file has no such level.
std::vector<u8> FileLevel(const std::vector<u8>& file, u32 width, u32 height)
{
    if (file.size() < kTextureHeaderSize)
        return {};
    TextureFileHeader header;
    ReadTextureFileHeader(file.data(), header);
    if (!header.Fits(file.size() - kTextureHeaderSize))
        return {};
    for (u32 entry = 0; entry < header.levelCount; ++entry)
    {
        if (header.levels[entry].width != width || header.levels[entry].height != height)
            continue;
        const u8* level = file.data() + kTextureHeaderSize + header.PrefixBytes(entry);
        return std::vector<u8>(level, level + header.levels[entry].faceBytes);
    }
    return {};
}

class LoadedTexturesOnTheDeviceTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-loaded-textures", 64, 64, why))
            GTEST_SKIP() << why;
        // The baked-font cache lives in the user's "locals", as in the game.
        const std::string locals = m_home.Path() + "/locals";
        std::filesystem::create_directories(locals + "/LocalizationBinFonts");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", ("/" + locals).c_str()));
        BuildAndMount(testsupport::DataSourceDir());
    }

    void TearDown() override
    {
        m_pack.reset();
        BuiltDataFixture::TearDown();
        m_renderer.Stop();
    }

    testsupport::RunningRenderer m_renderer;
    std::unique_ptr<LanguagePack> m_pack;
};

TEST_F(LoadedTexturesOnTheDeviceTest, TheShelterPreloadTextureAndTheDejaVuSansPageEqualTheirSources)
{
    // The first texture of the "Shelter" preload list, preloaded on the
    // resource thread as the scene switch does.
    ResourceList list;
    {
        FileReader listFile("Shelter", ResourceList::kExtension, "scenes", 0);
        ASSERT_TRUE(listFile.IsOpen());
        ASSERT_TRUE(list.SolidDeserializeFromReader(listFile, ResourceList::kSolidMode));
    }
    ASSERT_GT(list.m_textures.m_resources.Size(), 0);
    const std::string textureName = list.m_textures.m_resources[0].m_name.c_str();
    ResourceManager::Get().RequestPreloadList("Shelter", ResourceList::kExtension, "scenes");
    ResourceManager::Get().Flush();
    auto* texture = static_cast<ResourceTexture*>(
        ResourceManager::Get().GetResource(kResourceTexture, textureName.c_str(), 0, false, 0));
    ASSERT_NE(texture, nullptr) << textureName;
    ASSERT_EQ(texture->GetLoadState(), kResourceLoaded) << textureName;
    ASSERT_NE(texture->GetRenderTexture(), nullptr);
    {
        TextureReadBackJob readBack(texture->GetRenderTexture());
        readBack.Post(true);
        const std::string stem = textureName.substr(0, textureName.rfind('.'));
        const std::vector<u8> file = ReadDataFile(stem.c_str(), "texture", "textures");
        TextureFileHeader header;
        ASSERT_GE(file.size(), kTextureHeaderSize);
        ReadTextureFileHeader(file.data(), header);
        EXPECT_EQ(readBack.width, header.width) << "no level skipped";
        const std::vector<u8> source = FileLevel(file, readBack.width, readBack.height);
        ASSERT_FALSE(source.empty()) << readBack.width << " x " << readBack.height;
        EXPECT_TRUE(readBack.pixels == source) << textureName << " level 0 differs from its file";
    }
    texture->Release();

    // The English pack, built by the data tools, and its font as a language
    // load prepares it: baked (and cached) for the pack's characters, its
    // pages made textures by the font's creation jobs.
    const std::string packPath = m_home.Path() + "/English.lngp";
    std::string error;
    ASSERT_TRUE(
        langpack::BuildPack({"English", std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt",
                             VX_DEJAVU_SANS, packPath},
                            error))
        << error;
    const std::vector<u8> packBytes = ReadHostFile(packPath);
    m_pack.reset(LanguagePack::LoadFromMemory(packBytes.data(), packBytes.size(), false, nullptr));
    ASSERT_NE(m_pack, nullptr);
    ASSERT_EQ(m_pack->GetFontCount(), 1);
    ASSERT_NE(m_pack->GetStringTable(), nullptr);
    auto used = std::make_unique<UsedCharacterTable>();
    used->Reset();
    BuildUsedCharacterTable(*m_pack->GetStringTable(), *used);
    LanguagePackFont* packFont = m_pack->GetPackFont(0);
    ASSERT_NE(packFont, nullptr);
    EXPECT_STREQ(packFont->GetFontName(), "DejaVuSans");
    ASSERT_TRUE(packFont->Prepare(*used));
    packFont->Activate();
    const ResourceFont* font = packFont->GetFontResource();
    ASSERT_NE(font, nullptr);
    ASSERT_GT(font->GetTextures().Size(), 0);
    ASSERT_NE(font->GetTextures()[0], nullptr);

    // The page as baked: the cache file the bake wrote holds it.
    ResourceFont baked("DejaVuSans as baked");
    ASSERT_TRUE(FontCacheFiles::ReadCacheFile(packFont->m_fontName, baked));
    ASSERT_GT(baked.GetPageCount(), 0);
    const u32 pageHeight = baked.GetPageHeights()[0];
    ASSERT_GT(pageHeight, 0u);
    const std::vector<u8> page(baked.GetPagePixels(0),
                               baked.GetPagePixels(0) + size_t(ResourceFont::kPageWidth) * pageHeight);

    TextureReadBackJob readBack(font->GetTextures()[0]);
    readBack.Post(true);
    EXPECT_EQ(readBack.width, ResourceFont::kPageWidth);
    EXPECT_EQ(readBack.height, pageHeight);
    EXPECT_TRUE(readBack.pixels == page) << "the DejaVu Sans page differs from its baked bytes";
}
} // namespace
