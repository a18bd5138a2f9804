#pragma once
// The radio set on a real panel screen over the data build's "UI/RadioUI"
// ("Radio" on "ROOT", "Radio_ZK" on "ROOT_ZK", registered as the game
// registers them), the game's radio configuration and campaign, the game's
// sound-group player, a scripted clock, scripted taps and pad sticks, and a
// string service with the test's texts.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "app/game/Game.h"
#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/input/DravonInputServices.h"
#include "game/ui/panels/DravonUIPanelRadio.h"
#include "input/InputTestSupport.h"
#include "localization/StringManager.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <memory>
#include <string>

namespace radiopanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// The scripted clock every radio panel of the test reads.
struct ScriptedClock
{
    static inline i64 ticks = 1000;
    static inline float frame = 0.0f;
    static Time Now() { return Time(ticks); }
    static float Frame() { return frame; }
    static void Advance(float seconds) { ticks += Time::FromSeconds(seconds).Ticks(); }
};

// Pad sticks on top of the box panels' keys and buttons.
class RadioInput : public boxpanels::BoxInput
{
public:
    Vector GetPadStick(i32) const override { return sticks; }
    Vector sticks;
};

class RadioPanelTest : public boxpanels::BoxPanelsTest
{
protected:
    static constexpr const char* kPanels[] = {"Radio", "Radio_ZK"};
    static constexpr const char* kRoots[] = {"ROOT", "ROOT_ZK"};
    // The scripted tap of a simulated press.
    static constexpr u32 kKnobTap = kUINoTap;

    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        DravonScene::DestroyRunning();
        GetDravonGameDelegate().SetInput(&radioInput);
        radioInput.mode = boxpanels::kMouseMode;
        SetDravonInputServices(&taps);
        m_width = GetGame().GetClientWidth();
        m_height = GetGame().GetClientHeight();
        GetGame().SetClientSize(1280, 720);
        ResetWorld();
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        SetText("UI/Day", u"Day ^DayOfWar^");
        SetText("Radio/NoChannel", u"Static");
        ScriptedClock::ticks = 1000;
        ScriptedClock::frame = 0.0f;
        for (int i = 0; i < 2; ++i)
            Register(kPanels[i], kRoots[i]);
    }
    void TearDown() override
    {
        SetDravonInputServices(nullptr);
        BoxPanelsTest::TearDown();
        ResetWorld();
        GetGame().SetClientSize(m_width, m_height);
        g_stringManager = m_savedStrings;
        m_strings.reset();
    }
    static void ResetWorld()
    {
        GetDravonGlobalState().Clear();
        GetDravonRadioConfig().Reset();
        GetDravonRadioConfig().m_rotationSpeed = 1.0f;
        GetDravonDiary().Clear();
        GetDravonSoundGroupPlayer().Clear();
    }

