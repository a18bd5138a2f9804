/*
 * Turns a resource name into a file path, reads that file and hands its pixels to the render
 * thread as a texture. Preheat and _Load build the path through the same GetFolder and BuildPath,
 * so the file opened ahead is the one loaded. _Load then takes one of two routes: LoadTextureFile
 * reads the header and only the levels that SkippedLevels leaves, with an optional patch on top,
 * while _LoadFromJpeg decodes a whole JPEG. Both give the current m_texture to a creation job,
 * wait for it and end in KeepTexture, where m_texture is replaced.
 */
#include "resources/texture/ResourceTexture.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "rendercore/RenderCore.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"
#include "resources/texture/JpegDecoder.h"
#include "resources/texture/TexturePatch.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kTextureExtension = ".texture";
constexpr const char* kTexturesFolder = "textures";
constexpr const char* kScenesFolder = "scenes";
constexpr u32 kHighestTextureMode = 4;
constexpr u32 kRendererModeCap = 3;
// Blue, green, red, alpha: 32 bits per pixel, the format of decoded JPEGs.
constexpr u32 kTextureFormatBgra8 = 21;
constexpr u32 kJpegBytesPerPixel = 4;

// Appends the texts to `buffer` (which holds `size` characters with its
// terminator); false, buffer unchanged, when they do not fit.
bool Append(char* buffer, size_t size, const char* first, const char* second = "")
{
    const size_t used = std::strlen(buffer);
    const size_t firstLength = std::strlen(first);
    const size_t secondLength = std::strlen(second);
    // The sum leaves out the terminator, so >= keeps one byte for it: with size 8 and 3 characters
    // used, 4 more fit and 5 do not.
    if (used + firstLength + secondLength >= size)
        return false;
    std::memcpy(buffer + used, first, firstLength);
    std::memcpy(buffer + used + firstLength, second, secondLength + 1);
    return true;
}

u32 HalveTimes(u32 side, u32 times)
{
    // A side shifted down to nothing stays 1: 4 halved three times gives 1, not 0. The shift count
    // stays small because SkippedLevels returns at most 3.
    const u32 halved = side >> times;
    return halved ? halved : 1;
}
} // namespace

ResourceTexture::ResourceTexture(const char* name) : Resource(name) {}

ResourceTexture::~ResourceTexture()
{
    if (m_texture)
        PostTextureDeletion(m_texture);
}

const char* ResourceTexture::GetFolder() const
{
    if (HasFlag(kResourceFlagSceneTexture))
        return kScenesFolder;
    if (HasFlag(kResourceFlagRawJpeg))
        return nullptr;
    return kTexturesFolder;
}

bool ResourceTexture::BuildPath(char* buffer, const char* folder, bool raw) const
{
    buffer[0] = '\0';
    const char* name = GetName();
    if (!name || !Append(buffer, kMaxPathLength, name))
        return false;
    if (raw)
        return true;

    // The bar must go before the extension. "Wall.dds|01.patch" becomes "Wall.dds", then "Wall",
    // then "Wall.texture"; cutting at the last dot first would only remove ".patch" and leave
    // ".dds" in the stem.
    if (char* bar = std::strrchr(buffer, '|'))
        *bar = '\0';
    // Only a dot in the last component starts an extension: "Set.v2/Wall"
    // keeps its folder.
    char* dot = std::strrchr(buffer, '.');
    const char* slash = std::strrchr(buffer, '/');
    if (dot && (!slash || dot > slash))
        *dot = '\0';
    const size_t stemLength = std::strlen(buffer);

    const ResourceManager& manager = ResourceManager::Get();
    if (manager.IsPackedData())
    {
        const Dynarray<char*>& suffixes = manager.GetVariantSuffixes();
        for (i32 i = 0; i < suffixes.Size(); ++i)
        {
            // Drops the suffix of the previous try. When a suffix does not fit, Append leaves the
            // bare stem, the existence test is skipped and the next suffix gets its turn.
            buffer[stemLength] = '\0';
            if (Append(buffer, kMaxPathLength, suffixes[i] ? suffixes[i] : "", kTextureExtension) &&
                FileSystem::Get().FileExists(buffer, nullptr, folder))
                return true;
        }
        buffer[stemLength] = '\0';
    }
    // Reached with unpacked data or when no variant exists. This plain name is not checked for
    // existence; a missing file shows up when the caller opens it.
    if (Append(buffer, kMaxPathLength, kTextureExtension))
        return true;
    buffer[0] = '\0';
    return false;
}

u32 ResourceTexture::SkippedLevels(u32 resolutionMode, u32 rendererLevel, u32 levelCount)
{
    u32 skip = 0;
    if (resolutionMode == 0)
        skip = rendererLevel <= kRendererModeCap ? kRendererModeCap - rendererLevel : 0;
    else if (resolutionMode <= kHighestTextureMode)
        skip = kHighestTextureMode - resolutionMode;
    // Keeps at least one level: mode 1 asks to drop 3, but a texture of 2 levels loses 1 and a
    // texture of 1 level loses none. The test for zero stops the subtraction from wrapping.
    const u32 mostSkippable = levelCount ? levelCount - 1 : 0;
    return skip < mostSkippable ? skip : mostSkippable;
}

