#include "localization/tree/GameString.h"

#include "core/text/TextBuffer.h"
#include "localization/StringManager.h"
#include "reflection/xml/XMLEntry.h"
#include "text/LanguageTable.h"
#include "text/NarrowedText.h"
#include "text/TextLog.h"

#include <tinyxml.h>

#include <cstring>
#include <utility>

static const RTTIRegistration<GameString> s_stringRegistration;

namespace
{
// The texts live in the language tables: never in the string's files.
constexpr u32 kLanguageTextFlags = 0x6100;
constexpr const char* kDescriptionProperty = "Description";

const unichar* const s_noText = nullptr;

// The first level element of the string's own class in an XML element.
TiXmlElement* FindOwnLevel(TiXmlElement& element)
{
    for (TiXmlElement* level = element.FirstChildElement(kXMLPropertiesElement); level != nullptr;
         level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        const char* className = level->Attribute(kXMLClassNameAttribute);
        if (className != nullptr && std::strcmp(className, GameString::kRTTIClassName) == 0)
            return level;
    }
    return nullptr;
}

bool HasDescriptionProp(const TiXmlElement& level)
{
    for (const TiXmlElement* prop = level.FirstChildElement(kXMLPropElement); prop != nullptr;
         prop = prop->NextSiblingElement(kXMLPropElement))
    {
        const char* name = prop->Attribute(kXMLNameAttribute);
        if (name != nullptr && std::strcmp(name, kDescriptionProperty) == 0)
            return true;
    }
    return false;
}
} // namespace

template <u32 kLanguage> const RTTIWideText* GameString::GetLanguageText(const GameString& string)
{
    const unichar* const* slot =
        g_stringManager != nullptr
            ? g_stringManager->GetStringText(string.GetPath(), LanguageTable::Get(kLanguage).GUID)
            : &s_noText;
    // The property kind reads owned wide texts; this one is only read.
    return const_cast<const RTTIWideText*>(slot);
}

template <u32 kLanguage> void GameString::SetLanguageText(GameString& string, const RTTIWideText& text)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Setting string %s to %s", string.GetPath(),
                              NarrowedText(text).c_str());
    if (g_stringManager != nullptr)
        g_stringManager->SetString(string.GetPath(), LanguageTable::Get(kLanguage).GUID, text);
}

template <u32... kLanguages>
void GameString::AddLanguageProperties(RTTIClassBuilder<GameString>& builder,
                                       std::integer_sequence<u32, kLanguages...>)
{
    (builder.AddSG<RTTIWideText>(LanguageTable::Get(kLanguages).Name,
                                 &GameString::GetLanguageText<kLanguages>,
                                 &GameString::SetLanguageText<kLanguages>, kLanguageTextFlags),
     ...);
}

void GameString::RegisterRTTI(RTTIClassBuilder<GameString>& builder)
{
    builder.AddSG<NameString>("Id", &GameStringTreeNode::GetIdValue<GameString>,
                              &GameStringTreeNode::SetIdValue<GameString>, kIdPropertyFlags);
    AddLanguageProperties(builder, std::make_integer_sequence<u32, LanguageTable::kLanguageCount>());
    builder.Add(kDescriptionProperty, &GameString::m_description);
}

const RTTIClass* GameString::GetRTTIClass() const
{
    return GetRTTIClassOf<GameString>();
}

void GameString::XMLDeserialize(const TiXmlElement& element, u32 mode)
{
    OnPreDeserialize(mode);
    GetRTTIClass()->XMLDeserializeProperties(this, element, mode);
    // The older layout kept the description's fields in the string's own
    // level: read them from there under the description's class name.
    auto& editable = const_cast<TiXmlElement&>(element);
    TiXmlElement* level = FindOwnLevel(editable);
    if (level != nullptr && !HasDescriptionProp(*level))
    {
        level->SetAttribute(kXMLClassNameAttribute, GameStringDescription::kRTTIClassName);
        GetRTTIClassOf<GameStringDescription>()->XMLDeserializeProperties(RTTIObjectAddress(&m_description),
                                                                          element, mode);
        level->SetAttribute(kXMLClassNameAttribute, kRTTIClassName);
    }
    OnPostDeserialize(mode);
}

void GameString::OnRemoved()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Removing string %s", GetPath());
    if (g_stringManager == nullptr)
        return;
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
        g_stringManager->SetString(GetPath(), LanguageTable::Get(i).GUID, nullptr);
}

void GameString::OnPathChanged(const char* oldPath, const char* newPath)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Moving string from %s to %s", oldPath, newPath);
    if (g_stringManager == nullptr || oldPath == nullptr || newPath == nullptr ||
        std::strcmp(oldPath, newPath) == 0)
        return;
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        const LanguageID& language = LanguageTable::Get(i).GUID;
        const unichar* text = *g_stringManager->GetStringText(oldPath, language);
        // The text is copied before the old key (and with it the text) goes.
        Dynarray<unichar> copy;
        if (text != nullptr)
        {
            AppendText(copy, text);
            copy.Add(0);
        }
        g_stringManager->SetString(newPath, language, copy.CurrentSize > 0 ? copy.Data : nullptr);
        g_stringManager->SetString(oldPath, language, nullptr);
    }
}