public:
    void Register(const char* name, const char* root)
    {
        DravonUIPanelController* panel = CreateDravonUIPanel<DravonUIPanelRadio>();
        ASSERT_NE(Screen().RegisterPanel(panel, name, "UI/RadioUI", root), nullptr) << name;
        panel->SetOpenSound("");
        panel->SetCloseSound("");
        DravonRadioPanelClock clock;
        clock.now = &ScriptedClock::Now;
        clock.frameSeconds = &ScriptedClock::Frame;
        static_cast<DravonUIPanelRadio*>(panel)->SetClock(clock);
    }
    void SetText(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    // A channel fully tuned on [0.3, 0.4], fading in from 0.25 and out to
    // 0.45, broadcasting `text` from day `from` (to `to`, 0: no end).
    static DravonRadioChannel& Channel(const char* name, float low = 0.3f, float high = 0.4f)
    {
        DynarraySafe<DravonRadioChannel>& channels = GetDravonRadioConfig().m_fmChannels;
        DravonRadioChannel& channel = channels[channels.Grow(1, true)];
        channel.m_name = N(name);
        channel.m_nameLocalized = N((std::string("Shown/") + name).c_str());
        channel.m_fadeInBeginFrequency = low - 0.05f;
        channel.m_fadeInEndFrequency = low;
        channel.m_fadeOutBeginFrequency = high;
        channel.m_fadeOutEndFrequency = high + 0.05f;
        channel.m_saveEventsToLog = true;
        return channel;
    }
    static void Broadcast(const char* channel, const char* text, i32 from, i32 to = 0)
    {
        DynarraySafe<DravonRadioChannelEvents>& programmes =
            GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents();
        DravonRadioChannelEvents* programme = nullptr;
        for (DravonRadioChannelEvents& candidate : programmes)
            if (candidate.m_channelName == N(channel))
                programme = &candidate;
        if (programme == nullptr)
        {
            programme = &programmes[programmes.Grow(1, true)];
            programme->m_channelName = N(channel);
        }
        DravonRadioEvent event;
        event.m_localizedText = N(text);
        event.m_startDay = from;
        event.m_endDay = to;
        programme->m_events.Add(event);
    }
    // The campaign's channel records after the programme is set.
    static void StartCampaign(i32 day)
    {
        GetDravonGlobalState().InitRadioChannels();
        GetDravonGlobalState().SetCurrentDay(day);
    }

    DravonUIPanelRadio* Radio(const char* name = "Radio") { return Panel<DravonUIPanelRadio>(name); }
    DravonUIPanelRadio* Open(const char* name = "Radio")
    {
        DravonUIPanelRadioParams params;
        Screen().OpenPanel(name, &params);
        return Radio(name);
    }
    UIElement* Find(const char* name, const char* panel = "Radio") { return Element(panel, name); }

    // `seconds` pass, then a frame.
    void Wait(float seconds)
    {
        ScriptedClock::Advance(seconds);
        Frame();
    }
    // Holds the range button down for `seconds` in steps of `step`.
    void Hold(const char* button, float seconds, float step = 0.1f)
    {
        UIElement* held = Find(button);
        ASSERT_NE(held, nullptr);
        Screen().SimulateTapBegin(held);
        ASSERT_TRUE(held->IsPressed());
        for (float done = 0.0f; done < seconds - 1e-4f; done += step)
            Wait(step);
        Screen().SimulateTapEnd(held);
    }

    // A screen point `radius` pixels (of the 1280 x 720 window) from the
    // knob's centre, at `degrees` (y down: 90 is below the centre).
    Vector AroundKnob(float degrees, float radius)
    {
        const Vector centre = Radio()->GetKnobCentre();
        const float radians = degrees * 3.14159265f / 180.0f;
        return Vector(centre.x + radius * std::cos(radians) / 1280.0f,
                      centre.y + radius * std::sin(radians) / 720.0f, 0.0f, 1.0f);
    }
    // Presses the knob with the pointer at `degrees`, then moves it to each
    // of `path` in turn (a frame each) and lets go.
    void DragKnob(float fromDegrees, std::initializer_list<float> path, float radius = 120.0f)
    {
        inputtest::ScriptedTap tap;
        tap.id = kKnobTap;
        tap.position = AroundKnob(fromDegrees, radius);
        taps.taps.clear();
        taps.taps.push_back(tap);
        UIElement* knob = Find(DravonUIPanelRadio::kKnobName);
        ASSERT_NE(knob, nullptr);
        Screen().SimulateTapBegin(knob);
        ASSERT_TRUE(Radio()->IsDraggingKnob());
        for (float degrees : path)
        {
            taps.taps[0].position = AroundKnob(degrees, radius);
            Frame();
        }
        taps.taps[0].active = false;
        Screen().SimulateTapEnd(knob);
        Frame();
    }

    static std::u16string Shown(UIElement* element)
    {
        if (element == nullptr || !element->IsUIText())
            return u"<no text>";
        std::u16string shown;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }
    static std::string KeyOf(UIElement* element)
    {
        return element != nullptr && element->IsUITextBase()
                   ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
                   : "<no text>";
    }

    RadioInput radioInput;
    inputtest::ScriptedInputServices taps;
    u32 m_width = 0;
    u32 m_height = 0;
    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
};
} // namespace radiopanel
