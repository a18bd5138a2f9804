/*
 * Registers the two news entry classes and makes deep copies of the lists that own them. Both
 * public copy functions share one template, which relies on the virtual Clone to keep each entry's
 * class.
 */
#include "game/config/DravonCustomNewsRadioEntry.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonCustomNewsRadioEntry> s_customNewsRadioEntryRegistration;
static const RTTIRegistration<DravonCustomRandomNewsRadioEntry> s_customRandomNewsRadioEntryRegistration;

// The position is the stored value, so the order must follow the enum: index 3, "Before End", is
// kBeforeEnd. The table is constant-initialised and thus ready for registration during static
// start-up.
const char* const DravonCustomNewsRadioEntry::kOccuranceModeNames[] = {
    "On Event Start", "On Event End", "Before Start", "Before End", "Not Related", nullptr,
};

void DravonCustomNewsRadioEntry::RegisterRTTI(RTTIClassBuilder<DravonCustomNewsRadioEntry>& builder)
{
    using E = DravonCustomNewsRadioEntry;
    builder.Add("TimeRange", &E::m_timeRange, kEditorHintFlags);
    builder.Add("TimeInDays", &E::m_timeInDays);
    builder.Add("LocalizedEntry", &E::m_localizedEntry);
    AddEnumeratedValue(builder, "OccuranceMode", &E::m_occuranceMode, kOccuranceModeNames);
}

// Adds only this class's own two keys; the four inherited ones belong to the base class's record.
void DravonCustomRandomNewsRadioEntry::RegisterRTTI(
    RTTIClassBuilder<DravonCustomRandomNewsRadioEntry>& builder)
{
    using E = DravonCustomRandomNewsRadioEntry;
    builder.Add("OccuranceProbability", &E::m_occuranceProbability);
    builder.Add("MinWarDurationInDays", &E::m_minWarDurationInDays);
}

namespace
{
template <class List> bool CopyEntries(List& destination, const List& source)
{
    // Copying a list onto itself must stop here, since the Free below would delete the very
    // entries to be copied.
    if (&destination == &source)
    {
        return true;
    }
    destination.Free();
    if (source.CurrentSize == 0)
    {
        return true;
    }
    if (!destination.SetCapacity(source.CurrentSize))
    {
        return false;
    }
    for (const auto* entry : source)
    {
        auto* copy = entry != nullptr ? entry->Clone() : nullptr;
        // Only a failed clone ends the copy; a null element is copied as null. With source {A,
        // null, B} and B failing, the destination holds {copy of A, null} and the answer is false.
        if (entry != nullptr && copy == nullptr)
        {
            return false;
        }
        destination.Add(copy);
    }
    return true;
}
} // namespace

bool CopyNewsEntries(DravonCustomNewsRadioEntryList& destination,
                     const DravonCustomNewsRadioEntryList& source)
{
    return CopyEntries(destination, source);
}

bool CopyNewsEntries(DravonCustomRandomNewsRadioEntryList& destination,
                     const DravonCustomRandomNewsRadioEntryList& source)
{
    return CopyEntries(destination, source);
}
