/*
 * Lets a test steer what the engine reads and see what it calls back. The two recorders turn calls
 * into short strings in arrival order, so a test compares whole sequences as text. Calls may
 * arrive on one thread while the test reads on another, so each recorder guards its strings with a
 * mutex and hands out copies; draws are counted apart in an atomic. The configuration classes work
 * as a pair: one holds the switch, the other installs a configuration and later puts the old one
 * back.
 */
#pragma once
// What the renderer-object tests share: an engine configuration that can
// say it is a standalone build, a delegate and a loading screen that record
// what the render thread tells them.
#include "reflection/config/EngineConfig.h"
#include "renderer/LoadingScreenView.h"
#include "renderer/RendererDelegate.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class StandaloneSwitchConfig final : public EngineConfig
{
public:
    bool IsStandaloneBuild() const override { return standalone; }
    bool standalone = false;
};

// Attaches a configuration for the life of the object.
class AttachedConfig
{
public:
    // Reads the current configuration in the initialiser list, before the body replaces it.
    // `config` is not owned and must outlive this object.
    explicit AttachedConfig(CoreConfig* config) : m_previous(CoreConfig::GetCoreConfig())
    {
        CoreConfig::SetCoreConfig(config);
    }
    // Nested attachments must end in reverse order, or an inner one's configuration comes back
    // after its scope.
    ~AttachedConfig() { CoreConfig::SetCoreConfig(m_previous); }
    // A copy would restore the previous configuration a second time.
    AttachedConfig(const AttachedConfig&) = delete;
    AttachedConfig& operator=(const AttachedConfig&) = delete;

private:
    CoreConfig* m_previous;
};

class RecordingRendererDelegate final : public RendererDelegate
{
public:
    void OnRenderTargetsCreated(u32 targetWidth, u32 targetHeight, u32 backBufferWidth,
                                u32 backBufferHeight) override
    {
        // Targets first, then the back buffer: "created 640x360 bb 1280x720".
        Record("created " + std::to_string(targetWidth) + "x" + std::to_string(targetHeight) + " bb " +
               std::to_string(backBufferWidth) + "x" + std::to_string(backBufferHeight));
    }
    void OnRenderTargetsReleased() override { Record("released"); }

    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }

private:
    // Takes the lock itself, and std::mutex is not recursive, so a caller must not hold m_lock.
    void Record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(call);
    }

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// A loading screen that keeps what the render thread did to it.
class RecordingLoadingScreen final : public LoadingScreenView
{
public:
    explicit RecordingLoadingScreen(bool fadesIn = false, Vector clear = Vector(0.0f, 0.0f, 0.0f, 0.0f))
        : m_fadesIn(fadesIn), m_clear(clear)
    {
    }

    void RemoveAllLoadingActions() override { Record("remove actions"); }
    bool FadesInWhenShown() const override { return m_fadesIn; }
    void SetLoadingColour(const Vector& colour) override { Record("colour " + Text(colour)); }
    void FadeLoadingColourTo(const Vector& target, float seconds) override
    {
        // Whole milliseconds, cut towards zero: 0.25 seconds reads "in 250 ms".
        Record("fade to " + Text(target) + " in " + std::to_string(static_cast<int>(seconds * 1000.0f)) +
               " ms");
    }
    Vector GetLoadingClearColour() const override { return m_clear; }
    void SetLoadingDrawParameters(const Matrix& view, const Matrix& projection, float virtualWidth,
                                  float virtualHeight, float realWidth, float realHeight,
                                  const Vector&) override
    {
        // One lock over matrices and sizes keeps Project() from mixing two updates. Only the
        // latest values stay, and Calls() gets no entry.
        std::lock_guard<std::mutex> lock(m_lock);
        m_view = view;
        m_projection = projection;
        m_sizes[0] = virtualWidth;
        m_sizes[1] = virtualHeight;
        m_sizes[2] = realWidth;
        m_sizes[3] = realHeight;
    }
    void DrawLoadingScreen() override { ++m_draws; }

    int Draws() const { return m_draws.load(); }
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    // Where a point of the UI's virtual screen lands in normalised device
    // coordinates with the last matrices drawn with.
    Vector Project(float x, float y) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Vector inView;
        Vector::Transform(inView, m_view, Vector(x, y, 0.0f, 1.0f));
        Vector clip;
        Vector::Transform(clip, m_projection, inView);
        // The perspective divide; it needs a clip.w other than zero.
        return Vector(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, 1.0f);
    }
    // Index 0 and 1 are the virtual width and height, 2 and 3 the real ones; zero until parameters
    // arrive.
    float Size(int index) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_sizes[index];
    }

private:
    // Casts cut fractions off, so (0.5, 0.5, 0.5, 1) reads "0,0,0,1" and shades between 0 and 1
    // look alike.
    static std::string Text(const Vector& v)
    {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
               std::to_string(static_cast<int>(v.z)) + "," + std::to_string(static_cast<int>(v.w));
    }
    void Record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(call);
    }

    bool m_fadesIn;
    Vector m_clear;
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    std::atomic<int> m_draws{0};
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    float m_sizes[4] = {};
};
