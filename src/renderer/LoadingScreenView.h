#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

// A screen the renderer keeps animated on its own thread while the main
// thread is busy loading. The UI's screen implements it; the renderer calls
// every member on the render thread, under its loading-screen lock.
class LoadingScreenView
{
public:
    virtual ~LoadingScreenView() = default;

    // Ends every running UI action of the screen, on all channels.
    virtual void RemoveAllLoadingActions() = 0;
    // Whether the screen fades in when it is shown.
    virtual bool FadesInWhenShown() const = 0;
    // Sets the screen's colour at once.
    virtual void SetLoadingColour(const Vector& colour) = 0;
    // Starts a change of the screen's colour towards `target` over `seconds`.
    virtual void FadeLoadingColourTo(const Vector& target, float seconds) = 0;
    // The colour the loading frame is cleared with.
    virtual Vector GetLoadingClearColour() const = 0;
    // The matrices and sizes of the following draw: the UI's virtual size
    // and the real viewport size, and the colour multiplier.
    virtual void SetLoadingDrawParameters(const Matrix& view, const Matrix& projection, float virtualWidth,
                                          float virtualHeight, float realWidth, float realHeight,
                                          const Vector& colourMultiplier) = 0;
    // Draws the screen's element tree and flushes the UI's batches.
    virtual void DrawLoadingScreen() = 0;
};
