#include "game/story/entries/DravonDiaryEntry.h"

#include "reflection/ClassFactory.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <memory>

namespace DravonDiaryEntryClone
{
// Every property of every level, flagged ones included; entries hold no
// entity references, so no reference batch is opened.
constexpr u32 kCloneSolidMode = kModeNoReferenceBatch;
} // namespace DravonDiaryEntryClone

DravonDiaryEntry* DravonDiaryEntry::Clone() const
{
    using namespace DravonDiaryEntryClone;
    const RTTIClass* record = GetRTTIClass();
    if (record == nullptr)
        return nullptr;
    // Exactly this class: a factory entry of another class under the same
    // name would lose the members of this one.
    std::unique_ptr<DravonDiaryEntry> clone(CreateDravonDiaryEntry(record->GetClassName()));
    if (clone == nullptr || clone->GetRTTIClass() != record)
        return nullptr;

    // The members travel through the class record's solid form, so every
    // kind's own members are copied without a copy operator per kind.
    const void* source = RTTIObjectAddress(this);
    const u32 size = record->MeasureSolidProperties(source, kCloneSolidMode);
    Dynarray<u8> buffer;
    if (!buffer.SetSize(static_cast<i32>(size)))
        return nullptr;
    SolidWriter writer(buffer.Data, size, kCloneSolidMode);
    record->SolidSerializeProperties(writer, source);
    if (writer.HasOverflowed() || writer.GetSize() != size)
        return nullptr;
    SolidReader reader(buffer.Data, size, kCloneSolidMode);
    if (!record->SolidDeserializeProperties(reader, RTTIObjectAddress(clone.get())) ||
        reader.GetRemaining() != 0)
        return nullptr;

    // Configuration data is shared, never owned by an entry.
    clone->m_configEntry = m_configEntry;
    return clone.release();
}
