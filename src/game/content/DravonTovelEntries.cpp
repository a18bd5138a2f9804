/*
 * Turns a catalogue's JSON text into owned translation entries and keeps them in a map by name.
 * ReadCatalogue parses and checks the text without touching the map; MergeCatalogue then builds an
 * entry per object and either updates the known one or passes the new one to Adopt. Adopt is where
 * entries enter the map, and Clear is where the map's entries are deleted. Nothing here locks, so
 * callers sharing the map must do so.
 */
#include "game/content/DravonTovelEntries.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonTovelEntry.h"
#include "localization/PlainPathComponent.h"

#include <json/json.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace DravonTovelEntriesFile
{
// A member read as text: strings as they are, numbers and booleans in their
// JSON form, anything else (null, missing, arrays, objects) empty.
NameString MemberText(const Json::Value& element, const char* key)
{
    // The const operator[] yields a null value for a missing key and adds nothing, but it needs an
    // object, which MergeCatalogue checks first.
    const Json::Value& value = element[key];
    // asString throws for arrays and objects, so the type is tested before. The number 12 becomes
    // "12" and true becomes "true".
    if (value.isString() || value.isNumeric() || value.isBool())
        return NameString(value.asString().c_str());
    return NameString();
}

// Parses without letting the library's exceptions out (it throws past its
// nesting limit). False for anything that is not valid JSON.
bool ParseJson(const char* text, u32 size, Json::Value& root)
{
    try
    {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        // Comments are accepted but not stored in the parsed values.
        builder["collectComments"] = false;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        // The end pointer bounds the parse, so the text needs no terminating zero. The error text
        // is dropped; the caller logs a general warning.
        return reader->parse(text, text + size, &root, &errors);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void LogElement(const DravonTovelEntry& element)
{
    GameConsole::PrintMessage(
        kLogDefault, kChannelGeneral,
        "[DravonTovel] Id: %s\tGame: %s\tGameId: %s\tGenDate: %s\tShortTranslationName: "
        "%s\tTranslationName: %s\tVersionNumber: %s\tDownloadUrl: %s\tAuthor: %s\t",
        element.m_id.c_str(), element.m_game.c_str(), element.m_gameId.c_str(), element.m_genDate.c_str(),
        element.m_shortTranslationName.c_str(), element.m_translationName.c_str(),
        element.m_versionNumber.c_str(), element.m_downloadUrl.c_str(), element.m_author.c_str());
}
} // namespace DravonTovelEntriesFile

bool MakeTovelFileName(const NameString& translationName, char (&out)[kTovelFileNameLimit + 1])
{
    // Emptied first, so that every early return leaves an empty name.
    out[0] = '\0';
    const char* text = translationName.c_str();
    if (text == nullptr || text[0] == '\0' || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0)
        return false;
    // The bytes as units: every byte of a multi-byte character becomes "_".
    u16 wide[kTovelFileNameLimit + 1];
    u32 length = 0;
    // Names are cut at 200 bytes. The cast matters where char is signed: byte 0xE9 would otherwise
    // widen to 0xFFE9 instead of 0x00E9.
    for (; length < kTovelFileNameLimit && text[length] != '\0'; ++length)
        wide[length] = static_cast<u8>(text[length]);
    // After a full 200 bytes this writes index 200, the last slot of the array.
    wide[length] = 0;
    MakeContentFileName(wide, kTovelFileNameLimit, out, sizeof(out));
    if (!IsPlainPathComponent(out))
    {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool DravonTovelEntries::Adopt(DravonTovelEntry* entry)
{
    // A null entry is the one refusal without a warning, as there is nothing to name or delete.
    if (entry == nullptr)
        return false;
    char fileName[kTovelFileNameLimit + 1];
    const char* refusal = nullptr;
    if (!MakeTovelFileName(entry->m_translationName, fileName))
        refusal = "its name cannot name a file";
    else if (Find(entry->m_translationName) != nullptr)
        refusal = "it is listed already";
    else
    {
        HashMapEntry<NameString, DravonTovelEntry*> listed;
        listed.Key = entry->m_translationName;
        listed.Value = entry;
        if (m_map.Insert(listed))
            return true;
        refusal = "there is no memory for it";
    }
    GameConsole::PrintWarningMessage(kChannelGeneral, "[DravonTovel] Translation \"%s\" is left out: %s",
                                     entry->m_translationName.c_str(), refusal);
    // Deleted after the warning, which still prints its name. The caller must not use the pointer
    // once Adopt has returned false.
    delete entry;
    return false;
}

DravonTovelEntry* DravonTovelEntries::Find(const NameString& translationName) const
{
    const i32 index = m_map.Find(translationName);
    return index >= 0 ? m_map[index].Value : nullptr;
}

void DravonTovelEntries::Clear()
{
    // The map holds raw pointers, so the entries are deleted before the map forgets them.
    for (auto& listed : m_map)
        delete listed.Value;
    m_map.Clear();
}

void DravonTovelEntries::MergeCatalogue(const char* text, u32 size)
{
    Json::Value list;
    if (ReadCatalogue(text, size, list))
        MergeCatalogue(list);
}

bool DravonTovelEntries::ReadCatalogue(const char* text, u32 size, Json::Value& list)
{
    if (text == nullptr || size == 0 || !DravonTovelEntriesFile::ParseJson(text, size, list))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "[DravonTovel] The catalogue is not valid JSON");
        return false;
    }
    // The parser also accepts a lone value such as 5, so valid JSON need not be a list.
    if (!list.isArray())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "[DravonTovel] The catalogue is not a list");
        return false;
    }
    return true;
}

void DravonTovelEntries::MergeCatalogue(const Json::Value& list)
{
    using namespace DravonTovelEntriesFile;
    // Repeated because this overload is public and can be given a list that did not pass
    // ReadCatalogue.
    if (!list.isArray())
        return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& element = list[i];
        if (!element.isObject())
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "[DravonTovel] Catalogue element %u is not an object", i);
            continue;
        }
        auto* read = new DravonTovelEntry();
        if (read == nullptr)
            return;
        read->m_id = MemberText(element, "Id");
        read->m_game = MemberText(element, "Game");
        read->m_gameId = MemberText(element, "GameId");
        read->m_genDate = MemberText(element, "GenDate");
        read->m_shortTranslationName = MemberText(element, "ShortTranslationName");
        read->m_translationName = MemberText(element, "TranslationName");
        read->m_versionNumber = MemberText(element, "VersionNumber");
        read->m_downloadUrl = MemberText(element, "DownloadUrl");
        read->m_author = MemberText(element, "Author");
        LogElement(*read);
        // Known names branch off before Adopt, which would refuse them with a warning. A name
        // repeated within one catalogue also lands here, matched to its first element.
        if (DravonTovelEntry* known = Find(read->m_translationName))
        {
            // Any difference counts, not only a later date. The known entry keeps its own date:
            // with "A" known and "B" read it stays "A", so the next catalogue with "B" flags it
            // again.
            if (known->m_genDate != read->m_genDate)
            {
                known->m_isNewsetVersionAvailable = true;
                known->m_downloadUrl = read->m_downloadUrl;
            }
            delete read;
            continue;
        }
        // The result can be ignored: a refused entry is already logged and deleted.
        Adopt(read);
    }
}
