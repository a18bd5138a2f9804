#pragma once
#include "app/camera/CameraSubcontrollers.h"
#include "app/camera/GameCameraControllerCamera.h"
#include "core/containers/Dynarray.h"

// The game's one camera controller: it keeps the camera subcontrollers, lets
// the current one move every update, blends from the previous one over a
// chosen time, adds a camera shake and writes the result into its camera.
// Owned by the game object; main thread only.
class GameCameraController
{
public:
    // The output the camera receives (and a blend starts from).
    struct Output
    {
        Vector projectionOffset{0.0f, 0.0f, 0.0f, 0.0f};
        Vector position{0.0f, 0.0f, 0.0f, 1.0f};
        Quaternion rotation;
        float fov = 30.0f;
        float shakeFactor = 0.0f;
    };

    // `context` supplies the clocks and the pads; it must outlive the
    // controller.
    GameCameraController(GameCameraContext* context, u32 screenWidth, u32 screenHeight);
    ~GameCameraController();
    GameCameraController(const GameCameraController&) = delete;
    GameCameraController& operator=(const GameCameraController&) = delete;

    GameCameraControllerCamera& GetCamera() { return m_camera; }
    const GameCameraControllerCamera& GetCamera() const { return m_camera; }

    // Kinds 0, 1, 2; null for any other kind.
    VCBaseCameraSubcontroller* AddNewSubcontroller(i32 kind);
    // False for null, the current one or one not in the list.
    bool DeleteSubcontroller(VCBaseCameraSubcontroller* subcontroller);
    // Blends over `time` seconds (flags: kind and clock) when one is current
    // and time >= 0.001, else switches at once. Unknown subcontrollers are
    // ignored. Always true.
    bool SetCurrentSubcontroller(VCBaseCameraSubcontroller* subcontroller, float time, i32 flags);
    VCBaseCameraSubcontroller* GetCurrentSubcontroller() const { return m_current; }
    i32 GetSubcontrollerCount() const { return m_subcontrollers.Size(); }

    // Once per update step, after the scripts.
    void Update();
    // Start of every render: the renderer's zoom scale.
    void PostZoomScale() const;

    const Vector& GetCameraPosition() const { return m_output.position; }
    const Output& GetOutput() const { return m_output; }
    const Matrix& GetCameraViewMatrix() const { return m_camera.GetViewMatrix(); }
    const Matrix& GetCameraProjectionMatrix() const { return m_camera.GetProjectionMatrix(); }
    const Matrix& GetCameraInvViewMatrix() const { return m_camera.GetInvViewMatrix(); }
    const Matrix& GetCameraInvViewProjectionMatrix() const { return m_camera.GetInvViewProjectionMatrix(); }
    // Whether the point (all four components as given) lies inside the
    // camera's clip volume.
    bool IsPointInsideFrustum(const Vector& point) const;

    // False while a shake runs or for a duration not above 0.
    bool StartCameraShakeEffect(float duration, float amplitudeX, float amplitudeY, float frequencyX,
                                float frequencyY, float strength, i32 flags);
    void ResetCameraShakeEffect();
    bool IsShaking() const { return m_shakeDuration > 0.0f; }
    float GetShakeOutputX() const { return m_shakeOutputX; }
    float GetShakeOutputY() const { return m_shakeOutputY; }
    float GetShakeOutputStrength() const { return m_shakeOutputStrength; }
    bool IsBlending() const { return m_blendDuration > 0.0f; }

    void SetClipPlanes(float nearZ, float farZ) { m_camera.SetClipPlanes(nearZ, farZ); }
    void SetSoundListenerAltitude(float altitude);
    float GetSoundListenerAltitude() const { return m_listenerAltitude; }

private:
    void CopyFrom(const VCBaseCameraSubcontroller& subcontroller);
    void UpdateShake();

    GameCameraControllerCamera m_camera;
    GameCameraContext* m_context;
    Dynarray<VCBaseCameraSubcontroller*> m_subcontrollers; // owned; destroyed through DestroyFromScript
    VCBaseCameraSubcontroller* m_current = nullptr;
    Time m_shakeStart;
    float m_shakeDuration = -1.0f;
    i32 m_shakeFlags = 0;
    float m_shakeAmplitudeX = 0.0f;
    float m_shakeAmplitudeY = 0.0f;
    float m_shakeFrequencyX = 0.0f;
    float m_shakeFrequencyY = 0.0f;
    float m_shakeStrength = 0.0f;
    float m_shakeOutputX = 0.0f;
    float m_shakeOutputY = 0.0f;
    float m_shakeOutputStrength = 0.0f;
    bool m_shakeVibrationStopped = false;
    float m_blendDuration = -1.0f;
    i32 m_blendFlags = 0;
    Time m_blendStart;
    Output m_blendSource;
    Output m_output;
    float m_listenerAltitude = 100.0f;
};
