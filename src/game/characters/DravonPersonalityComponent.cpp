/*
 * Answers questions about an entity's identity and runs the end-of-game yes or no choice.
 * LoadLocalizedNames is the centre: it fills a DravonPersonalInfo from the configuration or the
 * active changed personality, both for the diary entry made on joining a host and for the two
 * personal-information events. The friendship answer raises the full one of these events on the
 * other entity and compares group tags. The choice takes two steps: one event opens the message
 * box, and its callback leads to OnEndGameChoice, which records the outcome.
 */
#include "game/characters/DravonPersonalityComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"

static const RTTIRegistration<DravonPersonalityComponent> s_personalityComponentRegistration;

namespace PersonalityNames
{
const char* const kKidTag = "Kid";
constexpr const char* kEndGameChoiceLiveEventId = "default";

// The configuration a component without one acts on.
const DravonPersonalityComponentConfig& DefaultConfig()
{
    static const DravonPersonalityComponentConfig s_defaults;
    return s_defaults;
}

// Whether the string table has a text for `key` (in the current language,
// else English or Polish); no string table has none.
bool HasLocalizedText(const NameString& key)
{
    return g_stringManager != nullptr &&
           g_stringManager->GetString(key.c_str(), LanguageID(), true, false) != nullptr;
}

// The texts and portrait of an identity: the configuration's own or a
// changeable personality's, which name them alike.
template <class Identity> void CopyTextsAndPortrait(const Identity& identity, DravonPersonalInfo& info)
{
    // Both identity types must have these seven fields under the same names, or the template does
    // not compile. The name is left out because LoadLocalizedNames needs it earlier, for the key
    // and the messages.
    info.m_skillsTxt = identity.m_skillsTxt;
    info.m_deathNote = identity.m_deathNote;
    info.m_portraitTextureName = identity.m_portraitTextureName;
    info.m_portraitEyesClosedTextureName = identity.m_portraitEyesClosedTextureName;
    info.m_portraitTextureTileData = identity.m_portraitTextureTileData;
    info.m_bio = identity.m_bio;
    info.m_bioLogID = identity.m_bioLogID;
}
} // namespace PersonalityNames

DravonPersonalityComponent::DravonPersonalityComponent(DravonPersonalityComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_personalityConfig(config)
{
    for (const i32 eventId : {DRAVON_EVENT_GETPERSONALINFO, DRAVON_EVENT_GETPERSONALINFO_SIMPLE,
                              DRAVON_EVENT_AREWEFRIENDS, DRAVON_EVENT_ZK1_END_GAME_CHOOSE})
        SubscribeTo(eventId);
}

const DravonPersonalityComponentConfig& DravonPersonalityComponent::Settings() const
{
    // Always refers to a configuration, so callers read settings without a null test; components
    // without their own share one constant default.
    return m_personalityConfig != nullptr ? *m_personalityConfig : PersonalityNames::DefaultConfig();
}

DravonGameEntity* DravonPersonalityComponent::GetEntity() const
{
    // Null both without a host and with a host of another type, which is why OnEndGameChoice tests
    // the host separately.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonPersonalityComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (GetHost() == nullptr)
        return;
    // Every character is known to the diary under its name from the moment
    // it exists.
    DravonPersonalInfo info;
    LoadLocalizedNames(info, false);
    DravonDiary& diary = GetDravonDiary();
    // The lookup keeps a character that joins again from getting a second record under one name.
    // It also covers the entry LoadLocalizedNames may just have made for a changed personality.
    if (diary.FindCharacterRecordByName(info.m_name) == nullptr)
        diary.AddCharacter(info);
}

void DravonPersonalityComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_GETPERSONALINFO:
    case DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
        // The payload is cast unchecked: the sender must pass a DravonPersonalInfo with these two
        // events and a DravonAreWeFriendsQuery with the friendship event. A null payload is
        // ignored.
        if (payload != nullptr)
            LoadLocalizedNames(*static_cast<DravonPersonalInfo*>(payload),
                               eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        return;
    case DRAVON_EVENT_AREWEFRIENDS:
        if (payload != nullptr)
            AnswerAreWeFriends(*static_cast<DravonAreWeFriendsQuery*>(payload));
        return;
    case DRAVON_EVENT_ZK1_END_GAME_CHOOSE:
        OpenEndGameChoice();
        return;
    default:
        return;
    }
}

