#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonKeyValueNameString.h"
#include "reflection/RTTIRegistration.h"

// The vocabulary of the short description a scavenge location gets in the
// night's location list: per item category a line telling roughly how much
// of it there is, a line when a trader is there, and a line naming how
// dangerous the inhabitants are. The scavenge locations configuration holds
// one and assembles a location's description from the three Append
// operations; all texts are text keys, looked up in the current language
// when appended.

// One quantity threshold of a category: from this total quantity up, the
// category's line is the one of QuantityTag.
class DravonLocationDescriptionQuantityConfig
    : public RTTIReflected<DravonLocationDescriptionQuantityConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationDescriptionQuantityConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationDescriptionQuantityConfig>& builder);

    bool operator==(const DravonLocationDescriptionQuantityConfig& other) const
    {
        return m_quantity == other.m_quantity && m_quantityTag == other.m_quantityTag;
    }

    i32 m_quantity = 0;
    NameString m_quantityTag;
};

// One item category of the description: items carrying CategoryTag count
// towards it; its thresholds are meant to ascend by Quantity.
class DravonLocationDescriptionItemCategoryDef
    : public RTTIReflected<DravonLocationDescriptionItemCategoryDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationDescriptionItemCategoryDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationDescriptionItemCategoryDef>& builder);

    DravonLocationDescriptionItemCategoryDef() = default;
    DravonLocationDescriptionItemCategoryDef(const DravonLocationDescriptionItemCategoryDef& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonLocationDescriptionItemCategoryDef&
    operator=(const DravonLocationDescriptionItemCategoryDef& other);
    bool operator==(const DravonLocationDescriptionItemCategoryDef& other) const
    {
        return ObjectsEqual(this, &other);
    }

    // Walks the thresholds in their stored order, stopping at the first one
    // above `quantity`, and gives the quantity tag of the last one met;
    // false (tag untouched) when the first threshold is already above it.
    bool FindQuantityTag(i32 quantity, NameString& tag) const;

    NameString m_categoryTag;
    NameString m_categoryLocalizedName;
    DynarraySafe<DravonLocationDescriptionQuantityConfig> m_quantityTresholds;
};

class DravonLocationDescriptionConfig
    : public RTTIReflected<DravonLocationDescriptionConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationDescriptionConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationDescriptionConfig>& builder);

    // Editor hint of the three lists of records.
    static constexpr u32 kListFlags = 0x100000;

    DravonLocationDescriptionConfig() = default;
    DravonLocationDescriptionConfig(const DravonLocationDescriptionConfig& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonLocationDescriptionConfig& operator=(const DravonLocationDescriptionConfig& other);
    bool operator==(const DravonLocationDescriptionConfig& other) const { return ObjectsEqual(this, &other); }

    // Back to a new record's contents: everything empty.
    void Clear();

    // The appends add units to `text` and no terminator.
    //
    // The line of the first category whose tag is `categoryTag`, for that
    // total quantity: the text of the "QuantityTags" value of the
    // category's quantity tag (the empty key when the tag has no entry),
    // with "ItemName" replaced by the category's localized name, then a line
    // break (10). Nothing when no category has the tag or no threshold is
    // met.
    void AppendCategoryLine(Dynarray<unichar>& text, const NameString& categoryTag, i32 quantity) const;
    // The text of "TraderPresentLocalizedText".
    void AppendTraderLine(Dynarray<unichar>& text) const;
    // For 1 <= threatLevel <= the number of threat names, the text of name
    // threatLevel - 1; nothing for any other level (0 is "no threat").
    void AppendThreatLine(Dynarray<unichar>& text, i32 threatLevel) const;

    // The first category whose tag is `categoryTag`, or null.
    const DravonLocationDescriptionItemCategoryDef* FindCategory(const NameString& categoryTag) const;
    // The "Value" of the first "QuantityTags" entry whose "Key" is `tag`;
    // the empty name when there is none.
    NameString FindQuantityText(const NameString& tag) const;

    NameString m_traderPresentLocalizedText;
    DynarraySafe<NameString> m_characterThreatLocalizedNames;
    DynarraySafe<DravonKeyValueNameString> m_quantityTags;
    DynarraySafe<DravonLocationDescriptionItemCategoryDef> m_categories;
};
