// Feeds arbitrary bytes to the solid reader as the payload of an inventory
// (mode 0, with its hooks), as a saved game or an equipment record that
// embeds one reads it. The item configuration defines one item, "Wood", so
// that some stacks link and others keep their pieces without a definition.
// A payload that reads must write back, read again into a fresh container
// and write the same bytes a second time; then every stack is sorted by HP
// (ascending afterwards, when no HP is NaN) and worn, and all pieces move
// into a second container without one going missing.
//
// With VX_FUZZ_WRITE_SEED set, writes payloads there (with ".0", ".1" ...
// appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The payload of `container`; empty when it cannot be written.
std::vector<u8> Payload(DravonInventoryContainer& container)
{
    const u32 size = container.GetRTTIClass()->MeasureSolidProperties(RTTIObjectAddress(&container), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    container.SolidSerializeProperties(writer);
    return writer.HasOverflowed() ? std::vector<u8>() : bytes;
}

bool Read(const u8* data, size_t size, DravonInventoryContainer& container)
{
    SolidReader reader(data, static_cast<u32>(size), 0);
    return container.SolidDeserializeProperties(reader);
}

std::string Seed(DravonInventoryContainer& container)
{
    const std::vector<u8> bytes = Payload(container);
    return std::string(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& path)
{
    DravonInventoryContainer filled;
    filled.AddItems(NameString("Wood"), 3);
    for (const float hp : {0.5f, 0.25f, 0.5f, 1.0f})
        filled.GetElements()[0].AddEntry(DravonInventoryElementEntry(hp));
    // A stack of an item the configuration no longer defines.
    DravonItemElementConfig bark;
    bark.m_name = NameString("Bark");
    GetDravonItemConfig().GetEntries().Add(bark);
    filled.AddItems(NameString("Bark"), 2);
    GetDravonItemConfig().GetEntries().RemoveAt(GetDravonItemConfig().GetEntries().Size() - 1);
    filled.GetEquippedIndices().Add(1);
    filled.m_slotCount = 6;
    DravonInventoryContainer empty;
    const bool written = WriteSeedFile(path + ".0", Seed(filled)) && WriteSeedFile(path + ".1", Seed(empty));
    std::exit(written ? 0 : 1);
}

bool SortedByHP(const DravonInventoryElement& stack)
{
    const auto& pieces = stack.GetEntries();
    for (i32 i = 0; i < pieces.Size(); ++i)
    {
        if (std::isnan(pieces[i].m_hp))
            return true;
    }
    for (i32 i = 1; i < pieces.Size(); ++i)
    {
        if (pieces[i - 1].m_hp > pieces[i].m_hp)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    DravonItemElementConfig wood;
    wood.m_name = NameString("Wood");
    GetDravonItemConfig().GetEntries().Add(wood);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    DravonInventoryContainer container;
    if (!Read(data, size, container))
        return 0;
    const std::vector<u8> first = Payload(container);
    DravonInventoryContainer copy;
    if (first.empty() || !Read(first.data(), first.size(), copy) || Payload(copy) != first)
        __builtin_trap(); // what was accepted must write and read back unchanged

    const i32 total = container.GetTotalItemCount();
    for (DravonInventoryElement& stack : container.GetElements())
    {
        stack.SortEntriesByHP();
        if (!SortedByHP(stack))
            __builtin_trap();
        stack.EquipOne();
        stack.DamageEntry(stack.GetCount() - 1, 0.5f);
        stack.DamageEntry(stack.GetCount(), 0.5f);
        (void)stack.GetMinHP();
    }
    const i32 worn = container.GetTotalItemCount();
    if (worn > total || container.RemoveItemsAt(container.GetElements().Size(), 1, false) != 0)
        __builtin_trap();
    DravonInventoryContainer destination;
    destination.MoveItemsFrom(container, NameString(), -1);
    // Every piece moves but those of a stack without a name, which stay.
    if (static_cast<i64>(destination.GetTotalItemCount()) + container.GetTotalItemCount() != worn)
        __builtin_trap();
    return 0;
}
