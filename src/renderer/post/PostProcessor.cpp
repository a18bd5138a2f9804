// The post-processor object and its one instance.
#include "renderer/post/PostProcessor.h"

PostProcessor::PostProcessor()
{
    m_outlineGrid.Reset();
}

PostProcessor::~PostProcessor() = default;

PostProcessor& GetPostProcessor()
{
    static PostProcessor postProcessor;
    return postProcessor;
}