bool ResourceTexture::GetPatchFileName(const char* name, char* buffer)
{
    static constexpr char kPatchSuffix[] = ".patch";
    buffer[0] = '\0';
    const char* bar = name ? std::strrchr(name, '|') : nullptr;
    // The tests stop at the first mismatch, so a name that ends right after the bar is not read
    // past its terminator. "Wall.dds|01.patch" passes and yields "Wall.dds.01.patch".
    if (!bar || !std::isdigit(static_cast<unsigned char>(bar[1])) ||
        !std::isdigit(static_cast<unsigned char>(bar[2])) || std::strcmp(bar + 3, kPatchSuffix) != 0)
        return false;
    const size_t length = std::strlen(name);
    if (length >= kMaxPathLength)
        return false;
    std::memcpy(buffer, name, length + 1);
    buffer[bar - name] = '.';
    return true;
}

void ResourceTexture::Preheat()
{
    // A raw JPEG's name is a path from data: it is opened only through the
    // checked data entry points, never pre-opened.
    if (HasFlag(kResourceFlagRawJpeg))
        return;
    const char* folder = GetFolder();
    char path[kMaxPathLength];
    if (BuildPath(path, folder, false))
        FileSystem::Get().SetPreheatedPath(path, nullptr, folder, kFileFlagNone);
}

bool ResourceTexture::_Load()
{
    const bool raw = HasFlag(kResourceFlagRawJpeg);
    const char* folder = GetFolder();
    char path[kMaxPathLength];
    FileReader reader;
    // A raw name may come from custom content: it goes through the data entry
    // point, which refuses paths that could leave their mount.
    const bool opened =
        BuildPath(path, folder, raw) && (raw ? reader.OpenData(path, nullptr, folder, kFileFlagNone)
                                             : reader.Open(path, nullptr, folder, kFileFlagNone));
    char shown[kMaxPathLength]; // the path with its mount, for messages
    // BuildPath leaves the path empty when it fails, and neither open is then tried; the messages
    // fall back to the bare resource name.
    if (!path[0] || !FileSystem::BuildLogicalPath(shown, sizeof(shown), path, nullptr, folder))
        std::snprintf(shown, sizeof(shown), "%s", GetName() ? GetName() : "");
    if (!opened)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Unable to open texture file %s", shown);
        return false;
    }
    ResourceManager::Get().PreheatNext();
    if (raw)
        return _LoadFromJpeg(reader);
    return LoadTextureFile(reader, shown);
}

bool ResourceTexture::LoadTextureFile(FileReader& reader, const char* path)
{
    const u32 fileSize = reader.GetSize();
    u8 headerBytes[kTextureHeaderSize];
    // A file of exactly the header's size is refused too, so fileSize - kTextureHeaderSize is
    // above zero from here on.
    if (fileSize <= kTextureHeaderSize)
    {
        GameConsole::PrintErrorMessage(kChannelResources,
                                       "Texture file %s is too short (%u bytes): it holds no pixel data",
                                       path, fileSize);
        return false;
    }
    if (!reader.Read(headerBytes, kTextureHeaderSize))
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Texture file %s could not be read (its header)",
                                       path);
        return false;
    }
    TextureFileHeader header;
    ReadTextureFileHeader(headerBytes, header);
    if (header.levelCount < 1 || header.levelCount > kTextureMaxLevels)
    {
        GameConsole::PrintErrorMessage(kChannelResources,
                                       "Texture file %s has %u mipmap levels; 1 to %u are allowed", path,
                                       header.levelCount, kTextureMaxLevels);
        return false;
    }
    if (!header.Fits(fileSize - kTextureHeaderSize))
    {
        GameConsole::PrintErrorMessage(
            kChannelResources,
            "Texture file %s is damaged: its levels need %llu bytes of pixel data, "
            "the file holds %u",
            path, static_cast<unsigned long long>(header.PrefixBytes(header.levelCount)),
            fileSize - kTextureHeaderSize);
        return false;
    }

    const u32 rendererLevel = RenderCore::GetTextureResolutionLevel();
    const u32 skip = SkippedLevels(header.resolutionMode, rendererLevel, header.levelCount);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine,
                              "Texture size: %dx%d, skipped mipmaps: %d out of %d (res mode: %d), Format:%d",
                              static_cast<int>(header.width),
                              static_cast<int>(header.IsCubeMap() ? header.width : header.height),
                              static_cast<int>(skip), static_cast<int>(header.levelCount),
                              static_cast<int>(rendererLevel), static_cast<int>(header.format));

    // The largest levels are the last in the table and in the file: dropping
    // them means reading a shorter prefix.
    const u32 keptLevels = header.levelCount - skip;
    // A 1024-wide texture with 10 levels and resolution mode 2 skips 2: 8 levels are kept, the
    // width becomes 256, and the bytes of the two largest levels come off the block size. The Fits
    // check above is what lets this be subtracted from the file size without wrapping.
    const u64 droppedBytes = header.PrefixBytes(header.levelCount) - header.PrefixBytes(keptLevels);
    const u32 blockSize = fileSize - static_cast<u32>(droppedBytes);
    const u32 creationBits = header.creationBits & 0x3u;
    header.width = HalveTimes(header.width, skip);
    if (!header.IsCubeMap())
        header.height = HalveTimes(header.height, skip);
    header.levelCount = static_cast<u8>(keptLevels);

    u8* block = static_cast<u8*>(MemAlloc(blockSize));
    if (!block)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Out of system memory");
        return false;
    }
    // Written only after the sides and level count were reduced, so the block's header describes
    // the levels kept, not those in the file.
    WriteTextureFileHeader(header, block);
    const u32 pixelBytes = blockSize - kTextureHeaderSize;
    if (pixelBytes != 0 && !reader.Read(block + kTextureHeaderSize, pixelBytes))
    {
        MemFree(block);
        GameConsole::PrintErrorMessage(
            kChannelResources, "Texture file %s could not be read (%u bytes of pixels)", path, pixelBytes);
        return false;
    }

    char patchName[kMaxPathLength];
    // The patch goes on after the levels are dropped, and its offsets count from the block's first
    // byte, header included, so they refer to the shortened block. A patch file that does not open
    // is no error: the texture loads unpatched.
    if (GetPatchFileName(GetName(), patchName))
    {
        FileReader patch;
        if (patch.Open(patchName, nullptr, GetFolder(), kFileFlagNone))
            ApplyTexturePatch(block, blockSize, patch);
    }

    // The switch is bit 0 and the header's two low creation bits sit above it: creation bits of 2
    // give 5, or 4 when the resource has kResourceFlagNoCreationSwitch.
    const u32 creationValue = (creationBits << 1) | (HasFlag(kResourceFlagNoCreationSwitch) ? 0u : 1u);
    // The block travels to the render thread without a copy.
    VornexRendererReorderedTextureCreationJob job(false, creationValue, block, blockSize, true, m_texture);
    job.SetName(GetName());
    return KeepTexture(job.PostAndWait(), blockSize);
}