void DravonPersonalityComponent::LoadLocalizedNames(DravonPersonalInfo& info, bool simple) const
{
    const DravonPersonalityComponentConfig& config = Settings();
    const DravonChangeablePersonalityConfig* changed = config.FindActivePersonality();

    info.m_name = changed != nullptr ? changed->m_name : config.m_name;
    // Appended, not assigned, so the record must arrive with an empty custom name: Al filled in
    // twice would read AlAl. It comes from the configuration even while a changed personality
    // supplies m_name.
    info.m_customName.Append(config.m_customName.Data, config.m_customName.CurrentSize);

    const NameString key = CharacterNameKey(info.m_name);
    // A missing text only prints a message; the key is stored all the same.
    if (!PersonalityNames::HasLocalizedText(key))
        GameConsole::PrintErrorMessage(kChannelGeneral, "ERROR: NO LOCALIZED NAME[%s] FOR CHARACTER [%s]",
                                       key.c_str(), info.m_name.c_str());
    NameString protectorKey;
    if (!config.m_protectorName.IsEmpty())
    {
        protectorKey = CharacterNameKey(config.m_protectorName);
        if (!PersonalityNames::HasLocalizedText(protectorKey))
            GameConsole::PrintErrorMessage(
                kChannelGeneral,
                "ERROR: NO LOCALIZED PROTECTOR NAME[%s] FOR CHARACTER [%s] WITH PROTECTOR NAME [%s]",
                protectorKey.c_str(), info.m_name.c_str(), config.m_protectorName.c_str());
    }
    info.m_localizedName = key;
    info.m_localizedProtectorName = protectorKey;

    if (changed != nullptr)
        PersonalityNames::CopyTextsAndPortrait(*changed, info);
    else
        PersonalityNames::CopyTextsAndPortrait(config, info);

    const DravonGameEntity* entity = GetEntity();
    if (entity != nullptr)
        info.m_characterGUID = entity->GetGUID();
    info.m_isMale = config.m_sex == DravonPersonalityComponentConfig::kMale;
    info.m_moraleEntity = DravonGameEntityTemplate::GetMoraleEntity(entity);
    info.m_isKid = entity != nullptr && entity->HasTag(PersonalityNames::kKidTag);

    if (!simple)
        info.m_groupTags.Assign(config.m_groupTags);

    // A changed identity is a character of its own in the diary.
    if (changed != nullptr)
    {
        // Comes last so that the diary gets the record with its texts, portrait and GUID in place.
        // A mere request for information can therefore add a character to the diary.
        DravonDiary& diary = GetDravonDiary();
        if (diary.FindCharacterRecordByName(info.m_name) == nullptr)
            diary.AddCharacter(info);
    }
}

void DravonPersonalityComponent::AnswerAreWeFriends(DravonAreWeFriendsQuery& query) const
{
    if (query.m_other == nullptr)
        return;
    // An entity that does not fill the record leaves it male and without tags, hence no friend.
    // The full event is needed here, because the simple one leaves out the group tags.
    DravonPersonalInfo other;
    query.m_other->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &other, false);
    // Set before the comparison, so the asker gets it whether or not a tag matches. m_friends is
    // only ever raised to true; without a match it keeps the asker's value.
    query.m_otherIsMale = other.m_isMale;
    for (const NameString& mine : Settings().m_groupTags)
    {
        for (const NameString& theirs : other.m_groupTags)
        {
            // One shared tag is enough and case does not matter: Cook and Miner against COOK match
            // on the first pair.
            if (mine.EqualsNoCase(theirs))
            {
                query.m_friends = true;
                return;
            }
        }
    }
}

void DravonPersonalityComponent::OpenEndGameChoice()
{
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_darken = false;
    params.m_mainText = NameString(kEndGameChoiceText);
    params.m_textVariantFirst = DravonUIMessageBoxParams::kFormUnchanged;
    params.m_textVariantSecond = DravonUIMessageBoxParams::kFormUnchanged;
    // The callback is a static method, so the component travels along as the target. Nothing is
    // decided here; tags and records wait for the answer.
    params.CompletionCallback = &DravonPersonalityComponent::OnEndGameChoiceDone;
    params.CompletionTarget = this;
    GetDravonGameDelegate().OpenUIPanel(DravonGameDelegate::kMessageBoxPanel, &params);
}

void DravonPersonalityComponent::OnEndGameChoiceDone(SafePointerRoot* target, DravonUIPanelResult* result)
{
    // A null target or result drops the answer without any effect.
    auto* component = dynamic_cast<DravonPersonalityComponent*>(target);
    if (component != nullptr && result != nullptr)
        component->OnEndGameChoice(result->Result);
}

void DravonPersonalityComponent::OnEndGameChoice(i64 result)
{
    DravonGameEntity* entity = GetEntity();
    if (GetHost() == nullptr)
        return;
    // Only 1 takes this branch; every other value, such as 0 or -1, counts as the choice to live.
    if (result == 1)
    {
        // Tagged first, so the entity already carries the tag when the trauma system receives it.
        if (entity != nullptr)
            entity->AddTag(NameString(kEndGameChoiceSuicideTag));
        GetDravonTraumaSystem().ApplyAwaySuicide(entity);
        GetDravonGlobalState().SetZK1AlternateVictory(true);
        return;
    }
    if (entity != nullptr)
        entity->AddTag(NameString(kEndGameChoiceLiveTag));
    GetDravonDiary().LogQuestEvent(NameString(kEndGameChoiceLiveEventGroup),
                                   NameString(PersonalityNames::kEndGameChoiceLiveEventId), true, 0);
}
