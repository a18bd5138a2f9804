// The "CUSTOM SCENARIO" blocks of the log: the whole plan of a custom war,
// block by block, at warning severity so that it shows in every log.
#include "core/log/GameConsole.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioGenerator.h"

#include <cstdio>
#include <cstring>

namespace scenariolog
{
constexpr u8 kChannel = 0;
// Counts the terminating zero, so a joined list holds at most 1023 characters.
constexpr size_t kItemListCapacity = 1024;

// Each name followed by ";", cut at the buffer's end.
void JoinNames(const DynarraySafe<NameString>& names, char (&buffer)[kItemListCapacity])
{
    // Characters written so far, not counting the terminator. It stays at or below 1023, so the
    // write of the zero at that index is inside the buffer.
    size_t used = 0;
    // An empty list skips the loop, so this is what makes it print as empty text instead of the
    // previous rule's names.
    buffer[0] = '\0';
    for (const NameString& name : names)
    {
        for (const char* text : {name.c_str(), ";"})
        {
            const size_t length = std::strlen(text);
            // A piece that would reach the capacity is cut so that one byte is left for the
            // terminator. With 1020 characters used, a name of 10 gives 1030, so only 1023 - 1020
            // = 3 are copied. From then on 1023 are used and later pieces copy nothing, so a cut
            // list ends in the middle of a name without a mark.
            const size_t fits = used + length < kItemListCapacity ? length : kItemListCapacity - 1 - used;
            std::memcpy(buffer + used, text, fits);
            used += fits;
            buffer[used] = '\0';
        }
    }
}

// A location group as its letter ("A" for 0); a group past "Z" as its
// number.
void GroupLabel(u8 group, char (&label)[8])
{
    // Groups 0 to 25 map to "A" to "Z" and 26 prints as "26". The largest u8, 255, needs four
    // bytes with its terminator, so the label fits.
    if (group < 26)
        std::snprintf(label, sizeof(label), "%c", static_cast<char>('A' + group));
    else
        std::snprintf(label, sizeof(label), "%u", static_cast<unsigned>(group));
}

const char* MajorEventName(u32 id)
{
    // The bound is checked before the table is indexed, so an id above the last known event gives
    // "?" and no read past the names.
    return id <= kMajorEventWinterOfTheCentury ? kDravonMajorEventIdNames[id] : "?";
}

void Line(const char* text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    GameConsole::PrintWarningMessage(kChannel, "%s", text);
}
} // namespace scenariolog

