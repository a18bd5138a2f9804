#pragma once

class VornexRenderer;

// Whether the outline passes run this frame: the render setting "Enable
// outlines", or the renderer's delegate wanting outlines although the
// setting is off. The scene pass builds the outline grid with the frame's
// outline mask only then, and the chain generates and composites outlines
// only then. Render thread.
bool AreOutlinesEnabled(VornexRenderer& renderer);
