#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// The in-game store's catalogue (items a player could obtain) and the
// backpack (items owned), as reflected records so that a catalogue is
// authored as a data file. No engine code reads or changes the backpack.

// The picture of a catalogue item: a tile of an image file.
class InGameStoreItemImage : public RTTIReflected<InGameStoreItemImage, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "InGameStoreItemImage";
    static void RegisterRTTI(RTTIClassBuilder<InGameStoreItemImage>& builder);

    NameString m_file;
    u32 m_tilesX = 0;
    u32 m_tilesY = 0;
    u32 m_x = 0;
    u32 m_y = 0;
    Vector m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

// One catalogue entry. Created by class name ("InGameStoreItem") when a
// catalogue is read, so it is a polymorphic record.
class InGameStoreItem : public RTTIReflected<InGameStoreItem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "InGameStoreItem";
    static void RegisterRTTI(RTTIClassBuilder<InGameStoreItem>& builder);

    virtual const char* GetClassName() const { return kRTTIClassName; }

    NameString m_id;
    NameString m_name;
    NameString m_description;
    NameString m_type;
    u32 m_price = 0;
    float m_realMoneyPrice = 0.0f;
    u16 m_exclusivityGroup = 0;
    bool m_countable = false;
    InGameStoreItemImage m_image;
};

// The catalogue. Only created by code, never by class name.
class InGameStore : public RTTIReflected<InGameStore, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "InGameStore";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<InGameStore>& builder);

    // With a catalogue name in a standalone build, reads the solid file
    // "common/<name>.bin"; otherwise (or when that fails, logged) empty.
    explicit InGameStore(const char* catalogueName = nullptr);
    ~InGameStore() override;
    InGameStore(const InGameStore&) = delete;
    InGameStore& operator=(const InGameStore&) = delete;

    // Owned; entries may be null.
    Dynarray<InGameStoreItem*> m_items;
};

class InGameBackpackItem : public RTTIReflected<InGameBackpackItem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "InGameBackpackItem";
    static void RegisterRTTI(RTTIClassBuilder<InGameBackpackItem>& builder);

    NameString m_id;
    u32 m_count = 0;
    u32 m_consumed = 0;
    u16 m_exclusivityGroup = 0;
    bool m_enabled = true;
};

class InGameBackpack : public RTTIReflected<InGameBackpack, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "InGameBackpack";
    static void RegisterRTTI(RTTIClassBuilder<InGameBackpack>& builder);

    DynarraySafe<InGameBackpackItem> m_items;
};

// The game delegate's default resource report: the "File" of each item's
// "Image" of the catalogue `catalogueName`, in item order (null items
// skipped, duplicates kept), appended to `files`. Nothing without a name.
void ReportStoreResources(const char* catalogueName, DynarraySafe<NameString>& files);
