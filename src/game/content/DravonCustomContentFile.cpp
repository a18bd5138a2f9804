#include "game/content/DravonCustomContentFile.h"

#include "game/content/DravonCustomContentBase.h"

bool IsValidFileNameChar(u16 unit)
{
    (void)unit;
    return false;
}

void MakeContentFileName(const u16* name, u32 limit, char* out, u32 outSize)
{
    (void)name;
    (void)limit;
    if (outSize > 0)
        out[0] = '\0';
}

u32 ComputeCustomContentCrc(const u8* payload, u32 size)
{
    (void)payload;
    (void)size;
    return 0;
}

bool EncodeCustomContentFile(const DravonCustomContentBase& record, Dynarray<u8>& file)
{
    (void)record;
    file.Clear();
    return false;
}

bool DecodeCustomContentFile(const u8* file, u32 size, u32& tag, const u8*& payload, u32& payloadSize)
{
    (void)file;
    (void)size;
    tag = 0;
    payload = nullptr;
    payloadSize = 0;
    return false;
}

bool ReadCustomContentPayload(DravonCustomContentBase& record, const u8* payload, u32 size)
{
    (void)record;
    (void)payload;
    (void)size;
    return false;
}
