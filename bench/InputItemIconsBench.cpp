// The game input controller's item icon states (UpdateItemIcons) over 500
// item icons and three context points while scavenging, as every tick of a
// location runs them, against a plain loop computing the same squared
// horizontal distances and smallest states into an array. The icon list and
// the state setter are a stand-in's: a kept list and array stores, so the
// ratio measures the controller's own loop. The "speedup" counter is the
// loop's time divided by the controller's; the goal is the controller
// within 1.5 times the loop's time (speedup at least 0.67).
#include "BenchRatio.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/input/DravonInputServices.h"
#include "ui/UIElement.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Both sides size their arrays and loops by this count, and the state arrays are compared entry by
// entry at the end, so it has to stay shared.
constexpr int kIcons = 500;
// One step repeats the update 20 times. That makes 500 * 20 = 10000 icon evaluations per timed
// call on each side, so both lambdas must use the same count for the ratio to mean anything.
constexpr int kUpdatesPerStep = 20;

// Scavenging, with the bench's icons; everything else answers nothing.
class BenchIconServices final : public DravonInputServices
{
public:
    u32 GetNewTap(i32&) override { return 0; }
    Vector GetTapPosition(u32, float&, float&) const override { return Vector(); }
    bool IsTapStillActive(u32) const override { return false; }
    bool IsKeyPressedForTheFirstTime(u32) const override { return false; }
    Vector GetCursorPosition() const override { return Vector(); }
    bool IsCursorOnWindow() const override { return false; }
    void ResetCursorPosition() override {}
    float GetMouseWheel() const override { return 0.0f; }
    Vector GetRightStick() const override { return Vector(); }
    bool AreDeveloperCheatsOn() const override { return false; }
    double GetGameplaySeconds() const override { return 0.0; }
    float GetGameStep() const override { return 0.0f; }
    bool IsGameplayPaused() const override { return false; }
    void ZoomCamera(float) override {}
    void PanCamera(const Vector&) override {}
    void StepCamera(i32, i32) override {}
    Vector GetCameraPosition() const override { return Vector(); }
    void CenterCameraOn(Entity*, const Vector&, float, bool) override {}
    bool ScreenToGround(const Vector&, Vector&) const override { return false; }
    bool HasWalkingGraph() const override { return false; }
    bool HasNodeAt(const Vector&) const override { return false; }
    DravonGameEntity* PickDweller(const Vector&) const override { return nullptr; }
    void FindPath(const Vector&, const Vector&, Dynarray<DravonRoutePoint>&) const override {}
    bool IsWorldBlockedByScreen() const override { return false; }
    // Hands out the kept list by reference, so no list is rebuilt or copied here on a call.
    Dynarray<DravonItemIconEntry>& CollectItemIcons() override { return entries; }
    // Stores the state of each entry and returns whether at least one differed from the stored
    // value. An empty list returns false.
    bool ApplyItemIconStates(const Dynarray<DravonItemIconEntry>& icons) override
    {
        bool changed = false;
        for (i32 i = 0; i < icons.Size(); ++i)
        {
            // The slot is the icon's offset from first, which is valid only while every entry
            // points into the one contiguous array that starts there. An entry for icons[42] lands
            // in states[42], whatever its place in the list.
            u32& stored = states[static_cast<size_t>(icons[i].icon - first)];
            // The short circuit skips only the comparison once a change is known; the store below
            // still runs for every entry.
            changed = changed || stored != icons[i].state;
            stored = icons[i].state;
        }
        return changed;
    }
    bool IsScavenge() const override { return true; }
    bool IsGamepadInputMode() const override { return false; }
    bool CanTogglePause(u32) const override { return false; }
    bool CanOpenInGameMenu(u32) const override { return false; }
    bool CanToggleHud() const override { return false; }
    void TogglePause() override {}
    void ToggleFastForward() override {}
    void OpenPanel(const char*) override {}
    void ShowHud(float) override {}
    void HideHud(float) override {}
    bool HasHudTakenPointer() const override { return false; }
    // No pad: every gamepad answer is neutral.
    bool IsPadButtonHeld(u32) const override { return false; }
    bool IsPadButtonPressedForTheFirstTime(u32) const override { return false; }
    bool IsPadButtonReleasedForTheFirstTime(u32) const override { return false; }
    bool IsPadButtonConsumed(u32) const override { return false; }
    Vector GetLeftStick() const override { return Vector(); }
    bool IsGamepadInputBlocked() const override { return false; }
    void SetPadVibration(float, float) override {}
    float GetGameplayStep() const override { return 0.0f; }
    float GetTimeMultiplier() const override { return 1.0f; }
    float GetDayProgress() const override { return 0.0f; }
    bool IsInGameScreenShown() const override { return false; }
    bool ClickHudButton(const char*) override { return false; }
    void PlayUISound(const char*) override {}
    void GatherEntitiesNear(const Vector&, float, u32, Dynarray<Entity*>&) override {}
    i32 FindRoomIndexAt(const Vector&) const override { return -1; }
    bool WorldToScreen(const Vector&, Vector&) const override { return false; }
    bool GetElementScreenPosition(const UIElement*, Vector&) const override { return false; }
    // Item placement.
    bool TakePadButtonPress(u32) override { return false; }
    void MoveCameraTo(const Vector&, float) override {}
    bool AreSceneIndicatorsHidden() const override { return false; }

