// Feeds arbitrary bytes to the solid reader as the properties of an item
// entity, every class level from the entity down to the item entity (mode 0,
// the binary form a scene file stores an entity in and the form its saved
// levels share). An item configuration with one item, "Bread", lets some
// inventory stacks link and others keep their pieces without a definition.
// Whatever reads must write back, read again into a fresh entity and write
// the same bytes a second time; then the parameters are looked up, written
// and stored for the day, so that whatever was read stays usable.
//
// With VX_FUZZ_WRITE_SEED set, writes payloads there (with ".0", ".1"
// appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<u8> Payload(DravonItemEntity& entity)
{
    const u32 size = entity.GetRTTIClass()->MeasureSolidProperties(RTTIObjectAddress(&entity), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    entity.SolidSerializeProperties(writer);
    return writer.HasOverflowed() ? std::vector<u8>() : bytes;
}

bool Read(const u8* data, size_t size, DravonItemEntity& entity)
{
    SolidReader reader(data, static_cast<u32>(size), 0);
    return entity.SolidDeserializeProperties(reader) && reader.GetRemaining() == 0;
}

void WriteSeeds(const std::string& path)
{
    DravonItemEntity filled;
    filled.SetParameterValue(NameString("Hungry"), 0.5f, 2);
    filled.WriteParameterValue(NameString("Tired"), 0.25f);
    filled.StoreParametersOnDayBegin();
    filled.GetExcludedItems().Add(NameString("Bread"));
    filled.GetEquipmentContainer().AddItems(NameString("Bread"), 2);
    DravonItemStateEntry bread;
    bread.m_itemName = NameString("Bread");
    DravonItemElementConfigParameterInfluence hunger;
    hunger.m_name = NameString("Hungry");
    hunger.m_delayTimeDays = 1;
    hunger.m_value = -0.5f;
    bread.m_influences.Add(hunger);
    filled.GetActivatedItems().Add(bread);
    DravonItemEntity empty;
    const std::vector<u8> full = Payload(filled);
    const std::vector<u8> none = Payload(empty);
    const bool written = WriteSeedFile(path + ".0", std::string(full.begin(), full.end())) &&
                         WriteSeedFile(path + ".1", std::string(none.begin(), none.end()));
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    DravonItemElementConfig bread;
    bread.m_name = NameString("Bread");
    GetDravonItemConfig().GetEntries().Add(bread);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    DravonItemEntity entity;
    if (!Read(data, size, entity))
        return 0;
    const std::vector<u8> first = Payload(entity);
    DravonItemEntity copy;
    if (first.empty() || !Read(first.data(), first.size(), copy) || Payload(copy) != first)
        __builtin_trap(); // what was accepted must write and read back unchanged

    const i32 count = entity.GetParameters().Size();
    for (i32 i = 0; i < count; ++i)
    {
        const NameString name = entity.GetParameters()[i].m_name;
        (void)entity.GetParameterValue(name);
        (void)entity.GetParameterOnDayBegin(name);
        entity.SetParameterValue(name, 1.0f, entity.GetParameterLevelOfName(name) == 1 ? 0 : 1);
    }
    entity.StoreParametersOnDayBegin();
    if (entity.GetParametersOnDayBegin().Size() != count || entity.GetParameters().Size() != count)
        __builtin_trap();
    return 0;
}
