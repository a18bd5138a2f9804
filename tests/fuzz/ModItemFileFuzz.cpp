// Feeds arbitrary bytes to the item configuration's reader of a mod's extra
// item file (u32 size, u32 checksum, the payload of one item definition):
// after a first byte of options they are written as "item.bin" in a scratch
// folder mounted as a mod, and read into a configuration holding two
// definitions. With bit 0 of the options set, the checksum field is first
// set to the sum of the bytes after the header (as far as the size field
// reaches), so that mutated payloads get past the checksum to the
// definition reader. A refused file must
// leave the configuration as it was; an accepted one replaces one
// definition or appends one, and the configuration still writes and reads
// back.
//
// With VX_FUZZ_WRITE_SEED set, writes item files made here (".plain", a
// default definition; ".tagged", one replacing "Water" with tags and a
// value; ".badsum", a checksum off by one; ".patched", the tagged one with
// the checksum left to the target) to that path, then exits.
#include "FuzzScratch.h"

#include "filesystem/FileSystem.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemFileCrc.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kModMount = "mod_Fuzz";
constexpr u8 kPatchChecksum = 0x1;
constexpr size_t kHeaderSize = 8;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string LE32(u32 value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>(value >> shift));
    return bytes;
}

std::string ItemFile(const DravonItemElementConfig& definition, u32 checksumOffset)
{
    const RTTIClass* record = DravonItemElementConfig::GetStaticRTTIClass();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&definition), 0);
    std::string payload(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(payload.data()), size, 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&definition));
    const u32 crc = ComputeItemFileCrc(reinterpret_cast<const u8*>(payload.data()), size) + checksumOffset;
    return LE32(size) + LE32(crc) + payload;
}

void WriteSeeds(const std::string& path)
{
    DravonItemElementConfig plain;
    DravonItemElementConfig tagged;
    tagged.m_name.Set("Water");
    tagged.m_value = 4.0f;
    tagged.m_tags.Add(NameString("Drink"));
    tagged.m_tags.Add(NameString("Clean"));
    const std::string keep(1, '\0');
    const std::string patch(1, static_cast<char>(kPatchChecksum));
    const bool written = WriteSeedFile(path + ".plain", keep + ItemFile(plain, 0)) &&
                         WriteSeedFile(path + ".tagged", keep + ItemFile(tagged, 0)) &&
                         WriteSeedFile(path + ".badsum", keep + ItemFile(tagged, 1)) &&
                         WriteSeedFile(path + ".patched", patch + ItemFile(tagged, 12345));
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory(kModMount, FuzzScratchFolder().c_str());
    Check(s_mounted);
}

void Shelve(DravonItemConfig& config)
{
    config.Reset();
    DravonItemElementConfig water;
    water.m_name.Set("Water");
    config.GetEntries().Add(water);
    DravonItemElementConfig bandage;
    bandage.m_name.Set("Bandage");
    bandage.m_tags.Add(NameString("Medicine"));
    config.GetEntries().Add(bandage);
}

// The file the reader sees: the input after its options byte, with the
// checksum patched when the options ask for it.
std::string FileOf(const u8* data, size_t size)
{
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & kPatchChecksum) != 0 && file.size() >= kHeaderSize)
    {
        const u8* bytes = reinterpret_cast<const u8*>(file.data());
        const u32 declared = static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 |
                             static_cast<u32>(bytes[2]) << 16 | static_cast<u32>(bytes[3]) << 24;
        const size_t available = file.size() - kHeaderSize;
        const u32 summed = declared < available ? declared : static_cast<u32>(available);
        const std::string sum = LE32(ComputeItemFileCrc(bytes + kHeaderSize, summed));
        file.replace(4, 4, sum);
    }
    return file;
}

std::string Image(DravonItemConfig& config)
{
    Dynarray<u8> image;
    Check(config.SolidSerializeToImage(image, 0));
    return std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (2u << 20))
        return 0;
    MountScratch();
    const std::string file = FileOf(data, size);
    if (!WriteScratchFile(FuzzScratchFolder() + "/item.bin", file.data(), file.size()))
        return 0;
    static DravonItemConfig s_config;
    Shelve(s_config);
    const std::string before = Image(s_config);
    const bool applied = s_config.ReadExtraItemFile(kModMount, "item.bin");
    if (!applied)
    {
        Check(Image(s_config) == before);
        return 0;
    }
    const i32 count = s_config.GetEntries().Size();
    Check(count == 2 || count == 3);
    const std::string after = Image(s_config);
    DravonItemConfig copy;
    Check(copy.SolidDeserializeFromImage(reinterpret_cast<const u8*>(after.data()), static_cast<u32>(after.size()),
                                         0));
    return 0;
}
