#pragma once
#include "platform/Types.h"

// A compiled shader of one stage as the device binds it: the GL shader
// object, which this object owns, and an identity that no later shader
// reuses (the device's program cache is keyed by it, since GL reuses the
// names of deleted shaders).
//
// Pipeline states hold a reference on whatever owns a shader (its resource)
// through the two hooks, which do nothing here: the shader system, which
// lives above the device's library, overrides them. Created and destroyed on
// the render thread with the device's context current.
class ShaderObject
{
public:
    enum Stage : u8
    {
        kVertexStage = 0,
        kPixelStage = 1,
    };

    // Takes ownership of `glShader` (0: none, as after a failed compile).
    ShaderObject(Stage stage, u32 glShader);
    virtual ~ShaderObject();
    ShaderObject(const ShaderObject&) = delete;
    ShaderObject& operator=(const ShaderObject&) = delete;

    Stage GetStage() const { return m_stage; }
    u32 GetGlShader() const { return m_glShader; }
    u64 GetIdentity() const { return m_identity; }

    // A pipeline state using this shader is made / deleted.
    virtual void AddResourceRef() {}
    virtual void ReleaseResourceRef() {}

private:
    Stage m_stage;
    u32 m_glShader;
    u64 m_identity;
};
