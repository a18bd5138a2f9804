#pragma once
// The main parameters of the mounted "common" container ("MainConfig.bin"),
// read as the program reads them at its start, for as long as the object
// lives; then the values they had before come back, so that the tests run
// after it see the parameters they saw before. The game reads many of
// them on its way (the tiredness at which a character can no longer walk,
// the walk's tuning): a run without them is not the program's run.
#include "game/config/DravonMainParams.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <vector>

class ScopedSampleMainParams
{
public:
    ScopedSampleMainParams()
    {
        DravonMainParams& params = GetDravonMainParams();
        const RTTIClass& record = *DravonMainParams::GetStaticRTTIClass();
        const void* address = RTTIObjectAddress(&params);
        m_saved.resize(record.MeasureSolidProperties(address, 0));
        SolidWriter writer(m_saved.data(), static_cast<u32>(m_saved.size()), 0);
        record.SolidSerializeProperties(writer, address);
        m_kept = !writer.HasOverflowed();
        m_loaded = m_kept && params.Load();
    }
    ~ScopedSampleMainParams()
    {
        if (!m_kept)
            return;
        DravonMainParams& params = GetDravonMainParams();
        // Emptied as a load empties it; the saved values then fill it.
        params.Reset();
        SolidReader reader(m_saved.data(), static_cast<u32>(m_saved.size()), 0);
        DravonMainParams::GetStaticRTTIClass()->SolidDeserializeProperties(reader,
                                                                           RTTIObjectAddress(&params));
    }
    ScopedSampleMainParams(const ScopedSampleMainParams&) = delete;
    ScopedSampleMainParams& operator=(const ScopedSampleMainParams&) = delete;

    // Whether the container's file was read.
    bool Loaded() const { return m_loaded; }

private:
    std::vector<u8> m_saved;
    bool m_kept = false;
    bool m_loaded = false;
};
