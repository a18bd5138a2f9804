#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class PostProcessor;
struct FullChainDecisions;
struct ReducedChainDecisions;
struct ScenePostParameters;

// The chain's passes, each drawn into the render phase its caller opened.
// A pass whose entry is not ready draws nothing. Render thread.

// Whether the chain can draw this frame's picture: the scene parameters
// exist and the plain and enabled tone-mapping entries of the chain in use
// are ready. Otherwise the frame shows the scene colour as it stands.
bool CanPostProcessingChainDraw(const PostProcessor& post, bool reducedChain);

// Tone mapping (entry 16 + the decided variant) with the colour multiplier;
// the renderer delegate may adjust the custom vectors before the upload.
void RenderToneMapping(PostProcessor& post, const FullChainDecisions& decisions, const Vector& colour);
void RenderFXAAPass(PostProcessor& post, const ScenePostParameters& parameters);
void RenderRGBShiftPass(PostProcessor& post, float amount);
void RenderZoomBlurPass(PostProcessor& post, const ScenePostParameters& parameters);
// The reduced chain's one pass (entry 32 + the decided variant).
void RenderReducedToneMapping(PostProcessor& post, const ScenePostParameters& parameters,
                              const ReducedChainDecisions& decisions);
