/*
 * Builds the error lines for polymorphic elements that could not be made, and lets a thread
 * silence the ones about dropped elements. Both log functions consult one per-thread flag, which
 * the guard object sets while it lives, and put fallback text in place of missing names before
 * printing to the engine channel. The source name is asked for at print time, so a call belongs
 * inside the read it describes.
 */
#include "reflection/properties/PolymorphicElementLog.h"

#include "core/log/GameConsole.h"
#include "reflection/SerializationSource.h"

#include <cstdio>

namespace
{
// Thread-local, so a check read on one thread leaves the reports of other threads alone.
thread_local bool t_dropsMuted = false;

const char* OrText(const char* text, const char* otherwise)
{
    return text != nullptr && text[0] != 0 ? text : otherwise;
}

const char* FateText(PolyElementFate fate)
{
    switch (fate)
    {
    case PolyElementFate::Dropped:
        return "the element is dropped";
    case PolyElementFate::LeftNull:
        return "the pointer stays null";
    // Leaves the switch for the final return, which also serves a value outside the enumeration.
    case PolyElementFate::ReadStops:
        break;
    }
    return "the read stops";
}
} // namespace

DroppedElementReportsMuted::DroppedElementReportsMuted() : m_outer(t_dropsMuted)
{
    t_dropsMuted = true;
}

DroppedElementReportsMuted::~DroppedElementReportsMuted()
{
    // Restores the saved state instead of clearing it: with two nested guards the inner one puts
    // back true, and the outer one false.
    t_dropsMuted = m_outer;
}

void LogUnmadePolymorphicElement(const char* className, bool classKnown, const char* baseClassName,
                                 const char* propertyName, PolyElementFate fate)
{
    // LeftNull and ReadStops are reported even while muted.
    if (fate == PolyElementFate::Dropped && t_dropsMuted)
    {
        return;
    }
    // The factory's own sentence comes first: other tools search the log for it.
    char reason[320];
    if (classKnown)
    {
        std::snprintf(reason, sizeof(reason), "a class that is not a %s",
                      OrText(baseClassName, "the element type"));
    }
    else
    {
        std::snprintf(reason, sizeof(reason), "an unknown class");
    }
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Class factory cannot create an object of class %s. Some objects cannot be "
                                   "deserialized properly. Reading %s: \"%s\" holds %s; %s.",
                                   OrText(className, ""), GetSerializationSourceName(),
                                   OrText(propertyName, ""), reason, FateText(fate));
}

void LogPolymorphicEntryWithoutClass(const char* propertyName, unsigned maxLength)
{
    if (t_dropsMuted)
    {
        return;
    }
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Reading %s: an entry of \"%s\" names no class (or one longer than %u "
                                   "characters); the element is dropped.",
                                   GetSerializationSourceName(), OrText(propertyName, ""), maxLength);
}
