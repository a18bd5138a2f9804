/*
 * Describes a character package to the reflection system, copies it, and turns it into payload
 * bytes and back. Reading parses into a temporary record, checks its portrait tiles, and only then
 * assigns it to this one.
 */
#include "game/content/DravonCustomContentWorkshopDweller.h"

#include "core/log/GameConsole.h"
#include "game/config/WorkshopPayload.h"

#include <cmath>

static const RTTIRegistration<DravonCustomContentWorkshopDweller> s_workshopDwellerRegistration;

void DravonCustomContentWorkshopDweller::RegisterRTTI(
    RTTIClassBuilder<DravonCustomContentWorkshopDweller>& builder)
{
    builder.Add("Dweller", &DravonCustomContentWorkshopDweller::m_dweller);
    builder.Add("PortraitTextureBuf", &DravonCustomContentWorkshopDweller::m_portraitTextureBuf);
}

DravonCustomContentWorkshopDweller&
DravonCustomContentWorkshopDweller::operator=(const DravonCustomContentWorkshopDweller& other)
{
    if (this != &other)
    {
        m_dweller = other.m_dweller;
        m_portraitTextureBuf.Assign(other.m_portraitTextureBuf);
        m_workshopItemIndex = other.m_workshopItemIndex;
    }
    return *this;
}

bool DravonCustomContentWorkshopDweller::WritePayload(Dynarray<u8>& payload)
{
    return WriteWorkshopPayload(*this, payload);
}

bool DravonCustomContentWorkshopDweller::ReadPayload(const u8* data, u32 size)
{
    DravonCustomContentWorkshopDweller read;
    // The order matters: the tiles are checked only once the parse has succeeded.
    if (!ReadWorkshopPayload(read, data, size) || !read.HasFinitePortraitTiles())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "Workshop: refused a character package of %u bytes (malformed)", size);
        return false;
    }
    // The index is no registered key, so `read` still has its initial -1, and the assignment
    // copies that too. Without saving it first, a record of item 3 would come out as -1.
    const i32 itemIndex = m_workshopItemIndex;
    *this = read;
    m_workshopItemIndex = itemIndex;
    return true;
}

bool DravonCustomContentWorkshopDweller::HasFinitePortraitTiles() const
{
    for (const DravonTextureData* picture :
         {&m_dweller.m_portraitTextureData, &m_dweller.m_portraitEyesClosedTextureData})
    {
        const Vector& tile = picture->m_textureTileData;
        // One NaN or infinity among the eight components of the two pictures is enough to fail.
        if (!std::isfinite(tile.x) || !std::isfinite(tile.y) || !std::isfinite(tile.z) ||
            !std::isfinite(tile.w))
            return false;
    }
    return true;
}
