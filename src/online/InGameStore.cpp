/*
 * Describes the store and backpack records to the reflection system and loads the store catalogue
 * from its data file. The RegisterRTTI methods tie data names to fields, and the InGameStore
 * constructor relies on them to fill its item list, which the store then owns.
 * ReportStoreResources builds a temporary store to collect the image files its items use.
 */
#include "online/InGameStore.h"

#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"

namespace
{
const RTTIRegistration<InGameStoreItemImage> s_imageRegistration;
const RTTIRegistration<InGameStoreItem> s_itemRegistration;
const RTTIRegistration<InGameStore> s_storeRegistration;
const RTTIRegistration<InGameBackpackItem> s_backpackItemRegistration;
const RTTIRegistration<InGameBackpack> s_backpackRegistration;

constexpr const char* kCatalogueFolder = "common";
} // namespace

// The quoted names belong to the data and the members to the code, so a member can be renamed
// freely while a changed string no longer matches existing catalogues.
void InGameStoreItemImage::RegisterRTTI(RTTIClassBuilder<InGameStoreItemImage>& builder)
{
    builder.SetAttributeForm();
    builder.Add("File", &InGameStoreItemImage::m_file);
    builder.Add("TilesX", &InGameStoreItemImage::m_tilesX);
    builder.Add("TilesY", &InGameStoreItemImage::m_tilesY);
    builder.Add("X", &InGameStoreItemImage::m_x);
    builder.Add("Y", &InGameStoreItemImage::m_y);
    builder.Add("Color", &InGameStoreItemImage::m_color);
}

void InGameStoreItem::RegisterRTTI(RTTIClassBuilder<InGameStoreItem>& builder)
{
    builder.Add("Id", &InGameStoreItem::m_id);
    builder.Add("Name", &InGameStoreItem::m_name);
    builder.Add("Description", &InGameStoreItem::m_description);
    builder.Add("Type", &InGameStoreItem::m_type);
    builder.Add("Price", &InGameStoreItem::m_price);
    builder.Add("RealMoneyPrice", &InGameStoreItem::m_realMoneyPrice);
    builder.Add("ExclusivityGroup", &InGameStoreItem::m_exclusivityGroup);
    builder.Add("Countable", &InGameStoreItem::m_countable);
    // The image is a reflected record held by value, so its own fields are described by
    // InGameStoreItemImage.
    builder.Add("Image", &InGameStoreItem::m_image);
}

void InGameStore::RegisterRTTI(RTTIClassBuilder<InGameStore>& builder)
{
    // The class name given here must match InGameStoreItem::kRTTIClassName, because the entries
    // are created by name.
    builder.AddPolyPointerArray("Items", &InGameStore::m_items, nullptr, "InGameStoreItem");
}

void InGameBackpackItem::RegisterRTTI(RTTIClassBuilder<InGameBackpackItem>& builder)
{
    builder.Add("Id", &InGameBackpackItem::m_id);
    builder.Add("Count", &InGameBackpackItem::m_count);
    builder.Add("Consumed", &InGameBackpackItem::m_consumed);
    builder.Add("ExclusivityGroup", &InGameBackpackItem::m_exclusivityGroup);
    builder.Add("Enabled", &InGameBackpackItem::m_enabled);
}

void InGameBackpack::RegisterRTTI(RTTIClassBuilder<InGameBackpack>& builder)
{
    // Held by value, unlike the catalogue's items, so the backpack needs no destructor to delete
    // them.
    builder.Add("Items", &InGameBackpack::m_items);
}

InGameStore::InGameStore(const char* catalogueName)
{
    // Outside a standalone build the name is ignored without a message, and the store stays empty.
    if (catalogueName == nullptr || catalogueName[0] == '\0' || !IsStandaloneBuildSetting())
    {
        return;
    }
    if (!SolidDeserializeFromBinFile(catalogueName, kCatalogueFolder))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "In-game store catalogue %s could not be read",
                                         catalogueName);
    }
}

InGameStore::~InGameStore()
{
    // Null entries need no test, since deleting a null pointer does nothing.
    for (InGameStoreItem* item : m_items)
    {
        delete item;
    }
    m_items.Free();
}

// Loads through the InGameStore constructor, so it adds nothing outside a standalone build or when
// the catalogue cannot be read.
void ReportStoreResources(const char* catalogueName, DynarraySafe<NameString>& files)
{
    if (catalogueName == nullptr || catalogueName[0] == '\0')
    {
        return;
    }
    InGameStore* store = new InGameStore(catalogueName);
    if (store == nullptr)
    {
        return;
    }
    for (const InGameStoreItem* item : store->m_items)
    {
        if (item != nullptr)
        {
            // The file name is not checked, so an item whose image has no file set still adds an
            // entry.
            files.Add(item->m_image.m_file);
        }
    }
    delete store;
}
