#pragma once

// The render thread's clock for the motion of lists and scroll panes: the
// engine clock as the frame clock task last handed it over, and the length
// of that frame, both in seconds. Widgets stamp their touch commands and
// step their flings with it, so their motion follows the frames the game
// posted rather than the moment a command happens to run. Render thread.
namespace UIRenderClock
{
float _Now();
// Never negative.
float _FrameLength();
} // namespace UIRenderClock
