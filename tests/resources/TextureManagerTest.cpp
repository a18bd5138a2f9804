/*
 * Loads textures through the running resource manager and checks which file was picked when
 * variants exist. Each file has a different width, so the width of the loaded texture tells which
 * one was read. The order matters: files are written and suffixes posted before the first request,
 * and the references are released before the manager closes.
 */
#include "support/LogCapture.h"
#include "support/RecordingTextureDevice.h"

#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"
#include "resources/TextureTestFiles.h"
#include "resources/texture/ResourceTexture.h"

#include <cstring>
#include <gtest/gtest.h>

using texturetest::MakeTextureFile;
using texturetest::TextureFileSpec;

namespace
{
// Sends the suffix as its length and then its characters with the closing 0. The size announced
// must equal what is written: "_winter" has length 8, so 4 + 8 = 12 bytes.
void PostVariantSuffix(ResourceManager& manager, const char* suffix)
{
    const u32 length = static_cast<u32>(std::strlen(suffix)) + 1;
    ASSERT_TRUE(manager.BeginCommand(ResourceManager::kCommandAddVariantSuffix, sizeof(length) + length));
    manager.Ring().WriteValue(length);
    manager.Ring().Write(suffix, length);
    manager.EndCommand();
}

std::string TextureOfWidth(u32 width)
{
    TextureFileSpec spec;
    spec.width = width;
    return MakeTextureFile(spec);
}

// Gives 0 when there is no render texture, which no file in this test has as its width.
u32 LoadedWidth(Resource* resource)
{
    const RenderingTexture* texture = static_cast<ResourceTexture*>(resource)->GetRenderTexture();
    return texture ? texture->width : 0;
}
} // namespace

// Textures requested from the manager with packed data load on its worker,
// and the first variant whose file exists wins over the plain file.
TEST(TextureManagerTest, PackedDataPrefersTheFirstVariantFound)
{
    LogCapture log;
    RecordingTextureDevice device;
    texturetest::MountedTextureFolders folders;
    ASSERT_TRUE(folders.Mounted());
    folders.Write("textures/Walls/Brick.texture", TextureOfWidth(64));
    folders.Write("textures/Walls/Brick_winter.texture", TextureOfWidth(128));
    folders.Write("textures/Walls/Brick_night.texture", TextureOfWidth(256));
    folders.Write("textures/Walls/Plaster.texture", TextureOfWidth(32));
    folders.Write("textures/Walls/Plaster_night.texture", TextureOfWidth(16));

    ResourceManager& manager = ResourceManager::Get();
    ASSERT_TRUE(manager.Init(true));
    PostVariantSuffix(manager, "_winter");
    PostVariantSuffix(manager, "_night");
    // Has the posted suffixes dealt with before any texture is requested.
    manager.Flush();

    // The requested name is not the file's name: "Walls\Brick.dds" leads to
    // textures/Walls/Brick_winter.texture. The plaster request also differs from its file in case.
    Resource* brick = manager.GetResource(kResourceTexture, "Walls\\Brick.dds", 0, true, 0);
    Resource* plaster = manager.GetResource(kResourceTexture, "walls/plaster.dds", 0, true, 0);
    Resource* missing = manager.GetResource(kResourceTexture, "Walls/Missing.dds", 0, true, 0);
    ASSERT_NE(brick, nullptr);
    ASSERT_NE(plaster, nullptr);
    ASSERT_NE(missing, nullptr);
    for (Resource* resource : {brick, plaster, missing})
    {
        resource->Load(true);
        // Holds for the missing texture as well: the state says that loading is over, not that a
        // texture came of it.
        EXPECT_EQ(resource->GetLoadState(), kResourceLoaded);
    }
    // Brick has both variants and takes "_winter" (128), which was posted first. Plaster has no
    // winter file and falls to "_night" (16) before its plain file (32).
    EXPECT_EQ(LoadedWidth(brick), 128u);
    EXPECT_EQ(LoadedWidth(plaster), 16u);
    EXPECT_EQ(LoadedWidth(missing), 0u);
    EXPECT_TRUE(log.Contains("Unable to open texture file textures/Walls/Missing.texture")) << log.All();

    Resource* const held[] = {brick, plaster, missing};
    Resource::ReleaseMany(held, 3);
    manager.Close();
    // A later start on folder data must not read textures as packed ones.
    EXPECT_FALSE(manager.IsPackedData());
}
