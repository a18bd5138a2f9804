#pragma once
#include "game/flow/profile/DravonProfileBlobs.h"
#include "reflection/RTTIRegistration.h"

class GamerProfile;

// Reading and writing one profile record as its blob through the engine's
// profile file service. Main thread only.

// Why a read gave no record.
enum class DravonProfileReadResult : u8
{
    Read,     // the payload read whole into the record
    NoFile,   // no intact twin (missing, wrong tag, bad CRC, no inflation)
    NotWhole, // an intact file whose payload does not read whole
};

// Reads `blob` (with `loadPrevious` the older twin) into `object`, the
// reflected address of a record of `record`'s class at its defaults. The
// blob's stamp counter takes the loaded file's stamp whenever a file was
// loaded, so that the next store replaces the other twin. On any result
// but Read the object may hold part of the payload: read into a fresh
// object and keep it only on Read.
DravonProfileReadResult ReadDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob,
                                                const RTTIClass& record, void* object, bool loadPrevious);

// Serialises `object` and queues it as `blob`; with `usePrevious` the newer
// twin is overwritten. False when nothing was queued (a record of size 0
// among the reasons).
bool StoreDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob, const RTTIClass& record,
                              const void* object, bool usePrevious);

// The same two for a record type.
template <class Record>
DravonProfileReadResult ReadDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob, Record& fresh,
                                                bool loadPrevious)
{
    return ReadDravonProfileRecord(profile, blob, *GetRTTIClassOf<Record>(), RTTIObjectAddress(&fresh),
                                   loadPrevious);
}
template <class Record>
bool StoreDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob, const Record& record,
                              bool usePrevious)
{
    return StoreDravonProfileRecord(profile, blob, *GetRTTIClassOf<Record>(), RTTIObjectAddress(&record),
                                    usePrevious);
}
