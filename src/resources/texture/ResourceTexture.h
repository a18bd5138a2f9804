#pragma once
#include "resources/Resource.h"

class FileReader;
struct RenderingTexture;

// A texture (resource type 0), requested by the name its users know
// ("System/White_4x4$cxy.dds"). The file looked up is the name with its
// extension replaced by "texture", in the "textures" mount ("scenes" for
// lightmaps, flag 0x80). The largest mipmap levels are dropped by the
// texture's own resolution mode, or the renderer's level; a name ending in
// "|NN.patch" has the patch file "<name with that bar as a dot>" applied. With
// flag 0x400 the name is the logical path of a JPEG file instead.
//
// The pixel data goes to the render thread, which makes the device texture;
// the resource keeps the renderer's texture object, created, refilled,
// unloaded and deleted only through render jobs.
//
// Loads run on the resource manager's thread or a requesting thread, one at a
// time per resource (the manager's load states see to that).
class ResourceTexture final : public Resource
{
public:
    explicit ResourceTexture(const char* name);
    // Posts the renderer texture's deletion without waiting.
    ~ResourceTexture() override;

    u32 GetResourceType() const override { return kResourceTexture; }
    // Has the file system open this texture's file ahead of its load.
    void Preheat() override;
    bool _Load() override;
    // Has the render thread drop the pixel data; the texture object stays.
    void UnloadData() override;
    // Loads again into the existing texture object; nothing when no load
    // ever produced one.
    void RestoreData() override;

    // The renderer's texture; null until a load succeeds. Changes only while
    // the resource loads.
    RenderingTexture* GetRenderTexture() const { return m_texture; }

    // The file's path (kMaxPathLength characters) for `folder`: with `raw`,
    // the name as it stands; otherwise the name cut at its last "|" and then
    // before the extension of its last component, plus "." "texture". With
    // packed data the variant suffixes are tried first, in order, before the
    // extension; the first whose file exists in `folder` wins. False (empty
    // buffer) for a name that is null or does not fit.
    bool BuildPath(char* buffer, const char* folder, bool raw) const;
    // The mount the file lies in: "scenes" (flag 0x80), none (flag 0x400),
    // else "textures".
    const char* GetFolder() const;
    // Decodes the JPEG file open in `reader` and hands its pixels to the
    // render thread. True when the renderer returned a texture.
    bool _LoadFromJpeg(FileReader& reader);

    // How many of a texture's largest levels are dropped: resolution modes 1
    // to 4 drop 4 - mode, 5 and above none; mode 0 follows the renderer's
    // level (0 to 4), dropping 3 - level, none from level 3 on. One level is
    // always kept.
    static u32 SkippedLevels(u32 resolutionMode, u32 rendererLevel, u32 levelCount);
    // The patch file's name (kMaxPathLength characters) when `name` ends in
    // "|" followed by two digits and ".patch": the name with that bar turned
    // into a dot. False otherwise.
    static bool GetPatchFileName(const char* name, char* buffer);

private:
    bool LoadTextureFile(FileReader& reader, const char* path);
    // Keeps a creation job's result; a refill that the renderer refused
    // deletes the stale texture.
    bool KeepTexture(RenderingTexture* texture, u32 dataSize);

    RenderingTexture* m_texture = nullptr;
};