    Dynarray<DravonItemIconEntry> entries;
    // Borrowed pointer to the start of the icon array. It must be set, and states sized to the
    // icon count, before ApplyItemIconStates sees an entry.
    UIElement* first = nullptr;
    std::vector<u32> states;
};

// UpdateItemIcons is not overridden here, so the timed code is the base controller's own.
class BenchIconController final : public DravonGameInputController
{
public:
    i32 GetCameraFollowMode() const override { return 0; }
};

void BM_UpdateItemIconsVsPlainLoop(benchmark::State& state)
{
    // Sized once and never grown afterwards, because first and every entry hold raw pointers into
    // this storage that a reallocation would leave dangling.
    std::vector<UIElement> icons(kIcons);
    BenchIconServices services;
    services.first = icons.data();
    services.states.assign(kIcons, 0);
    // Only the two horizontal coordinates and the flag are kept, so the reference loop cannot take
    // height into account.
    struct PlainItem
    {
        float x;
        float z;
        bool alwaysActive;
    };
    std::vector<PlainItem> plain;
    for (int i = 0; i < kIcons; ++i)
    {
        DravonItemIconEntry entry;
        entry.icon = &icons[static_cast<size_t>(i)];
        // A grid of 25 columns by 20 rows, x from 0 to 31.2 and z from 0 to 20.9. Icon 158 is
        // column 8, row 6, so x = 10.4 and z = 6.6. Height is 1 here but 0 at the context points,
        // so a distance that included it could give other states.
        entry.position =
            Vector(static_cast<float>(i % 25) * 1.3f, 1.0f, static_cast<float>(i / 25) * 1.1f, 1.0f);
        // Six icons get the flag: 0, 97, 194, 291, 388 and 485.
        entry.alwaysActive = i % 97 == 0;
        services.entries.Add(entry);
        plain.push_back({entry.position.x, entry.position.z, entry.alwaysActive});
    }
    Dynarray<DravonGameInputController::ContextPoint> points;
    const float centres[3][2] = {{5.0f, 4.0f}, {20.0f, 12.0f}, {30.0f, 20.0f}};
    for (const auto& centre : centres)
    {
        DravonGameInputController::ContextPoint point;
        point.position = Vector(centre[0], 0.0f, centre[1], 1.0f);
        point.inactiveRadius = 3.0f;
        point.invisibleRadius = 6.0f;
        points.Add(point);
    }

    // The registered services are a local object, so the pointer is installed before the
    // controller is initialised and cleared again before this function returns.
    SetDravonInputServices(&services);
    BenchIconController controller;
    controller.Init();
    // Starts at 0 like services.states. The loop yields only 1, 2 or 3, so its first pass counts
    // every icon as changed.
    std::vector<u32> plainStates(kIcons, 0);
    int plainChanges = 0;

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int u = 0; u < kUpdatesPerStep; ++u)
                controller.UpdateItemIcons(points);
            // Makes the stored states observable, so the compiler cannot drop the updates as dead
            // work. The plain loop ends the same way to keep the two sides alike.
            benchmark::DoNotOptimize(services.states.data());
            benchmark::ClobberMemory();
        },
        [&]
        {
            for (int u = 0; u < kUpdatesPerStep; ++u)
            {
                for (int i = 0; i < kIcons; ++i)
                {
                    const PlainItem& item = plain[static_cast<size_t>(i)];
                    u32 best = 1;
                    if (!item.alwaysActive)
                    {
                        // Starts at the farthest state, which is also the result when there are no
                        // points.
                        best = 3;
                        for (int p = 0; p < points.Size(); ++p)
                        {
                            const float dx = item.x - points[p].position.x;
                            const float dz = item.z - points[p].position.z;
                            // For icon 158 and the first point, dx = 5.4 and dz = 2.6 give 29.16 +
                            // 6.76 = 35.92. That is just under 6 * 6 = 36, so the state is 2; the
                            // height difference of 1 would have pushed it to 3.
                            const float d2 = dx * dx + dz * dz;
                            const float inactive = points[p].inactiveRadius;
                            const float invisible = points[p].invisibleRadius;
                            // Both tests are strict, so a distance exactly on a radius falls into
                            // the outer band: d2 = 9 with an inactive radius of 3 gives 2.
                            // Comparing squares avoids a square root.
                            const u32 here = d2 < inactive * inactive     ? 1u
                                             : d2 < invisible * invisible ? 2u
                                                                          : 3u;
                            // The smallest state wins, so one near point is enough whatever the
                            // others say, and the order of the points does not matter.
                            best = here < best ? here : best;
                        }
                    }
                    u32& stored = plainStates[static_cast<size_t>(i)];
                    plainChanges += stored != best ? 1 : 0;
                    stored = best;
                }
            }
            benchmark::DoNotOptimize(plainStates.data());
            benchmark::ClobberMemory();
        });
    SetDravonInputServices(nullptr);
    // Compares only the states left after the last update; a mismatch reports an error for the
    // benchmark.
    if (services.states != plainStates)
        state.SkipWithError("the controller and the loop disagree on the states");
    // Points and icons never move, so only the loop's first pass changes anything: the counter
    // ends at 500 however many steps ran.
    state.counters["changes"] = plainChanges;
}
BENCHMARK(BM_UpdateItemIconsVsPlainLoop);
} // namespace

BENCHMARK_MAIN();
