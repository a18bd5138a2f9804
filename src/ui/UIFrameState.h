#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/Types.h"

class UIScreen;

// What the render walk of one UI draw reads about the frame: the canvas
// projections, the clocks the actions step against, the canvas and how much
// of the display it fills, the pointer, and the screen being drawn. One set
// for the program, render thread only; every screen frame (command 30), the
// loading screen's frame and each in-world UI draw overwrite it before they
// walk.
struct UIFrameState
{
    enum Edge : u32
    {
        kEdgeLeft = 0,
        kEdgeRight = 1,
        kEdgeTop = 2,
        kEdgeBottom = 3,
        kEdgeCount = 4,
    };

    // The canvas projections (the frustum of the UI pass); the walk may
    // offset the one in use for an aligned subtree.
    Matrix perspective = Matrix::ONE;
    Matrix orthographic = Matrix::ONE;
    Time defaultClock;
    Time gameplayClock;
    Time hardwareClock;
    // The canvas in UI units.
    float canvasWidth = 1.0f;
    float canvasHeight = 1.0f;
    // How much of each display axis the canvas fills once its aspect ratio
    // is kept (1: the whole axis); each in (0, 1].
    float fitX = 1.0f;
    float fitY = 1.0f;
    // The whole display in canvas units: canvas size / fit.
    float visibleWidth = 1.0f;
    float visibleHeight = 1.0f;
    // (1 - fitX, fitY - 1) in normalised device units: how far window
    // alignment moves an element to reach the display's edge.
    float alignmentOffsetX = 0.0f;
    float alignmentOffsetY = 0.0f;
    // Window alignment in edge-matrix mode (in-world UI) follows the world
    // matrix with one of these.
    Matrix edgeMatrices[kEdgeCount] = {Matrix::ONE, Matrix::ONE, Matrix::ONE, Matrix::ONE};
    // In canvas units.
    Vector pointer{0.0f, 0.0f, 0.0f, 0.0f};
    // The screen whose tree is walked; null outside a screen draw.
    UIScreen* currentScreen = nullptr;
    // ---- Added by the render walk ----
    // The input mode in use is the gamepad's: elements focusable with the
    // gamepad take hit areas instead of those focusable with the mouse. Kept
    // over frames (Set leaves it); the input layer has no mode to hand over
    // yet, so it stays false until one does.
    bool gamepadFocus = false;
    // ---- End of the render walk's additions ----

    // Sets matrices, clocks, canvas and fit, derives the visible size and
    // alignment offsets, makes the edge matrices identity, and places the
    // pointer (given normalised 0..1 over the canvas) in canvas units. The
    // action clocks of the frame are set from the three clocks. A fit factor
    // that is not above 0 counts as 1.
    void Set(const Matrix& perspectiveMatrix, const Matrix& orthographicMatrix, Time gameClock,
             Time gameplayClockValue, Time hardwareClockValue, float width, float height, float fitXValue,
             float fitYValue, const Vector& normalisedPointer);
};

// Render thread.
UIFrameState& GetUIFrameState();
