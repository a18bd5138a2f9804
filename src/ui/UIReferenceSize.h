#pragma once

// The design resolution of the user interface, engine-wide: the text layout
// reads it and the game camera keeps its horizontal field of view on screens
// narrower than it. Main thread.
struct UIReferenceSize
{
    static float Width;
    static float Height;
};
