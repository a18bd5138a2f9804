#pragma once
#include "rendercore/device/RenderJobDevice.h"

#include <mutex>
#include <string>
#include <vector>

// A texture device for tests without GL: it records what creation jobs ask
// for (the texture's size, format, levels and sRGB wish, the holder's
// creation flags, the texture's name) and the bytes of each texture's
// largest level (face 0, level 0, `pitch` x height as handed over), and
// fills holders' descriptions as the real device would, without textures.
// While it lives it is the texture device of the jobs.
struct RecordedTexture
{
    u32 width = 0;
    u32 height = 0;
    u32 format = 0;
    u32 levels = 0;
    u32 creationValue = 0; // the job's flags, as the holder carries them
    bool srgb = false;
};

struct RecordedTextureJob
{
    RecordedTexture texture;
    std::string name; // the name the job knows its texture by
    std::vector<u8> largestLevel;
    u32 uploads = 0; // levels handed over, every face
};

class RecordingTextureDevice final : public TextureJobDevice
{
public:
    RecordingTextureDevice();
    ~RecordingTextureDevice() override;
    RecordingTextureDevice(const RecordingTextureDevice&) = delete;
    RecordingTextureDevice& operator=(const RecordingTextureDevice&) = delete;

    // The creations recorded since the last call, in order.
    std::vector<RecordedTextureJob> Take();

    void CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels, u32 format, bool srgb,
                       u8 spare, const char* name) override;
    void UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width, u32 height, u32 pitch,
                            const void* data, u32 sourceFormat) override;

private:
    std::mutex m_lock;
    std::vector<RecordedTextureJob> m_jobs;
    std::vector<const RenderingTexture*> m_holders; // per job, to match uploads
};
