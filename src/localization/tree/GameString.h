#pragma once
#include "localization/tree/GameStringDescription.h"
#include "localization/tree/GameStringTreeNode.h"
#include "reflection/RTTIRegistration.h"

// A string of the master string tree: a leaf whose path is its key in every
// language table. It carries no text itself: its per-language properties
// ("Polish", "English", ... one per table language, never stored in files)
// read and write the string manager's tables at its path.
class GameString : public GameStringTreeNode
{
public:
    static constexpr const char* kRTTIClassName = "GameString";
    using Base = RTTIPolyBaseClass;
    static void RegisterRTTI(RTTIClassBuilder<GameString>& builder);
    const RTTIClass* GetRTTIClass() const override;

    explicit GameString(GameStringTreeNode* parent = nullptr) : GameStringTreeNode(parent) {}

    const GameStringDescription& GetDescription() const { return m_description; }
    GameStringDescription& GetDescription() { return m_description; }

    // Reads the string's properties; an element of the older layout, whose
    // description fields stand in the string's own level, still fills the
    // description.
    void XMLDeserialize(const TiXmlElement& element, u32 mode) override;

    // Removes the key from every table language that loads.
    void OnRemoved() override;
    // Moves the key's text, in every table language, from the old path to
    // the new one.
    void OnPathChanged(const char* oldPath, const char* newPath) override;

private:
    template <u32 kLanguage> static const RTTIWideText* GetLanguageText(const GameString& string);
    template <u32 kLanguage> static void SetLanguageText(GameString& string, const RTTIWideText& text);
    template <u32... kLanguages>
    static void AddLanguageProperties(RTTIClassBuilder<GameString>& builder,
                                      std::integer_sequence<u32, kLanguages...>);

    GameStringDescription m_description;
};
