/*
 * Turns an item total, a trader's presence or a threat level into localized text at the end of a
 * caller's buffer, and registers the records behind it with reflection. A category line passes
 * through three lookups: category tag to category, quantity to quantity tag through that
 * category's thresholds, and quantity tag to a text key in a list shared by all categories. The
 * two lookups by tag take the first match, while the threshold search takes the last one met. The
 * append operations leave the configuration unchanged.
 */
#include "game/config/DravonLocationDescriptionConfig.h"

#include "core/text/TextBuffer.h"
#include "text/LanguageID.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"

static const RTTIRegistration<DravonLocationDescriptionQuantityConfig> s_quantityConfigRegistration;
static const RTTIRegistration<DravonLocationDescriptionItemCategoryDef> s_itemCategoryDefRegistration;
static const RTTIRegistration<DravonLocationDescriptionConfig> s_locationDescriptionConfigRegistration;

namespace
{
constexpr unichar kLineBreak = 10;

// The text of `key` in the current language (with the usual fallback and a
// logged missing key); null when there is none or no string service.
const unichar* Localize(const NameString& key)
{
    // The service is fetched on each call because it may be absent; callers treat null as "append
    // no text".
    LanguageService* language = GetLanguageService();
    return language != nullptr ? language->GetString(key.c_str(), LanguageID(), true, true) : nullptr;
}

void AppendLocalized(Dynarray<unichar>& text, const NameString& key)
{
    if (const unichar* localized = Localize(key))
    {
        AppendText(text, localized);
    }
}
} // namespace

void DravonLocationDescriptionQuantityConfig::RegisterRTTI(
    RTTIClassBuilder<DravonLocationDescriptionQuantityConfig>& builder)
{
    // The strings are the names used in stored data, so a member can be renamed freely but its
    // string has to stay.
    builder.Add("Quantity", &DravonLocationDescriptionQuantityConfig::m_quantity);
    builder.Add("QuantityTag", &DravonLocationDescriptionQuantityConfig::m_quantityTag);
}

void DravonLocationDescriptionItemCategoryDef::RegisterRTTI(
    RTTIClassBuilder<DravonLocationDescriptionItemCategoryDef>& builder)
{
    using C = DravonLocationDescriptionItemCategoryDef;
    builder.Add("CategoryTag", &C::m_categoryTag);
    builder.Add("CategoryLocalizedName", &C::m_categoryLocalizedName);
    // The stored key is spelled "Tresholds"; files carry it so.
    builder.Add("QuantityTresholds", &C::m_quantityTresholds, DravonLocationDescriptionConfig::kListFlags);
}

DravonLocationDescriptionItemCategoryDef&
DravonLocationDescriptionItemCategoryDef::operator=(const DravonLocationDescriptionItemCategoryDef& other)
{
    // The copy constructor also runs through this assignment, so a member added to the class but
    // not listed here would keep its default in a copied object.
    m_categoryTag = other.m_categoryTag;
    m_categoryLocalizedName = other.m_categoryLocalizedName;
    m_quantityTresholds.Assign(other.m_quantityTresholds);
    return *this;
}

bool DravonLocationDescriptionItemCategoryDef::FindQuantityTag(i32 quantity, NameString& tag) const
{
    // Points at the last threshold reached so far. It stays null when the list is empty or when
    // the first threshold lies above the quantity.
    const DravonLocationDescriptionQuantityConfig* met = nullptr;
    for (const DravonLocationDescriptionQuantityConfig& threshold : m_quantityTresholds)
    {
        // An equal quantity counts as met. With thresholds 1, 5 and 10, a quantity of 5 passes 1
        // and 5, stops at 10 and yields the tag of 5. Stopping early relies on ascending order:
        // with 10 stored ahead of 5, a quantity of 7 would find nothing.
        if (threshold.m_quantity > quantity)
        {
            break;
        }
        met = &threshold;
    }
    if (met == nullptr)
    {
        return false;
    }
    tag = met->m_quantityTag;
    return true;
}

