// Reads a game entity template from arbitrary bytes in its binary record
// form, as mods hand templates in: the compound template's elements, then
// the game's own properties with their list of component configurations,
// each made again by its stored class name. An accepted template must write
// a record that a fresh template reads again, must write its XML form for
// another fresh one to read, must read a second time into itself without
// growing its lists, and must survive the manager's shutdown call before it
// is destroyed.
//
// With VX_FUZZ_WRITE_SEED set, writes a default record and the record of
// each game entity template source named on the command line there, with
// ".0", ".1" ... appended, and exits: scripts/fuzz uses them as the seed
// corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "resources/templates/TemplateDataWriter.h"

#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
void WriteSeeds(const std::string& path, int argc, char** argv)
{
    bool written = true;
    u32 index = 0;
    auto write = [&](const Dynarray<u8>& record)
    {
        const std::string bytes(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
        written = WriteSeedFile(path + "." + std::to_string(index++), bytes) && written;
    };
    {
        DravonGameEntityTemplate fresh;
        Dynarray<u8> record;
        if (!fresh.WriteBinaryRecord(record))
            std::exit(1);
        write(record);
    }
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SimpleGUID guid;
        u32 typeId = 0;
        Dynarray<u8> record;
        if (file && ConvertTemplateSource(source.c_str(), argv[i], guid, typeId, record) &&
            typeId == DRAVON_TEMPLATE_GAMEENTITY)
            write(record);
    }
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Refused records log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath, *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    DravonGameEntityTemplate loaded;
    if (!loaded.ReadBinaryRecord(data, static_cast<u32>(size)))
        return 0;
    Dynarray<u8> record;
    DravonGameEntityTemplate again;
    if (!loaded.WriteBinaryRecord(record) || !again.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())))
        __builtin_trap(); // what was accepted must write and read back
    const i32 components = loaded.GetComponents().Size();
    const i32 tags = loaded.GetAdditionalTags().Size();
    if (!loaded.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())) ||
        loaded.GetComponents().Size() != components || loaded.GetAdditionalTags().Size() != tags)
        __builtin_trap(); // a second load replaces the lists
    TiXmlElement element("DravonGameEntityTemplate");
    loaded.XMLSerialize(element, 0);
    DravonGameEntityTemplate fromXML;
    fromXML.XMLDeserialize(element, 0);
    loaded.OnManagerShutdown(0);
    return 0;
}