// Only reads its arguments. Nearly everything comes from the set-up; the generator supplies the
// war's length and the blocking period, so both must come from the same expansion.
void LogCustomScenario(const ScenarioGenerator& generator, const DravonGameSetup& setup)
{
    using scenariolog::kChannel;
    using scenariolog::Line;
    const DravonLocationPackConfig& pack = setup.m_locationPackConfig;
    const DravonTimeline& timeline = setup.m_timeline;

    Line("====== CUSTOM SCENARIO LOCATION PACK ======");
    for (const DravonScavengeLocationEntry& entry : pack.m_entries)
    {
        char label[8];
        scenariolog::GroupLabel(entry.m_group, label);
        GameConsole::PrintWarningMessage(kChannel,
                                         "CUSTOM SCENARIO LOCATION PACK :: name = [%s] group = [%s]",
                                         entry.m_name.c_str(), label);
    }

    Line("====== CUSTOM SCENARIO RADIO ======");
    // A channel without events still gets its own line.
    for (const DravonRadioChannelEvents& channel : setup.m_radioChannelEvents)
    {
        GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO RADIO :: CHANNEL = [%s]",
                                         channel.m_channelName.c_str());
        for (const DravonRadioEvent& event : channel.m_events)
            GameConsole::PrintWarningMessage(
                kChannel, "CUSTOM SCENARIO RADIO EVENT :: dayFrom = [%u] dayTo = [%u] text = [%s]",
                static_cast<u32>(event.m_startDay), static_cast<u32>(event.m_endDay),
                event.m_localizedText.c_str());
    }

    Line("====== CUSTOM SCENARIO TEMPERATURES ======");
    // Days count from 1 and include the last one; the extra points generated for days 0 and D + 1
    // are not listed. The limit on a custom war's length keeps this block to 3650 lines.
    for (u32 day = 1; day <= generator.m_warDuration; ++day)
        GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO TEMPERATURE :: day = [%u] temp = [%f]",
                                         day, static_cast<double>(timeline.GetTemperatureForDay(day)));

    Line("====== CUSTOM SCENARIO MAJOR EVENTS ======");
    for (const DravonMajorEvent& event : timeline.m_majorEvents)
        GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO MAJOR EVENT :: day = [%u] type = [%s]",
                                         event.m_day, scenariolog::MajorEventName(event.m_majorEventId));

    Line("====== CUSTOM SCENARIO SHELTER ATTACKS ======");
    // Only the first power rule of an attack is shown, and an attack without any prints power 0.
    for (const ShelterAttackRule& rule : setup.m_shelterAttackRuleSet.m_rules)
        GameConsole::PrintWarningMessage(
            kChannel, "CUSTOM SCENARIO SHELTER ATTACK :: day = [%u] power = [%u]", rule.m_validFromDay,
            rule.m_powerRules.IsEmpty() ? 0u : rule.m_powerRules[0].m_attackPower);

    Line("====== CUSTOM SCENARIO LOCATION BLOCKING ======");
    // Taken from the generator's fields, which are both 0 when no period was placed; the line then
    // reads 0 to 0.
    GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO LOCATION BLOCKING :: from = [%d] to = [%d]",
                                     generator.m_blockingStart,
                                     generator.m_blockingStart + generator.m_blockingLength);
    // Locations are picked before the period is searched for, so this list can have entries even
    // when no period was found.
    for (const DravonScavengeLocationEntry& entry : pack.m_entries)
    {
        if (entry.m_blockingAvaliable)
            GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO LOCATION BLOCKING :: location = [%s]",
                                             entry.m_name.c_str());
    }

    Line("====== CUSTOM SCENARIO LOCATIONS BLOCKED IN WINTER ======");
    // Closures are picked whether or not the war has a winter, and independently of the blocking
    // picks, so a location may appear in both lists.
    for (const DravonScavengeLocationEntry& entry : pack.m_entries)
    {
        if (entry.m_disabledInWinter)
            GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO LOCATION BLOCKING :: location = [%s]",
                                             entry.m_name.c_str());
    }

    // Shared by the price and vanishing blocks; each call of JoinNames starts it again from the
    // beginning.
    char items[scenariolog::kItemListCapacity];
    Line("====== CUSTOM SCENARIO ITEM PRICE CHANGES ======");
    for (const DravonItemPriceChangeRule& rule : timeline.m_itemPriceChangeRules)
    {
        scenariolog::JoinNames(rule.m_itemNames, items);
        GameConsole::PrintWarningMessage(
            kChannel, "CUSTOM SCENARIO ITEM PRICE CHANGE :: from = [%u] to = [%u] change = [%f] items = [%s]",
            static_cast<u32>(rule.m_from), static_cast<u32>(rule.m_to), static_cast<double>(rule.m_priceMult),
            items);
    }

    Line("====== CUSTOM SCENARIO ITEM VANISHING ======");
    // A vanishing event adds one rule for each of the difficulty's item types, all with the same
    // days. Two events with three item types therefore give six lines, and neighbouring lines with
    // equal days belong together.
    for (const DravonVanishItemRule& rule : timeline.m_vanishItemRules)
    {
        scenariolog::JoinNames(rule.m_itemTags, items);
        GameConsole::PrintWarningMessage(
            kChannel,
            "CUSTOM SCENARIO ITEM VANISHING :: from = [%u] to = [%u] valuePercent = [%f] itemTags = [%s]",
            static_cast<u32>(rule.m_from), static_cast<u32>(rule.m_to),
            static_cast<double>(rule.m_valuePercentage), items);
    }

    Line("====== CUSTOM SCENARIO INITIAL SETUP ======");
    GameConsole::PrintWarningMessage(kChannel, "CUSTOM SCENARIO INITIAL SETUP :: [%s]",
                                     setup.m_initialShelterSetup.m_name.c_str());
    Line("============================================");
}
