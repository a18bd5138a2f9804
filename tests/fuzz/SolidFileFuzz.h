#pragma once
#include "FuzzScratch.h"
#include "filesystem/FileSystem.h"
#include "reflection/RTTIPolyBaseClass.h"

#include <cstdlib>
#include <string>

// Helpers of the targets whose reader takes a reflected object's solid file
// from a mount: the mount on the scratch folder, seed images, and the check
// that whatever a reader accepted writes and reads back.
namespace solidfuzz
{
// Mounts `mountName` on the scratch folder once per process (a second call
// with the same name does nothing); aborts when it cannot.
inline void MountScratchAs(const char* mountName)
{
    if (FileSystem::Get().FindMountPoint(mountName) != nullptr)
        return;
    if (!FileSystem::Get().MountDirectory(mountName, FuzzScratchFolder().c_str()))
        std::abort();
}

// The object's solid file image in `mode`; exits the process when it cannot
// be written (only seed writers call it).
inline std::string Image(RTTIPolyBaseClass& object, u32 mode)
{
    Dynarray<u8> image;
    if (!object.SolidSerializeToImage(image, mode))
        std::exit(1);
    return std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}

// What a reader accepted must write and read back into a fresh object.
template <class T> void CheckRewrites(T& object, u32 mode)
{
    Dynarray<u8> image;
    T copy;
    if (!object.SolidSerializeToImage(image, mode) ||
        !copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), mode))
        __builtin_trap();
}
} // namespace solidfuzz