bool ResourceTexture::_LoadFromJpeg(FileReader& reader)
{
    const char* name = GetName() ? GetName() : "";
    const u32 fileSize = reader.GetSize();
    if (fileSize == 0)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "JPEG file %s is empty", name);
        return false;
    }
    u8* file = static_cast<u8*>(MemAlloc(fileSize));
    if (!file)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[ResourceTexture::_LoadFromJpeg] Out of system memory");
        return false;
    }
    if (!reader.Read(file, fileSize))
    {
        MemFree(file);
        GameConsole::PrintErrorMessage(kChannelResources, "JPEG file %s could not be read", name);
        return false;
    }
    JpegImage image;
    const bool decoded = DecodeJpeg(file, fileSize, HasFlag(kResourceFlagJpegOption), image);
    MemFree(file);
    // Tested before the decode result because the count is set even when decoding fails, so a CMYK
    // file gets this message and not the one about damage. A grey-scale file can decode and is
    // still refused here, which is why the pixels are freed. Zero means the header was not read
    // and is left to the next test.
    if (image.components != 0 && image.components != 3)
    {
        MemFree(image.pixels);
        GameConsole::PrintErrorMessage(kChannelResources, "JPEG loading failed. Channels: %u",
                                       image.components);
        return false;
    }
    if (!decoded)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "JPEG file %s is damaged or too large to decode",
                                       name);
        return false;
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Loading JPEG file... W=%u, H=%u", image.width,
                              image.height);

    // At the largest sides this is 8192 * 8192 * 4 = 268,435,456, which fits in 32 bits.
    const u32 bytes = image.width * image.height * kJpegBytesPerPixel; // sides are at most kJpegMaxSide
    VornexRendererTextureCreationJob job(false, image.width, image.height, 1, kTextureFormatBgra8,
                                         HasFlag(kResourceFlagNoCreationSwitch) ? 0u : kTextureJobFlagSrgb,
                                         image.pixels, bytes, true, m_texture);
    job.SetName(name);
    return KeepTexture(job.PostAndWait(), bytes);
}

bool ResourceTexture::KeepTexture(RenderingTexture* texture, u32 dataSize)
{
    // The job was given m_texture to refill. When it returns null, the old object must be deleted
    // before the pointer is overwritten, or nothing would refer to it any more. Loads that fail
    // before posting a job do not come here and leave the texture and data size as they were.
    if (!texture && m_texture)
        PostTextureDeletion(m_texture);
    m_texture = texture;
    SetDataSize(texture ? dataSize : 0);
    return texture != nullptr;
}

void ResourceTexture::UnloadData()
{
    if (m_texture)
        PostTextureUnloadData(m_texture);
}

void ResourceTexture::RestoreData()
{
    // The held m_texture goes into the creation job again. The result can be ignored here because
    // KeepTexture has already cleared the pointer if the renderer returned nothing.
    if (m_texture)
        _Load();
}