void DravonLocationDescriptionConfig::RegisterRTTI(RTTIClassBuilder<DravonLocationDescriptionConfig>& builder)
{
    using C = DravonLocationDescriptionConfig;
    builder.Add("TraderPresentLocalizedText", &C::m_traderPresentLocalizedText);
    builder.Add("CharacterThreatLocalizedNames", &C::m_characterThreatLocalizedNames);
    builder.Add("QuantityTags", &C::m_quantityTags, kListFlags);
    builder.Add("Categories", &C::m_categories, kListFlags);
}

DravonLocationDescriptionConfig&
DravonLocationDescriptionConfig::operator=(const DravonLocationDescriptionConfig& other)
{
    // As in the category record, copy construction ends up here too, so each member has to appear
    // in this list.
    m_traderPresentLocalizedText = other.m_traderPresentLocalizedText;
    m_characterThreatLocalizedNames.Assign(other.m_characterThreatLocalizedNames);
    m_quantityTags.Assign(other.m_quantityTags);
    m_categories.Assign(other.m_categories);
    return *this;
}

void DravonLocationDescriptionConfig::Clear()
{
    m_traderPresentLocalizedText.Clear();
    m_characterThreatLocalizedNames.Free();
    m_quantityTags.Free();
    m_categories.Free();
}

const DravonLocationDescriptionItemCategoryDef*
DravonLocationDescriptionConfig::FindCategory(const NameString& categoryTag) const
{
    for (const DravonLocationDescriptionItemCategoryDef& category : m_categories)
    {
        if (category.m_categoryTag == categoryTag)
        {
            // The pointer leads into m_categories, so it holds only until that list is changed,
            // assigned or cleared.
            return &category;
        }
    }
    return nullptr;
}

NameString DravonLocationDescriptionConfig::FindQuantityText(const NameString& tag) const
{
    for (const DravonKeyValueNameString& entry : m_quantityTags)
    {
        if (entry.m_key == tag)
        {
            return entry.m_value;
        }
    }
    // A tag without an entry is not an error here: AppendCategoryLine looks the empty key up like
    // any other and adds no text if that yields null.
    return NameString();
}

void DravonLocationDescriptionConfig::AppendCategoryLine(Dynarray<unichar>& text,
                                                         const NameString& categoryTag, i32 quantity) const
{
    // Both early returns come before anything is written, so an unknown category or an unmet
    // quantity leaves no blank line in the text.
    const DravonLocationDescriptionItemCategoryDef* category = FindCategory(categoryTag);
    if (category == nullptr)
    {
        return;
    }
    NameString quantityTag;
    if (!category->FindQuantityTag(quantity, quantityTag))
    {
        return;
    }
    // The category's name first: the line's text is read afterwards, so no
    // other lookup runs while it is held.
    StringReplacementContainer replacements;
    replacements.AddLocalized("ItemName", category->m_categoryLocalizedName.c_str());
    if (const unichar* line = Localize(FindQuantityText(quantityTag)))
    {
        // Without a body (the name's text is missing) the placeholder gives
        // nothing, as an unknown name does.
        const DynarraySafe<StringReplacementEntry> none;
        const DynarraySafe<StringReplacementEntry>* entries = replacements.GetEntries();
        AppendTextWithReplacements(text, line, entries != nullptr ? *entries : none);
    }
    // This is outside the check for a line text, so once a threshold is met the break is added
    // even when the text itself is missing.
    text.Add(kLineBreak);
}

void DravonLocationDescriptionConfig::AppendTraderLine(Dynarray<unichar>& text) const
{
    // Unlike a category line, neither this line nor the threat line is followed by a line break.
    AppendLocalized(text, m_traderPresentLocalizedText);
}

void DravonLocationDescriptionConfig::AppendThreatLine(Dynarray<unichar>& text, i32 threatLevel) const
{
    // Levels count from 1 but the list from 0. With three names, level 1 reads entry 0 and level 3
    // reads entry 2, while levels 0 and 4 add nothing. An empty list turns every level away.
    if (threatLevel < 1 || threatLevel > m_characterThreatLocalizedNames.CurrentSize)
    {
        return;
    }
    AppendLocalized(text, m_characterThreatLocalizedNames[threatLevel - 1]);
}
