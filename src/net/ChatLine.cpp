#include "net/LocalisedText.h"

#include "net/NetConstants.h"

namespace
{
class LineWriter
{
public:
    explicit LineWriter(unichar (&line)[kChatLineUnits]) : m_line(line) { m_line[0] = 0; }

    void Append(const unichar* text, u32 limit)
    {
        for (u32 i = 0; text && i < limit && text[i] != 0; ++i)
            Put(text[i]);
    }
    void AppendAscii(const char* text)
    {
        for (; *text; ++text)
            Put(static_cast<unichar>(*text));
    }
    void AppendLocalised(LocalisedTextSource* strings, const char* key)
    {
        if (!strings)
            return;
        Append(strings->GetString(key), kChatLineUnits);
    }

private:
    void Put(unichar unit)
    {
        if (m_length + 1 >= kChatLineUnits)
            return;
        m_line[m_length++] = unit;
        m_line[m_length] = 0;
    }

    unichar (&m_line)[kChatLineUnits];
    u32 m_length = 0;
};
} // namespace

void ComposeChatLine(i32 entryType, const unichar* name, u32 nameUnits, const unichar* text, u32 textUnits,
                     LocalisedTextSource* strings, unichar (&line)[kChatLineUnits])
{
    LineWriter writer(line);
    if (entryType >= ECHATENTRYTYPE_HOST_MSG && entryType <= ECHATENTRYTYPE_PEER_LEAVES)
        writer.Append(name, nameUnits);
    switch (entryType)
    {
    case ECHATENTRYTYPE_HOST_MSG:
    case ECHATENTRYTYPE_PEER_MSG:
        writer.AppendAscii(": ");
        writer.Append(text, textUnits);
        break;
    case ECHATENTRYTYPE_PEER_JOINS:
        writer.AppendAscii(" ");
        writer.AppendLocalised(strings, "Q7/System/UI/Menu/Multiplayer/PlayerJoins");
        break;
    case ECHATENTRYTYPE_PEER_LEAVES:
        writer.AppendAscii(" ");
        writer.AppendLocalised(strings, "Q7/System/UI/Menu/Multiplayer/PlayerLeaves");
        break;
    case ECHATENTRYTYPE_SWITCHED_SIDES:
        writer.AppendLocalised(strings, "Q7/System/UI/Menu/Multiplayer/TeamsSwitched");
        break;
    case ECHATENTRYTYPE_CHANGED_MAP:
        writer.AppendLocalised(strings, "Q7/System/UI/Menu/Multiplayer/MapChanged");
        break;
    default:
        break; // unknown types give an empty line
    }
}
